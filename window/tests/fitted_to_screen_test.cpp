// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 fitted to the screen it is on, on Qt's offscreen platform with three screens side by
// side: a small one, a large one, and one as small as the first in its own pixels at twice the
// density. The window opens scaled on the small one, comes to full size on the large one with
// what it printed, is scaled again back on a small one, and follows a screen whose area changes.
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>
#include <memory>

#include "drill/scripted_questions.h"
#include "form/description.h"
#include "form/scale.h"
#include "shown_form.h"
#include "window/fonts.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

struct Screen {
  const char* name;
  QRect pixels;  // the screen's own pixels
  int dpi;       // as X11 and Windows give a screen's density
};
// The scales at which the window fits them with its frame: 0.85 on 1024 × 768, whole on
// 1920 × 1080.
const Screen kSmall{"1 small", {0, 0, 1024, 768}, 96};
const Screen kLarge{"2 large", {1024, 0, 1920, 1080}, 96};
const Screen kDense{"3 dense", {2944, 0, 2048, 1536}, 192};

QJsonObject ScreenConfig(const Screen& screen) {
  return {{"name", screen.name},
          {"x", screen.pixels.x()},
          {"y", screen.pixels.y()},
          {"width", screen.pixels.width()},
          {"height", screen.pixels.height()},
          {"logicalDpi", screen.dpi},
          {"logicalBaseDpi", 96}};
}

// The offscreen platform's configuration with these screens; the one whose name sorts first
// is the primary.
QJsonObject Config(std::initializer_list<Screen> screens) {
  QJsonArray list;
  for (const Screen& screen : screens) list.append(ScreenConfig(screen));
  return {{"synchronousWindowSystemEvents", true}, {"screens", list}};
}

QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(name)) return screen;
  }
  return nullptr;
}

// Gives the offscreen platform another configuration, as its screens would change: through
// the function that its native interface offers for it, which takes that interface.
void Reconfigure(const QJsonObject& config) {
  QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
  using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  const auto set = reinterpret_cast<SetConfiguration>(
      platform->nativeResourceForIntegration("setConfiguration"));
  QVERIFY(set != nullptr);
  set(config, platform);
}

}  // namespace

class FittedToScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 3);
    QCOMPARE(QGuiApplication::primaryScreen()->name(), QLatin1String(kSmall.name));
    QCOMPARE(ScreenNamed(kDense.name)->availableGeometry().size(), QSize(1024, 768));
  }

  void init() {
    form_ = std::make_unique<Form1>(generator_, Form1::FittedToScreen{});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() {
    form_.reset();
    Reconfigure(Config({kSmall, kLarge, kDense}));
  }

  void opensFittedToItsScreen() {
    QCOMPARE(form_->screen()->name(), QLatin1String(kSmall.name));
    CheckScaledBy(0.85);
  }

  // The lines keep their texts and lie one line of the new window font apart.
  void aLargerScreenTakesItToFullSizeWithWhatItPrinted() {
    form_->PrintLine("правильно");
    form_->PrintText("оценка");
    const QString printed = form_->Printed().Text().toString();
    MoveOnto(kLarge, {200, 100});
    CheckScaledBy(1.0);
    const QFontMetrics full(WindowFont());
    QCOMPARE(form_->Printed().Text().toString(), printed);
    QCOMPARE(form_->Printed().LinePitch(), form::kPrintLinePitch);
    QCOMPARE(form_->Printed().Position(),
             QPoint(full.horizontalAdvance("оценка") + full.horizontalAdvance(' '),
                    form::kPrintLinePitch));

    MoveOnto(kSmall, {10, 10});
    CheckScaledBy(0.85);
    QCOMPARE(form_->Printed().Text().toString(), printed);
    QCOMPARE(form_->Printed().LinePitch(), form::ScaledPixels(form::kPrintLinePitch, 0.85));
  }

  // The window is fitted to the available area in the screen's own units: a screen as small
  // at twice the density scales it as much, and the platform doubles it.
  void aDenserScreenIsFittedByItsAvailableArea() {
    MoveOnto(kLarge, {0, 0});
    CheckScaledBy(1.0);
    MoveOnto(kDense, {0, 0});
    CheckScaledBy(0.85);
    QCOMPARE(form_->devicePixelRatio(), 2.0);
  }

  // Where the window, grown on its new screen, would reach past an edge, it is moved back
  // onto it.
  void aWindowGrownPastTheEdgeIsMovedBackOnto() {
    MoveOnto(kLarge, {1000, 500});
    CheckScaledBy(1.0);
  }

  void aScreenThatShrinksScalesTheWindowAgain() {
    MoveOnto(kLarge, {0, 0});
    CheckScaledBy(1.0);
    Reconfigure(Config({kSmall, {kLarge.name, {1024, 0, 1280, 720}, 96}, kDense}));
    QTRY_COMPARE(form_->Scale(), 0.79);
    CheckScaledBy(0.79);
  }

 private:
  // Moves the window with its frame to the place on the screen, as a window manager would.
  void MoveOnto(const Screen& screen, const QPoint& place) {
    form_->move(screen.pixels.topLeft() + place);
    QTRY_COMPARE(form_->screen()->name(), QLatin1String(screen.name));
  }

  // The window, its controls and its print area at the scale, wholly on its screen.
  void CheckScaledBy(double scale) {
    QTRY_COMPARE(form_->Scale(), scale);
    CheckLaidOutAt(*form_, scale);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(form_->Printed().LinePitch(), form::ScaledPixels(form::kPrintLinePitch, scale));
    const QRect room = form_->screen()->availableGeometry();
    QTRY_VERIFY2(room.contains(form_->frameGeometry()),
                 qPrintable(QStringLiteral("%1 on %2")
                                .arg(QDebug::toString(form_->frameGeometry()))
                                .arg(QDebug::toString(room))));
  }

  drill::testing::ScriptedQuestions generator_{{{1, 2, 1, 3}}};
  std::unique_ptr<Form1> form_;
};

// The platform's screens come from a configuration file named before the application is made.
int main(int argc, char* argv[]) {
  QTemporaryFile config;
  if (!config.open()) return 1;
  config.write(QJsonDocument(Config({kSmall, kLarge, kDense})).toJson());
  config.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
  QApplication application(argc, argv);
  FittedToScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "fitted_to_screen_test.moc"

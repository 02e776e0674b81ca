// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 on a screen of twice the density (QT_SCALE_FACTOR=2, set by CTest): every control's
// place and size, every font and the print area's line pitch are exactly twice their 96-dpi
// values in device pixels, and no caption is clipped. The 96-dpi values come from this program
// run again at scale 1, so the test compares the two renderings of the same build.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "shown_form.h"
#include "window/captions.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

constexpr char kReferenceOption[] = "--reference";
const QColor kYellow(255, 255, 192);

// What the 96-dpi run reports of one control.
struct Reference {
  QRect geometry;
  int font_pixels = 0;
  qreal font_height = 0;
  QSize ink;  // the size of the caption's ink, in device pixels
  int ink_bands = 0;
};

struct ReferenceRun {
  QSize window;
  int line_pitch = 0;
  QHash<QString, Reference> controls;
};

// The controls of the table, in the order Form1 creates them.
QList<QWidget*> Controls(const Form1& form) {
  QList<QWidget*> controls;
  for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->objectName().isEmpty()) controls.append(child);
  }
  return controls;
}

QRect Scaled(const QRect& rect, int factor) {
  return {factor * rect.x(), factor * rect.y(), factor * rect.width(), factor * rect.height()};
}

QRect Doubled(const QRect& rect) { return Scaled(rect, 2); }

bool IsInk(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 96; }

// The smallest rectangle holding every ink pixel of the area, and the number of bands of ink
// rows separated by rows without ink (lines of text).
struct Ink {
  QRect box;
  int bands = 0;
};

Ink InkIn(const QImage& image, const QRect& area) {
  Ink ink;
  bool previous_row_inked = false;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool row_inked = false;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!IsInk(image, x, y)) continue;
      row_inked = true;
      ink.box |= QRect(x, y, 1, 1);
    }
    if (row_inked && !previous_row_inked) ++ink.bands;
    previous_row_inked = row_inked;
  }
  return ink;
}

// The ink of the control's caption in a picture of the whole window.
Ink CaptionInk(const QImage& window, const QWidget& control) {
  return InkIn(window, Scaled(control.geometry(), static_cast<int>(window.devicePixelRatio())));
}

// Runs at scale 1 and prints what the test compares, one record a line.
int PrintReference() {
  ShownForm shown;
  if (!shown.Show()) return 1;
  Form1& form = shown.form();
  QTextStream out(stdout);
  out.setRealNumberPrecision(17);
  out << "window " << form.width() << ' ' << form.height() << '\n';
  out << "line-pitch " << form.Printed().LinePitch() << '\n';
  const QImage image = form.grab().toImage();
  for (const QWidget* control : Controls(form)) {
    const QRect g = control->geometry();
    const Ink ink = CaptionInk(image, *control);
    out << "control " << control->objectName() << ' ' << g.x() << ' ' << g.y() << ' ' << g.width()
        << ' ' << g.height() << ' ' << QFontInfo(control->font()).pixelSize() << ' '
        << QFontMetricsF(control->font()).height() << ' ' << ink.box.width() << ' '
        << ink.box.height() << ' ' << ink.bands << '\n';
  }
  return 0;
}

// The run at scale 1, or what went wrong in it.
std::optional<ReferenceRun> RunAtScale1(QString& trouble) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
  process.setProcessEnvironment(environment);
  process.start(QCoreApplication::applicationFilePath(), {QLatin1String(kReferenceOption)});
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    trouble = QString::fromUtf8(process.readAllStandardError());
    return std::nullopt;
  }
  ReferenceRun run;
  QString output = QString::fromUtf8(process.readAllStandardOutput());
  QTextStream lines(&output);
  for (QString line; lines.readLineInto(&line);) {
    QTextStream in(&line);
    QString kind;
    in >> kind;
    if (kind == "window") {
      int width = 0, height = 0;
      in >> width >> height;
      run.window = {width, height};
    } else if (kind == "line-pitch") {
      in >> run.line_pitch;
    } else if (kind == "control") {
      QString name;
      int x = 0, y = 0, width = 0, height = 0, ink_width = 0, ink_height = 0;
      Reference reference;
      in >> name >> x >> y >> width >> height >> reference.font_pixels >> reference.font_height >>
          ink_width >> ink_height >> reference.ink_bands;
      reference.geometry = {x, y, width, height};
      reference.ink = {ink_width, ink_height};
      run.controls.insert(name, reference);
    }
  }
  return run;
}

// Where a caption may draw: the contents of a button, the whole of a caption label.
QRect RoomForCaption(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    return quiz::CaptionRoom(*button).translated(button->pos());
  }
  return control->geometry();
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    QString trouble;
    const std::optional<ReferenceRun> run = RunAtScale1(trouble);
    QVERIFY2(run.has_value(), qPrintable("the run at scale 1 failed: " + trouble));
    reference_ = *run;
    QCOMPARE(reference_.controls.size(), static_cast<qsizetype>(form::kControlCount));
  }

  void init() {
    shown_ = std::make_unique<ShownForm>();
    QVERIFY(shown_->Show());
    form_ = &shown_->form();
    QCOMPARE(form_->devicePixelRatio(), 2.0);
  }
  void cleanup() { shown_.reset(); }

  void windowIsTwiceAsLargeInDevicePixels() {
    QCOMPARE(form_->size(), reference_.window);
    QCOMPARE(form_->grab().size(), 2 * reference_.window);
  }

  // Fonts from the widgets, then the places from the picture: each control's
  // border starts on the device pixel at twice its 96-dpi place, with the yellow surface just
  // outside where no other control is.
  void controlsAndFontsAreTwiceAsLarge() {
    const QImage image = form_->grab().toImage();
    const QList<QWidget*> controls = Controls(*form_);
    QCOMPARE(controls.size(), reference_.controls.size());
    for (QWidget* control : controls) {
      const QString name = control->objectName();
      QVERIFY2(reference_.controls.contains(name), qPrintable(name));
      const Reference& reference = reference_.controls[name];
      const qreal ratio = control->devicePixelRatioF();
      QCOMPARE(QFontInfo(control->font()).pixelSize() * ratio, 2.0 * reference.font_pixels);
      QCOMPARE(QFontMetricsF(control->font()).height() * ratio, 2.0 * reference.font_height);

      const QRect device = Doubled(reference.geometry);
      const QPoint middle = device.center();
      const QList<std::pair<QPoint, QPoint>> inside_outside = {
          {{device.left(), middle.y()}, {device.left() - 1, middle.y()}},
          {{device.right(), middle.y()}, {device.right() + 1, middle.y()}},
          {{middle.x(), device.top()}, {middle.x(), device.top() - 1}},
          {{middle.x(), device.bottom()}, {middle.x(), device.bottom() + 1}},
      };
      for (const auto& edge : inside_outside) {
        const QPoint inside = edge.first;
        const QPoint outside = edge.second;
        const QString where =
            QStringLiteral("%1 at (%2, %3)").arg(name).arg(inside.x()).arg(inside.y());
        QVERIFY2(image.pixelColor(inside) != kYellow, qPrintable(where));
        const bool outside_is_surface =
            image.rect().contains(outside) &&
            std::none_of(controls.begin(), controls.end(), [&](const QWidget* other) {
              return Doubled(other->geometry()).contains(outside);
            });
        if (outside_is_surface) QVERIFY2(image.pixelColor(outside) == kYellow, qPrintable(where));
      }
    }
  }

  // Printed lines lie exactly twice the 96-dpi line pitch apart in device pixels.
  void printedLinesAreTwiceAsFarApart() {
    QCOMPARE(form_->Printed().LinePitch() * form_->devicePixelRatioF(),
             2.0 * reference_.line_pitch);
    const QString letters(8, QChar(0x0416));  // «ЖЖЖЖЖЖЖЖ», ink from top to bottom
    for (int line = 0; line < 3; ++line) form_->PrintLine(letters.toStdString());
    const QImage image = form_->grab().toImage();
    QList<int> tops;
    bool previous_row_inked = false;
    for (int y = 0; y < 2 * 3 * reference_.line_pitch; ++y) {
      bool row_inked = false;
      for (int x = 0; x < 2 * 400 && !row_inked; ++x) row_inked = IsInk(image, x, y);
      if (row_inked && !previous_row_inked) tops.append(y);
      previous_row_inked = row_inked;
    }
    QCOMPARE(tops.size(), 3);
    QCOMPARE(tops[1] - tops[0], 2 * reference_.line_pitch);
    QCOMPARE(tops[2] - tops[1], 2 * reference_.line_pitch);
  }

  // Each caption's ink lies inside the room it may draw in, twice as wide and high as at 96 dpi
  // (give or take the softened edges of the letters) and in as many bands of rows: nothing is
  // cut off at any edge.
  void noCaptionIsClipped() {
    const QImage image = form_->grab().toImage();
    for (QWidget* control : Controls(*form_)) {
      const QString name = control->objectName();
      const Reference& reference = reference_.controls[name];
      const Ink ink = CaptionInk(image, *control);
      if (reference.ink_bands == 0) {  // the boxes, which are empty
        QVERIFY2(ink.box.isEmpty(), qPrintable(name));
        continue;
      }
      QVERIFY2(Doubled(RoomForCaption(control)).adjusted(1, 1, -1, -1).contains(ink.box),
               qPrintable(name));
      QVERIFY2(std::abs(ink.box.width() - 2 * reference.ink.width()) <= 2, qPrintable(name));
      QVERIFY2(std::abs(ink.box.height() - 2 * reference.ink.height()) <= 2, qPrintable(name));
      QCOMPARE(ink.bands, reference.ink_bands);
    }
  }

 private:
  ReferenceRun reference_;
  std::unique_ptr<ShownForm> shown_;
  Form1* form_ = nullptr;
};

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc > 1 && qstrcmp(argv[1], kReferenceOption) == 0) return PrintReference();
  HighDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"

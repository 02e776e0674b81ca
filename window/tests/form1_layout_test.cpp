// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 as it opens: every control's place, size, caption, font and tab order; the colours; the
// glyphs of every text it shows; and keys that must do nothing.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "drill/drill.h"
#include "drill/number_text.h"
#include "form/description.h"
#include "pupil.h"
#include "shown_form.h"
#include "window/captions.h"
#include "window/form1.h"
#include "window/qt_text.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

const QColor kYellow(255, 255, 192);

const QMap<form::ControlKind, const char*> kClassOf = {
    {form::ControlKind::kButton, "QPushButton"},
    {form::ControlKind::kBox, "QLineEdit"},
    {form::ControlKind::kCaption, "QLabel"},
};

// The texts the drill prints, besides those of the information buttons.
QStringList DrillTexts() {
  QStringList texts = {ToQString(drill::kRightVerdict),        ToQString(drill::kWrongVerdict),
                       ToQString(drill::kQuestionsAskedLabel), ToQString(drill::kRightAnswersLabel),
                       ToQString(drill::kCallTeacher),         "-0123456789."};
  for (int right = 0; right <= drill::kQuestionsPerDrill; ++right) {
    texts << QString::fromStdString(drill::GradeFor(right).text);
  }
  return texts;
}

bool HasBlackPixel(const QImage& image, const QRect& rect) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.pixelColor(x, y) == Qt::black) return true;
    }
  }
  return false;
}

// Whether the face that the font resolves to, without fallbacks, draws every character.
void CheckGlyphs(const QFont& font, const QString& text) {
  const QString family = QFontInfo(font).family();
  QVERIFY2(family == "MS Sans Serif" || family == "DejaVu Sans", qPrintable(family));
  const QFontMetrics metrics(font);
  const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Cyrillic);
  for (const QChar character : text) {
    QVERIFY2(metrics.inFont(character), qPrintable(text + " in " + family));
    QVERIFY2(raw.supportsCharacter(character), qPrintable(text + " in " + family));
  }
}

}  // namespace

class Form1LayoutTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void windowHasItsCaptionAndClientArea() {
    QCOMPARE(form_->windowTitle(), ToQString(form::kWindowTitle));
    QCOMPARE(form_->size(), QSize(form::kClientSize.width, form::kClientSize.height));
    QCOMPARE(form_->font().pixelSize(), form::kWindowFont.pixels);
    QCOMPARE(form_->font().bold(), form::kWindowFont.bold);
  }

  // The window manager's own icon for the window (_NET_WM_ICON on X11), and so its dialogs':
  // every size drawn at build time, each a picture in more than one colour.
  void windowCarriesTheProgramIconAtEverySize() {
    const QIcon icon = form_->windowIcon();
    QList<QSize> expected;
    for (const QString& size : QStringLiteral(ICON_SIZES).split(QLatin1Char(' '))) {
      expected.append({size.toInt(), size.toInt()});
    }
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    QCOMPARE(sizes, expected);
    for (const QSize& size : expected) {
      const QImage image = icon.pixmap(size, 1.0).toImage();
      QCOMPARE(image.size(), size);
      QSet<QRgb> colours;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
      }
      QVERIFY2(
          colours.size() > 2,
          qPrintable(
              QStringLiteral("%1 colours at %2 pixels").arg(colours.size()).arg(size.width())));
    }
  }

  // Every control as the description has it: its class, place, font and caption.
  void controlIsInPlace_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < form::Controls().size(); ++i) {
      QTest::newRow(std::string(form::Controls()[i].name).c_str()) << static_cast<int>(i);
    }
  }
  void controlIsInPlace() {
    QFETCH(int, index);
    const form::Control& described = form::Controls()[static_cast<std::size_t>(index)];
    QWidget* control = form_->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control != nullptr);
    QCOMPARE(control->metaObject()->className(), kClassOf.value(described.kind));
    const form::Rect& place = described.place;
    QCOMPARE(control->geometry(), QRect(place.left, place.top, place.width, place.height));
    const form::Font font = described.font.value_or(form::kWindowFont);
    QCOMPARE(control->font().pixelSize(), font.pixels);
    QCOMPARE(control->font().bold(), font.bold);
    const QString caption = ToQString(described.caption);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->accessibleName(), caption);
      QCOMPARE(button->text().replace('\n', ' '), caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), caption);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else {
      QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), caption);
    }
  }

  // Label3 shows in the window font rather than a font of its own.
  void equalsSignShowsInTheWindowFont() {
    auto* label = form_->findChild<QLabel*>("Label3");
    QVERIFY(!label->testAttribute(Qt::WA_SetFont));
    QCOMPARE(label->font(), form_->font());
  }

  void tabMovesThroughButtonsAndBoxesInOrder() {
    // The description lists the controls in tab order; captions take no focus.
    QStringList order;
    for (const form::Control& control : form::Controls()) {
      if (control.kind != form::ControlKind::kCaption) order << ToQString(control.name);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), order.front());
    order.move(0, order.size() - 1);  // Tab from the last comes back to the first
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
  }

  // Shown whole on two lines, each of which fits inside the button.
  void wideCaptionsAreBrokenOnTwoLines_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("Command1") << 1;
    QTest::newRow("Command2") << 2;
    QTest::newRow("Command3") << 2;
    QTest::newRow("Command4") << 1;
    QTest::newRow("Command5") << 1;
  }
  void wideCaptionsAreBrokenOnTwoLines() {
    QFETCH(int, lines);
    auto* button = form_->findChild<QPushButton*>(QTest::currentDataTag());
    const QStringList shown = button->text().split('\n');
    QCOMPARE(shown.size(), lines);
    const QRect room = CaptionRoom(*button);
    const QFontMetrics metrics(button->font());
    for (const QString& line : shown) QVERIFY(metrics.horizontalAdvance(line) <= room.width());
    QVERIFY(metrics.lineSpacing() * lines <= room.height());
  }

  // A box holds the longest text that the drill writes, and cuts a longer paste.
  void boxesAreEmptyAndHoldTheDrillsTextsButCutAPaste() {
    const std::string largest = drill::TextFromNumber(-std::numeric_limits<double>::max());
    const auto longest = static_cast<qsizetype>(form::kLongestReply);
    const QString paste = QString(longest, QLatin1Char('7')) + QStringLiteral("12345");
    QApplication::clipboard()->setText(paste);
    for (const drill::Box box : drill::kAllBoxes) {
      QCOMPARE(form_->GetBoxText(box), std::string());
      form_->SetBoxText(box, largest);
      QCOMPARE(form_->GetBoxText(box), largest);
      auto* field = form_->findChild<QLineEdit*>(ToQString(form::ControlFor(box).name));
      field->selectAll();
      field->paste();
      QCOMPARE(form_->GetBoxText(box), paste.left(longest).toStdString());
    }
  }

  // No button is the default or cancel button.
  void enterAndEscapeInABoxDoNothing() {
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
    // A dialog that opened would be a fault: the pupil, who has no step for it, leaves it.
    const Pupil pupil;
    auto* box = form_->findChild<QLineEdit*>("Text9");
    box->setFocus();
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QTest::keyClick(box, Qt::Key_Escape);
    // A round trip through the event loop: whatever the keys queued has been handled by then.
    bool handled = false;
    QMetaObject::invokeMethod(
        form_, [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(handled, 5000);
    QCOMPARE(pupil.DialogsMet(), QStringList());
    QVERIFY(form_->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(box->text(), QStringLiteral("12"));
    QCOMPARE(form_->Printed().LineCount(), 0);
    QCOMPARE(form_->Printed().Position(), QPoint(0, 0));
  }

  // Enter, like Space, presses the button that has the focus.
  void enterPressesTheFocusedButton() {
    auto* rule = form_->findChild<QPushButton*>("Command2");
    rule->setFocus();
    QTest::keyClick(rule, Qt::Key_Return);
    QCOMPARE(form_->Printed().LineCount(), 2);
    QTest::keyClick(rule, Qt::Key_Space);
    QCOMPARE(form_->Printed().LineCount(), 4);
  }

  // The yellow is the surface's alone; the controls keep their standard, opaque colours and hide
  // printed text that runs beneath them.
  void yellowBelongsToTheSurfaceAlone() {
    for (QWidget* control : form_->findChildren<QWidget*>()) {
      QVERIFY(control->palette().color(QPalette::Window) != kYellow);
      QVERIFY(control->palette().color(QPalette::Base) != kYellow);
    }
    const int line_pitch = form_->Printed().LinePitch();
    const QString wide(60, QChar(0x0416));  // «Ж»
    while (form_->Printed().Position().y() < 540) form_->PrintLine(wide.toStdString());
    const QImage image = form_->grab().toImage();

    QCOMPARE(image.pixelColor(300, 820), kYellow);
    QVERIFY(HasBlackPixel(image, {0, 0, 600, line_pitch}));
    // Empty boxes and the lower rows of a caption, all crossed by printed lines.
    for (const char* name : {"Text5", "Text6", "Text1", "Label2"}) {
      auto* control = form_->findChild<QWidget*>(name);
      const QRect inside = control->geometry().adjusted(3, 3, -3, -3);
      const QRect below_caption = qobject_cast<QLabel*>(control) == nullptr
                                      ? inside
                                      : inside.adjusted(0, inside.height() - 3, 0, 0);
      QVERIFY2(!HasBlackPixel(image, below_caption), name);
      QVERIFY2(image.pixelColor(below_caption.center()) != kYellow, name);
    }
  }

  void everyCaptionAndPrintedTextHasAllItsGlyphs() {
    for (QWidget* control : form_->findChildren<QWidget*>()) {
      if (auto* button = qobject_cast<QPushButton*>(control)) {
        CheckGlyphs(button->font(), button->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
      } else if (auto* label = qobject_cast<QLabel*>(control)) {
        CheckGlyphs(label->font(), label->text());
      } else {
        CheckGlyphs(control->font(), "-0123456789.");
      }
    }
    for (const char* button : {"Command2", "Command4", "Command5"}) shown_->Click(button);
    QCOMPARE(form_->Printed().LineCount(), 5);
    for (int line = 0; line < form_->Printed().LineCount(); ++line) {
      for (const form::PrintLog::Run& run : form_->Printed().RunsOfLine(line)) {
        CheckGlyphs(form_->font(), QString::fromStdU16String(run.text));
      }
    }
    for (const QString& text : DrillTexts()) CheckGlyphs(form_->font(), text);
  }
};

QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"

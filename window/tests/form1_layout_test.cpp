// Form1 as it opens: every control's place, size, caption, font and tab order; the colours; the
// glyphs of every text it shows; and keys that must do nothing.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <limits>
#include <memory>

#include "drill/number_text.h"
#include "shown_form.h"
#include "window/captions.h"
#include "window/form1.h"
#include "window/qt_text.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

const QColor kYellow(255, 255, 192);

// The texts the program prints, besides those of the information buttons.
const QStringList kDrillTexts = {
    "правильно",
    "         неправильно",
    "количество заданных вопросов",
    "количество правильных ответов",
    "оценка 2",
    "оценка 3",
    "оценка 4",
    "оценка 5",
    "пригласи учителя",
    "-0123456789.",
};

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
    QCOMPARE(form_->windowTitle(), QStringLiteral("сложение дробей"));
    QCOMPARE(form_->size(), QSize(1094, 828));
    QCOMPARE(form_->font().pixelSize(), 32);
    QVERIFY(form_->font().bold());
  }

  void controlIsInPlace_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    const auto row = [](const char* name, const char* kind, const char* caption, QRect geometry,
                        int pixel_size, bool bold) {
      QTest::newRow(name) << QString(kind) << QString(caption) << geometry << pixel_size << bold;
    };
    row("Command1", "QPushButton", "пуск", {952, 560, 81, 49}, 18, false);
    row("Text1", "QLineEdit", "", {616, 72, 89, 89}, 32, false);
    row("Text2", "QLineEdit", "", {616, 160, 89, 89}, 32, false);
    row("Text3", "QLineEdit", "", {728, 72, 89, 89}, 32, false);
    row("Text4", "QLineEdit", "", {728, 160, 89, 89}, 32, false);
    row("Text5", "QLineEdit", "", {888, 424, 97, 97}, 32, false);
    row("Text6", "QLineEdit", "", {984, 376, 89, 89}, 32, false);
    row("Text7", "QLineEdit", "", {984, 464, 89, 81}, 32, false);
    row("Text9", "QLineEdit", "", {896, 112, 81, 89}, 32, false);
    row("Text10", "QLineEdit", "", {976, 72, 89, 89}, 32, false);
    row("Text11", "QLineEdit", "", {976, 160, 89, 89}, 32, false);
    row("Command3", "QPushButton", "очистка экрана", {952, 624, 81, 49}, 16, true);
    row("Label1", "QLabel", "введи    ответ", {912, 256, 145, 25}, 18, true);
    row("Label2", "QLabel", "правильный   ответ", {872, 336, 201, 33}, 18, true);
    row("Command2", "QPushButton", "правило ввода ответа", {888, 0, 121, 49}, 13, true);
    row("Label3", "QLabel", "=", {840, 144, 33, 25}, 32, true);
    row("Command4", "QPushButton", "Автор программы", {896, 688, 161, 65}, 13, true);
    row("Command5", "QPushButton", "Адрес сайта", {920, 760, 129, 65}, 13, true);
  }
  void controlIsInPlace() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QWidget* control = form_->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control != nullptr);
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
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
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    const QStringList order = {"Text1",    "Text2",    "Text3",    "Text4",    "Text5",
                               "Text6",    "Text7",    "Text9",    "Text10",   "Text11",
                               "Command3", "Command2", "Command4", "Command5", "Command1"};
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
    auto* box = form_->findChild<QLineEdit*>("Text9");
    box->setFocus();
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::qWait(20);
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
    const int line_height = form_->Printed().LineHeight();
    const QString wide(60, QChar(0x0416));  // «Ж»
    while (form_->Printed().Position().y() < 540) form_->PrintLine(wide.toStdString());
    const QImage image = form_->grab().toImage();

    QCOMPARE(image.pixelColor(300, 820), kYellow);
    QVERIFY(HasBlackPixel(image, {0, 0, 600, line_height}));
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
      for (const PrintArea::Run& run : form_->Printed().RunsOfLine(line)) {
        CheckGlyphs(form_->font(), run.text);
      }
    }
    for (const QString& text : kDrillTexts) CheckGlyphs(form_->font(), text);
  }
};

QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"

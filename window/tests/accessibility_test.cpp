// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told about Form1: the names of its boxes, buttons and captions,
// and the print area as a text of the printed lines with a notice for every change.
#include <QAccessible>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <memory>

#include "accessibility_on.h"
#include "shown_form.h"
#include "window/form1.h"
#include "window/print_surface.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

QAccessibleInterface* InterfaceOf(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// A notice of changed text, as the update handler gets it in place of a platform bridge.
struct Notice {
  QAccessible::Event type;
  QObject* object;
  int position;
  QString text;
  bool operator==(const Notice&) const = default;
};

QList<Notice>& Notices() {
  static QList<Notice> notices;
  return notices;
}

void RecordNotice(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextInserted) {
    const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
    Notices().push_back(
        {event->type(), event->object(), inserted->changePosition(), inserted->textInserted()});
  } else if (event->type() == QAccessible::TextRemoved) {
    const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
    Notices().push_back(
        {event->type(), event->object(), removed->changePosition(), removed->textRemoved()});
  }
}

// The print area's text as assistive technology reads it.
QString ExposedText(Form1& form) {
  QAccessibleInterface* surface = InterfaceOf(form.findChild<PrintSurface*>());
  if (surface == nullptr || surface->textInterface() == nullptr) return "(no text interface)";
  QAccessibleTextInterface* text = surface->textInterface();
  return text->text(0, text->characterCount());
}

}  // namespace

// How a failed comparison shows a notice.
namespace QTest {
template <>
char* toString(const Notice& notice) {
  const char* type = notice.type == QAccessible::TextInserted  ? "inserted"
                     : notice.type == QAccessible::TextRemoved ? "removed"
                                                               : "other";
  const char* object =
      notice.object == nullptr ? "nothing" : notice.object->metaObject()->className();
  return qstrdup(qPrintable(QStringLiteral("%1 at %2 in %3: «%4»")
                                .arg(QLatin1String(type), QString::number(notice.position),
                                     QLatin1String(object), notice.text)));
}
}  // namespace QTest

class AccessibilityTest : public FormTestCase {
  Q_OBJECT

 private slots:
  // As when a screen reader is running: Qt sends no accessibility events at all otherwise.
  // The test catches them instead of a platform bridge.
  void initTestCase() { QVERIFY(SwitchAccessibilityOn(&RecordNotice)); }
  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

  void controlIsAnnounced_data() {
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* control, QAccessible::Role role, const char* name) {
      QTest::newRow(control) << role << QString(name);
    };
    const auto box = QAccessible::EditableText;
    row("Text1", box, "числитель первой дроби");
    row("Text2", box, "знаменатель первой дроби");
    row("Text3", box, "числитель второй дроби");
    row("Text4", box, "знаменатель второй дроби");
    row("Text9", box, "целая часть твоего ответа");
    row("Text10", box, "числитель твоего ответа");
    row("Text11", box, "знаменатель твоего ответа");
    row("Text5", box, "целая часть правильного ответа");
    row("Text6", box, "числитель правильного ответа");
    row("Text7", box, "знаменатель правильного ответа");
    const auto button = QAccessible::Button;
    row("Command1", button, "пуск");
    row("Command2", button, "правило ввода ответа");  // shown on two lines, announced on one
    row("Command3", button, "очистка экрана");
    row("Command4", button, "Автор программы");
    row("Command5", button, "Адрес сайта");
    const auto caption = QAccessible::StaticText;
    row("Label1", caption, "введи    ответ");
    row("Label2", caption, "правильный   ответ");
    row("Label3", caption, "=");
  }
  void controlIsAnnounced() {
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QAccessibleInterface* control =
        InterfaceOf(form_->findChild<QWidget*>(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->role(), role);
    QCOMPARE(control->text(QAccessible::Name), name);
  }

  // A read-only text beneath the controls, first among the window's children.
  void printAreaIsAReadOnlyTextOverTheWholeWindow() {
    QAccessibleInterface* window = InterfaceOf(form_);
    QAccessibleInterface* surface = window->child(0);
    QVERIFY(surface != nullptr);
    QCOMPARE(surface->text(QAccessible::Name), PrintSurface::kAccessibleName);
    QVERIFY(surface->textInterface() != nullptr);
    QVERIFY(surface->state().readOnly);
    QVERIFY(surface->state().multiLine);
    QVERIFY(!surface->state().focusable);
    QCOMPARE(surface->rect(), window->rect());
    QCOMPARE(surface->textInterface()->characterCount(), 0);
  }

  // One line of text per printed line, with the blanks the program prints and a blank for each
  // gap; a line ended with nothing on it is an empty line.
  void printedLinesAreExposedInOrder() {
    form_->PrintText("правильно");
    form_->EndLine();
    form_->PrintText("         неправильно");
    form_->PrintLabelAndNumber("количество заданных вопросов", 2);
    form_->EndLine();
    form_->PrintLine("оценка 2");
    const QString expected =
        "правильно\n"
        "         неправильно количество заданных вопросов 2\n"
        "\n"
        "оценка 2";
    QCOMPARE(ExposedText(*form_), expected);

    QAccessibleTextInterface* text =
        InterfaceOf(form_->findChild<PrintSurface*>())->textInterface();
    int start = 0;
    int end = 0;
    const int in_second_line = static_cast<int>(expected.indexOf("неправильно"));
    QCOMPARE(
        text->textAtOffset(in_second_line, QAccessible::LineBoundary, &start, &end).remove('\n'),
        QStringLiteral("         неправильно количество заданных вопросов 2"));
    QCOMPARE(start, static_cast<int>(expected.indexOf('\n')) + 1);
  }

  // Where each character is drawn, and which character is drawn at a point.
  void charactersHaveTheirPlacesOnTheSurface() {
    form_->PrintText("         неправильно");
    QAccessibleTextInterface* text =
        InterfaceOf(form_->findChild<PrintSurface*>())->textInterface();
    const QFontMetrics metrics(form_->font());
    const QRect first_letter = text->characterRect(9);
    QCOMPARE(first_letter.topLeft(),
             form_->mapToGlobal(QPoint(metrics.horizontalAdvance("         "), 0)));
    QCOMPARE(first_letter.size(),
             QSize(metrics.horizontalAdvance(QChar(0x043D)), metrics.height()));
    QCOMPARE(text->offsetAtPoint(first_letter.center()), 9);
    QCOMPARE(text->offsetAtPoint(form_->mapToGlobal(QPoint(2, 2))), 0);  // the first blank
    QCOMPARE(text->offsetAtPoint(form_->mapToGlobal(QPoint(300, 2 * metrics.height()))), -1);
    QVERIFY(text->characterRect(500).isNull());
  }

  // Every print is announced as inserted text, with the line break that begins a new line; the
  // clear button announces the removal of everything.
  void printingAndClearingAreAnnounced() {
    Notices().clear();
    auto* surface = form_->findChild<PrintSurface*>();
    form_->PrintText("правильно");
    form_->EndLine();
    form_->PrintText("         неправильно");
    shown_->Click("Command3");
    form_->PrintLine("оценка 2");
    shown_->Click("Command3");
    shown_->Click("Command3");  // nothing left to remove: no notice

    const QList<Notice> expected = {
        {QAccessible::TextInserted, surface, 0, "правильно"},
        {QAccessible::TextInserted, surface, 9, "\n         неправильно"},
        {QAccessible::TextRemoved, surface, 0, "правильно\n         неправильно"},
        {QAccessible::TextInserted, surface, 0, "оценка 2"},
        {QAccessible::TextRemoved, surface, 0, "оценка 2"},
    };
    QCOMPARE(Notices(), expected);
    QCOMPARE(ExposedText(*form_), QString());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

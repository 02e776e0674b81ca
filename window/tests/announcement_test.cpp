// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told at each step of a drill, and by the other buttons: one message a
// step, announced by a notification object of the window, and the question in every prompt.
#include <QAccessible>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <array>
#include <cstddef>
#include <string>

#include "accessibility_on.h"
#include "form/build_settings.h"
#include "pupil.h"
#include "shown_form.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

QStringList& Announced() {
  static QStringList messages;
  return messages;
}

// A notification that shows itself is what a screen reader speaks.
void RecordAnnouncement(QAccessibleEvent* event) {
  if (event->type() != QAccessible::ObjectShow) return;
  QAccessibleInterface* shown = event->accessibleInterface();
  if (shown != nullptr && shown->role() == QAccessible::Notification) {
    Announced() << shown->text(QAccessible::Name);
  }
}

}  // namespace

class AnnouncementTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(SwitchAccessibilityOn(&RecordAnnouncement)); }
  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
  void init() {
    FormTestCase::init();
    Announced().clear();
  }

  void eachStepOfADrillIsSaidOnce() {
    shown_ = std::make_unique<ShownForm>(
        std::vector<Addends>{{1, 2, 1, 3}, {-5, 3, -2, 3}, {1, 2, -1, 2}});
    QVERIFY(shown_->Show());
    form_ = &shown_->form();
    Announced().clear();
    const auto replying = [](const char* text, const char* heard) {
      return [text, heard](QWidget* dialog) {
        QCOMPARE(dialog->accessibleDescription(), QString::fromUtf8(heard));
        Reply(QString::fromUtf8(text))(dialog);
      };
    };
    const char* first = "одна вторая плюс одна третья.";
    const char* second = "минус пять третьих плюс минус две третьих.";
    Pupil pupil;
    pupil.Then(replying("0", first)).Then(replying("5", first)).Then(replying("6", first));
    pupil.Then(AnswerYes());
    pupil.Then(replying("-2", second)).Then(replying("2", second)).Then(replying("3", second));
    pupil.Then(AnswerYes()).Then(AnswerNo());
    shown_->Click("Command1");
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QTRY_COMPARE(Announced().size(), 6);
    QCOMPARE(Announced(),
             (QStringList{
                 "Вопрос 1. одна вторая плюс одна третья.",
                 "Правильно, ответ пять шестых.",
                 "Вопрос 2. минус пять третьих плюс минус две третьих.",
                 "Неправильно, правильный ответ минус две целых одна третья.",
                 "Вопрос 3. одна вторая плюс минус одна вторая. Сумма равна нулю, ответ "
                 "вводить не нужно. Правильно, ответ ноль.",
                 "количество заданных вопросов 3. количество правильных ответов 2. оценка 2.",
             }));
  }

  // A new question is said once its four addends are written, before what the window says or
  // asks next, whichever order the drill writes them in.
  void aQuestionIsSaidWholeWhicheverOrderItsAddendsComeIn_data() {
    QTest::addColumn<QList<int>>("order");  // of drill::kAddendBoxes: p1, q1, p2, q2
    QTest::newRow("the first fraction first") << QList<int>{0, 1, 2, 3};
    QTest::newRow("the second fraction first") << QList<int>{2, 3, 0, 1};
    QTest::newRow("the denominators first") << QList<int>{1, 3, 0, 2};
    QTest::newRow("the second denominator first") << QList<int>{3, 0, 1, 2};
  }
  void aQuestionIsSaidWholeWhicheverOrderItsAddendsComeIn() {
    QFETCH(QList<int>, order);
    const std::array<std::string, 4> addends = {"1", "2", "-1", "3"};
    for (const int addend : order) {
      form_->SetBoxText(drill::kAddendBoxes.at(static_cast<std::size_t>(addend)),
                        addends.at(static_cast<std::size_t>(addend)));
    }
    Pupil pupil;
    pupil.Then(AnswerYes());
    QVERIFY(form_->AskYesNo("продолжить?", "далее"));
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QTRY_COMPARE(Announced().size(), 1);
    QCOMPARE(Announced().first(), QStringLiteral("Вопрос 1. одна вторая плюс минус одна третья."));
    // Said once: the next step says only its own.
    form_->PrintLine("конец");
    QTRY_COMPARE(Announced().size(), 2);
    QCOMPARE(Announced().last(), QStringLiteral("конец."));
  }

  void informationAndClearingAreSaidAsPrinted() {
    shown_->Click("Command2");
    QTRY_COMPARE(Announced().size(), 1);
    QCOMPARE(Announced().last(),
             QStringLiteral("целое число введи так. например 2 целых : сначала 2 затем 0 и затем "
                            "1. результат ноль- ввести только 0."));
    shown_->Click("Command4");
    QTRY_COMPARE(Announced().size(), 2);
    QCOMPARE(Announced().last(), QString::fromUtf8(form::build_settings::kAuthorName) + ". " +
                                     QString::fromUtf8(form::build_settings::kAuthorInstitution) +
                                     ".");
    shown_->Click("Command3");
    QTRY_COMPARE(Announced().size(), 3);
    QCOMPARE(Announced().last(), QStringLiteral("экран очищен."));
  }

  // A screen reader reads a box's line as far as its formatting run goes: the run is the whole
  // text, so «-1» is read whole.
  void aBoxIsReadWhole() {
    auto* box = form_->findChild<QLineEdit*>(QStringLiteral("Text9"));
    box->setText(QStringLiteral("-12"));
    QAccessibleInterface* exposed = QAccessible::queryAccessibleInterface(box);
    QVERIFY(exposed != nullptr && exposed->textInterface() != nullptr);
    QAccessibleTextInterface* text = exposed->textInterface();
    QCOMPARE(exposed->text(QAccessible::Value), QStringLiteral("-12"));
    QCOMPARE(exposed->text(QAccessible::Name), QStringLiteral("целая часть твоего ответа"));
    for (int offset = 0; offset < 3; ++offset) {
      int start = -1;
      int end = -1;
      text->attributes(offset, &start, &end);
      QCOMPARE(std::make_pair(start, end), std::make_pair(0, 3));
    }
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("-12"));
    const QRect on_screen(box->mapToGlobal(QPoint(0, 0)), box->size());
    for (int offset = 0; offset < 3; ++offset) {
      QVERIFY(on_screen.contains(text->characterRect(offset)));
    }
    QCOMPARE(text->offsetAtPoint(text->characterRect(2).center()), 2);
  }
};

QTEST_MAIN(AnnouncementTest)
#include "announcement_test.moc"

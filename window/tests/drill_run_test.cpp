// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole drills through the real Form1 and its real dialogs, answered as a pupil would, with
// addends drawn from a script so that the right answers are known.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "pupil.h"
#include "shown_form.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;
using drill::Box;

namespace {

// Every question is 1/2 + 1/3 = 5/6, answered 0, 5, 6.
const QString kWholePrompt = QStringLiteral("целая часть: введите целую часть");
const QString kNumeratorPrompt = QStringLiteral("числитель: введите числитель");
const QString kDenominatorPrompt = QStringLiteral("знаменатель: введите знаменатель");
const QString kGoOnQuestion = QStringLiteral("далее: продолжить?");

// The checks of a helper stop the test function that called it, not only the helper.
#define CHECK_PUPIL(pupil, expected_dialogs) \
  do {                                       \
    CheckPupil(pupil, expected_dialogs);     \
    if (QTest::currentTestFailed()) return;  \
  } while (false)
#define ANSWER_ONCE_AND_STOP(whole, numerator, denominator) \
  do {                                                      \
    AnswerOnceAndStop(whole, numerator, denominator);       \
    if (QTest::currentTestFailed()) return;                 \
  } while (false)

QStringList OneQuestion() {
  return {kWholePrompt, kNumeratorPrompt, kDenominatorPrompt, kGoOnQuestion};
}

}  // namespace

class DrillRunTest : public FormTestCase {
  Q_OBJECT

 private slots:
  // No after the first question: the summary continues the verdict's still-open line.
  void stopWithNoAfterTheFirstQuestion() {
    ANSWER_ONCE_AND_STOP("0", "5", "6");
    QCOMPARE(Boxes(), (QStringList{"1", "2", "1", "3", "0", "5", "6", "0", "5", "6"}));
    const PrintArea& area = form_->Printed();
    QCOMPARE(area.LineCount(), 3);
    QCOMPARE(TextsOfLine(area, 0), (QStringList{"правильно", "количество заданных вопросов", "1"}));
    QCOMPARE(TextsOfLine(area, 1), (QStringList{"количество правильных ответов", "1"}));
    QCOMPARE(TextsOfLine(area, 2), QStringList{"оценка 2"});
    QVERIFY(!form_->DrillRunning());
  }

  void runToTheTwentiethQuestionWithYes() {
    Pupil pupil;
    for (int question = 0; question < drill::kQuestionsPerDrill; ++question) {
      pupil.Then(Reply("0")).Then(Reply("5")).Then(Reply("6")).Then(AnswerYes());
    }
    StartDrill();
    QStringList expected_dialogs;
    for (int question = 0; question < drill::kQuestionsPerDrill; ++question) {
      expected_dialogs << OneQuestion();
    }
    CHECK_PUPIL(pupil, expected_dialogs);

    // Yes after the twentieth question empties the answer boxes and ends the line.
    QCOMPARE(Boxes(), (QStringList{"1", "2", "1", "3", "", "", "", "", "", ""}));
    const PrintArea& area = form_->Printed();
    for (int line = 0; line < 20; ++line)
      QCOMPARE(TextsOfLine(area, line), QStringList{"правильно"});
    QCOMPARE(TextsOfLine(area, 20), (QStringList{"количество заданных вопросов", "20"}));
    QCOMPARE(TextsOfLine(area, 21), (QStringList{"количество правильных ответов", "20"}));
    QCOMPARE(TextsOfLine(area, 22), QStringList{"оценка 5"});
    QCOMPARE(TextsOfLine(area, 23), QStringList{"пригласи учителя"});
    QCOMPARE(area.LineCount(), 24);
    // Printed from the top, all of it shows at the window's own size, down to the teacher line.
    const QRect last_line = area.CharacterRect(area.Text().size() - 1)
                                .united(area.CharacterRect(area.Text().lastIndexOf('\n') + 1));
    QVERIFY2(form_->rect().contains(last_line),
             qPrintable(QStringLiteral("the last line at %1, %2, %3 × %4")
                            .arg(last_line.x())
                            .arg(last_line.y())
                            .arg(last_line.width())
                            .arg(last_line.height())));
    SavePicture("form1_after_twenty_questions.png");
  }

  // Replies are read leniently: «два» has no leading number and reads as 0, «6abc» as 6.
  void repliesTypedInCyrillicAreReadLeniently() {
    ANSWER_ONCE_AND_STOP("два", " 05", "6abc");
    QCOMPARE(Boxes().mid(4, 3), (QStringList{"0", "5", "6"}));
    QCOMPARE(TextsOfLine(form_->Printed(), 0).first(), QStringLiteral("правильно"));
    ANSWER_ONCE_AND_STOP("один", "5", "6");
    QCOMPARE(Boxes().mid(4, 3), (QStringList{"0", "5", "6"}));
    // «один» reads as 0 too, so the answer is right; a new drill prints below the last one.
    QCOMPARE(TextsOfLine(form_->Printed(), 3).first(), QStringLiteral("правильно"));
  }

  void aWrongAnswerIsJudgedWrong() {
    ANSWER_ONCE_AND_STOP("1", "5", "6");
    QCOMPARE(Boxes().mid(4, 6), (QStringList{"1", "5", "6", "0", "5", "6"}));
    QCOMPARE(TextsOfLine(form_->Printed(), 0).first(), QStringLiteral("         неправильно"));
  }

  void promptsLeftByCancelEscapeOrClosingGiveZero() {
    Pupil pupil;
    pupil.Then(ClickCancel())
        .Then([](QWidget*) {
          TypeText("4");
          PressKey(Qt::Key_Escape);
        })
        .Then([](QWidget* dialog) {
          TypeText("6");
          QVERIFY(RequestClose(dialog));
        })
        .Then(AnswerNo());
    StartDrill();
    CHECK_PUPIL(pupil, OneQuestion());
    QCOMPARE(Boxes().mid(4, 3), (QStringList{"0", "0", "0"}));
    QCOMPARE(TextsOfLine(form_->Printed(), 0).first(), QStringLiteral("         неправильно"));
  }

  void escapeAndClosingOnTheQuestionDoNothing() {
    Pupil pupil;
    pupil.Then(3, Reply("1"))
        .Then([](QWidget* dialog) {
          PressKey(Qt::Key_Escape);
          QVERIFY(!RequestClose(dialog));
          QVERIFY(dialog->isVisible());
          QTest::mouseClick(qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Yes),
                            Qt::LeftButton);
        })
        .Then(3, Reply("1"))
        .Then(AnswerNo());
    StartDrill();
    CHECK_PUPIL(pupil, OneQuestion() + OneQuestion());
    QCOMPARE(TextsOfLine(form_->Printed(), 1).mid(1),
             (QStringList{"количество заданных вопросов", "2"}));
  }

  void aCloseRequestDuringADrillIsRefused() {
    Pupil pupil;
    pupil
        .Then([this](QWidget*) {
          QVERIFY(!RequestClose(form_));  // the title bar's close button
          QVERIFY(!form_->close());       // a close request from the program
          QVERIFY(form_->isVisible());
          TypeText("0");
          PressKey(Qt::Key_Return);
        })
        .Then(Reply("5"))
        .Then([this](QWidget*) {
          QVERIFY(!RequestClose(form_));
          QVERIFY(form_->isVisible());
          TypeText("6");
          PressKey(Qt::Key_Return);
        })
        .Then(AnswerNo());
    StartDrill();
    CHECK_PUPIL(pupil, OneQuestion());
    // Between drills the window closes.
    QVERIFY(RequestClose(form_));
    QVERIFY(!form_->isVisible());
  }

  // A question whose addends cancel asks nothing: the expected answer shows at once, and the
  // pupil's boxes, emptied by the question before, are judged as they stand.
  void aQuestionWhoseSumIsZeroAsksNothing() {
    shown_ = std::make_unique<ShownForm>(std::vector<Addends>{{1, 2, 1, 3}, {1, 2, -1, 2}});
    QVERIFY(shown_->Show());
    form_ = &shown_->form();
    Pupil pupil;
    pupil.Then(Reply("0")).Then(Reply("5")).Then(Reply("6")).Then(AnswerYes());
    pupil.Then([this](QWidget*) {
      QCOMPARE(Boxes(), (QStringList{"1", "2", "-1", "2", "", "", "", "0", "", ""}));
      AnswerNo()(QApplication::activeModalWidget());
    });
    StartDrill();
    CHECK_PUPIL(pupil, OneQuestion() << kGoOnQuestion);
    const PrintArea& area = form_->Printed();
    QCOMPARE(TextsOfLine(area, 1), (QStringList{"правильно", "количество заданных вопросов", "2"}));
    QCOMPARE(TextsOfLine(area, 2), (QStringList{"количество правильных ответов", "2"}));
  }

  // A click on the window, or a dialog minimised where the desktop allows it, must not leave the
  // pupil typing into a window that takes no input: activating the window brings the dialog
  // back, and what the pupil types goes into it.
  void activatingTheWindowBringsTheOpenDialogBack() {
    const auto activate_window_then = [this](bool minimise, Pupil::Step step) {
      return [this, minimise, step](QWidget* dialog) {
        if (minimise) {
          dialog->showMinimized();
          QTRY_VERIFY(dialog->isMinimized());
        }
        form_->activateWindow();
        QTRY_VERIFY(!dialog->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(form_->OpenDialog(), dialog);
        step(dialog);
      };
    };
    Pupil pupil;
    pupil.Then(activate_window_then(false, Reply("0")))
        .Then(activate_window_then(true, Reply("5")))
        .Then(Reply("6"))
        .Then(activate_window_then(true, AnswerYes()))
        .Then(3, Reply("1"))
        .Then(activate_window_then(false, AnswerNo()));
    StartDrill();
    CHECK_PUPIL(pupil, OneQuestion() + OneQuestion());
    QCOMPARE(TextsOfLine(form_->Printed(), 0), QStringList{"правильно"});
    QCOMPARE(form_->OpenDialog(), nullptr);
  }

 private:
  void StartDrill() { shown_->Click("Command1"); }

  // One question answered with the three replies, then No.
  void AnswerOnceAndStop(const QString& whole, const QString& numerator,
                         const QString& denominator) {
    Pupil pupil;
    pupil.Then(Reply(whole)).Then(Reply(numerator)).Then(Reply(denominator)).Then(AnswerNo());
    StartDrill();
    CHECK_PUPIL(pupil, OneQuestion());
  }

  void CheckPupil(const Pupil& pupil, const QStringList& expected_dialogs) {
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QVERIFY(pupil.AllStepsTaken());
    QCOMPARE(pupil.DialogsMet(), expected_dialogs);
  }

  // The texts of the boxes: Text1 … Text4, the pupil's Text9 … Text11, the expected Text5 … Text7.
  QStringList Boxes() const {
    QStringList texts;
    for (const Box box : {Box::Text1, Box::Text2, Box::Text3, Box::Text4, Box::Text9, Box::Text10,
                          Box::Text11, Box::Text5, Box::Text6, Box::Text7}) {
      texts << QString::fromStdString(form_->GetBoxText(box));
    }
    return texts;
  }

  void SavePicture(const char* name) {
    const QString path = QStringLiteral(WINDOW_TEST_OUTPUT_DIR "/") + QLatin1String(name);
    QVERIFY2(form_->grab().save(path), qPrintable(path));
  }
};

QTEST_MAIN(DrillRunTest)
#include "drill_run_test.moc"

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A drill whose window is destroyed, or whose application quits, while it waits for the pupil
// ends there: nothing more is asked or printed, and nothing of the window is touched after it
// has gone (the sanitizer build would tell).
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "drill/scripted_questions.h"
#include "pupil.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

// Answers a dialog as a pupil would who wants to go on: 1 into a prompt, Yes to the question.
void GoOn(QWidget* dialog) {
  if (qobject_cast<QMessageBox*>(dialog) != nullptr) {
    AnswerYes()(dialog);
  } else {
    Reply(QStringLiteral("1"))(dialog);
  }
}

}  // namespace

class DrillAbandonedTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = new Form1(generator_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
  }
  void cleanup() { delete form_; }

  void destroyingTheWindowEndsTheDrill_data() {
    QTest::addColumn<int>("answered");  // dialogs answered before the window goes
    QTest::addColumn<bool>("later");    // deleteLater rather than delete
    QTest::newRow("first prompt, deleteLater") << 0 << true;
    QTest::newRow("first prompt, delete") << 0 << false;
    QTest::newRow("question, deleteLater") << 3 << true;
    QTest::newRow("second question's prompt, delete") << 5 << false;
  }
  void destroyingTheWindowEndsTheDrill() {
    QFETCH(int, answered);
    QFETCH(bool, later);
    Pupil pupil;
    pupil.Then(answered, GoOn).Then([this, later](QWidget*) {
      if (later) {
        form_->deleteLater();
      } else {
        delete form_;
      }
    });
    form_->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QVERIFY(form_.isNull());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QVERIFY(pupil.AllStepsTaken());
    QCOMPARE(pupil.DialogsMet().size(), answered + 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // Last: once the application has been told to exit, no event loop of this thread runs again.
  void quittingTheApplicationEndsTheDrill() {
    Pupil pupil;
    pupil.Then(Reply(QStringLiteral("0"))).Then([](QWidget*) { QCoreApplication::exit(3); });
    QTimer::singleShot(
        0, form_, [this] { form_->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
    QCOMPARE(QCoreApplication::exec(), 3);
    QVERIFY(!form_.isNull());
    QVERIFY(!form_->DrillRunning());
    QCOMPARE(form_->OpenDialog(), nullptr);
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QVERIFY(pupil.AllStepsTaken());
    // The first reply went into its box; nothing was judged or printed after the wait ended.
    QCOMPARE(form_->GetBoxText(drill::Box::Text9), std::string("0"));
    QCOMPARE(form_->GetBoxText(drill::Box::Text10), std::string());
    QCOMPARE(form_->Printed().LineCount(), 0);
  }

 private:
  drill::testing::ScriptedQuestions generator_{{{1, 2, 1, 3}}};
  QPointer<Form1> form_;
};

QTEST_MAIN(DrillAbandonedTest)
#include "drill_abandoned_test.moc"

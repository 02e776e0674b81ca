// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every button pressed through its accessible action, as AT-SPI delivers a screen reader's,
// voice control's or switch access's press, while a drill waits in a prompt with «7» typed and
// while it waits in «далее»: the press does nothing, no second dialog opens, Qt warns of no
// recursive dialog, and the one drill goes on to its end.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "pupil.h"
#include "shown_form.h"
#include "window/form1.h"
#include "window/qt_text.h"
#include "window/text_prompt.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

// What Qt says of a dialog run inside its own wait («QDialog::exec: Recursive call detected»).
QStringList& Warnings() {
  static QStringList warnings;
  return warnings;
}

void RecordWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("Recursive call"))) Warnings() << message;
}

}  // namespace

class PressesDuringDrillTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void initTestCase() { qInstallMessageHandler(&RecordWarning); }
  void cleanupTestCase() { qInstallMessageHandler(nullptr); }

  void pressesInAPromptAndInGoOnDoNothing() {
    Warnings().clear();
    Pupil pupil;
    pupil
        .Then([this](QWidget* dialog) {
          TypeText("7");
          PressEveryButton();
          auto* prompt = qobject_cast<TextPrompt*>(dialog);
          QVERIFY(prompt != nullptr);
          QCOMPARE(prompt->Reply(), QStringLiteral("7"));
          ExpectOnlyDialog(dialog);
          QCOMPARE(TextsOfAddends(), (QStringList{"1", "2", "1", "3"}));
          QCOMPARE(form_->Printed().LineCount(), 0);
          PressKey(Qt::Key_Return);
        })
        .Then(Reply("5"))
        .Then(Reply("6"))
        .Then([this](QWidget* dialog) {
          PressEveryButton();
          ExpectOnlyDialog(dialog);
          QCOMPARE(TextsOfLine(form_->Printed(), 0), QStringList{"         неправильно"});
          QCOMPARE(form_->Printed().LineCount(), 1);
          AnswerNo()(dialog);
        });
    shown_->Click("Command1");

    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QVERIFY(pupil.AllStepsTaken());
    QCOMPARE(pupil.DialogsMet().size(), 4);
    QVERIFY(!form_->DrillRunning());
    // 7, 5, 6 judged against 1/2 + 1/3 on the screen; the summary counts one question.
    QCOMPARE(form_->GetBoxText(drill::Box::Text9), std::string("7"));
    QCOMPARE(TextsOfLine(form_->Printed(), 0),
             (QStringList{"         неправильно", "количество заданных вопросов", "1"}));
    QCOMPARE(form_->Printed().LineCount(), 3);
    QVERIFY2(Warnings().isEmpty(), qPrintable(Warnings().join('\n')));
  }

 private:
  // The press action as AT-SPI carries it out: Qt clicks the button a moment later. The spy
  // hears the click after the window's own handler has returned.
  static void PressByAccessibleAction(QPushButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    const QSignalSpy clicked(button, &QPushButton::clicked);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
  }

  void PressEveryButton() {
    for (const form::Control& control : form::Controls()) {
      if (control.kind != form::ControlKind::kButton) continue;
      PressByAccessibleAction(form_->findChild<QPushButton*>(ToQString(control.name)));
      if (QTest::currentTestFailed()) return;
    }
  }

  // The dialog is the one the window has open, and the only one.
  void ExpectOnlyDialog(QWidget* dialog) {
    QCOMPARE(form_->OpenDialog(), dialog);
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) shown += window->isVisible();
    QCOMPARE(shown, 2);  // the window and the dialog
  }

  QStringList TextsOfAddends() const {
    QStringList texts;
    for (const drill::Box box :
         {drill::Box::Text1, drill::Box::Text2, drill::Box::Text3, drill::Box::Text4}) {
      texts << QString::fromStdString(form_->GetBoxText(box));
    }
    return texts;
  }
};

QTEST_MAIN(PressesDuringDrillTest)
#include "presses_during_drill_test.moc"

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace quiz::testing {
namespace {

// Property set on a dialog once Look has given it a step; eventFilter clears it when the dialog
// hides, so a reused dialog is answered again the next time it shows.
const char* const kSeen = "quizPupilSeen";

// Uses the message box's text, or else the first QLabel found among the dialog's children, or
// empty text when it has neither.
QString DescriptionOf(QWidget* dialog) {
  QString text;
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    text = box->text();
  } else if (auto* label = dialog->findChild<QLabel*>()) {
    text = label->text();
  }
  return dialog->windowTitle() + QStringLiteral(": ") + text;
}

// Any way out, for a pupil who has given up.
void LeaveAnyhow(QWidget* dialog) {
  // A message box is clicked out only through its No button; one without No gets no click here.
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
  } else if (auto* plain = qobject_cast<QDialog*>(dialog)) {
    // Any other QDialog is rejected as if cancelled; a modal widget that is no QDialog is left
    // alone.
    plain->reject();
  }
}

// Warns rather than failing the test, so each caller must check for null itself.
QWidget* FocusOrFail() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) qWarning("no widget has the keyboard focus");
  return focus;
}

}  // namespace

Pupil::Pupil(std::chrono::milliseconds patience) {
  // The timer keeps firing inside a dialog's nested event loop, so Look runs while exec() waits.
  connect(&poll_, &QTimer::timeout, this, &Pupil::Look);
  poll_.start(std::chrono::milliseconds(5));
  // Started once here and never restarted: it fires `patience` after construction, whatever
  // dialogs have come and gone by then.
  watchdog_.setSingleShot(true);
  connect(&watchdog_, &QTimer::timeout, this,
          [this] { GiveUp(QStringLiteral("a dialog was left open too long")); });
  watchdog_.start(patience);
  // The window reuses its dialogs: one that is hidden again is a new dialog the next time.
  qApp->installEventFilter(this);
}

// Every top-level widget's Hide clears its mark; the base result is returned, so no event is
// consumed.
bool Pupil::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    watched->setProperty(kSeen, false);
  }
  return QObject::eventFilter(watched, event);
}

Pupil& Pupil::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

Pupil& Pupil::Then(int times, const Step& step) {
  // Queues a copy of the same step `times` times; zero or a negative count queues none.
  for (int i = 0; i < times; ++i) Then(step);
  return *this;
}

void Pupil::Look() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog == nullptr || !dialog->isVisible()) return;
  // Once a reason is recorded, every poll leaves whatever modal dialog shows, so later and nested
  // dialogs close too.
  if (!trouble_.isEmpty()) {
    LeaveAnyhow(dialog);
    return;
  }
  // A pupil answers a dialog once it is on the screen and has the keyboard.
  if (dialog->property(kSeen).toBool() || QApplication::activeWindow() != dialog) return;
  dialog->setProperty(kSeen, true);
  dialogs_met_ << DescriptionOf(dialog);
  // A dialog with no step left is still recorded in dialogs_met_ before the pupil gives up on it.
  if (steps_.empty()) {
    GiveUp(QStringLiteral("no step left for «%1»").arg(DescriptionOf(dialog)));
    return;
  }
  // Popped before it runs, so a dialog opened from within this step meets the next step rather
  // than this one.
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  step(dialog);
  // A QVERIFY failing inside a step returns only from the step; this check turns it into giving
  // up, so the dialog closes.
  if (QTest::currentTestFailed()) GiveUp(QStringLiteral("a check failed in a dialog"));
}

void Pupil::GiveUp(const QString& why) {
  // Only the first reason is kept.
  if (trouble_.isEmpty()) trouble_ = why;
  if (QWidget* dialog = QApplication::activeModalWidget()) LeaveAnyhow(dialog);
}

void TypeText(const QString& text) {
  // The focus is looked up again for each character, and each is sent as its own key click
  // carrying the character as text.
  for (const QChar character : text) {
    if (QWidget* focus = FocusOrFail()) {
      QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
  }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (QWidget* focus = FocusOrFail()) QTest::keyClick(focus, key, modifiers);
}

bool RequestClose(QWidget* window) { return window->windowHandle()->close(); }

Pupil::Step Reply(const QString& text) {
  return [text](QWidget*) {
    TypeText(text);
    PressKey(Qt::Key_Return);
  };
}

// Return triggers whichever button is the default.
Pupil::Step AnswerYes() {
  return [](QWidget*) { PressKey(Qt::Key_Return); };
}

Pupil::Step AnswerNo() {
  return [](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // On failure QVERIFY2 returns from the lambda only; Look notices the failed test afterwards.
    QVERIFY2(box != nullptr, "the yes/no question was expected");
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  };
}

Pupil::Step ClickCancel() {
  return [](QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY2(buttons != nullptr, "a prompt was expected");
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  };
}

}  // namespace quiz::testing

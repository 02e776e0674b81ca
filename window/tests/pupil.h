// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers modal dialogs as a pupil would: one step for each dialog that opens, taken from a timer
// that fires inside the dialog's own event loop. A watchdog makes a dialog left open fail the
// test instead of hanging it: once the pupil gives up, it leaves every dialog by any way it has.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>

class QWidget;

namespace quiz::testing {

class Pupil : public QObject {
  Q_OBJECT

 public:
  using Step = std::function<void(QWidget* dialog)>;

  explicit Pupil(std::chrono::milliseconds patience = std::chrono::seconds(10));

  // Queues the step for the next dialog that opens.
  Pupil& Then(Step step);
  Pupil& Then(int times, const Step& step);

  // Each dialog met, as «title: text», in order.
  const QStringList& DialogsMet() const { return dialogs_met_; }
  // Why the pupil gave up; empty while every dialog had its step and nothing timed out.
  const QString& Trouble() const { return trouble_; }
  bool AllStepsTaken() const { return steps_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Look();
  void GiveUp(const QString& why);

  QTimer poll_;
  QTimer watchdog_;
  std::deque<Step> steps_;
  QStringList dialogs_met_;
  QString trouble_;
};

// Steps and keys, sent to whatever widget has the keyboard focus.
void TypeText(const QString& text);  // key events that carry the text, so Cyrillic works
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Sends the window system's close request, as the title bar's close button does.
bool RequestClose(QWidget* window);

Pupil::Step Reply(const QString& text);  // types the text into the prompt and presses Enter
Pupil::Step AnswerYes();                 // presses Enter: Yes is the default button
Pupil::Step AnswerNo();                  // clicks No
Pupil::Step ClickCancel();

}  // namespace quiz::testing

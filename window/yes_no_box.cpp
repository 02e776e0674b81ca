// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/yes_no_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShowEvent>

#include "window/modal_dialog.h"

namespace quiz {

YesNoBox::YesNoBox(QWidget* window)
    : QMessageBox(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No,
                  window) {
  // Only Yes and No answer it, so the title bar offers no close button; a close request from
  // elsewhere is refused in closeEvent.
  MakeModalToWindow(*this, false);
  setDefaultButton(QMessageBox::Yes);
}

std::optional<bool> YesNoBox::Ask(const QString& question, const QString& title) {
  setWindowTitle(title);
  setText(question);
  // The pupil may have tabbed to No last time; Enter answers Yes again.
  button(QMessageBox::Yes)->setFocus();
  const std::optional<int> result = WaitForAnswer(*this);
  if (!result) return std::nullopt;
  return *result == QMessageBox::Yes;
}

void YesNoBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

void YesNoBox::closeEvent(QCloseEvent* event) { event->ignore(); }

void YesNoBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  if (!event->spontaneous()) PlaceOverWindow(*this);
}

}  // namespace quiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt through which a drill asks for one reply: the prompt text, an empty entry field,
// OK (the default button) and Cancel. Cancel, Escape and closing the prompt give the empty text.
// One prompt serves every question of every drill.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

namespace quiz {

class TextPrompt : public QDialog {
  Q_OBJECT

 public:
  explicit TextPrompt(QWidget* window);

  // Shows the prompt, modal to its window, with an empty field, and waits for the reply.
  // Nothing when the wait ended without a reply (see WaitForAnswer); the prompt is then not to
  // be touched again.
  std::optional<QString> Ask(const QString& prompt, const QString& title);

  QString Reply() const;

  // The narrowest that a prompt with this title is, so that the widest title bar of the
  // desktops we know shows the title whole.
  static int WidthForTitle(const QString& title);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* prompt_label_;
  QLineEdit* field_;
};

}  // namespace quiz

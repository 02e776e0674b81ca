// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The question that can be left only by Yes (the default button) or No: Escape and close
// requests do nothing, although Qt would take either for No. One box serves every question of
// every drill.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

namespace quiz {

class YesNoBox : public QMessageBox {
  Q_OBJECT

 public:
  explicit YesNoBox(QWidget* window);

  // Shows the question, modal to its window, with Yes to be pressed by Enter, and waits; true
  // for Yes. Nothing when the wait ended without an answer (see WaitForAnswer); the box is then
  // not to be touched again.
  std::optional<bool> Ask(const QString& question, const QString& title);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace quiz

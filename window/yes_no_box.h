// The question that can be left only by Yes (the default button) or No: Escape and the title
// bar's close button do nothing, although Qt would take either for No.
#pragma once

#include <QMessageBox>
#include <QString>

namespace quiz {

class YesNoBox : public QMessageBox {
  Q_OBJECT

 public:
  YesNoBox(const QString& question, const QString& title, QWidget* parent);

  // Shows the question modal to its window and waits; true for Yes.
  static bool Ask(const QString& question, const QString& title, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace quiz

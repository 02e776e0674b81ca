// The prompt through which a drill asks for one reply: the prompt text, an empty entry field,
// OK (the default button) and Cancel. Cancel, Escape and closing the prompt give the empty text.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace quiz {

class TextPrompt : public QDialog {
  Q_OBJECT

 public:
  TextPrompt(const QString& prompt, const QString& title, QWidget* parent);

  // Shows the prompt modal to its window and waits for the reply.
  static QString Ask(const QString& prompt, const QString& title, QWidget* parent);

  QString Reply() const;

 private:
  QLabel* prompt_label_;
  QLineEdit* field_;
};

}  // namespace quiz

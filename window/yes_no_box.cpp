#include "window/yes_no_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>

#include "window/translations.h"

namespace quiz {

YesNoBox::YesNoBox(const QString& question, const QString& title, QWidget* parent)
    : QMessageBox(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                  parent) {
  setWindowModality(Qt::WindowModal);
  // Only Yes and No answer it, so the title bar offers no close button; a close request from
  // elsewhere is refused in closeEvent.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setDefaultButton(QMessageBox::Yes);
}

bool YesNoBox::Ask(const QString& question, const QString& title, QWidget* parent) {
  EnsureQtTranslations();  // the buttons' texts are translated as they are made
  YesNoBox box(question, title, parent);
  return box.exec() == QMessageBox::Yes;
}

void YesNoBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

void YesNoBox::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace quiz

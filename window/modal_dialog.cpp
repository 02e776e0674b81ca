#include "window/modal_dialog.h"

#include <QPointer>

namespace quiz {

void MakeModalToWindow(QDialog& dialog, bool close_button) {
  dialog.setWindowModality(Qt::WindowModal);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_button) flags |= Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
}

std::optional<int> WaitForAnswer(QDialog& dialog) {
  const QPointer<QDialog> alive(&dialog);
  // Sized to its texts before it is centred: a reused dialog may have held longer ones.
  dialog.adjustSize();
  const int result = dialog.exec();
  if (alive.isNull()) return std::nullopt;
  // Every answer hides the dialog; a loop that ended while it still shows was ended from
  // outside, by the application quitting.
  if (dialog.isVisible()) {
    dialog.hide();
    return std::nullopt;
  }
  return result;
}

void BringBack(QDialog& dialog) {
  dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace quiz

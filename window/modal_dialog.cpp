#include "window/modal_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace quiz {
namespace {

// The dialog's property that says whether it has had the keyboard since it was last shown.
constexpr char kHeldKeyboard[] = "fractionDrillHeldKeyboard";

// Keeps its dialog's kHeldKeyboard up to date.
class KeyboardWatch : public QObject {
 public:
  explicit KeyboardWatch(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_) {
      if (event->type() == QEvent::Show) dialog_.setProperty(kHeldKeyboard, false);
      if (event->type() == QEvent::ActivationChange && dialog_.isActiveWindow()) {
        dialog_.setProperty(kHeldKeyboard, true);
      }
    }
    return false;
  }

 private:
  QDialog& dialog_;
};

bool OnWayland() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace

void MakeModalToWindow(QDialog& dialog, bool close_button) {
  dialog.setWindowModality(Qt::WindowModal);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_button) flags |= Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
  new KeyboardWatch(dialog);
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
  // Qt connects the window that gets the keyboard to the application, and does not undo it
  // when the window is closed by its answer; for a dialog shown again at every question the
  // connections would pile up over a day (88 bytes each, and a call each at every change of
  // focus). The next activation connects it again.
  if (QWindow* window = dialog.windowHandle()) window->disconnect(qApp);
  return result;
}

void BringBack(QDialog& dialog) {
  // On Wayland the compositor itself gives the keyboard to a dialog that opens over the active
  // window, and hands it to the window for the moment between one question's dialog and the
  // next. An activation asked for the new dialog then races the ones that Qt asks for the window
  // as its focus moves, and can leave the keyboard on the window: there, only a dialog that has
  // had the keyboard and lost it, to minimising or to a click on the window, is brought back.
  if (OnWayland() && !dialog.property(kHeldKeyboard).toBool()) return;
  dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace quiz

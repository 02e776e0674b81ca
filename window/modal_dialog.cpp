// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/modal_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "form/scale.h"
#include "window/window_system.h"

namespace quiz {
namespace {

// What the window system reports of a waiting dialog and its window, and what the program does
// about it, for a window manager that loses a dialog:
// QT_LOGGING_RULES="fraction-drill.dialogs=true".
Q_LOGGING_CATEGORY(kDialogs, "fraction-drill.dialogs", QtWarningMsg)

bool Minimised(const QWidget& widget) { return widget.windowState().testFlag(Qt::WindowMinimized); }

void SetMinimised(QWidget& widget, bool minimised) {
  widget.setWindowState(minimised ? widget.windowState() | Qt::WindowMinimized
                                  : widget.windowState() & ~Qt::WindowMinimized);
}

// Logs the changes of state and activation that the dialog and its window hear of.
class StateLog : public QObject {
 public:
  StateLog(QDialog& dialog, QWidget* window) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    if (window != nullptr) window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange) {
      const auto* widget = static_cast<QWidget*>(watched);
      qCDebug(kDialogs) << (watched == &dialog_ ? "dialog" : "window") << event->type()
                        << widget->windowState() << "active" << widget->isActiveWindow();
    }
    return false;
  }

 private:
  const QDialog& dialog_;
};

// Whether the dialog has had the keyboard since it was last shown.
class KeyboardHistory : public QObject {
 public:
  explicit KeyboardHistory(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
  }

  bool HeldKeyboard() const { return held_keyboard_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) held_keyboard_ = false;
    if (event->type() == QEvent::ActivationChange && dialog_.isActiveWindow()) {
      held_keyboard_ = true;
    }
    return false;
  }

 private:
  const QDialog& dialog_;
  bool held_keyboard_ = false;
};

// Has a waiting dialog take its window along when it is minimised, and bring it back when it is
// restored, as Windows does for a window's owned windows: a task list may restore the dialog
// itself, which must not leave it without its window. (The window is not made to take the dialog
// along in turn: each would echo the other's change, and the window system's late reports of the
// states would set them swinging.)
class WindowFollowsDialog : public QObject {
 public:
  WindowFollowsDialog(QDialog& dialog, QWidget& window, WindowSystem& window_system)
      : QObject(&dialog), dialog_(dialog), window_(window), window_system_(window_system) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && dialog_.isVisible() &&
        Minimised(dialog_) != Minimised(window_)) {
      qCDebug(kDialogs) << "window follows its dialog, minimised" << Minimised(dialog_);
      SetMinimised(window_, Minimised(dialog_));
      if (Minimised(dialog_)) window_system_.AfterWindowManagerGrace(*this, [this] { Recheck(); });
    }
    return false;
  }

 private:
  // Metacity ignores the request to minimise the window when a task bar's activation of the
  // window came in between, and Qt keeps the minimised state that it asked for: the dialog would
  // stay minimised with no way back. The window system's word decides.
  void Recheck() {
    if (dialog_.isVisible() && Minimised(dialog_) && Minimised(window_) &&
        !window_system_.Minimised(window_).value_or(true)) {
      qCDebug(kDialogs) << "the window manager did not minimise the window";
      SetMinimised(window_, false);  // which brings the dialog back
    }
  }

  QDialog& dialog_;
  // The top-level window that the dialog is modal to; it outlives the dialog, which it owns.
  QWidget& window_;
  WindowSystem& window_system_;
};

// Brings a waiting dialog back when its window is restored or activated. Metacity, Marco and
// Muffin let a dialog be minimised alone and then, when a task bar or Alt+Tab activates its
// window, pass the keyboard on to the minimised dialog, so that no window has it and the window
// hears of nothing: a window minimised with its dialog is told when it is restored, whoever
// restores it, and brings the dialog back then.
class DialogFollowsWindow : public QObject {
 public:
  DialogFollowsWindow(QDialog& dialog, QWidget& window, const KeyboardHistory& history,
                      WindowSystem& window_system)
      : QObject(&dialog),
        dialog_(dialog),
        window_(window),
        history_(history),
        window_system_(window_system) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) {
      DialogNativeEvent(*event);
      return false;
    }
    if (!dialog_.isVisible()) return false;
    if (event->type() == QEvent::WindowStateChange) {
      const auto& change = static_cast<const QWindowStateChangeEvent&>(*event);
      if (change.oldState().testFlag(Qt::WindowMinimized) && !Minimised(window_)) {
        BringBack(Cause::kWindowRestored);
      }
    } else if (event->type() == QEvent::ActivationChange && window_.isActiveWindow()) {
      // A click on the window, or a desktop that lets the dialog be minimised alone, would leave
      // the pupil typing into a window that takes no input.
      BringBack(Cause::kWindowActivated);
    }
    return false;
  }

 private:
  enum class Cause { kWindowRestored, kWindowActivated };

  // Restored, raised and with the keyboard, which a dialog that already showed is handed by the
  // program itself where the window system lets it.
  void BringBack(Cause cause) {
    // A Wayland compositor itself gives the keyboard to a dialog that opens over the active
    // window, and hands it to the window for the moment between one question's dialog and the
    // next. An activation asked for the new dialog then races the ones that Qt asks for the
    // window as its focus moves, and can leave the keyboard on the window: there, only a dialog
    // that has had the keyboard and lost it, to minimising or to a click on the window, is
    // brought back.
    if (window_system_.GivesNewDialogsTheKeyboard() && !history_.HeldKeyboard()) return;
    const bool shown = dialog_.isVisible() && !Minimised(dialog_);
    qCDebug(kDialogs) << "bringing back a dialog" << (shown ? "shown" : "minimised or hidden");
    hand_over_when_exposed_ = false;
    SetMinimised(dialog_, false);
    dialog_.show();
    dialog_.raise();
    if (shown) {
      switch (window_system_.HandOverKeyboard(dialog_)) {
        case WindowSystem::HandOver::kTaken:
          return;
        case WindowSystem::HandOver::kRefused:
          HandOverWhenShown(cause);
          return;
        case WindowSystem::HandOver::kNoWay:
          break;
      }
    }
    window_system_.RequestActivation(dialog_);
  }

  // A dialog that refuses the keyboard is off the screen, and takes it once the window manager
  // shows it again. At an activation of the window, Xfwm4 is minimising it (see X11WindowSystem),
  // which is left alone. At the window's restore, the window manager still holds it minimised:
  // Metacity may carry out the window's minimise, asked for when the pupil minimised the dialog,
  // after a task bar's activation has brought both back, hiding the dialog with the window; Qt
  // did not ask for the dialog back then, as it restores only what it minimised itself, and an
  // activation asked for it was seen to bring nothing back. The window manager is asked to show
  // it.
  void HandOverWhenShown(Cause cause) {
    qCDebug(kDialogs) << "the dialog refused the keyboard";
    if (cause == Cause::kWindowRestored) window_system_.AskToShow(dialog_);
    hand_over_when_exposed_ = true;
    QWindow* const native = dialog_.windowHandle();
    if (native != nullptr && native != native_watched_) {
      native->installEventFilter(this);
      native_watched_ = native;
    }
  }

  void DialogNativeEvent(const QEvent& event) {
    if (event.type() == QEvent::Hide) hand_over_when_exposed_ = false;
    if (event.type() != QEvent::Expose || !hand_over_when_exposed_) return;
    if (const QWindow* native = dialog_.windowHandle(); native == nullptr || !native->isExposed()) {
      return;
    }
    hand_over_when_exposed_ = false;
    qCDebug(kDialogs) << "handing the keyboard to the dialog shown again";
    window_system_.HandOverKeyboard(dialog_);
  }

  QDialog& dialog_;
  QWidget& window_;
  const KeyboardHistory& history_;
  WindowSystem& window_system_;
  bool hand_over_when_exposed_ = false;
  QPointer<QWindow> native_watched_;
};

}  // namespace

void MakeModalToWindow(QDialog& dialog, bool close_button, WindowSystem& window_system) {
  dialog.setWindowModality(Qt::WindowModal);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_button) flags |= Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
  QWidget* window = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  // The parts are the dialog's children, and go with it.
  if (window != nullptr) {
    const auto* history = new KeyboardHistory(dialog);
    new WindowFollowsDialog(dialog, *window, window_system);
    new DialogFollowsWindow(dialog, *window, *history, window_system);
  }
  // Installed last, so that it logs each event before the others act on it.
  new StateLog(dialog, window);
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

// Qt places a dialog by its frame's corner, from a guess at the frame's size taken from the
// other windows, or 10 by 40 pixels when they report none or a larger one (KWin's, Metacity's
// and Muffin's frames), and most window managers then put the dialog's client area, not its
// frame, at that corner: the dialog opened that much up and to the left of the middle. Here the
// client area is placed itself, centred on the window's, as no frame needs knowing for that;
// the window's frame stands in for the dialog's only to keep it on the screen.
void PlaceOverWindow(QDialog& dialog) {
  const QWidget* parent = dialog.parentWidget();
  if (parent == nullptr) return;
  const QWidget& window = *parent->window();
  const QRect client = window.geometry();
  const QRect outer = window.frameGeometry();
  const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                       outer.right() - client.right(), outer.bottom() - client.bottom());
  QRect place(QPoint(), dialog.size());
  place.moveCenter(client.center());
  if (const QScreen* screen = window.screen(); screen != nullptr) {
    const QRect room = screen->availableGeometry();
    const QRect framed = place.marginsAdded(frame);
    place.moveTopLeft(
        QPoint(form::KeptWithin(framed.left(), framed.width(), room.left(), room.width()),
               form::KeptWithin(framed.top(), framed.height(), room.top(), room.height())) +
        QPoint(frame.left(), frame.top()));
  }
  // Unlike move(), setGeometry() places the client area, and marks the dialog as placed, so
  // that Qt leaves it where it is put at every later showing.
  dialog.setGeometry(place);
}

}  // namespace quiz

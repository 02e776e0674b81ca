// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/modal_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>

#include "form/scale.h"

namespace quiz {
namespace {

// What the window system reports of a waiting dialog and its window, and what the program does
// about it, for a window manager that loses a dialog:
// QT_LOGGING_RULES="fraction-drill.dialogs=true".
Q_LOGGING_CATEGORY(kDialogs, "fraction-drill.dialogs", QtWarningMsg)

// The dialog's property that says whether it has had the keyboard since it was last shown.
constexpr char kHeldKeyboard[] = "fractionDrillHeldKeyboard";

bool Minimised(const QWidget& widget) { return widget.windowState().testFlag(Qt::WindowMinimized); }

void SetMinimised(QWidget& widget, bool minimised) {
  widget.setWindowState(minimised ? widget.windowState() | Qt::WindowMinimized
                                  : widget.windowState() & ~Qt::WindowMinimized);
}

// The program's connection to the X server, or null on another window system. (Qt's headless
// platform offers an X11 interface too, without a connection.)
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// An X server's reply, freed with it.
template <typename Reply>
using X11Reply = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether the X server holds the widget's window minimised (ICCCM's WM_STATE is IconicState);
// nothing where there is no X server to ask.
std::optional<bool> MinimisedOnX11(const QWidget& widget) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  constexpr std::string_view kName = "WM_STATE";
  constexpr uint32_t kIconicState = 3;
  const X11Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, kName.size(), kName.data()),
                            nullptr),
      &std::free);
  if (atom == nullptr) return std::nullopt;
  const auto window = static_cast<xcb_window_t>(widget.winId());
  const X11Reply<xcb_get_property_reply_t> state(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, window, atom->atom, atom->atom, 0, 1),
                             nullptr),
      &std::free);
  if (state == nullptr) return std::nullopt;
  // A window that the window manager withdrew, or has yet to manage, carries none.
  if (xcb_get_property_value_length(state.get()) < 4) return false;
  return *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == kIconicState;
}

// Gives a dialog already shown the X input focus, as ICCCM lets an application move the focus
// among its own windows when it has it, instead of asking the window manager to activate it:
// - KWin takes a click on a window whose dialog waits for the window itself, and then ignores
//   what an application asks for another of its windows (_NET_ACTIVE_WINDOW): the window stays
//   active in its eyes and in the title bars. It follows the X input focus, though.
// - Xfwm4 gives the window the keyboard just before it minimises the dialog, and an activation
//   asked for the dialog in between would restore the dialog as soon as it is minimised. The
//   focus, by contrast, is refused by a dialog that was unmapped a moment ago, and Qt hears of
//   the minimise next.
void HandOverX11Focus(QDialog& dialog) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  // At the current time, since Qt keeps the click's own to itself; the hand-over follows the
  // click at once. Checked, so that a refusal ends here instead of in Qt's log of X errors.
  const xcb_void_cookie_t request =
      xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT,
                                  static_cast<xcb_window_t>(dialog.winId()), XCB_CURRENT_TIME);
  std::free(xcb_request_check(connection, request));
}

// Keeps its dialog's kHeldKeyboard up to date, has a waiting dialog take its window along when it
// is minimised and come back when either is restored, as Windows does for a window's owned
// windows, and brings the dialog back when its window is activated. (The window is not made to
// take the dialog along in turn: each would echo the other's change, and the window system's late
// reports of the states would set them swinging.)
// Metacity, Marco and Muffin let a dialog be minimised alone and then, when a task bar or Alt+Tab
// activates its window, pass the keyboard on to the minimised dialog, so that no window has it
// and the window hears of nothing: a window minimised with its dialog is told when it is
// restored, whoever restores it, and brings the dialog back then.
class DialogWatch : public QObject {
 public:
  explicit DialogWatch(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    if (QWidget* parent = dialog.parentWidget()) {
      window_ = parent->window();
      window_->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange) {
      const auto* widget = static_cast<QWidget*>(watched);
      qCDebug(kDialogs) << (watched == &dialog_ ? "dialog" : "window") << event->type()
                        << widget->windowState() << "active" << widget->isActiveWindow();
    }
    if (watched == &dialog_) {
      OnDialogEvent(*event);
    } else if (watched == window_ && dialog_.isVisible()) {
      OnWindowEvent(*event);
    }
    return false;
  }

 private:
  void OnDialogEvent(const QEvent& event) {
    if (event.type() == QEvent::Show) dialog_.setProperty(kHeldKeyboard, false);
    if (event.type() == QEvent::ActivationChange && dialog_.isActiveWindow()) {
      dialog_.setProperty(kHeldKeyboard, true);
    }
    // A task list may restore the dialog itself, which must not leave it without its window.
    if (event.type() == QEvent::WindowStateChange && dialog_.isVisible() && window_ != nullptr &&
        Minimised(dialog_) != Minimised(*window_)) {
      qCDebug(kDialogs) << "window follows its dialog, minimised" << Minimised(dialog_);
      SetMinimised(*window_, Minimised(dialog_));
      if (Minimised(dialog_)) QTimer::singleShot(kWindowManagerGrace, this, [this] { Recheck(); });
    }
  }

  void OnWindowEvent(const QEvent& event) {
    if (event.type() == QEvent::WindowStateChange) {
      const auto& change = static_cast<const QWindowStateChangeEvent&>(event);
      if (change.oldState().testFlag(Qt::WindowMinimized) && !Minimised(*window_)) {
        BringBack(dialog_);
      }
    } else if (event.type() == QEvent::ActivationChange && window_->isActiveWindow()) {
      // A click on the window, or a desktop that lets the dialog be minimised alone, would leave
      // the pupil typing into a window that takes no input.
      BringBack(dialog_);
    }
  }

  // Metacity ignores the request to minimise the window when a task bar's activation of the
  // window came in between, and Qt keeps the minimised state that it asked for: the dialog would
  // stay minimised with no way back. The window system's word decides.
  void Recheck() {
    if (dialog_.isVisible() && Minimised(dialog_) && Minimised(*window_) &&
        !MinimisedOnX11(*window_).value_or(true)) {
      qCDebug(kDialogs) << "the window manager did not minimise the window";
      SetMinimised(*window_, false);  // which brings the dialog back
    }
  }

  // How long a window manager may take to carry out the window's minimising.
  static constexpr int kWindowManagerGrace = 1000;  // ms

  QDialog& dialog_;
  // The top-level window that the dialog is modal to; it outlives the dialog, which it owns.
  QWidget* window_ = nullptr;
};

bool OnWayland() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace

void MakeModalToWindow(QDialog& dialog, bool close_button) {
  dialog.setWindowModality(Qt::WindowModal);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_button) flags |= Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
  new DialogWatch(dialog);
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

void BringBack(QDialog& dialog) {
  // On Wayland the compositor itself gives the keyboard to a dialog that opens over the active
  // window, and hands it to the window for the moment between one question's dialog and the
  // next. An activation asked for the new dialog then races the ones that Qt asks for the window
  // as its focus moves, and can leave the keyboard on the window: there, only a dialog that has
  // had the keyboard and lost it, to minimising or to a click on the window, is brought back.
  if (OnWayland() && !dialog.property(kHeldKeyboard).toBool()) return;
  const bool shown = dialog.isVisible() && !Minimised(dialog);
  qCDebug(kDialogs) << "bringing back a dialog" << (shown ? "shown" : "minimised or hidden");
  SetMinimised(dialog, false);
  dialog.show();
  dialog.raise();
  if (shown && X11Connection() != nullptr) {
    HandOverX11Focus(dialog);
  } else {
    dialog.activateWindow();
  }
}

}  // namespace quiz

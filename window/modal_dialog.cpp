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
#include <cstdlib>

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

// Keeps its dialog's kHeldKeyboard up to date, and has a waiting dialog take its window along
// when it is minimised, and come back when either is restored, as Windows does for a window's
// owned windows. (The window is not made to take the dialog along in turn: each would echo the
// other's change, and the window system's late reports of the states would set them swinging.)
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
      if (event->type() == QEvent::Show) dialog_.setProperty(kHeldKeyboard, false);
      if (event->type() == QEvent::ActivationChange && dialog_.isActiveWindow()) {
        dialog_.setProperty(kHeldKeyboard, true);
      }
      // A task list may restore the dialog itself, which must not leave it without its window.
      if (event->type() == QEvent::WindowStateChange && dialog_.isVisible() && window_ != nullptr &&
          Minimised(dialog_) != Minimised(*window_)) {
        qCDebug(kDialogs) << "window follows its dialog, minimised" << Minimised(dialog_);
        SetMinimised(*window_, Minimised(dialog_));
      }
    } else if (watched == window_ && event->type() == QEvent::WindowStateChange &&
               dialog_.isVisible()) {
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if (change->oldState().testFlag(Qt::WindowMinimized) && !Minimised(*window_)) {
        BringBack(dialog_);
      }
    }
    return false;
  }

 private:
  QDialog& dialog_;
  // The top-level window that the dialog is modal to; it outlives the dialog, which it owns.
  QWidget* window_ = nullptr;
};

// KWin takes a click on a window whose dialog waits for the window itself, and then ignores
// what an application asks for another of its windows (_NET_ACTIVE_WINDOW): the window stays
// active in its eyes and in the title bars. It follows the X input focus, though, so the program,
// which has the keyboard through its window, hands it on to the dialog itself, as ICCCM lets an
// application move the focus among its own windows. Only for a dialog already shown: one that
// the window manager has yet to map again would refuse the focus.
void HandOverX11Focus(QDialog& dialog) {
  // Qt's headless platform offers an X11 interface too, without a connection.
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  // At the current time, since Qt keeps the click's own to itself; the hand-over follows the
  // click at once. Checked, so that a refusal (a dialog unmapped a moment ago) ends here instead
  // of in Qt's log of X errors.
  const xcb_void_cookie_t request =
      xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT,
                                  static_cast<xcb_window_t>(dialog.winId()), XCB_CURRENT_TIME);
  std::free(xcb_request_check(connection, request));
}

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
  dialog.activateWindow();
  if (shown) HandOverX11Focus(dialog);
}

}  // namespace quiz

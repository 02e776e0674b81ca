// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_system.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>

namespace quiz {
namespace {

// Qt's own calls alone: what any platform offers.
class QtWindowSystem : public WindowSystem {
 public:
  bool GivesNewDialogsTheKeyboard() const override {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  }
  HandOver HandOverKeyboard(QWidget&) override { return HandOver::kNoWay; }
  void RequestActivation(QWidget& dialog) override { dialog.activateWindow(); }
  void AskToShow(QWidget& window) override { window.showNormal(); }
  std::optional<bool> Minimised(const QWidget&) const override { return std::nullopt; }
  void AfterWindowManagerGrace(QObject& context, std::function<void()> call) override {
    QTimer::singleShot(kWindowManagerGrace, &context, std::move(call));
  }

 private:
  // How long a window manager may take to carry out a window's minimising.
  static constexpr int kWindowManagerGrace = 1000;  // ms
};

// An X server's reply or error, freed with it.
template <typename Reply>
using X11Reply = std::unique_ptr<Reply, decltype(&std::free)>;

// On the X server, through the connection that Qt opened.
class X11WindowSystem final : public QtWindowSystem {
 public:
  explicit X11WindowSystem(xcb_connection_t& connection) : connection_(connection) {}

  // ICCCM lets an application move the X input focus among its own windows when it has it,
  // instead of asking the window manager to activate one:
  // - KWin takes a click on a window whose dialog waits for the window itself, and then ignores
  //   what an application asks for another of its windows (_NET_ACTIVE_WINDOW): the window stays
  //   active in its eyes and in the title bars. It follows the X input focus, though.
  // - Xfwm4 gives the window the keyboard just before it minimises the dialog, and an activation
  //   asked for the dialog in between would restore the dialog as soon as it is minimised. The
  //   focus, by contrast, is refused by a dialog that was unmapped a moment ago, and Qt hears of
  //   the minimise next.
  HandOver HandOverKeyboard(QWidget& dialog) override {
    // At the current time, since Qt keeps the click's own to itself; the hand-over follows the
    // click at once. Checked, so that a refusal ends here instead of in Qt's log of X errors.
    const xcb_void_cookie_t request =
        xcb_set_input_focus_checked(&connection_, XCB_INPUT_FOCUS_PARENT,
                                    static_cast<xcb_window_t>(dialog.winId()), XCB_CURRENT_TIME);
    const X11Reply<xcb_generic_error_t> refusal(xcb_request_check(&connection_, request),
                                                &std::free);
    return refusal == nullptr ? HandOver::kTaken : HandOver::kRefused;
  }

  // As ICCCM has a client restore a minimised window: by mapping it again.
  void AskToShow(QWidget& window) override {
    xcb_map_window(&connection_, static_cast<xcb_window_t>(window.winId()));
    xcb_flush(&connection_);
  }

  // ICCCM's WM_STATE is IconicState.
  std::optional<bool> Minimised(const QWidget& window) const override {
    constexpr std::string_view kName = "WM_STATE";
    constexpr uint32_t kIconicState = 3;
    const X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            &connection_, xcb_intern_atom(&connection_, 0, kName.size(), kName.data()), nullptr),
        &std::free);
    if (atom == nullptr) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const X11Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(&connection_,
                               xcb_get_property(&connection_, 0, id, atom->atom, atom->atom, 0, 1),
                               nullptr),
        &std::free);
    if (state == nullptr) return std::nullopt;
    // A window that the window manager withdrew, or has yet to manage, carries none.
    if (xcb_get_property_value_length(state.get()) < 4) return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == kIconicState;
  }

 private:
  xcb_connection_t& connection_;
};

// The program's connection to the X server, or null on another window system. (Qt's headless
// platform offers an X11 interface too, without a connection.)
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

std::unique_ptr<WindowSystem> MadeForPlatform() {
  if (xcb_connection_t* connection = X11Connection()) {
    return std::make_unique<X11WindowSystem>(*connection);
  }
  return std::make_unique<QtWindowSystem>();
}

}  // namespace

WindowSystem& CurrentWindowSystem() {
  static const std::unique_ptr<WindowSystem> current = MadeForPlatform();
  return *current;
}

}  // namespace quiz

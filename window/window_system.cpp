// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_system.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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
  bool HandOverKeyboard(QWidget&) override { return false; }
  void RequestActivation(QWidget& dialog) override { dialog.activateWindow(); }
  std::optional<bool> Minimised(const QWidget&) const override { return std::nullopt; }
  // Where the window manager cannot be asked, it is given a second.
  void AfterWindowManagerCaughtUp(QObject& context, std::function<void()> call) override {
    QTimer::singleShot(kWindowManagerGrace, &context, std::move(call));
  }

 protected:
  // How long a window manager is given at least to carry out a window's minimising.
  static constexpr int kWindowManagerGrace = 1000;  // ms
};

// An X server's reply, freed with it.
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
  bool HandOverKeyboard(QWidget& dialog) override {
    // At the current time, since Qt keeps the click's own to itself; the hand-over follows the
    // click at once. Checked, so that a refusal ends here instead of in Qt's log of X errors.
    const xcb_void_cookie_t request =
        xcb_set_input_focus_checked(&connection_, XCB_INPUT_FOCUS_PARENT,
                                    static_cast<xcb_window_t>(dialog.winId()), XCB_CURRENT_TIME);
    std::free(xcb_request_check(&connection_, request));
    return true;
  }

  // ICCCM's WM_STATE is IconicState.
  std::optional<bool> Minimised(const QWidget& window) const override {
    constexpr uint32_t kIconicState = 3;
    const xcb_atom_t wm_state = Atom("WM_STATE");
    if (wm_state == XCB_ATOM_NONE) return std::nullopt;
    const auto state = Property(static_cast<xcb_window_t>(window.winId()), wm_state, wm_state);
    if (state == nullptr) return std::nullopt;
    // A window that the window manager withdrew, or has yet to manage, carries none.
    if (xcb_get_property_value_length(state.get()) < 4) return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == kIconicState;
  }

  // A window manager handles what it is sent in order: once it has answered a request sent after
  // the program's, it has carried those out. A busy machine's window manager may take far longer
  // than the second that a quiet one needs, and the program must not take a minimise that is
  // still on its way for one that was ignored. The request is for the frame extents of a window
  // of the program's own that is never shown (EWMH's _NET_REQUEST_FRAME_EXTENTS), asked twice in
  // turn, so that what the window manager does once it is idle again has been done too.
  void AfterWindowManagerCaughtUp(QObject& context, std::function<void()> call) override {
    if (!AnswersFrameRequests()) {
      QtWindowSystem::AfterWindowManagerCaughtUp(context, std::move(call));
      return;
    }
    RequestFrameExtents();
    auto* poll = new QTimer(&context);
    poll->setInterval(kPollInterval);
    const QDeadlineTimer least(kWindowManagerGrace);
    const QDeadlineTimer most(kLongestWait);
    QObject::connect(poll, &QTimer::timeout, &context,
                     [this, poll, least, most, answers = 0, call = std::move(call)]() mutable {
                       if (FrameExtentsAnswered() && ++answers < kAnswers) RequestFrameExtents();
                       if ((answers < kAnswers || !least.hasExpired()) && !most.hasExpired()) {
                         return;
                       }
                       poll->stop();
                       poll->deleteLater();
                       call();
                     });
    poll->start();
  }

 private:
  // How often the program looks for the window manager's answer, and how long it waits at most
  // for a window manager that lists the request and then leaves it unanswered.
  static constexpr int kPollInterval = 50;    // ms
  static constexpr int kLongestWait = 30000;  // ms
  static constexpr int kAnswers = 2;

  using PropertyReply = X11Reply<xcb_get_property_reply_t>;

  xcb_atom_t Atom(std::string_view name) const {
    const X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            &connection_,
            xcb_intern_atom(&connection_, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  PropertyReply Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                         uint32_t longs = 1) const {
    return PropertyReply(
        xcb_get_property_reply(&connection_,
                               xcb_get_property(&connection_, 0, window, property, type, 0, longs),
                               nullptr),
        &std::free);
  }

  xcb_window_t Root() const {
    return xcb_setup_roots_iterator(xcb_get_setup(&connection_)).data->root;
  }

  // Whether the window manager lists the request among those it supports (_NET_SUPPORTED).
  bool AnswersFrameRequests() const {
    const xcb_atom_t request = Atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t supported = Atom("_NET_SUPPORTED");
    if (request == XCB_ATOM_NONE || supported == XCB_ATOM_NONE) return false;
    constexpr uint32_t kMostAtoms = 4096;
    const PropertyReply list = Property(Root(), supported, XCB_ATOM_ATOM, kMostAtoms);
    if (list == nullptr || list->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
  }

  // Asks for the probe's frame extents, after dropping those it was last given.
  void RequestFrameExtents() {
    if (probe_ == XCB_WINDOW_NONE) {
      probe_ = xcb_generate_id(&connection_);
      xcb_create_window(&connection_, XCB_COPY_FROM_PARENT, probe_, Root(), -1, -1, 1, 1, 0,
                        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    xcb_delete_property(&connection_, probe_, Atom("_NET_FRAME_EXTENTS"));
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe_;
    request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(&connection_, 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(&connection_);
  }

  bool FrameExtentsAnswered() const {
    const PropertyReply extents =
        Property(probe_, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    return extents != nullptr && xcb_get_property_value_length(extents.get()) > 0;
  }

  xcb_connection_t& connection_;
  // A window of the program's own that is never shown, made on first use; the X server drops it
  // with the connection.
  xcb_window_t probe_ = XCB_WINDOW_NONE;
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

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X server of $DISPLAY and prints, on one line, the milliseconds from
// just before it was started to the first top-level window it maps, the milliseconds to its
// first complete picture (the last drawing into that window before it stays still for SETTLE_MS:
// a program paints its first picture, and draws nothing more until something happens), and its
// resident memory in kilobytes then; then ends it.
//   startup_probe SETTLE_MS PROGRAM [ARGUMENTS...]
// The server should be fresh and hold no other client's windows: any window mapped on the root
// counts. Without a window manager the map is not redirected, so MapNotify comes straight from
// the client's own request. Drawing is seen through the DAMAGE extension, watched on every
// top-level window from its creation, since a program may draw as soon as it has mapped.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

struct Times {
  Clock::time_point mapped;
  Clock::time_point drawn;  // the last drawing seen; none before the map
  bool drawn_at_all = false;
};

// A window may be gone by the time its damage is asked for; that is no error here.
int IgnoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// Waits for the first top-level window's MapNotify, then watches its drawing until nothing has
// been drawn into it for settle_ms; none when nothing was mapped before the deadline.
std::optional<Times> Watch(Display* display, int damage_event, Clock::time_point deadline,
                           std::chrono::milliseconds settle) {
  const int fd = ConnectionNumber(display);
  std::optional<Times> times;
  Window mapped = None;
  for (Clock::time_point end = deadline; Clock::now() < end;
       end = times && times->drawn_at_all ? std::min(times->drawn + settle, deadline) : deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const Clock::time_point now = Clock::now();
      if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify && !times) {
        times = Times{now, now};
        mapped = event.xmap.window;
      } else if (event.type == damage_event + XDamageNotify) {
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        XDamageSubtract(display, notify.damage, None, None);  // reports the next drawing again
        if (times && notify.drawable == mapped) {
          times->drawn = now;
          times->drawn_at_all = true;
        }
      }
    }
    XFlush(display);
    // Asleep until the server writes, so that the probe takes no time from the program.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    pollfd poll_fd{fd, POLLIN, 0};
    poll(&poll_fd, 1, static_cast<int>(std::max<long>(left.count(), 0)));
  }
  return times;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const int settle_ms = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  int damage_event = 0;
  int damage_error = 0;
  if (XDamageQueryExtension(display, &damage_event, &damage_error) == 0) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);  // the program opens its own

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const std::optional<Times> times = Watch(display, damage_event, start + std::chrono::seconds(20),
                                           std::chrono::milliseconds(settle_ms));
  const long rss = ResidentKilobytes(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  if (!times) {
    std::fprintf(stderr, "%s mapped no window\n", argv[2]);
    return 1;
  }
  if (!times->drawn_at_all) {
    std::fprintf(stderr, "%s drew nothing into its window\n", argv[2]);
    return 1;
  }
  const auto since_start = [start](Clock::time_point then) {
    return std::chrono::duration<double, std::milli>(then - start).count();
  };
  std::printf("%.2f %.2f %ld\n", since_start(times->mapped), since_start(times->drawn), rss);
  return 0;
}

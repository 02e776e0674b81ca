// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which of the three sources a window's density comes from, as each Windows has them: the
// window's own on Windows 10 1607 and later, the monitor's on Windows 8.1, the system's on
// Windows 7, and the next one wherever a source fails.
#include "win32/dpi.h"

#include <gtest/gtest.h>

#include <vector>

namespace winquiz {
namespace {

constexpr int kMissing = -1;  // the Windows has no such function
constexpr int kFails = 0;     // the function gives no density
constexpr UINT kSystemDpi = 72;

struct Case {
  const char* windows;
  int for_window;
  int for_monitor;
  UINT expected;
};

std::optional<UINT> Answer(int given) {
  if (given == kFails) return std::nullopt;
  return static_cast<UINT>(given);
}

TEST(DpiOfTest, TakesTheFirstSourceThatKnows) {
  const std::vector<Case> cases = {
      {"Windows 10 1607", 144, 120, 144},
      {"Windows 10 1607, the window's lookup failing", kFails, 120, 120},
      {"Windows 8.1", kMissing, 120, 120},
      {"Windows 8.1, the monitor's lookup failing", kMissing, kFails, kSystemDpi},
      {"Windows 7", kMissing, kMissing, kSystemDpi},
  };
  const HWND window = GetDesktopWindow();
  for (const Case& c : cases) {
    std::vector<HWND> windows_asked;
    std::vector<HMONITOR> monitors_asked;
    DpiSources sources;
    if (c.for_window != kMissing) {
      sources.for_window = [&, given = c.for_window](HWND asked) {
        windows_asked.push_back(asked);
        return Answer(given);
      };
    }
    if (c.for_monitor != kMissing) {
      sources.for_monitor = [&, given = c.for_monitor](HMONITOR asked) {
        monitors_asked.push_back(asked);
        return Answer(given);
      };
    }
    sources.for_system = [] { return kSystemDpi; };

    EXPECT_EQ(DpiOf(window, sources), c.expected) << c.windows;
    for (const HWND asked : windows_asked) {
      EXPECT_EQ(asked, window) << c.windows;
    }
    // The monitor's density is asked for only when the window's is not known, and of the
    // monitor that the window is on.
    const bool window_knew = c.for_window != kMissing && c.for_window != kFails;
    const bool monitor_asked = c.for_monitor != kMissing && !window_knew;
    ASSERT_EQ(monitors_asked.size(), monitor_asked ? 1U : 0U) << c.windows;
    if (monitor_asked) {
      EXPECT_EQ(monitors_asked.front(), MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST))
          << c.windows;
    }
  }
}

}  // namespace
}  // namespace winquiz

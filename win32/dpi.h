// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's density and the frame around a client area at a density. Each Windows the program
// runs on knows it differently: Windows 10 1607 and later per window, Windows 8.1 and the first
// Windows 10 per monitor, Windows 7 only for the whole system.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace winquiz {

// Where a window's density can come from, best first. The first two are empty on a Windows
// that lacks their function, and give nothing when the function fails.
struct DpiSources {
  std::function<std::optional<UINT>(HWND)> for_window;
  std::function<std::optional<UINT>(HMONITOR)> for_monitor;
  std::function<UINT()> for_system;
};

// The functions of the Windows the program runs on.
const DpiSources& SystemDpiSources();

UINT DpiOf(HWND window, const DpiSources& sources = SystemDpiSources());

// The window rectangle around the client rectangle, for a window of that style at that density.
RECT WindowRectFor(RECT client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace winquiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's density and the frame around a client area at a density: through the per-monitor
// functions of Windows 10 1607 and later where they exist, and the system's density on the
// Windows before them, which the program also runs on.
#pragma once

#include <windows.h>

namespace winquiz {

UINT DpiOf(HWND window);

// The window rectangle around the client rectangle, for a window of that style at that density.
RECT WindowRectFor(RECT client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace winquiz

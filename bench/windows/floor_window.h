// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The floors for the Windows program's start-up: a plain Win32 window of the program's client
// size and style, which each floor fills or leaves empty before it is shown.
#pragma once

#include <windows.h>

namespace floor_window {

// Not yet shown.
HWND Make(HINSTANCE instance);

// Shows the window and runs its message loop until it is closed.
int ShowAndRun(HWND window, int show);

}  // namespace floor_window

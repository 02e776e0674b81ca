// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The bare floor for the Windows program's start-up: the plain window with nothing in it.
#include "floor_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show) {
  return floor_window::ShowAndRun(floor_window::Make(instance), show);
}

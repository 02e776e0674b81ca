// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program's start: one random generator and one window, until the window is closed.
#include <windows.h>

#include "drill/random_source.h"
#include "win32/form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show) {
  drill::ClockSeededRandom generator;
  winquiz::Form1 form(instance, generator);
  return form.Run(show);
}

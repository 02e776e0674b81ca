// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The like-for-like floor for the Windows program's start-up: the plain window with the
// program's controls as the same standard controls, with their captions at their 96-dpi
// places, and nothing of the program's own: no fitted fonts, drill, names for screen readers
// or print area. Against it, the program's start-up shows what its own code costs.
#include "floor_window.h"
#include "form/description.h"
#include "win32/control_class.h"
#include "win32/wide_text.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show) {
  const HWND window = floor_window::Make(instance);
  for (const form::Control& control : form::Controls()) {
    const winquiz::ControlClass made = winquiz::ControlClassFor(control);
    CreateWindowExW(made.ex_style, made.window_class, winquiz::Wide(control.caption).c_str(),
                    made.style, control.place.left, control.place.top, control.place.width,
                    control.place.height, window, nullptr, instance, nullptr);
  }
  return floor_window::ShowAndRun(window, show);
}

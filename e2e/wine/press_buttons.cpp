// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Presses buttons of the running program's window from a process of its own, as a screen
// reader's default action does: BM_CLICK to each control named on the command line ("Command1",
// …), in order, while a drill waits in a dialog. It fails unless the window takes no input before
// each press, each press comes back (one that ran a drill would not come back until that drill
// ended), and the window still takes no input after it.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "form/description.h"
#include "win32/wide_text.h"

namespace {

using winquiz::Wide;

// How long a press may take to come back.
constexpr UINT kPressTimeoutMs = 10000;

int Fail(const char* what, std::string_view name = {}) {
  std::fprintf(stderr, "press_buttons: %s%.*s\n", what, static_cast<int>(name.size()), name.data());
  return 1;
}

// The window's controls are its children in the description's order.
HWND ControlAt(HWND window, std::size_t index) {
  HWND control = GetWindow(window, GW_CHILD);
  for (std::size_t i = 0; i < index && control != nullptr; ++i) {
    control = GetWindow(control, GW_HWNDNEXT);
  }
  return control;
}

// The button of the description's control with that name; null if it is not there as described.
HWND ButtonNamed(HWND window, std::string_view name) {
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name != name || controls[i].kind != form::ControlKind::kButton) continue;
    HWND control = ControlAt(window, i);
    if (control == nullptr || winquiz::WindowText(control) != Wide(controls[i].caption)) break;
    return control;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  HWND window = FindWindowW(nullptr, Wide(form::kWindowTitle).c_str());
  if (window == nullptr) return Fail("no window of the program");
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    HWND button = ButtonNamed(window, name);
    if (button == nullptr) return Fail("no such button: ", name);
    if (IsWindowEnabled(window)) return Fail("the window takes input before pressing ", name);
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kPressTimeoutMs, &result) == 0) {
      return Fail("the press did not come back: ", name);
    }
    if (IsWindowEnabled(window)) return Fail("the window takes input after pressing ", name);
    std::printf("pressed %.*s\n", static_cast<int>(name.size()), name.data());
  }
  return 0;
}

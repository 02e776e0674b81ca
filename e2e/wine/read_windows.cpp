// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the running program's windows from a process of its own, as a screen reader or a test
// tool does. For each line "look" on its input it writes one line of JSON with the shown windows
// of the program's process, each with its controls (class, id, text, place on the screen), and
// the control that has the program's keyboard focus; for "text HANDLE", the text of that window
// alone, as JSON; for "places HANDLE OFFSET…", where each character of that window's text
// stands on the screen, as an edit control tells it (EM_POSFROMCHAR), as a list of [x, y] or
// null.
#include <windows.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "form/description.h"
#include "form/tools/json_text.h"
#include "win32/wide_text.h"

namespace {

using winquiz::Utf8;

// How long the program may take to give a text; a thread that takes longer is stuck.
constexpr UINT kAnswerTimeoutMs = 10000;

std::string Quoted(const std::wstring& text) { return tools::JsonQuoted(Utf8(text)); }

std::string Handle(HWND window) {
  return std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

std::string Place(const RECT& rect) {
  return "[" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.right - rect.left) + ", " + std::to_string(rect.bottom - rect.top) +
         "]";
}

bool IsEdit(HWND window) {
  wchar_t name[8] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return lstrcmpiW(name, L"Edit") == 0;
}

// The text as an edit control's own thread gives it, since only the control knows what was typed
// into it ("null" when the thread does not answer); any other window's text as Windows keeps it,
// without a message.
std::string TextOf(HWND window) {
  if (!IsEdit(window)) {
    std::wstring text(256, L'\0');
    for (;;) {  // grown until the text leaves room in it
      const int copied = InternalGetWindowText(window, text.data(), static_cast<int>(text.size()));
      if (static_cast<std::size_t>(copied) + 1 < text.size()) {
        text.resize(static_cast<std::size_t>(copied));
        return Quoted(text);
      }
      text.resize(2 * text.size());
    }
  }
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &length) ==
      0) {
    return "null";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_NORMAL, kAnswerTimeoutMs, &copied) == 0) {
    return "null";
  }
  text.resize(copied);
  return Quoted(text);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientOnScreen(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return Quoted(name);
}

std::string Flag(bool on) { return on ? "true" : "false"; }

std::string Controls(HWND window) {
  std::string list = "[";
  for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    if (list.size() > 1) list += ", ";
    list += "{\"handle\": " + Handle(control) + ", \"class\": " + ClassOf(control) +
            ", \"id\": " + std::to_string(GetDlgCtrlID(control)) +
            ", \"text\": " + TextOf(control) + ", \"rect\": " + Place(ScreenRect(control)) +
            ", \"visible\": " + Flag(IsWindowVisible(control) != FALSE) +
            ", \"enabled\": " + Flag(IsWindowEnabled(control) != FALSE) + "}";
  }
  return list + "]";
}

struct Program {
  DWORD process = 0;
  std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto& program = *reinterpret_cast<Program*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == program.process && IsWindowVisible(window)) program.windows.push_back(window);
  return TRUE;
}

std::string Look() {
  HWND main = FindWindowW(nullptr, winquiz::Wide(form::kWindowTitle).c_str());
  Program program;
  const DWORD thread = main == nullptr ? 0 : GetWindowThreadProcessId(main, &program.process);
  if (main != nullptr) EnumWindows(&Collect, reinterpret_cast<LPARAM>(&program));
  GUITHREADINFO input{};
  input.cbSize = sizeof input;
  if (thread == 0 || !GetGUIThreadInfo(thread, &input)) input = {};
  std::string windows = "[";
  for (HWND window : program.windows) {
    if (windows.size() > 1) windows += ", ";
    windows += "{\"handle\": " + Handle(window) + ", \"class\": " + ClassOf(window) +
               ", \"title\": " + TextOf(window) + ", \"client\": " + Place(ClientOnScreen(window)) +
               ", \"enabled\": " + Flag(IsWindowEnabled(window) != FALSE) +
               ", \"controls\": " + Controls(window) + "}";
  }
  windows += "]";
  return "{\"focus\": " + Handle(input.hwndFocus) + ", \"active\": " + Handle(input.hwndActive) +
         ", \"windows\": " + windows + "}";
}

}  // namespace

// The screen places of the characters at the offsets of the window's text.
std::string Places(HWND window, std::istringstream& offsets) {
  std::string list = "[";
  std::size_t offset = 0;
  while (offsets >> offset) {
    if (list.size() > 1) list += ", ";
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, EM_POSFROMCHAR, offset, 0, SMTO_NORMAL, kAnswerTimeoutMs,
                            &answer) == 0 ||
        static_cast<LRESULT>(answer) == -1) {
      list += "null";
      continue;
    }
    POINT place{static_cast<short>(LOWORD(answer)), static_cast<short>(HIWORD(answer))};
    ClientToScreen(window, &place);
    list += "[" + std::to_string(place.x) + ", " + std::to_string(place.y) + "]";
  }
  return list + "]";
}

int main() {
  std::string command;
  while (std::getline(std::cin, command)) {
    if (command.starts_with("places ")) {
      std::istringstream words(command.substr(7));
      unsigned long long handle = 0;
      words >> handle;
      HWND window = reinterpret_cast<HWND>(handle);
      std::cout << (IsWindow(window) ? Places(window, words) : "null") << std::endl;
    } else if (command.starts_with("text ")) {
      // A window's text by its handle, as a look gave it.
      HWND window = reinterpret_cast<HWND>(std::stoull(command.substr(5)));
      std::cout << (IsWindow(window) ? TextOf(window) : "null") << std::endl;
    } else if (command == "look") {
      std::cout << Look() << std::endl;  // flushed: the suite waits for the line
    } else {
      std::cout << "{\"error\": \"unknown command\"}" << std::endl;
    }
  }
  return 0;
}

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the running program's windows from a process of its own, as a screen reader or a test
// tool does: for each line "look" on its input it writes one line of JSON with the shown
// windows of the program's process, each with its controls (class, id, text by WM_GETTEXT,
// place on the screen), and the control that has the program's keyboard focus. Every text is asked
// of the program's own thread, so an answer also shows that the thread takes messages.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "form/description.h"
#include "win32/wide_text.h"

namespace {

using winquiz::Utf8;

// How long the program may take to give a text; a thread that takes longer is stuck.
constexpr UINT kAnswerTimeoutMs = 10000;

std::string Quoted(const std::wstring& text) {
  std::string quoted = "\"";
  for (const char c : Utf8(text)) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

std::string Handle(HWND window) {
  return std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

std::string Place(const RECT& rect) {
  return "[" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.right - rect.left) + ", " + std::to_string(rect.bottom - rect.top) +
         "]";
}

// The text as the window's own thread gives it; "null" when it does not answer.
std::string TextOf(HWND window) {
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

int main() {
  std::string command;
  while (std::getline(std::cin, command)) {
    if (command == "look") {
      std::cout << Look() << std::endl;  // flushed: the suite waits for the line
    } else {
      std::cout << "{\"error\": \"unknown command\"}" << std::endl;
    }
  }
  return 0;
}

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor_window.h"

#include "form/description.h"

namespace floor_window {
namespace {

// The same style sizes the frame in Make and creates the window, so the client area matches
// form::kClientSize.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    // Posts WM_QUIT with code 0, which ends the loop in ShowAndRun.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND Make(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = Procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"FloorWindow";
  RegisterClassExW(&window_class);
  RECT rect{0, 0, form::kClientSize.width, form::kClientSize.height};
  // Grows the rectangle by the frame and title bar, so the outer size passed below leaves exactly
  // the form's client size inside.
  AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
  return CreateWindowExW(0, L"FloorWindow", L"floor", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance,
                         nullptr);
}

int ShowAndRun(HWND window, int show) {
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message{};
  // Stops on WM_QUIT (0) and also on an error (-1).
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

}  // namespace floor_window

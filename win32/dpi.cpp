// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dpi.h"

#include <shellscalingapi.h>

#include <string>

namespace winquiz {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Looked up by name, so that the program still starts on a Windows without the function.
template <typename Function>
Function From(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <typename Function>
Function FromUser32(const char* name) {
  return From<Function>(GetModuleHandleW(L"user32.dll"), name);
}

// shcore is not loaded by the program's own imports, and Windows 7 has none. Loaded from the
// system folder only, never from beside the program, and kept for the life of the process.
HMODULE Shcore() {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
  if (length == 0 || length >= path.size()) return nullptr;
  path.resize(length);
  path += L"\\shcore.dll";
  return LoadLibraryW(path.c_str());
}

DpiSources LookUpSources() {
  DpiSources sources;
  if (const auto for_window = FromUser32<GetDpiForWindowFunction>("GetDpiForWindow")) {
    sources.for_window = [for_window](HWND window) -> std::optional<UINT> {
      if (const UINT dpi = for_window(window); dpi != 0) return dpi;
      return std::nullopt;
    };
  }
  if (const auto for_monitor = From<GetDpiForMonitorFunction>(Shcore(), "GetDpiForMonitor")) {
    sources.for_monitor = [for_monitor](HMONITOR monitor) -> std::optional<UINT> {
      UINT across = 0;
      UINT down = 0;
      if (SUCCEEDED(for_monitor(monitor, MDT_EFFECTIVE_DPI, &across, &down)) && down != 0) {
        return down;
      }
      return std::nullopt;
    };
  }
  sources.for_system = [] {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
  };
  return sources;
}

}  // namespace

const DpiSources& SystemDpiSources() {
  static const DpiSources sources = LookUpSources();
  return sources;
}

UINT DpiOf(HWND window, const DpiSources& sources) {
  if (sources.for_window) {
    if (const auto dpi = sources.for_window(window)) return *dpi;
  }
  // A per-monitor aware program on Windows 8.1 is told its monitor's density here, where the
  // system's would lay out a window on another monitor at the wrong scale.
  if (sources.for_monitor) {
    if (const auto dpi = sources.for_monitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST))) {
      return *dpi;
    }
  }
  return sources.for_system();
}

RECT WindowRectFor(RECT client, DWORD style, DWORD ex_style, UINT dpi) {
  static const auto adjust_for_dpi = FromUser32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjust_for_dpi == nullptr || !adjust_for_dpi(&client, style, FALSE, ex_style, dpi)) {
    AdjustWindowRectEx(&client, style, FALSE, ex_style);
  }
  return client;
}

}  // namespace winquiz

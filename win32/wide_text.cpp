// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/wide_text.h"

#include <limits>

namespace winquiz {
namespace {

// The API counts in ints; a longer text than that cannot come from a control.
int Length(std::size_t size) {
  // Clamping only trims a size above INT_MAX; every smaller size passes through unchanged.
  return size > static_cast<std::size_t>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(size);
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call, with no buffer, returns the number of UTF-16 units needed. It returns zero
  // when conversion fails, which leaves the result empty.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Length(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  // The length is given explicitly rather than as -1, so no terminator is counted or written into
  // the string.
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Length(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), Length(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), Length(utf16.size()), utf8.data(), length, nullptr,
                      nullptr);
  return utf8;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // The extra unit holds the terminator. Copied can be less than the reported length, so the
  // string is cut to what was actually copied.
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace winquiz

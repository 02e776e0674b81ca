// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts are UTF-8; the Win32 API's are UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace winquiz {

std::wstring Wide(std::string_view utf8);
// Unpaired surrogates, which an edit control lets through, become U+FFFD.
std::string Utf8(std::wstring_view utf16);

// The whole text of a window or control.
std::wstring WindowText(HWND window);

}  // namespace winquiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's yes/no question: a modal dialog of the program's own, made as the prompt is, with
// the question, a question icon, Yes (the default) and No in the desktop's own captions, placed
// over the middle of its owner; it can be left by Yes or No alone.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace winquiz {

class AccessibleNames;

// True for Yes. Nothing when the box could not be shown, or its wait was ended by the program
// quitting. The description is told to a screen reader with the box's title.
std::optional<bool> AskYesNo(HWND owner, const std::wstring& question, const std::wstring& title,
                             const std::wstring& description, const AccessibleNames& names);

}  // namespace winquiz

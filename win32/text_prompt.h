// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's prompt: a modal dialog made from a template in memory, with the prompt, an entry
// field with no length limit, OK (the default button) and Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace winquiz {

class AccessibleNames;

struct PromptTexts {
  std::wstring prompt;
  std::wstring title;
  // Told to a screen reader with the prompt's title: the question being answered.
  std::wstring description;
};

// The typed text on OK; the empty text on Cancel, Escape or closing. Nothing when the dialog
// could not be shown, or its wait was ended by the program quitting.
std::optional<std::wstring> AskText(HWND owner, const PromptTexts& texts,
                                    const AccessibleNames& names);

// Places a dialog over the middle of its owner, kept on the owner's monitor.
void CentreOver(HWND dialog, HWND owner);

}  // namespace winquiz

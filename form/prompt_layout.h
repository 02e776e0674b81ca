// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's prompt and yes/no question as the Windows window lays them out from dialog
// templates, in dialog units: a quarter of the dialog font's average character width across, an
// eighth of its height down.
#pragma once

#include "form/description.h"

namespace form {

struct PromptLayout {
  Size dialog;
  Rect prompt;  // the prompt's text
  Rect field;   // the entry field
  Rect ok;      // the default button
  Rect cancel;
};

inline constexpr PromptLayout kPromptLayout{
    {220, 68}, {7, 7, 206, 18}, {7, 27, 206, 14}, {109, 47, 50, 14}, {163, 47, 50, 14}};

struct QuestionLayout {
  Size dialog;
  Rect icon;      // the question icon, as large as the desktop's icons
  Rect question;  // the question's text
  Rect yes;       // the default button
  Rect no;
};

inline constexpr QuestionLayout kQuestionLayout{
    {160, 56}, {7, 7, 21, 20}, {36, 7, 117, 20}, {49, 35, 50, 14}, {103, 35, 50, 14}};

}  // namespace form

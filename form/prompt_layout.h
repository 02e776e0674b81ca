// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's prompt as the Windows window lays it out from a dialog template, in dialog units:
// a quarter of the dialog font's average character width across, an eighth of its height down.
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

}  // namespace form

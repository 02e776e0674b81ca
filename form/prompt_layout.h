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

// The widest title bar that the X11 desktops we know put over a dialog, in pixels of a 96-dpi
// screen, which a prompt is made wide enough for so that its title shows whole: the title in a
// font of at most 11 points bold (GNOME's, which metacity, marco and muffin take; openbox's is 8
// points, xfwm4's 9, KWin's 10 regular), and beside it the window menu's icon and up to three
// buttons (minimise, maximise, close) of 24 pixels, with a margin at each end. The window
// manager draws it at the desktop's size, not at the window's scale.
inline constexpr Font kTitleBarFont{15, true};
inline constexpr int kTitleBarButtonsRoom = 4 * 24 + 2 * 8;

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

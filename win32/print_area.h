// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What has been printed on the window surface, and the print position, kept so that WM_PAINT
// can draw it again at any time and in any font size: each line holds its texts and the gaps
// before them, and places them only when it is painted. Lines neither wrap nor scroll.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "form/description.h"

namespace winquiz {

class PrintArea {
 public:
  // Prints the text at the print position, in the font selected into the context, and moves
  // the position past it. Returns the rectangle that now needs painting.
  RECT Print(HDC dc, std::wstring text);
  // Moves the print position right by the gap left after an open line's text: one blank.
  void SkipGap();
  // Moves the print position to the left edge, one line lower.
  void EndLine();
  // Forgets everything printed and goes back to the top-left corner.
  void Clear();
  // Lines lie this far apart from now on, everything printed included; a text reaches below
  // its line's top by its font's height, into the next line's room.
  void SetLinePitch(int pitch);
  int LinePitch() const { return line_pitch_; }

  // Draws the lines that cross the rectangle, in the font and colours selected into the context.
  void Paint(HDC dc, const RECT& exposed) const;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Everything printed, as a screen reader reads it: each line's texts with a blank for each
  // gap before them, the lines separated by newlines.
  std::wstring Text() const;
  // The print position in the font selected into the context.
  POINT Position(HDC dc) const;
  // Where the character at the offset in Text() begins, in the font selected into the context:
  // the top-left corner of its line's text; a line break is placed at the end of its line.
  // {-1, -1} for an offset outside the text.
  POINT PlaceOf(HDC dc, std::size_t offset) const;

 private:
  struct Piece {
    int gaps_before = 0;
    std::wstring text;
  };
  using Line = std::vector<Piece>;

  // Where the open line's next text would start, in the context's font.
  int PositionX(HDC dc) const;

  std::vector<Line> lines_;  // top line first; lines skipped by EndLine are empty
  int line_pitch_ = form::kPrintLinePitch;
  int line_ = 0;
  int gaps_ = 0;  // gaps skipped since the last text on the open line
};

}  // namespace winquiz

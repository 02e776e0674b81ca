// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What has been printed on the window surface, without a toolkit: lines of texts with the gaps
// left before them, the print position, and the same lines as one plain text for a screen
// reader. A window layer measures texts in its print font and paints the runs where the log
// places them. Lines neither wrap nor scroll.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/description.h"

namespace form {

// How a window layer measures text in the font it prints in, in its own pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The text's advance.
  virtual int Width(std::u16string_view text) const = 0;
  // The height of one line of the font: how far a text reaches down from its line's top.
  virtual int LineHeight() const = 0;
  // The scale the layer prints at, for the line pitch.
  virtual double Scale() const = 0;
};

// UTF-8 as UTF-16, the text unit of both toolkits and of their screen-reader interfaces; a byte
// that starts no valid sequence becomes U+FFFD.
std::u16string Utf16(std::string_view utf8);

class PrintLog {
 public:
  struct Run {
    std::u16string text;
    std::size_t offset = 0;  // where the text starts in Text()
    int x = 0;               // where it starts on its line, as last measured
    int width = 0;
  };
  struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
  };

  // The measure is only kept, and asked nothing until the first print: it may be the object
  // that holds the log, still being made.
  explicit PrintLog(const TextMeasure& measure) : measure_(measure) {}
  PrintLog(const PrintLog&) = delete;
  PrintLog& operator=(const PrintLog&) = delete;

  // Prints the text at the print position and moves the position past it. Returns the
  // rectangle that now needs painting, widened by kPrintOverhang on either side.
  Rect Print(std::u16string text);
  // Moves the print position right by the gap left after an open line's text: one blank.
  void SkipGap();
  // Moves the print position to the left edge, one line lower.
  void EndLine();
  // Forgets everything printed and goes back to the top-left corner.
  void Clear();
  // Places everything printed, and the print position, where printing in the measure's present
  // font would have put them: called when that font changes.
  void Remeasure();

  Point Position() const;
  // How far apart printed lines stand: the window font's size (kPrintLinePitch) at the
  // measure's scale, less than a line of the font, so that a whole drill's summary fits the
  // window. Every layer's print area takes its pitch from here alone.
  int LinePitch() const;
  int GapWidth() const { return measure_.Width(u" "); }
  // How far a printed text reaches down from its line's top: past the pitch, into the next line.
  int TextHeight() const { return std::max(1, measure_.LineHeight()); }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The runs of a line, left to right; none for a line without text or past the last.
  const std::vector<Run>& RunsOfLine(int line) const;
  // The first and last line that cross the rows [top, bottom); first > last when none does.
  std::pair<int, int> LinesCrossing(int top, int bottom) const;

  // Everything printed as plain text: the lines joined by "\n", each gap a blank, nothing past
  // a line's last text.
  const std::u16string& Text() const { return text_; }
  // The place of the character at the offset in Text(), a line break being an empty box at the
  // end of its line; none for an offset outside the text.
  std::optional<Rect> CharacterRect(std::size_t offset) const;
  // The offset in Text() of the character drawn at the point; none where nothing is printed.
  std::optional<std::size_t> OffsetAt(Point point) const;

  // Changes whenever runs already printed are forgotten or measured again, so that a layer
  // knows when what it keeps for each run is stale.
  std::uint64_t Generation() const { return generation_; }

 private:
  const TextMeasure& measure_;
  std::vector<std::vector<Run>> lines_;    // indexed by line number, top line first
  std::vector<std::size_t> line_offsets_;  // where each line starts in text_
  std::u16string text_;
  int line_ = 0;
  int x_ = 0;
  int gaps_ = 0;  // gaps skipped since the last text on this line
  std::uint64_t generation_ = 0;
};

}  // namespace form

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz window described once, without a toolkit: its size and colours, every control's place,
// size, caption, font, tab order and accessible name, the information texts, and the print
// area's font. Each window layer builds its window from this description.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "drill/drill.h"

namespace form {

// Places and sizes are pixels of a 96-dpi screen, measured from the client area's top-left
// corner.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }   // one past the last column
  int Bottom() const { return top + height; }  // one past the last row
  bool operator==(const Rect&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// A font of the window's face, by its height in pixels of a 96-dpi screen.
struct Font {
  int pixels = 0;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

enum class ControlKind { kButton, kBox, kCaption };

// What a button does when it is clicked.
enum class Action { kNone, kRunDrill, kPrintRule, kClearPrintArea, kPrintAuthor, kPrintWebsite };

struct Control {
  std::string_view name;  // "Command1", "Text1", "Label1", …
  ControlKind kind;
  std::string_view caption;  // UTF-8; empty for a box
  Rect place;
  // The control's own font; none for a caption that shows in the window font.
  std::optional<Font> font;
  // What a screen reader calls it: the box's meaning, or the caption.
  std::string_view accessible_name;
  drill::Box box = drill::Box::Text1;  // which box, for a box
  Action action = Action::kNone;       // what it does, for a button
};

inline constexpr std::string_view kWindowTitle = "сложение дробей";
inline constexpr Size kClientSize{1094, 828};
inline constexpr Rgb kSurfaceColour{255, 255, 192};
inline constexpr Rgb kTextColour{0, 0, 0};

// "MS Sans Serif" where it is installed, otherwise a sans-serif face with Cyrillic letters.
inline constexpr std::array<std::string_view, 2> kFaces = {"MS Sans Serif", "DejaVu Sans"};

// 24 pt bold at 96 dpi: the print area draws in it, and so does every caption without a font.
// Printed text starts at the client area's top-left corner, and the gap after an open line's text
// is one blank of it.
inline constexpr Font kWindowFont{32, true};

// How far apart printed lines lie, in pixels at full size: the window font's size rather than
// its line spacing (37 pixels for a 32-pixel bold face). So a whole drill of twenty questions
// with its four summary lines, printed from the top, takes 24 × 32 = 768 of the client area's
// 828 pixels and ends in view. Lowercase letters and digits keep clear of the next line, whose
// line spacing leaves room above them for accents.
inline constexpr int kPrintLinePitch = kWindowFont.pixels;

// Bold glyphs may reach a little past their advance: the margin, in pixels at full size, around
// a printed text that is painted and repainted with it.
inline constexpr int kPrintOverhang = 4;

// The longest reply that a prompt's field or a box takes, in characters; a longer paste is cut to
// it. It loses nothing that a pupil can mean: the reader stops at the first character that cannot
// continue a number, a whole part of 310 digits already reads as the largest double, and no double,
// nor any point halfway between two, has more than 768 significant digits, so that the longest
// number every digit of which can count (a sign, «0.», 307 zeros and 768 digits) is 1078
// characters. Left to be laid out at every repaint, a paste of megabytes kept the program busy.
inline constexpr std::size_t kLongestReply = 4096;

// How many controls the window has; the table's own length, which the compiler checks against it.
inline constexpr std::size_t kControlCount = 18;

// Every control, in tab order (which is also the order in which they are made).
const std::array<Control, kControlCount>& Controls();

// The control that shows the box.
const Control& ControlFor(drill::Box box);

// The information buttons' lines.
inline constexpr std::array<std::string_view, 2> kRuleLines = {
    "целое число введи так. например 2 целых : сначала 2 затем 0 и затем 1",
    "результат ноль- ввести только 0",
};
std::array<std::string_view, 2> AuthorLines();
std::string_view WebsiteLine();

// The lines that a button's action prints, in order; none for an action that prints nothing.
std::vector<std::string_view> LinesPrintedBy(Action action);

}  // namespace form

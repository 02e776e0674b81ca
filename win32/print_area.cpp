// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/print_area.h"

#include <algorithm>
#include <limits>

#include "form/description.h"

namespace winquiz {
namespace {

// How far down from its line's top a text reaches.
int TextHeight(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return std::max(1, static_cast<int>(metrics.tmHeight));
}

int TextWidth(HDC dc, const std::wstring& text) {
  const int length =
      static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), length, &size);
  return static_cast<int>(size.cx);
}

int GapWidth(HDC dc) { return TextWidth(dc, L" "); }

std::size_t Index(int line) { return static_cast<std::size_t>(line); }

}  // namespace

int PrintArea::PositionX(HDC dc) const {
  int x = 0;
  if (Index(line_) < lines_.size()) {
    for (const Piece& piece : lines_[Index(line_)]) {
      x += piece.gaps_before * GapWidth(dc) + TextWidth(dc, piece.text);
    }
  }
  return x + gaps_ * GapWidth(dc);
}

POINT PrintArea::Position(HDC dc) const { return {PositionX(dc), line_ * line_pitch_}; }

POINT PrintArea::PlaceOf(HDC dc, std::size_t offset) const {
  std::size_t start = 0;  // where the line starts in Text()
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    int x = 0;
    std::size_t end = start;
    for (const Piece& piece : lines_[line]) {
      const auto gaps = static_cast<std::size_t>(piece.gaps_before);
      if (offset < end + gaps) {
        return {x + static_cast<int>(offset - end) * GapWidth(dc),
                static_cast<int>(line) * line_pitch_};
      }
      x += piece.gaps_before * GapWidth(dc);
      end += gaps;
      if (offset < end + piece.text.size()) {
        return {x + TextWidth(dc, piece.text.substr(0, offset - end)),
                static_cast<int>(line) * line_pitch_};
      }
      x += TextWidth(dc, piece.text);
      end += piece.text.size();
    }
    const bool last = line + 1 == lines_.size();
    if (offset == end && !last) return {x, static_cast<int>(line) * line_pitch_};  // the break
    start = end + 1;
  }
  return {-1, -1};
}

RECT PrintArea::Print(HDC dc, std::wstring text) {
  const int left = PositionX(dc);
  const int width = TextWidth(dc, text);
  if (lines_.size() <= Index(line_)) lines_.resize(Index(line_) + 1);
  lines_[Index(line_)].push_back({gaps_, std::move(text)});
  gaps_ = 0;
  const int top = line_ * line_pitch_;
  return {left - form::kPrintOverhang, top, left + width + form::kPrintOverhang,
          top + TextHeight(dc)};
}

void PrintArea::SetLinePitch(int pitch) { line_pitch_ = std::max(1, pitch); }

std::wstring PrintArea::Text() const {
  std::wstring text;
  for (const Line& line : lines_) {
    if (&line != &lines_.front()) text += L'\n';
    for (const Piece& piece : line) {
      text.append(static_cast<std::size_t>(piece.gaps_before), L' ');
      text += piece.text;
    }
  }
  return text;
}

void PrintArea::SkipGap() { ++gaps_; }

void PrintArea::EndLine() {
  ++line_;
  gaps_ = 0;
}

void PrintArea::Clear() {
  lines_.clear();
  line_ = 0;
  gaps_ = 0;
}

void PrintArea::Paint(HDC dc, const RECT& exposed) const {
  const int pitch = line_pitch_;
  const int height = TextHeight(dc);
  if (exposed.bottom <= 0 || exposed.top >= (LineCount() - 1) * pitch + height) return;
  // The lines whose texts, each reaching `height` down from its line's top, cross the rows.
  const int reach_above = static_cast<int>(exposed.top) - height + 1;
  const int first = reach_above <= 0 ? 0 : (reach_above + pitch - 1) / pitch;
  const int last = std::min(LineCount() - 1, (static_cast<int>(exposed.bottom) - 1) / pitch);
  const int gap = GapWidth(dc);
  for (int line = first; line <= last; ++line) {
    int x = 0;
    for (const Piece& piece : lines_[Index(line)]) {
      x += piece.gaps_before * gap;
      if (x - form::kPrintOverhang >= exposed.right) break;
      const int length = static_cast<int>(
          std::min<std::size_t>(piece.text.size(), std::numeric_limits<int>::max()));
      TextOutW(dc, x, line * pitch, piece.text.c_str(), length);
      x += TextWidth(dc, piece.text);
    }
  }
}

}  // namespace winquiz

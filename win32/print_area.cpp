// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/print_area.h"

#include <algorithm>
#include <limits>

#include "form/description.h"

namespace winquiz {
namespace {

int LineHeight(HDC dc) {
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

POINT PrintArea::Position(HDC dc) const { return {PositionX(dc), line_ * LineHeight(dc)}; }

RECT PrintArea::Print(HDC dc, std::wstring text) {
  const int left = PositionX(dc);
  const int width = TextWidth(dc, text);
  const int height = LineHeight(dc);
  if (lines_.size() <= Index(line_)) lines_.resize(Index(line_) + 1);
  lines_[Index(line_)].push_back({gaps_, std::move(text)});
  gaps_ = 0;
  const int top = line_ * height;
  return {left - form::kPrintOverhang, top, left + width + form::kPrintOverhang, top + height};
}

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
  const int height = LineHeight(dc);
  if (exposed.bottom <= 0 || exposed.top >= LineCount() * height) return;
  const int first = std::max(0, static_cast<int>(exposed.top) / height);
  const int last = std::min(LineCount() - 1, (static_cast<int>(exposed.bottom) - 1) / height);
  const int gap = GapWidth(dc);
  for (int line = first; line <= last; ++line) {
    int x = 0;
    for (const Piece& piece : lines_[Index(line)]) {
      x += piece.gaps_before * gap;
      if (x - form::kPrintOverhang >= exposed.right) break;
      const int length = static_cast<int>(
          std::min<std::size_t>(piece.text.size(), std::numeric_limits<int>::max()));
      TextOutW(dc, x, line * height, piece.text.c_str(), length);
      x += TextWidth(dc, piece.text);
    }
  }
}

}  // namespace winquiz

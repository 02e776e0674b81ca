// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/print_area.h"

#include <algorithm>
#include <limits>

namespace winquiz {
namespace {

// GDI takes an int count, so longer text is cut to INT_MAX characters.
int Length(std::u16string_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

}  // namespace

PrintArea::PrintArea() : dc_(CreateCompatibleDC(nullptr)) {}

int PrintArea::Width(std::u16string_view text) const {
  SIZE size{};
  GetTextExtentPoint32W(dc_.get(), WideData(text), Length(text), &size);
  return static_cast<int>(size.cx);
}

int PrintArea::LineHeight() const {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_.get(), &metrics);
  return static_cast<int>(metrics.tmHeight);
}

void PrintArea::SetFont(HFONT font, double scale) {
  // The scale is set before Remeasure so that Scale() gives the new one while the log is placed
  // again.
  scale_ = scale;
  // Resetting first puts the context's original font back, so the new Selection keeps that one and
  // the caller may delete the old font.
  font_.reset();
  font_.emplace(dc_.get(), font);
  log_.Remeasure();
}

void PrintArea::Paint(HDC dc, const RECT& exposed) const {
  const auto [first, last] = log_.LinesCrossing(exposed.top, exposed.bottom);
  const int pitch = log_.LinePitch();
  // A line's runs are taken as going left to right: the first run that starts past the widened
  // right edge ends the line.
  for (int line = first; line <= last; ++line) {
    for (const form::PrintLog::Run& run : log_.RunsOfLine(line)) {
      if (run.x - form::kPrintOverhang >= exposed.right) break;
      if (run.x + run.width + form::kPrintOverhang < exposed.left) continue;
      TextOutW(dc, run.x, line * pitch, WideData(run.text), Length(run.text));
    }
  }
}

}  // namespace winquiz

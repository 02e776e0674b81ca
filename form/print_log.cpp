// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/print_log.h"

#include "form/scale.h"

#include <algorithm>
#include <iterator>

namespace form {
namespace {

// Line numbers are ints, like the coordinates they come from; only lines that exist are
// looked up.
std::size_t Index(int line) { return static_cast<std::size_t>(line); }

// Gap counts and the printed text stay far below int's range.
int Count(std::size_t count) { return static_cast<int>(count); }

constexpr char16_t kReplacement = u'\uFFFD';

}  // namespace

std::u16string Utf16(std::string_view utf8) {
  std::u16string utf16;
  utf16.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The sequence's length, and the smallest code point that needs it (shorter forms of a
    // code point are not valid).
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1Fu
                    : length == 3 ? lead & 0x0Fu
                                  : lead & 0x07u;
    bool valid = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0u) == 0x80u;
      code = (code << 6) | (next & 0x3Fu);
    }
    valid =
        valid && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
      utf16.push_back(kReplacement);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      utf16.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      utf16.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return utf16;
}

Rect PrintLog::Print(std::u16string text) {
  const int width = measure_.Width(text);
  // Lines skipped by EndLine are empty lines of the text.
  while (lines_.size() <= Index(line_)) {
    if (!lines_.empty()) text_.push_back(u'\n');
    lines_.emplace_back();
    line_offsets_.push_back(text_.size());
  }
  text_.append(Index(gaps_), u' ');
  gaps_ = 0;
  const Rect dirty{x_ - kPrintOverhang, line_ * LinePitch(), width + 2 * kPrintOverhang,
                   TextHeight()};
  const std::size_t offset = text_.size();
  text_ += text;
  lines_[Index(line_)].push_back({std::move(text), offset, x_, width});
  x_ += width;
  return dirty;
}

void PrintLog::SkipGap() {
  x_ += GapWidth();
  ++gaps_;
}

void PrintLog::EndLine() {
  ++line_;
  x_ = 0;
  gaps_ = 0;
}

void PrintLog::Clear() {
  lines_.clear();
  line_offsets_.clear();
  text_.clear();
  line_ = 0;
  x_ = 0;
  gaps_ = 0;
  ++generation_;
}

void PrintLog::Remeasure() {
  const int gap = GapWidth();
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    int x = 0;
    std::size_t end = line_offsets_[line];  // where the text before the next run ends
    for (Run& run : lines_[line]) {
      x += Count(run.offset - end) * gap;  // a blank in the text per gap
      run.x = x;
      run.width = measure_.Width(run.text);
      x += run.width;
      end = run.offset + run.text.size();
    }
    if (Index(line_) == line) x_ = x + gaps_ * gap;
  }
  if (Index(line_) >= lines_.size()) x_ = gaps_ * gap;
  ++generation_;
}

int PrintLog::LinePitch() const { return ScaledPixels(kPrintLinePitch, measure_.Scale()); }

PrintLog::Point PrintLog::Position() const { return {x_, line_ * LinePitch()}; }

const std::vector<PrintLog::Run>& PrintLog::RunsOfLine(int line) const {
  static const std::vector<Run> kNone;
  if (line < 0 || line >= LineCount()) return kNone;
  return lines_[Index(line)];
}

std::pair<int, int> PrintLog::LinesCrossing(int top, int bottom) const {
  if (bottom <= top || bottom <= 0) return {0, -1};
  const int pitch = LinePitch();
  // A line's text reaches TextHeight() down from its top, into the next line's room.
  const int reach_above = top - TextHeight() + 1;
  const int first = reach_above <= 0 ? 0 : (reach_above + pitch - 1) / pitch;
  return {first, std::min(LineCount() - 1, (bottom - 1) / pitch)};
}

std::optional<Rect> PrintLog::CharacterRect(std::size_t offset) const {
  if (offset >= text_.size()) return std::nullopt;
  const auto line_start =
      std::prev(std::upper_bound(line_offsets_.begin(), line_offsets_.end(), offset));
  const auto line = static_cast<std::size_t>(line_start - line_offsets_.begin());
  const int top = Count(line) * LinePitch();
  const int height = TextHeight();
  int line_end = 0;
  for (const Run& run : lines_[line]) {
    if (offset < run.offset) {  // one of the blanks of the gap before this run
      const int gap = GapWidth();
      return Rect{run.x - Count(run.offset - offset) * gap, top, gap, height};
    }
    if (offset < run.offset + run.text.size()) {
      const std::u16string_view text = run.text;
      const std::size_t column = offset - run.offset;
      return Rect{run.x + measure_.Width(text.substr(0, column)), top,
                  measure_.Width(text.substr(column, 1)), height};
    }
    line_end = run.x + run.width;
  }
  return Rect{line_end, top, 0, height};  // the line break
}

std::optional<std::size_t> PrintLog::OffsetAt(Point point) const {
  const int pitch = LinePitch();
  if (point.y < 0 || point.y / pitch >= LineCount()) return std::nullopt;
  const auto line = Index(point.y / pitch);
  std::size_t previous_end = line_offsets_[line];
  for (const Run& run : lines_[line]) {
    if (point.x < run.x) {  // in the blanks of the gap before this run, if there are any
      const int gap = std::max(1, GapWidth());
      const auto blanks_right = static_cast<std::size_t>((run.x - point.x + gap - 1) / gap);
      if (blanks_right > run.offset - previous_end) return std::nullopt;
      return run.offset - blanks_right;
    }
    if (point.x < run.x + run.width) {
      const std::u16string_view text = run.text;
      std::size_t column = 0;
      while (column + 1 < text.size() &&
             run.x + measure_.Width(text.substr(0, column + 1)) <= point.x) {
        ++column;
      }
      return run.offset + column;
    }
    previous_end = run.offset + run.text.size();
  }
  return std::nullopt;
}

}  // namespace form

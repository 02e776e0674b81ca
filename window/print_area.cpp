// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print_area.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "form/description.h"
#include "window/qt_text.h"

namespace quiz {
namespace {

// Line numbers are ints, like the coordinates they come from; only lines that exist are
// looked up.
std::size_t Index(int line) { return static_cast<std::size_t>(line); }

QStaticText PlainLayout(const QString& text) {
  QStaticText layout(text);
  layout.setTextFormat(Qt::PlainText);
  return layout;
}

}  // namespace

PrintArea::PrintArea(const QFont& font, int line_pitch)
    : font_(font), metrics_(font), line_pitch_(std::max(1, line_pitch)) {}

QRect PrintArea::Print(const QString& text) {
  const int width = metrics_.horizontalAdvance(text);
  // Lines skipped by EndLine are empty lines of the text.
  while (lines_.size() <= Index(line_)) {
    if (!lines_.empty()) text_.append(QLatin1Char('\n'));
    lines_.emplace_back();
    line_offsets_.push_back(text_.size());
  }
  text_.append(QString(gaps_, QLatin1Char(' ')));
  gaps_ = 0;
  lines_[Index(line_)].push_back({x_, width, text, text_.size(), PlainLayout(text)});
  text_.append(text);
  const QRect dirty(x_ - form::kPrintOverhang, Position().y(), width + 2 * form::kPrintOverhang,
                    TextHeight());
  x_ += width;
  return dirty;
}

void PrintArea::SkipGap() {
  x_ += GapWidth();
  ++gaps_;
}

void PrintArea::EndLine() {
  ++line_;
  x_ = 0;
  gaps_ = 0;
}

void PrintArea::Clear() {
  lines_.clear();
  line_offsets_.clear();
  text_.clear();
  line_ = 0;
  x_ = 0;
  gaps_ = 0;
}

void PrintArea::SetFont(const QFont& font, int line_pitch) {
  font_ = font;
  metrics_ = QFontMetrics(font);
  line_pitch_ = std::max(1, line_pitch);
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    int x = 0;
    qsizetype end = line_offsets_[line];  // where the text before the next run ends
    for (Run& run : lines_[line]) {
      x += static_cast<int>(run.offset - end) * GapWidth();  // a blank in the text per gap
      run.x = x;
      run.width = metrics_.horizontalAdvance(run.text);
      run.layout = PlainLayout(run.text);
      x += run.width;
      end = run.offset + run.text.size();
    }
    if (Index(line_) == line) x_ = x + gaps_ * GapWidth();
  }
  if (Index(line_) >= lines_.size()) x_ = gaps_ * GapWidth();
}

const std::vector<PrintArea::Run>& PrintArea::RunsOfLine(int line) const {
  static const std::vector<Run> kNone;
  if (line < 0 || line >= LineCount()) return kNone;
  return lines_[Index(line)];
}

std::pair<int, int> PrintArea::LinesCrossing(const QRect& rect) const {
  if (rect.isEmpty() || rect.bottom() < 0) return {0, -1};
  // A line's text reaches TextHeight() down from its top, past the next line's top.
  const int reach_above = rect.top() - TextHeight() + 1;
  const int first = reach_above <= 0 ? 0 : (reach_above + LineHeight() - 1) / LineHeight();
  const int last = std::min(LineCount() - 1, rect.bottom() / LineHeight());
  return {first, last};
}

QRect PrintArea::CharacterRect(qsizetype offset) const {
  if (offset < 0 || offset >= text_.size()) return {};
  const auto line_start =
      std::prev(std::upper_bound(line_offsets_.begin(), line_offsets_.end(), offset));
  const int line = static_cast<int>(line_start - line_offsets_.begin());
  const int top = line * LineHeight();
  int line_end = 0;
  for (const Run& run : lines_[Index(line)]) {
    if (offset < run.offset) {  // one of the blanks of the gap before this run
      return {run.x - static_cast<int>(run.offset - offset) * GapWidth(), top, GapWidth(),
              TextHeight()};
    }
    if (offset < run.offset + run.text.size()) {
      const qsizetype column = offset - run.offset;
      return {run.x + metrics_.horizontalAdvance(run.text.left(column)), top,
              metrics_.horizontalAdvance(run.text.mid(column, 1)), TextHeight()};
    }
    line_end = run.x + run.width;
  }
  return {line_end, top, 0, TextHeight()};  // the line break
}

qsizetype PrintArea::OffsetAt(const QPoint& point) const {
  if (point.y() < 0 || point.y() / LineHeight() >= LineCount()) return -1;
  const int line = point.y() / LineHeight();
  qsizetype previous_end = line_offsets_[Index(line)];
  for (const Run& run : lines_[Index(line)]) {
    if (point.x() < run.x) {  // in the blanks of the gap before this run, if there are any
      const qsizetype blanks_right = (run.x - point.x() + GapWidth() - 1) / GapWidth();
      return run.offset - blanks_right >= previous_end ? run.offset - blanks_right : -1;
    }
    if (point.x() < run.x + run.width) {
      qsizetype column = 0;
      while (column + 1 < run.text.size() &&
             run.x + metrics_.horizontalAdvance(run.text.left(column + 1)) <= point.x()) {
        ++column;
      }
      return run.offset + column;
    }
    previous_end = run.offset + run.text.size();
  }
  return -1;
}

void PrintArea::Paint(QPainter& painter, const QRect& exposed) const {
  painter.setFont(font_);
  painter.setPen(ToQColor(form::kTextColour));
  // A static text is placed by its top; this keeps the baseline on a whole pixel.
  const qreal top_to_baseline = QFontMetricsF(font_).ascent();
  const auto [first, last] = LinesCrossing(exposed);
  for (int line = first; line <= last; ++line) {
    const qreal top = line * LineHeight() + metrics_.ascent() - top_to_baseline;
    for (const Run& run : lines_[Index(line)]) {
      if (run.x + run.width + form::kPrintOverhang < exposed.left() ||
          run.x - form::kPrintOverhang > exposed.right()) {
        continue;
      }
      painter.drawStaticText(QPointF(run.x, top), run.layout);
    }
  }
}

}  // namespace quiz

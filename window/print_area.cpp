// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print_area.h"

#include <QFontMetricsF>
#include <QPainter>

#include "form/description.h"
#include "window/qt_text.h"

namespace quiz {
namespace {

// Wraps the view's UTF-16 units without copying them, so the string is valid only while the
// borrowed text lives: it is used only inside the measuring call.
QString Borrowed(std::u16string_view text) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                              static_cast<qsizetype>(text.size()));
}

// Plain text, so a printed text is drawn as its characters and never taken for rich-text markup.
QStaticText PlainLayout(const std::u16string& text) {
  QStaticText layout(QString::fromStdU16String(text));
  layout.setTextFormat(Qt::PlainText);
  return layout;
}

}  // namespace

PrintArea::PrintArea(const QFont& font) : font_(font), metrics_(font) {}

int PrintArea::Width(std::u16string_view text) const {
  return metrics_.horizontalAdvance(Borrowed(text));
}

void PrintArea::SetFont(const QFont& font, double scale) {
  font_ = font;
  scale_ = scale;
  // Replaced before the log remeasures, because the log measures through this object and would
  // otherwise get widths in the old font.
  metrics_ = QFontMetrics(font);
  log_.Remeasure();
}

std::pair<int, int> PrintArea::LinesCrossing(const QRect& rect) const {
  // An empty rectangle gives first 0 and last -1, a range that loops over nothing.
  if (rect.isEmpty()) return {0, -1};
  // QRect's bottom is inclusive, so one is added to pass an end past the rectangle: top 0 and
  // height 20 give 0 and 20.
  return log_.LinesCrossing(rect.top(), rect.bottom() + 1);
}

QRect PrintArea::CharacterRect(qsizetype offset) const {
  // Checked before the cast to size_t, where -1 would become a huge offset.
  if (offset < 0) return {};
  const auto rect = log_.CharacterRect(static_cast<std::size_t>(offset));
  if (!rect) return {};
  return {rect->left, rect->top, rect->width, rect->height};
}

qsizetype PrintArea::OffsetAt(const QPoint& point) const {
  const auto offset = log_.OffsetAt({point.x(), point.y()});
  return offset ? static_cast<qsizetype>(*offset) : -1;
}

void PrintArea::Paint(QPainter& painter, const QRect& exposed) const {
  // The whole cache is dropped whenever the log's generation differs from the one it was built
  // for.
  if (layouts_generation_ != log_.Generation()) {
    layouts_.clear();
    layouts_generation_ = log_.Generation();
  }
  painter.setFont(font_);
  painter.setPen(ToQColor(form::kTextColour));
  // A static text is placed by its top; this keeps the baseline on a whole pixel.
  const qreal top_to_baseline = QFontMetricsF(font_).ascent();
  const auto [first, last] = LinesCrossing(exposed);
  if (first > last) return;
  if (layouts_.size() <= static_cast<std::size_t>(last)) {
    layouts_.resize(static_cast<std::size_t>(last) + 1);
  }
  for (int line = first; line <= last; ++line) {
    const qreal top = line * LinePitch() + metrics_.ascent() - top_to_baseline;
    const auto& runs = log_.RunsOfLine(line);
    auto& layouts = layouts_[static_cast<std::size_t>(line)];
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const form::PrintLog::Run& run = runs[i];
      // Runs wholly beside the exposed rectangle are skipped, widened by the overhang so glyphs
      // sticking out of their run are still repainted.
      if (run.x + run.width + form::kPrintOverhang < exposed.left() ||
          run.x - form::kPrintOverhang > exposed.right()) {
        continue;
      }
      // Runs are only ever added to a line, so the layouts made so far are still its first.
      while (layouts.size() <= i) layouts.push_back(PlainLayout(runs[layouts.size()].text));
      painter.drawStaticText(QPointF(run.x, top), layouts[i]);
    }
  }
}

}  // namespace quiz

#include "window/print_area.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace quiz {
namespace {

// Bold glyphs may reach a little past their advance; repaint a margin around each text.
constexpr int kOverhang = 4;

}  // namespace

PrintArea::PrintArea(const QFont& font) : font_(font), metrics_(font) {}

namespace {

QStaticText PlainLayout(const QString& text) {
  QStaticText layout(text);
  layout.setTextFormat(Qt::PlainText);
  return layout;
}

}  // namespace

QRect PrintArea::Print(const QString& text) {
  const int width = metrics_.horizontalAdvance(text);
  if (lines_.size() <= static_cast<std::size_t>(line_)) lines_.resize(line_ + 1);
  lines_[line_].push_back({x_, width, text, PlainLayout(text)});
  const QRect dirty(x_ - kOverhang, Position().y(), width + 2 * kOverhang, LineHeight());
  x_ += width;
  return dirty;
}

void PrintArea::SkipGap() { x_ += GapWidth(); }

void PrintArea::EndLine() {
  ++line_;
  x_ = 0;
}

void PrintArea::Clear() {
  lines_.clear();
  line_ = 0;
  x_ = 0;
}

const std::vector<PrintArea::Run>& PrintArea::RunsOfLine(int line) const {
  static const std::vector<Run> kNone;
  if (line < 0 || line >= LineCount()) return kNone;
  return lines_[line];
}

std::pair<int, int> PrintArea::LinesCrossing(const QRect& rect) const {
  if (rect.isEmpty() || rect.bottom() < 0) return {0, -1};
  const int first = std::max(0, rect.top() / LineHeight());
  const int last = std::min(LineCount() - 1, rect.bottom() / LineHeight());
  return {first, last};
}

void PrintArea::Paint(QPainter& painter, const QRect& exposed) const {
  painter.setFont(font_);
  painter.setPen(Qt::black);
  // A static text is placed by its top; this keeps the baseline on a whole pixel.
  const qreal top_to_baseline = QFontMetricsF(font_).ascent();
  const auto [first, last] = LinesCrossing(exposed);
  for (int line = first; line <= last; ++line) {
    const qreal top = line * LineHeight() + metrics_.ascent() - top_to_baseline;
    for (const Run& run : lines_[line]) {
      if (run.x + run.width + kOverhang < exposed.left() || run.x - kOverhang > exposed.right()) {
        continue;
      }
      painter.drawStaticText(QPointF(run.x, top), run.layout);
    }
  }
}

}  // namespace quiz

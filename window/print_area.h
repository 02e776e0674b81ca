// What has been printed on the window surface, and the print position.
//
// Every printed text is kept with its place, line by line, so the surface can be repainted at
// any time; painting looks up only the lines that cross the exposed rectangle, so a repaint
// costs the same after ten thousand lines as after ten. Lines neither wrap nor scroll.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

namespace quiz {

class PrintArea {
 public:
  struct Run {
    int x;
    int width;
    QString text;
    // Laid out once, on its first paint: shaping a text again at every repaint would be most of
    // the cost of a repaint.
    mutable QStaticText layout;
  };

  explicit PrintArea(const QFont& font);

  // Prints the text at the print position and moves the position past it. Returns the
  // rectangle that now needs repainting.
  QRect Print(const QString& text);
  // Moves the print position right by the gap left after an open line's text.
  void SkipGap();
  // Moves the print position to the left edge, one line lower.
  void EndLine();
  // Forgets everything printed and goes back to the top-left corner.
  void Clear();

  QPoint Position() const { return {x_, line_ * LineHeight()}; }
  int LineHeight() const { return metrics_.height(); }
  int GapWidth() const { return metrics_.horizontalAdvance(QLatin1Char(' ')); }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<Run>& RunsOfLine(int line) const;
  // The first and last line that cross the rectangle; first > last when none does.
  std::pair<int, int> LinesCrossing(const QRect& rect) const;

  void Paint(QPainter& painter, const QRect& exposed) const;

 private:
  QFont font_;
  QFontMetrics metrics_;
  std::vector<std::vector<Run>> lines_;  // indexed by line number, top line first
  int line_ = 0;
  int x_ = 0;
};

}  // namespace quiz

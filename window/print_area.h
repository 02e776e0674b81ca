// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What has been printed on the window surface, and the print position.
//
// Every printed text is kept with its place, line by line, so the surface can be repainted at
// any time; painting looks up only the lines that cross the exposed rectangle, so a repaint
// costs the same after ten thousand lines as after ten. Lines neither wrap nor scroll.
// The same lines are kept as one plain text for assistive technology: a line break between
// printed lines, and a blank for every gap left between two texts on a line.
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
    qsizetype offset;  // where the text starts in Text()
    // Laid out once, on its first paint: shaping a text again at every repaint would be most of
    // the cost of a repaint.
    mutable QStaticText layout;
  };

  // Lines lie line_pitch apart, which may be less than the font's own line spacing.
  PrintArea(const QFont& font, int line_pitch);

  // Prints the text at the print position and moves the position past it. Returns the
  // rectangle that now needs repainting.
  QRect Print(const QString& text);
  // Moves the print position right by the gap left after an open line's text.
  void SkipGap();
  // Moves the print position to the left edge, one line lower.
  void EndLine();
  // Forgets everything printed and goes back to the top-left corner.
  void Clear();
  // Draws everything printed, and what is printed from now on, in this font and this far apart:
  // each line's texts and gaps are measured again, so they lie as they would have had they been
  // printed so.
  void SetFont(const QFont& font, int line_pitch);

  QPoint Position() const { return {x_, line_ * LineHeight()}; }
  // How far apart lines lie.
  int LineHeight() const { return line_pitch_; }
  // How high a printed text reaches from its line's top: the font's height, its descent
  // reaching into the next line's room.
  int TextHeight() const { return metrics_.height(); }
  int GapWidth() const { return metrics_.horizontalAdvance(QLatin1Char(' ')); }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<Run>& RunsOfLine(int line) const;
  // The first and last line that cross the rectangle; first > last when none does.
  std::pair<int, int> LinesCrossing(const QRect& rect) const;

  void Paint(QPainter& painter, const QRect& exposed) const;

  // Everything printed as plain text: the lines joined by "\n", each gap a blank.
  const QString& Text() const { return text_; }
  // The place of the character at the offset in Text(), a line break being an empty box at the
  // end of its line; a null rectangle for an offset outside the text.
  QRect CharacterRect(qsizetype offset) const;
  // The offset in Text() of the character drawn at the point; -1 where nothing is printed.
  qsizetype OffsetAt(const QPoint& point) const;

 private:
  QFont font_;
  QFontMetrics metrics_;
  int line_pitch_;
  std::vector<std::vector<Run>> lines_;  // indexed by line number, top line first
  std::vector<qsizetype> line_offsets_;  // where each line starts in text_
  QString text_;
  int line_ = 0;
  int x_ = 0;
  int gaps_ = 0;  // gaps skipped since the last text on this line
};

}  // namespace quiz

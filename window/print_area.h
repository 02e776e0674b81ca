// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The print log (form::PrintLog) measured in a Qt font and painted. Painting looks up only the
// lines that cross the exposed rectangle, so a repaint costs the same after ten thousand lines
// as after ten.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "form/print_log.h"

class QPainter;

namespace quiz {

class PrintArea final : public form::TextMeasure {
 public:
  explicit PrintArea(const QFont& font);

  int Width(std::u16string_view text) const override;
  int LineHeight() const override { return metrics_.height(); }
  double Scale() const override { return scale_; }

  form::PrintLog& Log() { return log_; }
  const form::PrintLog& Log() const { return log_; }

  // Draws everything printed, and what is printed from now on, in this font, the window's at the
  // scale: each line's texts and gaps are measured again, so they lie as they would have had they
  // been printed in it.
  void SetFont(const QFont& font, double scale);

  QPoint Position() const { return ToQPoint(log_.Position()); }
  int LinePitch() const { return log_.LinePitch(); }
  int LineCount() const { return log_.LineCount(); }
  const std::vector<form::PrintLog::Run>& RunsOfLine(int line) const {
    return log_.RunsOfLine(line);
  }
  std::pair<int, int> LinesCrossing(const QRect& rect) const;
  // Everything printed as plain text (form::PrintLog::Text).
  QStringView Text() const { return QStringView(log_.Text()); }
  // A null rectangle for an offset outside the text.
  QRect CharacterRect(qsizetype offset) const;
  // -1 where nothing is printed.
  qsizetype OffsetAt(const QPoint& point) const;

  void Paint(QPainter& painter, const QRect& exposed) const;

 private:
  static QPoint ToQPoint(form::PrintLog::Point point) { return {point.x, point.y}; }

  QFont font_;
  QFontMetrics metrics_;
  double scale_ = 1.0;
  form::PrintLog log_{*this};
  // Each run laid out once, on its first paint, line by line as the log holds them: shaping a
  // text again at every repaint would be most of the cost of a repaint.
  mutable std::vector<std::vector<QStaticText>> layouts_;
  mutable std::uint64_t layouts_generation_ = 0;
};

}  // namespace quiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window surface as a widget: it lies beneath every control and fills the window, paints
// the light yellow and everything printed, lets the mouse through to the window, and offers the
// printed lines to assistive technology as a read-only text with a notice for every change.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "window/print_area.h"

namespace quiz {

class PrintSurface : public QWidget {
  Q_OBJECT

 public:
  // The name under which assistive technology announces the printed text.
  static const QString kAccessibleName;

  // It prints in the font it is given (SetPrintFont), which the window gives it with its layout.
  explicit PrintSurface(QWidget* parent);

  // Prints at the print position; the gap, if asked for, follows the text on the same line.
  void Print(const QString& text);
  void SkipGap() { area_.SkipGap(); }
  void EndLine() { area_.EndLine(); }
  // Forgets everything printed and goes back to the top-left corner.
  void Clear();
  // Draws what was printed, and prints from now on, in this font, lines line_pitch apart.
  void SetPrintFont(const QFont& font, int line_pitch);

  const PrintArea& Printed() const { return area_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PrintArea area_;
};

}  // namespace quiz

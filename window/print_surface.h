// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window surface as a widget: it lies beneath every control and fills the window, paints
// the light yellow and everything printed, lets the mouse through to the window, and offers the
// printed lines to assistive technology as a read-only text with a notice for every change.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include "window/print_area.h"

namespace quiz {

class PrintSurface : public QWidget {
  Q_OBJECT

 public:
  // The name under which assistive technology announces the printed text.
  static const QString kAccessibleName;

  // It draws what the window printed in the font it is given (SetPrintFont), which the window
  // gives it with its layout.
  explicit PrintSurface(QWidget* parent);

  // The log's text from the offset on was printed in the rectangle: it is painted, and assistive
  // technology is told of the insertion.
  void ShowPrinted(const QRect& dirty, qsizetype text_from);
  // Everything printed, which was the text given, was forgotten.
  void ShowCleared(const QString& removed);
  // Draws what was printed, and what is printed from now on, in this font, the window's at the
  // scale.
  void SetPrintFont(const QFont& font, double scale);

  PrintArea& Area() { return area_; }
  const PrintArea& Printed() const { return area_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PrintArea area_;
};

}  // namespace quiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/captions.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace quiz {
namespace {

// The widest line of the caption broken at the given blank.
int WidestLineIfBrokenAt(const QFontMetrics& metrics, const QString& caption, qsizetype blank) {
  return std::max(metrics.horizontalAdvance(caption.left(blank)),
                  metrics.horizontalAdvance(caption.mid(blank + 1)));
}

}  // namespace

QRect CaptionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

QString FittedCaption(const QString& caption, const QFontMetrics& metrics, int room) {
  if (metrics.horizontalAdvance(caption) <= room) return caption;
  qsizetype best = -1;
  for (qsizetype blank = caption.indexOf(' '); blank >= 0;
       blank = caption.indexOf(' ', blank + 1)) {
    if (best < 0 || WidestLineIfBrokenAt(metrics, caption, blank) <
                        WidestLineIfBrokenAt(metrics, caption, best)) {
      best = blank;
    }
  }
  if (best < 0) return caption;
  return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

// DejaVu Sans is wider than "MS Sans Serif": a caption gives up width between its words, never
// from its letters.
void SetCaptionFont(QLabel& label, QFont font) {
  const int room = label.width() - 1;
  const qreal most = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) / 2;
  while (QFontMetricsF(font).horizontalAdvance(label.text()) > room &&
         font.wordSpacing() - 1 >= -most) {
    font.setWordSpacing(font.wordSpacing() - 1);
  }
  label.setFont(font);
}

}  // namespace quiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Captions that show whole in their controls: a button's caption is broken on two lines where
// it is too wide, and a label's caption gives up width between its words.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace quiz {

// Where the button's style lets its caption draw, in the button's own coordinates.
QRect CaptionRoom(const QPushButton& button);

// The caption as it is, where it fits the room; otherwise broken on two lines at the blank that
// leaves the narrower widest line.
QString FittedCaption(const QString& caption, const QFontMetrics& metrics, int room);

// Gives the label the font, narrowing the gaps between the caption's words (by at most half a
// blank each) until the caption fits the label's width with its last column clear.
void SetCaptionFont(QLabel& label, QFont font);

}  // namespace quiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of Form1. Sizes are pixels of a 96-dpi screen, so the fixed layout holds whatever the
// desktop's logical dpi is; Qt's high-dpi scaling scales them together with the geometry, and a
// window fitted to a small screen scales them by its own factor.
#pragma once

#include <QFont>

#include "form/description.h"

namespace quiz {

// The window's face ("MS Sans Serif" where it is installed, otherwise a sans-serif face with
// Cyrillic letters) at the font's size times the scale.
QFont FormFont(const form::Font& font, double scale = 1.0);

// The window font, in which the print area draws: 24 pt bold.
QFont WindowFont(double scale = 1.0);

}  // namespace quiz

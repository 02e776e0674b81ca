// The fonts of Form1. Sizes are pixels of a 96-dpi screen, so the fixed layout holds whatever the
// desktop's logical dpi is; Qt's high-dpi scaling scales them together with the geometry.
#pragma once

#include <QFont>

namespace quiz {

inline constexpr int kPixels9_75pt = 13;
inline constexpr int kPixels12pt = 16;
inline constexpr int kPixels13_5pt = 18;
inline constexpr int kPixels24pt = 32;

// "MS Sans Serif" where it is installed, otherwise a sans-serif face with Cyrillic letters.
QFont FormFont(int pixel_size, bool bold);

// The window font, in which the print area draws: 24 pt bold.
QFont WindowFont();

}  // namespace quiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fonts.h"

#include <QStringList>

#include "form/scale.h"
#include "window/qt_text.h"

namespace quiz {

// The faces are passed in the order of form::kFaces, and Qt uses the first one installed; the
// SansSerif hint picks a sans-serif face when none of them is.
QFont FormFont(const form::Font& font, double scale) {
  QStringList families;
  for (const std::string_view face : form::kFaces) {
    families << ToQString(face);
  }
  QFont result;
  result.setFamilies(families);
  result.setStyleHint(QFont::SansSerif);
  // Pixels, scaled by form::ScaledPixels, rather than points.
  result.setPixelSize(form::ScaledPixels(font.pixels, scale));
  result.setBold(font.bold);
  return result;
}

QFont WindowFont(double scale) { return FormFont(form::kWindowFont, scale); }

}  // namespace quiz

#include "window/fonts.h"

#include <QStringList>

namespace quiz {

QFont FormFont(int pixel_size, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

QFont WindowFont() { return FormFont(kPixels24pt, true); }

}  // namespace quiz

#include "win32/gdi.h"

#include "form/scale.h"
#include "win32/wide_text.h"

namespace winquiz {

Font MakeFont(const form::Font& font, double scale) {
  const std::wstring face = Wide(form::kFaces.front());
  // A negative height asks for the character height, which is what a point size gives.
  return Font(CreateFontW(-form::ScaledPixels(font.pixels, scale), 0, 0, 0,
                          font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

COLORREF ToColorRef(const form::Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

}  // namespace winquiz

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/gdi.h"

#include <algorithm>
#include <string_view>

#include "form/scale.h"
#include "win32/wide_text.h"

namespace winquiz {

namespace {

// The face is always the first of form::kFaces, asked for in the Russian character set, so the
// font mapper's choice of a face with Cyrillic letters decides what is drawn.
Font FontOfPixels(int pixels, bool bold) {
  const std::wstring face = Wide(form::kFaces.front());
  // A negative height asks for the character height, which is what a point size gives.
  return Font(CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                          RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

// The widest of the text's words, or the whole text, in the font.
int Widest(HFONT font, const std::wstring& text, Fit fit) {
  // The screen's context measures the text, and the braces end the Selection so that its old font
  // is back in the context before ReleaseDC.
  HDC dc = GetDC(nullptr);
  int widest = 0;
  {
    const Selection selection(dc, font);
    const auto measure = [dc, &widest](std::wstring_view part) {
      SIZE size{};
      GetTextExtentPoint32W(dc, part.data(), static_cast<int>(part.size()), &size);
      widest = std::max(widest, static_cast<int>(size.cx));
    };
    if (fit == Fit::kWholeText) {
      measure(text);
    } else {
      std::wstring_view rest = text;
      while (!rest.empty()) {
        // Each blank ends a word, so "Next question" is measured as "Next" and then "question";
        // two blanks in a row measure an empty word of width 0.
        const std::size_t blank = rest.find(L' ');
        measure(rest.substr(0, blank));
        rest = blank == std::wstring_view::npos ? std::wstring_view() : rest.substr(blank + 1);
      }
    }
  }
  ReleaseDC(nullptr, dc);
  return widest;
}

}  // namespace

Font MakeFont(const form::Font& font, double scale) {
  return FontOfPixels(form::ScaledPixels(font.pixels, scale), font.bold);
}

Font MakeFittedFont(const form::Font& font, double scale, const std::wstring& text, int room,
                    Fit fit) {
  const int pixels = form::ScaledPixels(font.pixels, scale);
  Font fitted = FontOfPixels(pixels, font.bold);
  // Each pass measures the font in hand before going a pixel smaller; at 16 pixels it tries 15
  // down to 8 and keeps the 8-pixel font even if the text is still too wide.
  for (int smaller = pixels - 1;
       smaller >= std::max(1, pixels / 2) && Widest(fitted.get(), text, fit) > room; --smaller) {
    fitted = FontOfPixels(smaller, font.bold);
  }
  return fitted;
}

COLORREF ToColorRef(const form::Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

}  // namespace winquiz

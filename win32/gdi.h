// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// GDI objects that delete themselves, and the window's fonts made from the description.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "form/description.h"

namespace winquiz {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;

// The window's face with Cyrillic letters, at the font's pixels times the scale. Where "MS Sans
// Serif" has no Cyrillic letters, Windows' font mapper picks a sans-serif face that has them.
Font MakeFont(const form::Font& font, double scale);

// The same, a pixel smaller at a time while the text is wider than the room: where the face that
// stands in for "MS Sans Serif" is wider than it, or a small scale rounds its letters wider. A
// caption's whole text must fit; a button, which breaks its caption between words, needs room
// for its longest word alone. Never below half the scaled size.
enum class Fit { kWholeText, kEachWord };
Font MakeFittedFont(const form::Font& font, double scale, const std::wstring& text, int room,
                    Fit fit);

COLORREF ToColorRef(const form::Rgb& rgb);

// Selects an object into a device context for as long as it lives.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace winquiz

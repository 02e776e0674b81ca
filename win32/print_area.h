// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The print log (form::PrintLog) measured in a GDI font and painted, so that WM_PAINT can draw
// it again at any time and in any font size. It measures in a memory context of its own, which
// holds the font that the window paints in.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "form/print_log.h"
#include "win32/gdi.h"

namespace winquiz {

class PrintArea final : public form::TextMeasure {
 public:
  PrintArea();

  int Width(std::u16string_view text) const override;
  int LineHeight() const override;
  double Scale() const override { return scale_; }

  form::PrintLog& Log() { return log_; }
  const form::PrintLog& Log() const { return log_; }

  // Measures in this font, the window's at the scale, from now on, and places what was printed as
  // it would lie had it been printed in it. The font must outlive its use here.
  void SetFont(HFONT font, double scale);

  // Draws the lines that cross the rectangle, in the font and colours selected into the context.
  void Paint(HDC dc, const RECT& exposed) const;

 private:
  struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
  };

  std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> dc_;
  std::optional<Selection> font_;  // restored before the context goes
  double scale_ = 1.0;
  form::PrintLog log_{*this};
};

// The UTF-16 that the log holds, as the Win32 API takes it.
inline const wchar_t* WideData(std::u16string_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");
  return reinterpret_cast<const wchar_t*>(text.data());
}

}  // namespace winquiz

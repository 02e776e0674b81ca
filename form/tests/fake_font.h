// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A print font for the print log's tests: letters 10 pixels wide, blanks 6 and lines 37 high,
// all times a size that a test may change, as a window fitted to another screen changes its font.
#pragma once

#include <string_view>

#include "form/print_log.h"

namespace form::testing {

class FakeFont final : public TextMeasure {
 public:
  // At size 1: every letter this wide, a blank this wide, a line of the font this high.
  static constexpr int kLetter = 10;
  static constexpr int kBlank = 6;
  static constexpr int kLineHeight = 37;

  int Width(std::u16string_view text) const override {
    int width = 0;
    for (const char16_t c : text) width += c == u' ' ? kBlank : kLetter;
    return width * size_;
  }
  int LineHeight() const override { return kLineHeight * size_; }
  double Scale() const override { return size_; }
  void SetSize(int size) { size_ = size; }

 private:
  int size_ = 1;
};

}  // namespace form::testing

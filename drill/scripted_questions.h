// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A generator that draws the addends a test asks for, so that the right answers are known.
// The window's tests use it, and so does the test-only build of the program that the end-to-end
// suites drive.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "drill/random_source.h"

namespace drill::testing {

struct Addends {
  int numerator1, denominator1, numerator2, denominator2;
};

// Each re-seed (one per question) moves on to the next entry, and starts again from the first
// after the last.
class ScriptedQuestions final : public RandomSource {
 public:
  explicit ScriptedQuestions(const std::vector<Addends>& questions);

  double Next() override;
  void ReseedFromClock() override;

 private:
  std::vector<std::vector<double>> draws_;
  std::size_t question_ = 0;
  std::size_t draw_ = 0;
  bool started_ = false;
};

// "1/2+1/3;-2/3+1/3": questions as the drill can draw them (numerators -5 to 4 but 0, the
// first denominator 1 to 10, the second 1 to 9, before reduction), separated by semicolons.
// Nothing for an empty list or a question outside those bounds.
std::optional<std::vector<Addends>> ParseQuestions(std::string_view text);

}  // namespace drill::testing

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/number_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace drill {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double NumberFromText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;

  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }

  // The number's digits, with "." for whichever separator the pupil typed, in the form that
  // std::from_chars reads whatever the C locale.
  std::string number;
  bool has_digit = false;
  bool has_separator = false;
  bool whole_part_non_zero = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (IsDigit(c)) {
      has_digit = true;
      whole_part_non_zero = whole_part_non_zero || (!has_separator && c != '0');
      number.push_back(c);
    } else if ((c == '.' || c == ',') && !has_separator) {
      has_separator = true;
      number.push_back('.');
    } else {
      break;
    }
  }
  if (!has_digit) return 0.0;

  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  assert(error == std::errc{} || error == std::errc::result_out_of_range);
  if (error == std::errc::result_out_of_range) {
    // Only a whole part of 309 digits or more can overflow; anything else is a tiny fraction.
    value = whole_part_non_zero ? std::numeric_limits<double>::max() : 0.0;
  }
  if (value == 0.0) return 0.0;  // never -0
  return negative ? -value : value;
}

std::string TextFromNumber(double number) {
  if (std::isnan(number) || number == 0.0) return "0";
  if (std::isinf(number)) number = std::copysign(std::numeric_limits<double>::max(), number);

  // Shortest round-trip digits in fixed notation: 326 characters at the most (the smallest
  // subnormal), 310 for the largest double.
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  assert(error == std::errc{});
  return std::string(buffer, end);
}

}  // namespace drill

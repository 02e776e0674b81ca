// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the C++20 library of Debian's Emscripten 3.1.6 (libc++ 13) lacks and the drill and its
// tests use: a double read and written in fixed notation through <charconv>, and std::bit_cast.
// The WebAssembly build includes it in every file; each part stands aside where the library has
// its own, and the drill's own unit tests, run under node, judge it.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#include <type_traits>

namespace std {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) To bit_cast(const From& from)
noexcept {
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

// Only the fixed notation is provided. The longest prefix of the form [-]digits[.digits] or
// [-].digits, read as the nearest double.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format) {
  if (format != chars_format::fixed) return {first, errc::invalid_argument};
  const char* at = first;
  if (at != last && *at == '-') ++at;
  bool has_digit = false;
  for (; at != last && *at >= '0' && *at <= '9'; ++at) has_digit = true;
  if (at != last && *at == '.') {
    const char* after = at + 1;
    bool fraction_digit = false;
    for (; after != last && *after >= '0' && *after <= '9'; ++after) fraction_digit = true;
    if (fraction_digit || has_digit) at = (fraction_digit ? after : at);
    has_digit = has_digit || fraction_digit;
  }
  if (!has_digit) return {first, errc::invalid_argument};
  // strtod reads the same digits; Emscripten's C locale always takes "." for the point.
  const std::string digits(first, at);
  errno = 0;
  const double read = std::strtod(digits.c_str(), nullptr);
  // strtod reports a subnormal result as a range error too; only an overflow, or an underflow to
  // zero, is out of range.
  if (errno == ERANGE && (read == 0.0 || read == HUGE_VAL || read == -HUGE_VAL)) {
    return {at, errc::result_out_of_range};
  }
  value = read;
  return {at, errc{}};
}

// The fewest significant digits that read back as the same double, in fixed notation.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::fixed) return {last, errc::invalid_argument};
  char scientific[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  // «-d.ddde±x»: the sign, the significant digits, and the power of ten of the first.
  const char* at = scientific;
  std::string text;
  if (*at == '-') {
    text.push_back('-');
    ++at;
  }
  std::string significant;
  for (; *at != 'e'; ++at) {
    if (*at != '.') significant.push_back(*at);
  }
  const int exponent = std::atoi(at + 1);
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  if (significant == "0") {
    text = "0";
  } else if (exponent < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  } else if (static_cast<std::size_t>(exponent) + 1 >= significant.size()) {
    text +=
        significant + std::string(static_cast<std::size_t>(exponent) + 1 - significant.size(), '0');
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    text += significant.substr(0, whole) + "." + significant.substr(whole);
  }
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}

}  // namespace std
#endif

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace drill {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

struct ReadCase {
  std::string text;
  double value;
};

std::vector<ReadCase> ReadCases() {
  return {
      {"3", 3},
      {" -2", -2},
      {"02", 2},
      {"2.0", 2},
      {"3abc", 3},
      {"1/2", 1},
      {"abc", 0},
      {"", 0},
      {"   ", 0},
      {"\t\n 7", 7},
      {"+3", 3},
      {"-", 0},
      {".", 0},
      {"-.", 0},
      {"2.5", 2.5},
      {"2,5", 2.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1,2.3", 1.2},
      {"1 2", 1},
      {"- 2", 0},
      {"--2", 0},
      {"nan", 0},
      {"NaN", 0},
      {"inf", 0},
      {"-infinity", 0},
      {"0x1A", 0},
      {"1e5", 1},
      {"2E-3", 2},
      {"\xD9\xA3", 0},                     // an Arabic-Indic digit is no digit here
      {"\xEF\xBC\x95", 0},                 // nor is a full-width one
      {"12\xD1\x80\xD1\x83\xD0\xB1", 12},  // «12руб»
      {std::string(400, '9'), kLargest},
      // Appended rather than joined with +, which GCC 12 warns of wrongly (-Wrestrict) once
      // inlined into an optimised test.
      {std::string("-").append(400, '9'), -kLargest},
      {std::string("0.").append(400, '0').append("1"), 0},
      {std::string("0.").append(400, '9'), 1},
      {std::string(100000, '0') + "7", 7},
  };
}

TEST(NumberFromText, ReadsTheLeadingNumber) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE("«" + c.text.substr(0, 40) + "»");
    const double value = NumberFromText(c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_FALSE(std::signbit(value) && value == 0) << "a negative zero";
  }
}

TEST(NumberFromText, NeverGivesNegativeZero) {
  for (const char* text : {"-0", "-0.0", "-.0", "-0.", "-0,000"}) {
    const double value = NumberFromText(text);
    EXPECT_EQ(value, 0.0) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

struct WriteCase {
  double value;
  const char* text;
};

TEST(TextFromNumber, WritesPlainDecimals) {
  const WriteCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {-3, "-3"},
      {12, "12"},
      {90, "90"},
      {2.5, "2.5"},
      {-0.5, "-0.5"},
      {0.1, "0.1"},
      {1e20, "100000000000000000000"},
      {1e-7, "0.0000001"},
      {std::nan(""), "0"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(TextFromNumber(c.value), c.text) << c.value;
  }
}

// Plain decimals even at the extremes of a double.
TEST(TextFromNumber, WritesTheExtremesWithoutExponent) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double largest_subnormal = std::numeric_limits<double>::min() - smallest;
  for (const double value :
       {kLargest, -kLargest, smallest, -smallest, largest_subnormal, -largest_subnormal,
        std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity()}) {
    const std::string text = TextFromNumber(value);
    EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    EXPECT_EQ(NumberFromText(text), std::isinf(value) ? kLargest : value) << text;
  }
}

// Whatever TextFromNumber writes reads back as the same number: whole numbers of the drill, and
// doubles of every magnitude from random bit patterns.
TEST(TextFromNumber, ReadsBackAsTheSameNumber) {
  std::vector<double> values;
  for (int whole = -200; whole <= 200; ++whole) values.push_back(whole);
  std::mt19937_64 bits(20261212);
  while (values.size() < 20000) {
    const double value = std::bit_cast<double>(bits());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const double value : values) {
    const std::string text = TextFromNumber(value);
    ASSERT_EQ(NumberFromText(text), value == 0 ? 0.0 : value) << text;
    ASSERT_EQ(text.find_first_of("eE+"), std::string::npos) << text;
    ASSERT_NE(text, "-0");
  }
}

// The window sets the C locale from the desktop; a Russian one writes "," for the decimal point
// in printf and makes strtod stop at ".".
TEST(NumberText, IgnoresTheCLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
    GTEST_SKIP() << "the locale ru_RU.UTF-8 is not installed";
  }
  const double read = NumberFromText("2.5");
  const std::string written = TextFromNumber(-0.25);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(read, 2.5);
  EXPECT_EQ(written, "-0.25");
}

}  // namespace
}  // namespace drill

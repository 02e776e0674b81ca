// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "form/description.h"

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
      {"-" + std::string(400, '9'), -kLargest},
      {"0." + std::string(400, '0') + "1", 0},
      {"0." + std::string(400, '9'), 1},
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

// The exact decimal of odd / 2^power: "0." and power digits.
std::string ExactBinaryFraction(std::uint64_t odd, int power) {
  std::vector<char> digits;  // of odd * 5^power, least significant first
  for (std::uint64_t rest = odd; rest != 0; rest /= 10) {
    digits.push_back(static_cast<char>(rest % 10));
  }
  for (int i = 0; i < power; ++i) {
    char carry = 0;
    for (char& digit : digits) {
      const int product = digit * 5 + carry;
      digit = static_cast<char>(product % 10);
      carry = static_cast<char>(product / 10);
    }
    if (carry != 0) digits.push_back(carry);
  }
  std::string text = "0." + std::string(static_cast<std::size_t>(power) - digits.size(), '0');
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    text.push_back(static_cast<char>('0' + *digit));
  }
  return text;
}

std::size_t SignificantDigits(const std::string& number) {
  return number.size() - number.find_first_not_of("0.");
}

// A paste is cut to the longest reply. The reader stops at the first character that cannot
// continue the number, so a number that ends within the limit reads as before; one that runs past
// it reads the same when the kept part holds 310 digits of its whole part, or its whole part and
// its first 768 significant digits, the most that any double or any point halfway between two
// has: the dropped digits can then only tip a kept number that lies exactly halfway. What is
// lost is a number pushed past the limit by blanks or zeros, or cut within its first 768
// significant digits.
TEST(NumberFromText, ReadsACutTextAsTheWholeUnlessTheCutDropsWhatCounts) {
  const std::size_t kept = form::kLongestReply;
  const auto blanks = [](std::size_t count) { return std::string(count, ' '); };
  // Halfway between two neighbouring doubles at the top of the subnormals, where the halfway
  // points have the most significant digits; the first ties down to the even neighbour, the
  // second up.
  const std::string tie_down = ExactBinaryFraction((std::uint64_t{1} << 53) - 3, 1075);
  const std::string tie_up = ExactBinaryFraction((std::uint64_t{1} << 53) - 1, 1075);
  ASSERT_EQ(SignificantDigits(tie_down), 768u);
  ASSERT_EQ(SignificantDigits(tie_up), 768u);
  ASSERT_LT(NumberFromText(tie_down), NumberFromText(tie_down + "1"));

  const struct {
    const char* what;
    std::string text;
    bool reads_the_same;
  } cases[] = {
      {"a number ending within the limit", blanks(kept - 4) + "-2.5" + std::string(kept, 'x'),
       true},
      {"a number ending at the limit", blanks(kept - 3) + "123/456", true},
      {"blanks pushing digits past the limit", blanks(kept - 2) + "12345", false},
      {"zeros pushing digits past the limit", std::string(kept, '0') + "7", false},
      {"310 digits of a whole part kept", blanks(kept - 310) + "1" + std::string(400, '0'), true},
      {"309 digits of a whole part kept", blanks(kept - 309) + "1" + std::string(400, '0'), false},
      {"every kept digit significant", "-0." + std::string(kept, '3'), true},
      {"768 significant digits kept, zeros dropped", blanks(kept - 1077) + tie_up + "000", true},
      {"767 of 768 significant digits kept", blanks(kept - 1076) + tie_up, false},
      {"768 kept, halfway and tying up, a 1 dropped", blanks(kept - 1077) + tie_up + "1", true},
      {"768 kept, halfway and tying down, a 1 dropped", blanks(kept - 1077) + tie_down + "1",
       false},
  };
  for (const auto& [what, text, reads_the_same] : cases) {
    SCOPED_TRACE(what);
    ASSERT_GT(text.size(), kept);
    const double whole = NumberFromText(text);
    const double cut = NumberFromText(text.substr(0, kept));
    EXPECT_EQ(cut == whole, reads_the_same) << "cut " << cut << ", whole " << whole;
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

// The longest texts that the drill writes fit in a box: it would cut them otherwise.
TEST(TextFromNumber, WritesTheExtremesWithoutExponentWithinTheLongestReply) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double largest_subnormal = std::numeric_limits<double>::min() - smallest;
  for (const double value :
       {kLargest, -kLargest, smallest, -smallest, largest_subnormal, -largest_subnormal,
        std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity()}) {
    const std::string text = TextFromNumber(value);
    EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    EXPECT_EQ(NumberFromText(text), std::isinf(value) ? kLargest : value) << text;
    EXPECT_LE(text.size(), form::kLongestReply) << text;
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
    ASSERT_LE(text.size(), form::kLongestReply) << text;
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

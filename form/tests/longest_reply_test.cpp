// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The longest reply that a prompt or a box takes: it cuts nothing from a number that counts, and
// holds every text that the drill writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "drill/number_text.h"
#include "form/description.h"

namespace form {
namespace {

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
TEST(LongestReply, ACutTextReadsAsTheWholeUnlessTheCutDropsWhatCounts) {
  const std::size_t kept = kLongestReply;
  const auto blanks = [](std::size_t count) { return std::string(count, ' '); };
  // Halfway between two neighbouring doubles at the top of the subnormals, where the halfway
  // points have the most significant digits; the first ties down to the even neighbour, the
  // second up.
  const std::string tie_down = ExactBinaryFraction((std::uint64_t{1} << 53) - 3, 1075);
  const std::string tie_up = ExactBinaryFraction((std::uint64_t{1} << 53) - 1, 1075);
  ASSERT_EQ(SignificantDigits(tie_down), 768u);
  ASSERT_EQ(SignificantDigits(tie_up), 768u);
  ASSERT_LT(drill::NumberFromText(tie_down), drill::NumberFromText(tie_down + "1"));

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
    const double whole = drill::NumberFromText(text);
    const double cut = drill::NumberFromText(text.substr(0, kept));
    EXPECT_EQ(cut == whole, reads_the_same) << "cut " << cut << ", whole " << whole;
  }
}

// The longest texts that the drill writes, those of the extremes of a double, fit in a box: it
// would cut them otherwise.
TEST(LongestReply, HoldsTheLongestTextsThatTheDrillWrites) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double largest_subnormal = std::numeric_limits<double>::min() - smallest;
  const double largest = std::numeric_limits<double>::max();
  for (const double value : {largest, -largest, smallest, -smallest, largest_subnormal,
                             -largest_subnormal, std::numeric_limits<double>::min()}) {
    const std::string text = drill::TextFromNumber(value);
    EXPECT_LE(text.size(), kLongestReply) << text;
    EXPECT_EQ(drill::NumberFromText(text), value) << text;
  }
}

}  // namespace
}  // namespace form

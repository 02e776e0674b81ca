// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scripted.h"

namespace drill {
namespace {

using testing::CallLog;
using testing::DrawsFor;
using testing::ScriptedRandom;

// The cases cover equal arguments, a 1 on either side, and coprime pairs such as 36 and 31, which
// need many subtraction steps before they meet at 1.
TEST(GcdBySubtraction, GivesTheGreatestCommonDivisor) {
  const std::vector<std::tuple<int, int, int>> cases = {
      {4, 6, 2}, {5, 5, 5}, {1, 10, 1}, {36, 31, 1}, {90, 36, 18}, {1, 1, 1}, {95, 90, 5},
  };
  for (const auto& [x, y, gcd] : cases) {
    EXPECT_EQ(GcdBySubtraction(x, y), gcd) << x << ", " << y;
  }
}

// The sign stays on the numerator. Already reduced fractions such as 2/7 and -5/1 come back
// unchanged.
TEST(ReduceFraction, PutsInLowestTermsKeepingTheSign) {
  const std::vector<std::pair<Fraction, Fraction>> cases = {
      {{4, 6}, {2, 3}},   {{-4, 2}, {-2, 1}}, {{5, 5}, {1, 1}},
      {{-3, 9}, {-1, 3}}, {{2, 7}, {2, 7}},   {{-5, 1}, {-5, 1}},
  };
  for (const auto& [given, reduced] : cases) {
    const Fraction result = ReduceFraction(given);
    EXPECT_EQ(result.numerator, reduced.numerator) << given.numerator << "/" << given.denominator;
    EXPECT_EQ(result.denominator, reduced.denominator)
        << given.numerator << "/" << given.denominator;
  }
}

// One row holds two addends, already in lowest terms, and the three texts expected in the answer
// boxes.
struct AnswerCase {
  int p1, q1, p2, q2;
  const char* whole;
  const char* numerator;
  const char* denominator;
};

TEST(ExpectedAnswerFor, WritesTheSumAsAMixedNumber) {
  const AnswerCase cases[] = {
      {1, 2, 1, 2, "1", "0", "1"},     // a whole-number sum
      {2, 3, 2, 3, "1", "1", "3"},     // improper
      {-2, 3, 1, 3, "0", "-1", "3"},   // proper and negative: the numerator carries the sign
      {-5, 3, -2, 3, "-2", "1", "3"},  // improper and negative: the whole part carries it
      {-5, 3, -1, 3, "-2", "0", "1"},  // a negative whole number
      {1, 2, -1, 2, "0", "", ""},      // zero
      {3, 4, 1, 9, "0", "31", "36"},   // coprime parts
      {4, 9, 5, 10, "0", "17", "18"},  // reduced by the sum's own divisor
      {-5, 1, -5, 1, "-10", "0", "1"},
  };
  for (const AnswerCase& c : cases) {
    const AnswerTexts answer = ExpectedAnswerFor(c.p1, c.q1, c.p2, c.q2);
    SCOPED_TRACE(std::to_string(c.p1) + "/" + std::to_string(c.q1) + " + " + std::to_string(c.p2) +
                 "/" + std::to_string(c.q2));
    EXPECT_EQ(answer.whole, c.whole);
    EXPECT_EQ(answer.numerator, c.numerator);
    EXPECT_EQ(answer.denominator, c.denominator);
  }
}

// Every problem that can be drawn, as the drill passes it (each addend in lowest terms),
// against a computation with std::gcd and truncating division.
TEST(ExpectedAnswerFor, AgreesWithAnIndependentComputationOnEveryDrawableProblem) {
  // The list includes 5 because a generator value of exactly 0 draws it, and the test covers
  // everything DrawProblem can return.
  const int numerators[] = {-5, -4, -3, -2, -1, 1, 2, 3, 4, 5};
  int checked = 0;
  for (const int a : numerators) {
    // b runs to 10 and d runs to 9, matching the first and second denominator ranges of
    // DrawProblem.
    for (int b = 1; b <= 10; ++b) {
      for (const int c : numerators) {
        for (int d = 1; d <= 9; ++d) {
          // std::gcd works on absolute values, so for a = -4 and b = 6, g1 is 2 and the addend
          // passed is -2/3, with the sign kept on the numerator.
          const int g1 = std::gcd(a, b);
          const int g2 = std::gcd(c, d);
          const int p1 = a / g1, q1 = b / g1, p2 = c / g2, q2 = d / g2;
          const AnswerTexts answer = ExpectedAnswerFor(p1, q1, p2, q2);

          const int sum = p1 * q2 + p2 * q1;
          SCOPED_TRACE(std::to_string(p1) + "/" + std::to_string(q1) + " + " + std::to_string(p2) +
                       "/" + std::to_string(q2));
          if (sum == 0) {
            EXPECT_EQ(answer.whole, "0");
            EXPECT_EQ(answer.numerator, "");
            EXPECT_EQ(answer.denominator, "");
            continue;
          }
          // std::gcd is never negative, so den stays positive and n carries the sign of the sum.
          const int g = std::gcd(sum, q1 * q2);
          const int n = sum / g, den = q1 * q2 / g;
          // For -7/3: whole = -2, rest = -1, and because whole is not 0 the numerator is shown as
          // 1, matching the sign rule in ExpectedAnswerFor.
          const int whole = n / den;  // truncates toward zero
          const int rest = n % den;   // has the sign of n
          EXPECT_EQ(answer.whole, std::to_string(whole));
          EXPECT_EQ(answer.numerator, std::to_string(whole == 0 ? rest : std::abs(rest)));
          EXPECT_EQ(answer.denominator, std::to_string(den));
          ++checked;
        }
      }
    }
  }
  // Only non-zero sums are counted. A positive count shows the comparison ran at least once.
  EXPECT_GT(checked, 0);
}

struct DrawCase {
  const char* name;
  std::vector<double> values;
  Fraction first, second;
};

TEST(DrawProblem, MapsGeneratorValuesToAddends) {
  // With 1 − ε, ⌊5 − 10u⌋ gives -5, ⌊10u + 1⌋ gives 10 and ⌊9u + 1⌋ gives 9. With 0.0, the same
  // formulas give 5, 1 and 1.
  const double below_one = std::nextafter(1.0, 0.0);
  // Trace of the last case: 0.3 gives 2 and 0.95 gives 10. Then 0.45 gives 0 and is drawn again,
  // 0.7 gives -2, and 0.0 gives a denominator of 1. That uses all seven values.
  const DrawCase cases[] = {
      {"all zero", {0.0, 0.0, 0.0, 0.0}, {5, 1}, {5, 1}},
      {"largest below one", {below_one, below_one, below_one, below_one}, {-5, 10}, {-5, 9}},
      {"chosen", DrawsFor(3, 7, -2, 4), {3, 7}, {-2, 4}},
      // 0.45 and 0.41 both give a numerator of 0 and are drawn again.
      {"zero numerators drawn again", {0.45, 0.41, 0.3, 0.95, 0.45, 0.7, 0.0}, {2, 10}, {-2, 1}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    ScriptedRandom generator(log, c.values);
    const Problem problem = DrawProblem(generator);
    EXPECT_EQ(problem.first.numerator, c.first.numerator);
    EXPECT_EQ(problem.first.denominator, c.first.denominator);
    EXPECT_EQ(problem.second.numerator, c.second.numerator);
    EXPECT_EQ(problem.second.denominator, c.second.denominator);
    // ScriptUsedUp fails if any scripted value is left unread, which pins down exactly how many
    // draws each case takes, redraws included.
    EXPECT_TRUE(generator.ScriptUsedUp());
    EXPECT_TRUE(log.empty()) << "DrawProblem must not re-seed";
  }
}

TEST(DrawProblem, RealGeneratorCoversEveryValueAndNoOther) {
  ClockSeededRandom generator;
  std::map<int, int> numerators, first_denominators, second_denominators;
  constexpr int kDraws = 9000;
  for (int i = 0; i < kDraws; ++i) {
    // The generator is re-seeded once every four problems, so the counts also cover the sequences
    // that follow each fresh seed.
    if (i % 4 == 0) generator.ReseedFromClock();
    const Problem problem = DrawProblem(generator);
    ++numerators[problem.first.numerator];
    ++numerators[problem.second.numerator];
    ++first_denominators[problem.first.denominator];
    ++second_denominators[problem.second.denominator];
  }
  // 5 needs a draw of exactly 0; 0 is always drawn again.
  const std::set<int> expected_numerators = {-5, -4, -3, -2, -1, 1, 2, 3, 4};
  // Checking the count first means the membership test below rules out 0 and 5. A 5 would need a
  // draw of exactly 0, a chance of 2^-53 per draw.
  ASSERT_EQ(numerators.size(), expected_numerators.size());
  for (const auto& [numerator, count] : numerators) {
    EXPECT_TRUE(expected_numerators.count(numerator)) << numerator;
    // 2000 expected of each; the bounds are some 10 standard deviations wide.
    EXPECT_NEAR(count, 2 * kDraws / 9, 450) << numerator;
  }
  // Ten distinct integers with smallest 1 and largest 10 can only be exactly 1 to 10, so every
  // first denominator appeared.
  ASSERT_EQ(first_denominators.size(), 10u);
  EXPECT_EQ(first_denominators.begin()->first, 1);
  EXPECT_EQ(first_denominators.rbegin()->first, 10);
  ASSERT_EQ(second_denominators.size(), 9u);
  EXPECT_EQ(second_denominators.begin()->first, 1);
  EXPECT_EQ(second_denominators.rbegin()->first, 9);
  // 9000 problems over ten values gives 900 of each; the second denominators expect 1000.
  for (const auto& [denominator, count] : first_denominators) {
    EXPECT_NEAR(count, kDraws / 10, 300) << denominator;
  }
  for (const auto& [denominator, count] : second_denominators) {
    EXPECT_NEAR(count, kDraws / 9, 300) << denominator;
  }
}

}  // namespace
}  // namespace drill

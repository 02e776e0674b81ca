// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/fraction.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

namespace drill {
namespace {

// ⌊5 − 10·u⌋, drawn again while it is 0.
int DrawNumerator(RandomSource& generator) {
  for (;;) {
    const int numerator = static_cast<int>(std::floor(5.0 - 10.0 * generator.Next()));
    if (numerator != 0) return numerator;
  }
}

int DrawDenominator(RandomSource& generator, int largest) {
  return static_cast<int>(std::floor(largest * generator.Next() + 1.0));
}

}  // namespace

Problem DrawProblem(RandomSource& generator) {
  // The order of the draws is fixed: numerator, denominator, numerator, denominator.
  Problem problem{};
  problem.first.numerator = DrawNumerator(generator);
  problem.first.denominator = DrawDenominator(generator, 10);
  problem.second.numerator = DrawNumerator(generator);
  problem.second.denominator = DrawDenominator(generator, 9);
  return problem;
}

int GcdBySubtraction(int x, int y) {
  assert(x >= 1 && y >= 1);
  while (x != y) {
    if (x > y) {
      x -= y;
    } else {
      y -= x;
    }
  }
  return x;
}

Fraction ReduceFraction(Fraction fraction) {
  assert(fraction.numerator != 0 && fraction.denominator >= 1);
  const int g = GcdBySubtraction(std::abs(fraction.numerator), fraction.denominator);
  return {fraction.numerator / g, fraction.denominator / g};
}

AnswerTexts ExpectedAnswerFor(int p1, int q1, int p2, int q2) {
  assert(p1 != 0 && p2 != 0 && q1 >= 1 && q2 >= 1);
  const int sum = p1 * q2 + p2 * q1;
  if (sum == 0) return {"0", "", ""};

  const int common = q1 * q2;
  const int g = GcdBySubtraction(std::abs(sum), common);
  const int numerator = sum / g;
  const int denominator = common / g;
  const int sign = numerator < 0 ? -1 : 1;
  const int whole = sign * (std::abs(numerator) / denominator);
  const int remainder = numerator - whole * denominator;
  // A proper fraction keeps its sign in the numerator; otherwise the whole part carries it.
  const int shown_numerator = whole == 0 ? remainder : std::abs(remainder);
  return {TextFromNumber(whole), TextFromNumber(shown_numerator), TextFromNumber(denominator)};
}

}  // namespace drill

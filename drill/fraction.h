// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of one question: drawing two fractions, lowest terms, and the expected sum as
// the three texts of a mixed number.
#pragma once

#include <string>

#include "drill/number_text.h"
#include "drill/random_source.h"

namespace drill {

// The sign is carried by the numerator; the denominator is at least 1.
struct Fraction {
  int numerator;
  int denominator;
};

// The two addends of one question, as drawn (before reduction).
struct Problem {
  Fraction first;
  Fraction second;
};

// Texts of the expected-answer boxes; a part may be empty.
struct AnswerTexts {
  std::string whole, numerator, denominator;
};

// Numerators in -5..4 (5 only for a draw of exactly 0), never 0; the first denominator in
// 1..10, the second in 1..9.
Problem DrawProblem(RandomSource& generator);

// Both arguments must be at least 1: the subtraction never ends otherwise.
int GcdBySubtraction(int x, int y);

// Lowest terms, same sign; the denominator must be at least 1 and the numerator non-zero.
Fraction ReduceFraction(Fraction fraction);

// The sum p1/q1 + p2/q2 as whole part, numerator and denominator texts; "0", "", "" for a zero
// sum. Denominators at least 1, numerators non-zero.
AnswerTexts ExpectedAnswerFor(int p1, int q1, int p2, int q2);

}  // namespace drill

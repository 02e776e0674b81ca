// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace drill {
namespace {

// Takes count values in a row, so that the sequences of two generators can be compared whole with
// EXPECT_EQ or EXPECT_NE.
std::vector<double> Draws(RandomSource& generator, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(generator.Next());
  return values;
}

TEST(ClockSeededRandom, GivesMultiplesOfTwoToTheMinus53BelowOne) {
  ClockSeededRandom generator;
  double sum = 0;
  constexpr int kDraws = 100000;
  for (const double value : Draws(generator, kDraws)) {
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    // A value in [0, 1) is a whole multiple of 2^-53 exactly when ldexp by 53 leaves no fraction:
    // 0.5 scales to 2^52, while a finer value would not.
    const double scaled = std::ldexp(value, 53);
    ASSERT_EQ(scaled, std::floor(scaled)) << value;
    sum += value;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(ClockSeededRandom, ReseedingWithAStandingClockStillGivesNewDraws) {
  // The clock never moves, so every reseed reads the same ticks, yet each question's four draws
  // must differ from the last question's.
  ClockSeededRandom generator([] { return std::uint64_t{1'700'000'000}; });
  std::vector<std::vector<double>> questions;
  for (int question = 0; question < 20; ++question) {
    generator.ReseedFromClock();
    questions.push_back(Draws(generator, 4));
  }
  for (std::size_t i = 1; i < questions.size(); ++i) {
    EXPECT_NE(questions[i], questions[i - 1]) << "question " << i + 1;
  }
}

TEST(ClockSeededRandom, SeedsFromTheClock) {
  std::uint64_t ticks = 1;
  const auto clock = [&ticks] { return ticks; };
  ClockSeededRandom first(clock);
  ClockSeededRandom second(clock);
  // Both generators are built while ticks is 1, so equal draws show that construction seeds from
  // the clock alone.
  EXPECT_EQ(Draws(first, 4), Draws(second, 4)) << "same clock, same count: same draws";
  // Reseeding at ticks 2 and then 3 must part the two sequences.
  ticks = 2;
  first.ReseedFromClock();
  ticks = 3;
  second.ReseedFromClock();
  EXPECT_NE(Draws(first, 4), Draws(second, 4));
}

}  // namespace
}  // namespace drill

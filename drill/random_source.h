// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one random generator: uniform values in [0, 1), re-seeded from the clock
// before every question.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace drill {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 1): never returns 1.0.
  virtual double Next() = 0;
  virtual void ReseedFromClock() = 0;
};

// A 64-bit Mersenne Twister seeded from the clock. Every seed also mixes in a count of the
// seeds taken so far, so two re-seeds within one clock tick still give different sequences.
class ClockSeededRandom final : public RandomSource {
 public:
  // Ticks of some clock; only their change matters.
  using Clock = std::function<std::uint64_t()>;

  ClockSeededRandom();
  explicit ClockSeededRandom(Clock clock);

  double Next() override;
  void ReseedFromClock() override;

 private:
  Clock clock_;
  std::uint64_t seeds_taken_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace drill

// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/random_source.h"

#include <chrono>
#include <utility>

namespace drill {
namespace {

std::uint64_t SystemClockTicks() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : ClockSeededRandom(SystemClockTicks) {}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) { ReseedFromClock(); }

double ClockSeededRandom::Next() {
  // 53 random bits scaled by 2^-53: every value is a multiple of 2^-53 below 1, so 1.0 never
  // occurs (std::generate_canonical may round up to it).
  constexpr double kScale = 1.0 / static_cast<double>(std::uint64_t{1} << 53);
  return static_cast<double>(engine_() >> 11) * kScale;
}

void ClockSeededRandom::ReseedFromClock() {
  // The count of seeds taken changes at every call, so a clock that has not moved since the
  // last question still gives a new seed.
  const std::uint64_t ticks = clock_();
  const std::uint64_t count = ++seeds_taken_;
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count >> 32)};
  engine_.seed(seed);
}

}  // namespace drill

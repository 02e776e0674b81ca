// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The generator values that make DrawProblem draw chosen addends; shared by the drill's and the
// window's tests.
#pragma once

#include <vector>

namespace drill::testing {

// Values that make DrawProblem draw p1/q1 + p2/q2 (p1, p2 ≠ 0 and ≤ 4): the midpoints of the
// intervals of u that give each value. ⌊5 − 10u⌋ = p for u in ((4 − p)/10, (5 − p)/10];
// ⌊10u + 1⌋ = q for u in [(q − 1)/10, q/10); ⌊9u + 1⌋ likewise.
inline std::vector<double> DrawsFor(int p1, int q1, int p2, int q2) {
  const auto numerator = [](int p) { return (4.5 - p) / 10.0; };
  return {numerator(p1), (q1 - 0.5) / 10.0, numerator(p2), (q2 - 0.5) / 9.0};
}

}  // namespace drill::testing

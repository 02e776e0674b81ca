/*
 * Replays, question by question, the draws DrawsFor gives for each scripted question's addends:
 * Next cycles through the current question's draws, and each ReseedFromClock after the first moves
 * on to the next question, wrapping after the last.
 */
#include "scripted_random.h"

#include <utility>

#include "drill/tests/draws_for.h"

namespace quiz::testing {

ScriptedRandom::ScriptedRandom(std::vector<Addends> questions) {
  for (const Addends& a : questions) {
    draws_.push_back(
        drill::testing::DrawsFor(a.numerator1, a.denominator1, a.numerator2, a.denominator2));
  }
}

double ScriptedRandom::Next() {
  const std::vector<double>& draws = draws_[question_];
  return draws[draw_++ % draws.size()];
}

void ScriptedRandom::ReseedFromClock() {
  if (started_) question_ = (question_ + 1) % draws_.size();
  started_ = true;
  draw_ = 0;
}

}  // namespace quiz::testing

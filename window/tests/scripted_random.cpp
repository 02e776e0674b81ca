#include "scripted_random.h"

#include <utility>

namespace quiz::testing {
namespace {

// The middle of the interval of values that draw each part: a numerator is ⌊5 − 10u⌋, the
// first denominator ⌊10u + 1⌋, the second ⌊9u + 1⌋.
double NumeratorDraw(int numerator) { return (4.5 - numerator) / 10.0; }
double FirstDenominatorDraw(int denominator) { return (denominator - 0.5) / 10.0; }
double SecondDenominatorDraw(int denominator) { return (denominator - 0.5) / 9.0; }

}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<Addends> questions) {
  for (const Addends& a : questions) {
    draws_.push_back({NumeratorDraw(a.numerator1), FirstDenominatorDraw(a.denominator1),
                      NumeratorDraw(a.numerator2), SecondDenominatorDraw(a.denominator2)});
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

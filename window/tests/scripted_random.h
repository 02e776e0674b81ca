// A generator that draws the addends a test asks for, so that the right answers are known.
#pragma once

#include <vector>

#include "drill/random_source.h"

namespace quiz::testing {

struct Addends {
  int numerator1, denominator1, numerator2, denominator2;
};

// Each re-seed (one per question) moves on to the next entry, and starts again from the first
// after the last.
class ScriptedRandom final : public drill::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<Addends> questions);

  double Next() override;
  void ReseedFromClock() override;

 private:
  std::vector<std::vector<double>> draws_;
  std::size_t question_ = 0;
  std::size_t draw_ = 0;
  bool started_ = false;
};

}  // namespace quiz::testing

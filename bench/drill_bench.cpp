// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one whole drill of twenty questions, next to the cost of the generator's own
// re-seeds and draws for those twenty questions.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "drill/drill.h"
#include "drill/random_source.h"

namespace {

// Answers at once: every reply "1", always Yes; prints nowhere.
class InstantView final : public drill::DrillView {
 public:
  void SetBoxText(drill::Box box, const std::string& text) override {
    boxes_[static_cast<std::size_t>(box)] = text;
  }
  std::string GetBoxText(drill::Box box) const override {
    return boxes_[static_cast<std::size_t>(box)];
  }
  void PrintText(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void PrintLine(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void PrintLabelAndNumber(const std::string& label, int number) override {
    benchmark::DoNotOptimize(label.data());
    benchmark::DoNotOptimize(number);
  }
  void EndLine() override {}
  std::string AskText(const std::string&, const std::string&) override { return "1"; }
  bool AskYesNo(const std::string&, const std::string&) override { return true; }

 private:
  std::array<std::string, drill::kAllBoxes.size()> boxes_;
};

void BM_WholeDrill(benchmark::State& state) {
  drill::ClockSeededRandom generator;
  InstantView view;
  for (auto _ : state) drill::Drill(view, generator);
}
BENCHMARK(BM_WholeDrill);

// Twenty re-seeds and four draws each: what a drill cannot do without.
void BM_GeneratorAlone(benchmark::State& state) {
  drill::ClockSeededRandom generator;
  for (auto _ : state) {
    for (int question = 0; question < drill::kQuestionsPerDrill; ++question) {
      generator.ReseedFromClock();
      for (int draw = 0; draw < 4; ++draw) benchmark::DoNotOptimize(generator.Next());
    }
  }
}
BENCHMARK(BM_GeneratorAlone);

}  // namespace

BENCHMARK_MAIN();

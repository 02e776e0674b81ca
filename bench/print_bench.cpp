// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one repaint of the whole window, controls and print area, after 10 printed lines
// and after 10 000: painting must look only at what the window shows, not at everything kept.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <array>
#include <string>

#include "drill/random_source.h"
#include "window/form1.h"

namespace {

// Lines as a drill and the information buttons print them, long and short.
const std::array<std::string, 4> kLines = {
    "целое число введи так. например 2 целых : сначала 2 затем 0 и затем 1",
    "правильно",
    "         неправильно",
    "количество правильных ответов 17",
};

void BM_RepaintAfterLines(benchmark::State& state) {
  drill::ClockSeededRandom generator;
  quiz::Form1 form(generator);
  form.show();
  for (int line = 0; line < state.range(0); ++line) {
    form.PrintLine(kLines[static_cast<std::size_t>(line) % kLines.size()]);
  }
  QApplication::processEvents();
  // Renders the whole window, its surface and every control, as a repaint draws it; the image
  // is made once so that only the painting is timed.
  QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    form.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RepaintAfterLines)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
  // Headless: the window paints into the offscreen platform's backing store.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_BUILD_BENCHMARKS=ON
cmake --build build/bench -j"$(nproc)" --target drill_bench
build/bench/bench/drill_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

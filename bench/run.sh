#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them and prints a table of each cost against its floor,
# measured in the same run. Not part of the tests.
#   bench/run.sh [RUNS]    RUNS start-ups of each program, alternating (default 20)
#
# Start-up: a fresh Xvfb with no window manager (so that nothing but the program's own request
# maps its window, and no window manager's work is timed), both programs under the same Russian
# locale and environment. startup_probe times each from just before fork to the MapNotify of its
# window and reads its resident memory 300 ms later, once it has painted.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
scripts/install-deps.sh bench

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" \
  --target fraction-drill floor startup_probe print_bench drill_bench >/dev/null
results=$build/results
rm -rf "$results" && mkdir -p "$results"

# A display number that no server holds.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$results/xvfb.log" 2>&1 &
xvfb=$!
runtime_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$runtime_dir"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done

start_up() {  # PROGRAM: prints "milliseconds kilobytes"
  env -i PATH="$PATH" HOME="$HOME" DISPLAY=":$display" LANG=ru_RU.UTF-8 \
    XDG_RUNTIME_DIR="$runtime_dir" "$build/bench/startup_probe" 300 "$1"
}
ours=$build/app/fraction-drill floor=$build/bench/floor
start_up "$ours" >/dev/null && start_up "$floor" >/dev/null  # warm the page cache, not counted
for _ in $(seq "$runs"); do
  start_up "$ours" >>"$results/startup_ours.txt"
  start_up "$floor" >>"$results/startup_floor.txt"
done

median() {  # FILE COLUMN
  cut -d' ' -f"$2" "$1" | sort -g | awk '{v[NR] = $1} END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ms_ours=$(median "$results/startup_ours.txt" 1) ms_floor=$(median "$results/startup_floor.txt" 1)
kb_ours=$(median "$results/startup_ours.txt" 2) kb_floor=$(median "$results/startup_floor.txt" 2)

# Google Benchmark: the median of 10 repetitions, in microseconds, by name.
"$build/bench/print_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$results/print.csv" 2>/dev/null
"$build/bench/drill_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$results/drill.csv" 2>/dev/null
median_us() {  # FILE NAME
  awk -F, -v name="\"$2_median\"" '$1 == name {
    f = $5 == "ns" ? 0.001 : $5 == "ms" ? 1000 : $5 == "s" ? 1000000 : 1; printf "%.2f", $3 * f }' "$1"
}
repaint_10=$(median_us "$results/print.csv" BM_RepaintAfterLines/10)
repaint_10000=$(median_us "$results/print.csv" BM_RepaintAfterLines/10000)
drill=$(median_us "$results/drill.csv" BM_WholeDrill)
generator=$(median_us "$results/drill.csv" BM_GeneratorAlone)

row() {  # MEASURE OURS FLOOR UNIT GOAL
  awk -v m="$1" -v a="$2" -v b="$3" -v u="$4" -v g="$5" 'BEGIN {
    printf "| %s | %.2f %s | %.2f %s | %.2f | %s |\n", m, a, u, b, u, a / b, g }'
}
{
  echo "| Measure (medians) | Ours | Floor | Ratio | Goal |"
  echo "|---|---|---|---|---|"
  row "Start-up to the window mapped ($runs runs each)" "$ms_ours" "$ms_floor" ms "≤ 1.25"
  row "Resident memory once shown" "$(awk -v k="$kb_ours" 'BEGIN {print k / 1024}')" \
    "$(awk -v k="$kb_floor" 'BEGIN {print k / 1024}')" MiB "≤ 1.2"
  row "Repaint of the window: after 10 000 printed lines / after 10" "$repaint_10000" \
    "$repaint_10" µs "≤ 1.5"
  row "Whole drill of 20 questions / the generator's own work for it" "$drill" "$generator" µs \
    "< 2"
} | tee "$results/table.md"

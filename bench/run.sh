#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release, runs them and prints a table of each cost against its floor,
# measured in the same run. Not part of the tests.
#   bench/run.sh [RUNS]    RUNS start-ups of each program, alternating (default 20)
#
# Start-up: a fresh Xvfb with no window manager (so that nothing but the program's own request
# maps its window, and no window manager's work is timed), both programs under the same Russian
# locale and environment. startup_probe times each from just before fork to the MapNotify of its
# window and reads its resident memory once it has painted and drawn nothing more for 300 ms.
# bench/startup.sh sets start-up against a floor with the same controls too, and under wine.
#
# Memory over a school day: on the same X server, memory_bench runs 10 drills of warm-up and then
# 100 more through the real window and dialogs, and gives the heap's growth per drill (the
# least-squares slope), next to the same drills answered without dialogs, which only print; then
# the text prompt and the yes/no box alone. Raw figures: build/bench/results/memory_*.txt.
#
# A book pasted into a prompt: bench/paste_bench.py, against the same prompt empty.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
scripts/install-deps.sh bench

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" \
  --target fraction-drill floor startup_probe print_bench drill_bench memory_bench \
  window_facts_json >/dev/null
results=$build/results
rm -rf "$results" && mkdir -p "$results"

source bench/xvfb.sh
start_xvfb "$results/xvfb.log"

start_up() {  # PROGRAM: prints "mapped_ms picture_ms kilobytes"
  env -i PATH="$PATH" HOME="$HOME" DISPLAY=":$display" LANG=ru_RU.UTF-8 \
    XDG_RUNTIME_DIR="$runtime_dir" "$build/bench/startup_probe" 300 "$1"
}
ours=$build/app/fraction-drill floor=$build/bench/floor
start_up "$ours" >/dev/null && start_up "$floor" >/dev/null  # warm the page cache, not counted
for _ in $(seq "$runs"); do
  start_up "$ours" >>"$results/startup_ours.txt"
  start_up "$floor" >>"$results/startup_floor.txt"
done

# MODE WARM_UP MEASURED: appends "MODE heap_slope first last rss_slope first last" (bytes).
memory() {
  printf '%s ' "$1" >>"$results/memory_summary.txt"
  env -i PATH="$PATH" HOME="$HOME" DISPLAY=":$display" LANG=ru_RU.UTF-8 \
    XDG_RUNTIME_DIR="$runtime_dir" "$build/bench/memory_bench" "$@" \
    "$results/memory_$1.txt" >>"$results/memory_summary.txt"
}
memory drills 10 100
memory quiet-drills 10 100
memory prompts 50 500
memory questions 50 500

# A book pasted into a prompt against the prompt empty, on a desktop of its own with a window
# manager, since the prompt needs the keyboard: rows of the table.
FRACTION_DRILL_FACTS=$build/form/window_facts.json PYTHONPATH=e2e PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 bench/paste_bench.py \
  --raw "$results/paste.txt" "$build/app/fraction-drill" >"$results/paste_rows.md"

median() {  # FILE COLUMN
  cut -d' ' -f"$2" "$1" | sort -g | awk '{v[NR] = $1} END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ms_ours=$(median "$results/startup_ours.txt" 1) ms_floor=$(median "$results/startup_floor.txt" 1)
kb_ours=$(median "$results/startup_ours.txt" 3) kb_floor=$(median "$results/startup_floor.txt" 3)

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

memory_figure() {  # MODE FIELD: a field of the summary line, 1 being the slope of the heap
  awk -v m="$1" -v f="$2" '$1 == m { print $(f + 1) }' "$results/memory_summary.txt"
}
mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }
heap_first=$(mib "$(memory_figure drills 2)") heap_last=$(mib "$(memory_figure drills 3)")
rss_first=$(mib "$(memory_figure drills 5)") rss_last=$(mib "$(memory_figure drills 6)")

row() {  # MEASURE OURS FLOOR UNIT GOAL
  awk -v m="$1" -v a="$2" -v b="$3" -v u="$4" -v g="$5" 'BEGIN {
    printf "| %s | %.2f %s | %.2f %s | %.2f | %s |\n", m, a, u, b, u, a / b, g }'
}
# A memory row: growth per round in kilobytes; FLOOR "-" where it has none.
memory_row() {  # MEASURE OURS_BYTES FLOOR_BYTES GOAL
  awk -v m="$1" -v a="$2" -v b="$3" -v g="$4" 'BEGIN {
    if (b == "-") printf "| %s | %.2f KB | — | — | %s |\n", m, a / 1024, g
    else printf "| %s | %.2f KB | %.2f KB | %s | %s |\n", m, a / 1024, b / 1024,
      (b > 0 ? sprintf("%.2f", a / b) : "—"), g }'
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
  memory_row "Heap growth per drill (least squares), 100 drills after 10 ($heap_first → \
$heap_last MiB) / the same drills without dialogs" "$(memory_figure drills 1)" \
    "$(memory_figure quiet-drills 1)" "≤ 20 KB"
  memory_row "Resident memory growth per drill, the same ($rss_first → $rss_last MiB) / without \
dialogs" "$(memory_figure drills 4)" "$(memory_figure quiet-drills 4)" —
  memory_row "Heap growth per text prompt opened and answered alone (500 after 50)" \
    "$(memory_figure prompts 1)" - —
  memory_row "Heap growth per yes/no box opened and answered alone (500 after 50)" \
    "$(memory_figure questions 1)" - —
  cat "$results/paste_rows.md"
} | tee "$results/table.md"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's start-up under wine against two floors measured in the same run,
# alternating, on a fresh Xvfb with no window manager: the plainest Win32 window, and the same
# window with the program's controls as the same standard controls, which leaves what the
# program's own code costs. Prints the medians and the ratios. Wine is not Windows: only the
# ratios mean anything. Then a book pasted into a prompt
# against the prompt empty (bench/paste_bench.py).
#   bench/wine_startup.sh [RUNS]    (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
scripts/install-deps.sh bench
scripts/install-deps.sh windows

native=build/bench windows=build/bench-windows
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$native" -j"$(nproc)" --target startup_probe window_facts_json >/dev/null
cmake -S . -B "$windows" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$windows" -j"$(nproc)" --target fraction-drill plain_window \
  standard_controls >/dev/null
results=$windows/results
rm -rf "$results" && mkdir -p "$results"

source bench/xvfb.sh
start_xvfb "$results/xvfb.log"
export FRACTION_DRILL_WINEPREFIX=$PWD/$windows/wineprefix
export FRACTION_DRILL_WINE_RUN=$PWD/$windows/wine-run.sh  # the tree's, with its wine loader
DISPLAY=":$display" "$FRACTION_DRILL_WINE_RUN" wineboot --init >/dev/null 2>&1

start_up() {  # EXE: prints "mapped_ms picture_ms kilobytes" (the kilobytes: wine's loader's only)
  DISPLAY=":$display" "$native/bench/startup_probe" 300 "$FRACTION_DRILL_WINE_RUN" "$1"
}
ours=$windows/app/fraction-drill.exe
floor=$windows/bench/windows/plain_window.exe controls=$windows/bench/windows/standard_controls.exe
for exe in "$ours" "$floor" "$controls"; do start_up "$exe" >/dev/null; done  # warm the caches
for _ in $(seq "$runs"); do
  start_up "$ours" >>"$results/startup_ours.txt"
  start_up "$floor" >>"$results/startup_floor.txt"
  start_up "$controls" >>"$results/startup_controls.txt"
done
DISPLAY=":$display" WINEPREFIX=$FRACTION_DRILL_WINEPREFIX wineserver -k || true

# A book pasted into a prompt against the prompt empty, on a desktop of its own with a window
# manager, since the prompt needs the keyboard.
FRACTION_DRILL_FACTS=$native/form/window_facts.json PYTHONPATH=e2e PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 bench/paste_bench.py \
  --raw "$results/paste.txt" --wine "$ours" >"$results/paste_rows.md"
WINEPREFIX=$FRACTION_DRILL_WINEPREFIX wineserver -w || true

median() {  # FILE
  cut -d' ' -f1 "$1" | sort -g | awk '{v[NR] = $1} END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v a="$(median "$results/startup_ours.txt")" -v b="$(median "$results/startup_floor.txt")" \
  -v c="$(median "$results/startup_controls.txt")" -v n="$runs" -v size="$(stat -c %s "$ours")" '
  function row(floor_name, floor) {
    printf "| Start-up under wine to the window mapped, against %s (%d runs each) " \
           "| %.1f ms | %.1f ms | %.2f |\n", floor_name, n, a, floor, a / floor
  }
  BEGIN {
    print "| Measure (medians) | Ours | Floor | Ratio |"
    print "|---|---|---|---|"
    row("the bare window", b)
    row("the window with the same 18 standard controls", c)
    printf "The 18 standard controls against the bare window: %.2f\n", c / b
    printf "fraction-drill.exe: %d bytes\n", size }'
echo
echo "| Measure | Book | Empty prompt | Ratio | Goal |"
echo "|---|---|---|---|---|"
cat "$results/paste_rows.md"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up against its floors, in one run, on a fresh Xvfb with no window manager, each program
# started in turn within every round so that the machine's load falls on all of them alike:
#   Linux: the program against a bare Qt window with one Cyrillic line (bench/floor/floor.cpp)
#     and against a window with the same eighteen controls in their fonts and places and nothing
#     else (bench/floor/same_controls.cpp): to the window mapped, to its first complete picture,
#     and resident memory once it has painted.
#   Windows, under wine, for x64 and x86: the program against the bare Win32 window and the window
#     with the same 18 standard controls (bench/windows), to the window mapped and to its first
#     complete picture. Wine is not Windows: only the ratios mean anything.
# The programs take turns at going first. Each ratio is the median of the rounds' own ratios
# (each round's program against the same round's floor), with the quartiles of those ratios as
# its spread.
#   bench/startup.sh [RUNS] [linux|windows|all]    (default 25 rounds, all)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-25}
systems=${2:-all}
scripts/install-deps.sh bench >/dev/null
[ "$systems" = linux ] || scripts/install-deps.sh windows >/dev/null

native=build/bench
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$native" -j"$(nproc)" --target fraction-drill floor same_controls startup_probe \
  >/dev/null
results=$native/results/startup-$systems
rm -rf "$results" && mkdir -p "$results"

source bench/xvfb.sh
start_xvfb "$results/xvfb.log"

# NAME COMMAND...: appends "mapped_ms picture_ms resident_kb" to $results/NAME.txt
probe() {
  local name=$1
  shift
  env -i PATH="$PATH" HOME="$HOME" DISPLAY=":$display" LANG=ru_RU.UTF-8 \
    XDG_RUNTIME_DIR="$runtime_dir" ${wine_environment[@]+"${wine_environment[@]}"} \
    "$native/bench/startup_probe" 300 "$@" >>"$results/$name.txt"
}

# ROUND PREFIX [LOADER]: probes each of $programs (pairs of name and program) once, starting
# with a different one in every round, so that none is always the first or the last.
for_each_in_turn() {
  local count=$((${#programs[@]} / 2)) k i
  for ((k = 0; k < count; ++k)); do
    i=$((2 * ((k + $1) % count)))
    probe "$2_${programs[i]}" ${3:+"$3"} "${programs[i + 1]}"
  done
}

# OURS FLOOR COLUMN: the median of the rounds' ratios, and their quartiles
ratio() {
  paste -d' ' "$results/$1.txt" "$results/$2.txt" | awk -v c="$3" -v n=3 '{ print $c / $(c + n) }' |
    sort -g | awk '
      function at(q,   i) { i = q * (NR - 1) + 1; return v[int(i)] + (i - int(i)) * (v[int(i) + 1] - v[int(i)]) }
      { v[NR] = $1 }
      END { printf "%.3f (%.3f–%.3f)", at(0.5), at(0.25), at(0.75) }'
}
median() {  # NAME COLUMN
  cut -d' ' -f"$2" "$results/$1.txt" | sort -g | awk '{ v[NR] = $1 } END {
    printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() {  # MEASURE OURS FLOOR COLUMN UNIT GOAL
  printf '| %s | %s %s | %s %s | %s | %s |\n' "$1" "$(median "$2" "$4")" "$5" \
    "$(median "$3" "$4")" "$5" "$(ratio "$2" "$3" "$4")" "$6"
}
echo "| Measure ($runs rounds; medians) | Ours | Floor | Ratio (quartiles) | Goal |"
echo "|---|---|---|---|---|"

if [ "$systems" != windows ]; then
  wine_environment=()
  programs=(ours "$native/app/fraction-drill" same "$native/bench/same_controls"
            bare "$native/bench/floor")
  for ((i = 0; i < ${#programs[@]}; i += 2)); do  # warms the page cache, not counted
    probe warm "${programs[i + 1]}"
  done
  for round in $(seq "$runs"); do
    for_each_in_turn "$round" linux
  done
  row "Linux: first complete picture, against the same controls" linux_ours linux_same 2 ms "≤ 1.05"
  row "Linux: window mapped, against the same controls" linux_ours linux_same 1 ms —
  row "Linux: resident memory, against the same controls" linux_ours linux_same 3 KB "≤ 1.03"
  row "Linux: first complete picture, against the bare window" linux_ours linux_bare 2 ms —
  row "Linux: window mapped, against the bare window" linux_ours linux_bare 1 ms —
  row "Linux: resident memory, against the bare window" linux_ours linux_bare 3 KB —
fi

if [ "$systems" != linux ]; then
  for arch in x86_64 i686; do
    windows=build/bench-windows-$arch
    # The tool chain is named only to a new tree: a configured one keeps its own.
    toolchain=()
    [ -f "$windows/CMakeCache.txt" ] || toolchain=(--toolchain "cmake/mingw-w64-$arch.cmake")
    cmake -S . -B "$windows" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$windows" -j"$(nproc)" --target fraction-drill plain_window standard_controls \
      >/dev/null
    # x86 in a 32-bit prefix under the 32-bit loader; x64 in a 64-bit one under wine64, named
    # as its loader too, since the plain "wine" starts a 64-bit program oddly beside wine32.
    if [ "$arch" = x86_64 ]; then
      loader=/usr/lib/wine/wine64 name=x64 wine_arch=win64
    else
      loader=/usr/lib/wine/wine name=x86 wine_arch=win32
    fi
    if ! "$loader" --version >/dev/null 2>&1; then
      echo "| Windows $name under wine: not measured, as $loader does not run here (no wine32," \
        "or a kernel that runs no 32-bit programs) | — | — | — | — |"
      continue
    fi
    wine_environment=(WINEPREFIX="$PWD/$windows/wineprefix-startup" WINEARCH="$wine_arch"
                      WINELOADER="$loader" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
    env "${wine_environment[@]}" DISPLAY=":$display" "$loader" wineboot --init >/dev/null 2>&1
    programs=(ours "$windows/app/fraction-drill.exe"
              same "$windows/bench/windows/standard_controls.exe"
              bare "$windows/bench/windows/plain_window.exe")
    for ((i = 0; i < ${#programs[@]}; i += 2)); do probe warm "$loader" "${programs[i + 1]}"; done
    for round in $(seq "$runs"); do
      for_each_in_turn "$round" "$name" "$loader"
    done
    env "${wine_environment[@]}" wineserver -k 2>/dev/null || true
    row "Windows $name under wine: first complete picture, against the 18 standard controls" \
      "${name}_ours" "${name}_same" 2 ms "≤ 1.05"
    row "Windows $name under wine: window mapped, against the 18 standard controls" \
      "${name}_ours" "${name}_same" 1 ms "≤ 1.05"
    row "Windows $name under wine: first complete picture, against the bare window" \
      "${name}_ours" "${name}_bare" 2 ms —
    row "Windows $name under wine: window mapped, against the bare window" \
      "${name}_ours" "${name}_bare" 1 ms —
  done
fi

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Finds what grows on the heap. Runs memory_bench under heaptrack twice, with the same warm-up,
# for SHORT and then LONG rounds, each ending without any teardown (--keep-heap), so that what
# heaptrack calls leaked is everything still held after the last round, Qt's global caches
# included. Prints the stacks whose held bytes grew, per round, largest first. Each stack reads
# from the allocation up to the innermost frame of our own code (the first frame, from the
# allocation, that has a source file: this build has debug information, Debian's Qt has none).
# Not part of the tests.
#   bench/heap_growth.sh [MODE [SHORT LONG [TOP]]]    MODE as memory_bench's (default drills 5 25 12)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-drills} short=${2:-5} long=${3:-25} top=${4:-12}
scripts/install-deps.sh bench

build=build/heap
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target memory_bench >/dev/null
results=$build/results
rm -rf "$results" && mkdir -p "$results"

source bench/xvfb.sh
start_xvfb "$results/xvfb.log"

profile() {  # ROUNDS: writes $results/ROUNDS.folded, the bytes held at the end by stack
  env -i PATH="$PATH" HOME="$HOME" DISPLAY=":$display" LANG=ru_RU.UTF-8 \
    XDG_RUNTIME_DIR="$runtime_dir" heaptrack -o "$results/$1" "$build/bench/memory_bench" \
    "$mode" 2 "$1" "$results/memory_$1.txt" --keep-heap >"$results/heaptrack_$1.log" 2>&1
  local data
  for data in "$results/$1".zst "$results/$1".gz; do [ -e "$data" ] && break; done
  heaptrack_print -f "$data" -l 0 -a 0 -T 0 -p 0 --flamegraph-cost-type leaked \
    -F "$results/$1.folded" >/dev/null
}
profile "$short"
profile "$long"

# Sums each file's bytes by stack, the short run's counted negative. A stack is thinned of
# addresses without a symbol and of the allocator and event-dispatch frames that every stack has,
# and cut to its first six frames from the allocation, then the last two up to our own frame.
awk '{
  bytes = $NF
  sub(/ [0-9]+$/, "")
  n = split($0, frames, ";")
  ours = 1
  for (i = 1; i <= n; i++) if (frames[i] ~ /\.cpp\)$/) ours = i
  kept = 0
  for (i = n; i >= ours; i--) {
    f = frames[i]
    if (f == "" || f ~ /^0x[0-9a-f]+( |$)/) continue
    if (f ~ /^(QArrayData|QListData|operator new|malloc|calloc|realloc|g_main|QEventLoop::exec)/) continue
    if (f ~ /^(QApplicationPrivate::notify_helper|QCoreApplication::notifyInternal2)/) continue
    if (f ~ /^(QApplication::notify|QEventDispatcherGlib::processEvents)/) continue
    thin[++kept] = f
  }
  key = ""
  for (i = 1; i <= kept; i++) {
    if (i <= 6 || i > kept - 2) key = key (key == "" ? "" : " <- ") thin[i]
    else if (i == 7) key = key " <- …"
  }
  held[key] += (FILENAME == ARGV[1] ? -bytes : bytes)
}
END { for (k in held) if (held[k] != 0) printf "%d\t%s\n", held[k], k }' \
  "$results/$short.folded" "$results/$long.folded" | sort -t$'\t' -k1,1rn >"$results/growth.tsv"

rounds=$((long - short))
awk -F'\t' -v r="$rounds" '{ total += $1 } END {
  printf "Heap held after %s rounds more: %.0f bytes per round in all\n", r, total / r }' \
  "$results/growth.tsv"
head -n "$top" "$results/growth.tsv" | awk -F'\t' -v r="$rounds" '{
  gsub(/ <- /, "\n      <- ", $2); printf "%8.0f B/round  %s\n", $1 / r, $2 }'

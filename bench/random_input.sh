#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The random pupil of the end-to-end suite for longer than the tests give it, on every window
# manager, one after another, and then how often each brings a minimised prompt back by each of
# a pupil's ways. Not part of the tests.
#   bench/random_input.sh [SECONDS] [WINDOW_MANAGER...]   SECONDS on each (default 600)
# A run that fails prints its seed; FRACTION_DRILL_RANDOM_SEED=SEED replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
scripts/install-deps.sh test

build=build/bench-e2e
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fraction-drill-scripted window_facts_json >/dev/null
results=$build/results
mkdir -p "$results"

export FRACTION_DRILL_SCRIPTED_PROGRAM=$PWD/$build/app/fraction-drill-scripted
export FRACTION_DRILL_FACTS=$PWD/$build/form/window_facts.json
export E2E_OUTPUT_DIR=$PWD/$results PYTHONDONTWRITEBYTECODE=1
wms=("$@")
[ ${#wms[@]} -gt 0 ] || mapfile -t wms < <(cd e2e && /usr/bin/python3 -c \
  'import window_managers; print("\n".join(window_managers.WINDOW_MANAGERS))')
failed=0
for wm in "${wms[@]}"; do
  (cd e2e && FRACTION_DRILL_RANDOM_SECONDS=$seconds \
    /usr/bin/python3 -m pytest -q -s test_random_input.py --window-manager="$wm") \
    2>"$results/random_input_$wm.log" | grep -E '^(random input|sent|found|FAILED|E )' \
    || failed=1
done
/usr/bin/python3 bench/window_manager_guarantees.py 8 "${wms[@]}" 2>"$results/guarantees.log"
exit $failed

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The texts that a school sets for its build reach CMake through debian/rules as they are: the
# package's configure step, run from a copy of the sources in WORK_DIR with two of the settings
# in its environment (with quotes, a backslash, a dollar and Cyrillic letters), leaves each in
# CMake's cache unchanged; the third, unset, is not passed, so the program's own text stands.
#   check_rules_settings.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work_dir=$2

tree="$work_dir/fraction-drill"
rm -rf "$work_dir"
"$(dirname "$0")/copy_sources.sh" "$source_dir" "$tree"

export FRACTION_DRILL_AUTHOR_NAME='Мария "Маша" O'\''Брайен \ $HOME `id`'
export FRACTION_DRILL_WEBSITE='https://школа.example/?a=1&b=2; echo'
unset FRACTION_DRILL_AUTHOR_INSTITUTION
if ! (cd "$tree" && DEB_BUILD_OPTIONS=nocheck debian/rules override_dh_auto_configure \
        >"$work_dir/configure.log" 2>&1); then
  tail -n 20 "$work_dir/configure.log" >&2
  echo "FAIL: the package's configure step failed" >&2
  exit 1
fi

caches=("$tree"/obj-*/CMakeCache.txt)
cache_value() { grep -m1 "^$1:" "${caches[0]}" | cut -d= -f2-; }
failures=0
for setting in FRACTION_DRILL_AUTHOR_NAME FRACTION_DRILL_WEBSITE; do
  if [ "$(cache_value "$setting")" != "${!setting}" ]; then
    echo "FAIL: $setting reached CMake as '$(cache_value "$setting")', not '${!setting}'" >&2
    failures=$((failures + 1))
  fi
done
# dh_auto_configure logs CMake's command line: an unset setting is not passed at all.
if grep -E '^\s*cd obj-[^ ]* && cmake ' "$work_dir/configure.log" \
     | grep -q FRACTION_DRILL_AUTHOR_INSTITUTION; then
  echo "FAIL: the unset FRACTION_DRILL_AUTHOR_INSTITUTION was passed to CMake" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "The settings reach CMake as they were given."

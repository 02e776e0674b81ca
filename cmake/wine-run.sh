#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine, quietly, in the prefix $FRACTION_DRILL_WINEPREFIX, or else
# in "wineprefix" at the top of the build tree that the working directory lies in.
set -euo pipefail
if [ -z "${FRACTION_DRILL_WINEPREFIX:-}" ]; then
  dir=$PWD
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" != / ] || { echo "wine-run.sh: not inside a build tree: $PWD" >&2; exit 2; }
  FRACTION_DRILL_WINEPREFIX="$dir/wineprefix"
fi
export WINEPREFIX="$FRACTION_DRILL_WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: wine would offer to download them when it makes the prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"

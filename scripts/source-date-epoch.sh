#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the date of the newest entry of debian/changelog in seconds since 1970: the
# SOURCE_DATE_EPOCH of every build that must come out the same twice, as Debian's builders take it.
set -euo pipefail
changelog="$(dirname "$0")/../debian/changelog"
# The first trailer line: " -- Name <address>  Sat, 12 Dec 2026 12:00:00 +0000".
date=$(sed -n -E '0,/^ -- /s/^ -- .*>  (.*)$/\1/p' "$changelog")
[ -n "$date" ] || { echo "source-date-epoch.sh: no dated entry in $changelog" >&2; exit 1; }
date -u -d "$date" +%s

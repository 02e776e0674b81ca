#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The version is CMake's project(VERSION); the files that cannot take it at build time, Debian's
# changelog and the metainfo's newest release, must name the same one.
#   check_versions.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1 version=$2

failures=0
check() {
  if [ "$2" = "$version" ]; then echo "$1: $2"; else
    echo "FAIL: $1 says '$2', the project's version is $version" >&2
    failures=$((failures + 1))
  fi
}
check debian/changelog "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
# The first release listed is the newest.
check "the metainfo's newest release" "$(grep -m1 -oP '<release [^>]*version="\K[^"]+' \
  "$source_dir/packaging/org.fractiondrill.FractionDrill.metainfo.xml")"
[ "$failures" -eq 0 ]

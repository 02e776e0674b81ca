#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the binary Debian package from debian/ as a school or a distribution builds it:
# dpkg-buildpackage, from a copy of the sources (copy_sources.sh) in WORK_DIR, with JOBS parallel
# jobs and without the tests, which the tree that runs this has run already (nocheck).
# SOURCE_DATE_EPOCH is the changelog's date, as Debian's builders set it, so that any two builds
# of the same sources give the same package. Prints the package's path.
#   build_package.sh SOURCE_DIR WORK_DIR JOBS VERSION
set -euo pipefail
source_dir=$1 work_dir=$2 jobs=$3 version=$4

tree="$work_dir/fraction-drill-$version"
rm -rf "$work_dir"
"$(dirname "$0")/copy_sources.sh" "$source_dir" "$tree"

# No compiler or linker flags from the environment: dpkg-buildflags gives Debian's own.
unset CFLAGS CXXFLAGS LDFLAGS CPPFLAGS
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
if ! (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
        dpkg-buildpackage -us -uc -b >"$work_dir/build.log" 2>&1); then
  tail -n 40 "$work_dir/build.log" >&2
  echo "FAIL: dpkg-buildpackage failed; the log is $work_dir/build.log" >&2
  exit 1
fi

debs=("$work_dir"/fraction-drill_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one package, got: ${debs[*]}" >&2
  exit 1
fi
echo "${debs[0]}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package a second time, later and from another copy of the sources in a folder
# of another name and depth (its files dated by when they were copied), in another time zone and
# locale, and checks that it is byte for byte the package that FIRST_DEB is. Both builds take
# SOURCE_DATE_EPOCH from the changelog (build_package.sh). Prints both packages' checksums.
#   check_package_reproducible.sh FIRST_DEB SOURCE_DIR WORK_DIR JOBS VERSION
set -euo pipefail
first=$1 source_dir=$2 work_dir=$3 jobs=$4 version=$5

[ -f "$first" ] || { echo "FAIL: no first package at $first" >&2; exit 1; }
second_dir="$work_dir/another/folder/deeper/down"
rm -rf "$work_dir"
second=$(TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 "$(dirname "$0")/build_package.sh" \
           "$source_dir" "$second_dir" "$jobs" "$version")

sha256sum "$first" "$second"
if ! cmp "$first" "$second"; then
  # Where they differ, as far as the packages' listings and control files tell.
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  diff <(dpkg-deb -I "$first") <(dpkg-deb -I "$second") >&2 || true
  echo "FAIL: two builds of the same sources give different packages" >&2
  exit 1
fi
echo "The package is reproducible (SOURCE_DATE_EPOCH from the changelog)."

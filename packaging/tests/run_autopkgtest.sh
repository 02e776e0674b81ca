#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's autopkgtest (debian/tests) on this machine, as Debian's CI runs it in a
# testbed: the package is installed, and the tests run from a clean copy of the tracked files.
# Installing needs root, and a machine where the package is not installed already; the package is
# purged again afterwards. Exits 77 (skipped) where it cannot run.
#   run_autopkgtest.sh DEB SOURCE_DIR WORK_DIR
set -euo pipefail
deb=$1 source_dir=$2 work_dir=$3

if [ "$(id -u)" -ne 0 ] || dpkg-query -W fraction-drill >/dev/null 2>&1; then
  echo "Not root, or the package is installed here: the autopkgtest cannot install it."
  exit 77
fi
[ -f "$deb" ] || { echo "FAIL: no package at $deb" >&2; exit 1; }

tree="$work_dir/source"
rm -rf "$work_dir"
"$(dirname "$0")/copy_sources.sh" "$source_dir" "$tree"

trap 'dpkg --purge fraction-drill >/dev/null 2>&1 || true' EXIT
autopkgtest --output-dir "$work_dir/output" "$deb" "$tree" -- null

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program and its installer on Debian 12: installs what the cross-build
# needs, builds a Release tree in build/windows-release, and says where the two files are.
# The program runs as it is, from any folder; the installer puts it into Program Files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
jobs=$(nproc)
tree=build/windows-release

cmake -S . -B "$tree" --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF
cmake --build "$tree" -j"$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
program=$PWD/$tree/app/fraction-drill.exe
installer=$PWD/$tree/fraction-drill-$version-setup.exe
for made in "$program" "$installer"; do
  [ -f "$made" ] || { echo "The build made no $made" >&2; exit 1; }
done
echo
echo "The program:   $program"
echo "The installer: $installer"

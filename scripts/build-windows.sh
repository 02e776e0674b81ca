#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program for 64-bit and for 32-bit Windows, each with its NSIS installer and
# its Windows Installer package, on Debian 12: installs what the cross-build needs, builds
# Release trees in build/windows-release and build/windows-release-x86, and says where the files
# are. The programs run as they are, from any folder; the installers put them into Program
# Files. With SOURCE_DATE_EPOCH set, the same sources make the same files, byte for byte, in any
# folder. Arguments go to both trees' cmake, e.g. the signing settings:
#   scripts/build-windows.sh -DFRACTION_DRILL_SIGN_PKCS12=/path/to/school.p12 \
#     -DFRACTION_DRILL_SIGN_PASSWORD_ENV=SCHOOL_SIGNING_PASSPHRASE
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
jobs=${FRACTION_DRILL_JOBS:-$(nproc)}

made=()
for width in 64 32; do
  case $width in
    64) toolchain=x86_64 tree=build/windows-release suffix=x64 ;;
    32) toolchain=i686 tree=build/windows-release-x86 suffix=x86 ;;
  esac
  cmake -S . -B "$tree" --toolchain "cmake/mingw-w64-$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@"
  cmake --build "$tree" -j"$jobs"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
  for file in "$PWD/$tree/app/fraction-drill.exe" \
              "$PWD/$tree/fraction-drill-$version-$suffix-setup.exe" \
              "$PWD/$tree/fraction-drill-$version-$suffix.msi"; do
    [ -f "$file" ] || { echo "The build made no $file" >&2; exit 1; }
    made+=("$file")
  done
done
echo
echo "For 64-bit Windows: ${made[0]}"
echo "     its installer: ${made[1]}"
echo "       its package: ${made[2]}"
echo "For 32-bit Windows: ${made[3]}"
echo "     its installer: ${made[4]}"
echo "       its package: ${made[5]}"

#!/usr/bin/env bash
# Builds the Windows program for 64-bit and for 32-bit Windows, each with its installer, on
# Debian 12: installs what the cross-build needs, builds Release trees in build/windows-release
# and build/windows-release-x86, and says where the files are. The programs run as they are,
# from any folder; the installers put them into Program Files. With SOURCE_DATE_EPOCH set, the
# same sources make the same files, byte for byte, in any folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
jobs=${FRACTION_DRILL_JOBS:-$(nproc)}

made=()
for build in x86_64:build/windows-release i686:build/windows-release-x86; do
  tree=${build#*:}
  cmake -S . -B "$tree" --toolchain "cmake/mingw-w64-${build%%:*}.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  cmake --build "$tree" -j"$jobs"
  made+=("$PWD/$tree/app/fraction-drill.exe" "$(ls "$PWD/$tree"/fraction-drill-*-setup.exe)")
done
for file in "${made[@]}"; do
  [ -f "$file" ] || { echo "The build made no $file" >&2; exit 1; }
done
echo
echo "For 64-bit Windows: ${made[0]}"
echo "     its installer: ${made[1]}"
echo "For 32-bit Windows: ${made[2]}"
echo "     its installer: ${made[3]}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the Windows build and the web page are reproducible: two copies of the sources, in
# folders of different names and depths, built by scripts/build-windows.sh and
# scripts/build-web.sh with the same SOURCE_DATE_EPOCH, make the same programs, installers,
# Windows Installer packages and page files, byte for byte. Prints each file's size and checksum.
set -euo pipefail
cd "$(dirname "$0")/.."
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(scripts/source-date-epoch.sh)}

work=$(mktemp -d "${TMPDIR:-/tmp}/fraction-drill-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
copies=("$work/a" "$work/second/copy/of/fraction-drill")
# The source files as they are now, so that a change is checked before it is committed.
scripts/list-sources.py >"$work/files"
for copy in "${copies[@]}"; do
  mkdir -p "$copy"
  tar --null -T "$work/files" -cf - | tar -xf - -C "$copy"
  echo "Building in $copy"
  "$copy/scripts/build-windows.sh" >"$copy.log" 2>&1 || { cat "$copy.log" >&2; exit 1; }
  "$copy/scripts/build-web.sh" >>"$copy.log" 2>&1 || { cat "$copy.log" >&2; exit 1; }
done

made=()
for tree in build/windows-release build/windows-release-x86; do
  made+=("$tree/app/fraction-drill.exe"
         "$(cd "${copies[0]}" && ls "$tree"/fraction-drill-*-setup.exe)"
         "$(cd "${copies[0]}" && ls "$tree"/fraction-drill-*.msi)")
done
# Every file of the page.
while IFS= read -r -d '' file; do
  made+=("$file")
done < <(cd "${copies[0]}" && find build/web -type f -print0 | sort -z)
# A file that only the second build made would not be listed above.
if ! diff <(cd "${copies[0]}" && find build/web -type f | sort) \
          <(cd "${copies[1]}" && find build/web -type f | sort); then
  echo "DIFFERS: the page's files" >&2
  exit 1
fi
differ=0
for file in "${made[@]}"; do
  for copy in "${copies[@]}"; do
    printf '%9d  %s  %s\n' "$(stat -c %s "$copy/$file")" \
      "$(sha256sum "$copy/$file" | cut -d' ' -f1)" "${copy#"$work"/}/$file"
  done
  cmp -s "${copies[0]}/$file" "${copies[1]}/$file" || { echo "DIFFERS: $file" >&2; differ=1; }
done
if [ "$differ" -eq 0 ]; then
  echo "The Windows build and the web page are reproducible (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)."
fi
exit "$differ"

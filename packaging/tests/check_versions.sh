#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The version is CMake's project(VERSION), released on CMake's FRACTION_DRILL_RELEASE_DATE. The
# metainfo and the manual page that the build filled in carry them; Debian's changelog, which the
# build cannot fill in, and the names of the packages, installers and release tarball in the README
# and in docs/ must say the same.
# The changelog's signer is the maintainer that debian/control names.
#   check_versions.sh SOURCE_DIR VERSION RELEASE_DATE BUILT_METAINFO BUILT_MANUAL_PAGE
set -euo pipefail
source_dir=$1 version=$2 release_date=$3 metainfo=$4 manual_page=$5

failures=0
check() {
  if [ "$2" = "$3" ]; then echo "$1: $2"; else
    echo "FAIL: $1 says '$2', the project's is '$3'" >&2
    failures=$((failures + 1))
  fi
}
changelog="$source_dir/debian/changelog"
check "debian/changelog's version" "$(dpkg-parsechangelog -l "$changelog" -S Version)" "$version"
check "debian/changelog's date" \
  "$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)" "$release_date"
# The first release listed is the newest.
newest=$(grep -m1 -oP '<release [^>]*>' "$metainfo")
check "the metainfo's newest release" "$(grep -oP 'version="\K[^"]+' <<<"$newest")" "$version"
check "the metainfo's release date" "$(grep -oP 'date="\K[^"]+' <<<"$newest")" "$release_date"
check "the manual page" \
  "$(grep -m1 -oP '^\.TH .*"fraction-drill \K[^"]+' "$manual_page")" "$version"
# Every package, installer and tarball that the README and docs/ name:
# fraction-drill_0.1.0_amd64.deb, fraction-drill-0.1.0-x64-setup.exe, fraction-drill-0.1.0.tar.xz.
for page in "$source_dir/README.md" "$source_dir"/docs/*.md; do
  mentions=$(grep -oP 'fraction-drill[_-]\K[0-9]+(\.[0-9]+)+(?=[_-]|\.tar)' "$page" | sort -u || true)
  for mention in $mentions; do
    check "${page#"$source_dir"/}" "$mention" "$version"
  done
done
grep -qP 'fraction-drill[_-][0-9]+(\.[0-9]+)+[_-]' "$source_dir/README.md" ||
  { echo "FAIL: the README names no package" >&2; failures=$((failures + 1)); }
# The changelog is signed by the maintainer whom debian/control names, address and all.
check "debian/changelog's signer" "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
  "$(grep -oP '^Maintainer: \K.*' "$source_dir/debian/control")"
[ "$failures" -eq 0 ]

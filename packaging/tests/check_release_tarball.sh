#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The release tarball, made twice by scripts/release-tarball.sh (the second time later, in
# another time zone and locale, under another umask, from another folder), is the same byte for
# byte; it holds exactly the committed files under fraction-drill-VERSION/, owned by root and
# dated from the changelog; and its checksum file checks it. Needs a git checkout: elsewhere
# (a tarball, a machine without git) there is nothing to make it from, and it is skipped.
#   check_release_tarball.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
source_dir=$1 work_dir=$2 version=$3
if ! command -v git >/dev/null || ! git -C "$source_dir" rev-parse --is-inside-work-tree \
     >/dev/null 2>&1; then
  echo "SKIP: not a git checkout (or no git), so there is no release tarball to make here"
  exit 77
fi
name=fraction-drill-$version
rm -rf "$work_dir"
mkdir -p "$work_dir/first" "$work_dir/second"
"$source_dir/scripts/release-tarball.sh" "$work_dir/first" >/dev/null
sleep 1
(cd / && umask 077 && TZ=Asia/Vladivostok LC_ALL=C.UTF-8 \
   "$source_dir/scripts/release-tarball.sh" "$work_dir/second" >/dev/null)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
tarball=$work_dir/first/$name.tar.xz
cmp "$tarball" "$work_dir/second/$name.tar.xz" || fail "two builds of the tarball differ"
(cd "$work_dir/first" && sha256sum --check --quiet "$name.tar.xz.sha256") ||
  fail "the checksum file does not check the tarball"

# Its files, folders left aside, are the committed ones, each under the one top folder.
diff <(tar -tJf "$tarball" | grep -v '/$' | LC_ALL=C sort) \
     <(git -C "$source_dir" ls-tree -r --name-only HEAD | sed "s|^|$name/|" | LC_ALL=C sort) ||
  fail "the tarball's files are not the committed ones under $name/"
epoch=$("$source_dir/scripts/source-date-epoch.sh")
date=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
strays=$(TZ=UTC tar --numeric-owner -tvJf "$tarball" | grep -v " 0/0 .* $date $name/" || true)
[ -z "$strays" ] || fail "entries not owned by 0/0 or not dated $date:"$'\n'"$strays"
# An executable script stays executable, for the README's commands to run from the unpacked tree.
tar -tvJf "$tarball" "$name/scripts/test.sh" | grep -q '^-rwxr-xr-x ' ||
  fail "scripts/test.sh is not executable in the tarball"
[ "$failures" -eq 0 ] && echo "The release tarball is reproducible: $(cut -d' ' -f1 "$tarball.sha256")"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release tarball fraction-drill-VERSION.tar.xz from what is committed (HEAD), with
# its checksum file beside it, in OUTPUT_DIR (build/ by default). It holds exactly the tracked
# files under fraction-drill-VERSION/, and is the same byte for byte whoever makes it, when and
# where: names sorted, owner root, modes from git, every date the changelog's newest.
#   scripts/release-tarball.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
output_dir=$(realpath -m "${1:-build}")
command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "release-tarball.sh: needs git and a git checkout of the project" >&2; exit 1; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release-tarball.sh: note: uncommitted changes are left out; the tarball holds HEAD" >&2
fi

version=$(sed -n -E 's/^project\(FractionDrill VERSION ([0-9.]+) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release-tarball.sh: no version in CMakeLists.txt" >&2; exit 1; }
name=fraction-drill-$version
epoch=$(scripts/source-date-epoch.sh)

work=$(mktemp -d "${TMPDIR:-/tmp}/fraction-drill-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
git archive --format=tar HEAD | tar -x -C "$work/$name"
# X keeps git's executable bit and gives every folder its search bit, whatever the umask was.
(cd "$work" && LC_ALL=C tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
   --mode='u=rwX,go=rX' --mtime="@$epoch" -cf - "$name") | xz -9 --threads=1 >"$work/$name.tar.xz"
(cd "$work" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")

mkdir -p "$output_dir"
mv "$work/$name.tar.xz" "$work/$name.tar.xz.sha256" "$output_dir/"
echo "$output_dir/$name.tar.xz"
cat "$output_dir/$name.tar.xz.sha256"

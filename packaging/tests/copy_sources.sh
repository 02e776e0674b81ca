#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the source files as they are now, edits and new files included, without any build tree
# or anything else .gitignore names, into DEST; each copy is dated when it was made. The list comes
# from the tree itself, so this works without git and without .git.
#   copy_sources.sh SOURCE_DIR DEST
set -euo pipefail
source_dir=$1 dest=$2
mkdir -p "$dest"
files=$(mktemp)
trap 'rm -f "$files"' EXIT
"$(dirname "$0")/../../scripts/list-sources.py" "$source_dir" >"$files"
(cd "$source_dir" && tar --null -T "$files" -c) | tar -x --touch -C "$dest"

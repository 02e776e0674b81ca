#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the tracked files as they are now, edits and new files included, without any build tree,
# into DEST; each copy is dated when it was made.
#   copy_sources.sh SOURCE_DIR DEST
set -euo pipefail
source_dir=$1 dest=$2
mkdir -p "$dest"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard \
  | (cd "$source_dir" && tar --null -T - -c) | tar -x --touch -C "$dest"

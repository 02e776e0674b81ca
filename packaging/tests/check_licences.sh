#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file states its copyright and licence (reuse lint). reuse reads .gitignore only through git, in a checkout; so it lints
# a copy of the source files, as copy_sources.sh lists them, which holds no build tree whether or
# not the tree is a checkout and git is installed.
#   check_licences.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work_dir=$2

rm -rf "$work_dir"
"$(dirname "$0")/copy_sources.sh" "$source_dir" "$work_dir/fraction-drill"
# The copy lies inside the build tree, which may lie in a checkout: git must not find that one,
# or reuse would take the whole copy for ignored and find nothing to check.
GIT_CEILING_DIRECTORIES=$work_dir reuse --root "$work_dir/fraction-drill" lint

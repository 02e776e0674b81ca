#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a validator and fails on anything it says, since desktop-file-validate exits 0 after
# warnings and hints.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output"
[ "$status" -eq 0 ] && [ -z "$output" ]

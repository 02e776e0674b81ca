#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, builds, and runs every test: once in an ordinary build, then
# again built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, with live
# asserts and the fuzzers; then the Windows program, cross-built with mingw-w64 with its
# installer, whose tests run under wine, and built for 32-bit Windows too; last, that two copies
# of the sources make the same Windows files. Any warning in our code fails any of the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

CC=clang-14 CXX=clang++-14 cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DFRACTION_DRILL_SANITIZE=ON -DFRACTION_DRILL_ASSERTS=ON \
  -DFRACTION_DRILL_BUILD_FUZZERS=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/sanitize -j"$jobs"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/windows -j"$jobs"
ctest --test-dir build/windows --output-on-failure -j"$jobs"

# The 32-bit program and its installer, built from the same sources and read: running them needs
# wine's 32-bit half and a kernel that runs 32-bit programs.
cmake -S . -B build/windows-x86 --toolchain cmake/mingw-w64-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/windows-x86 -j"$jobs" --target fraction-drill windows_installer
ctest --test-dir build/windows-x86 --output-on-failure -R '^windows_executable$'

FRACTION_DRILL_JOBS=$jobs scripts/check-reproducible.sh

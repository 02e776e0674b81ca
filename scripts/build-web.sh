#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page into build/web: static files that any web server can serve (docs/web.md).
# On Debian 12: installs Emscripten and what else the page needs, then builds with it in
# build/web-build. Two builds from the same sources give the same files, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
# Emscripten's tools look for Debian's JavaScript modules (acorn) where a node not from Debian
# does not.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DFRACTION_DRILL_WEB_SITE="$PWD/build/web" \
  -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/web-build -j"${FRACTION_DRILL_JOBS:-$(nproc)}" --target page
echo "The page is in build/web"

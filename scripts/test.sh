#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need (the rest of it while the first build runs), builds, and runs every
# test: once built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, with live
# asserts and the fuzzers, then again in an ordinary build with the end-to-end suites; then the
# Windows program, cross-built with mingw-w64 with its installers, whose tests run under wine, and
# built and tested for 32-bit Windows too, both signed with a throwaway certificate; then the web
# page, built with Emscripten, with its unit tests run under node and its end-to-end tests in
# headless Chromium and Firefox; last, that two copies of the sources make the same Windows files
# and web page. Any warning in our code fails any of the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh unit
jobs=$(nproc)

# The rest of the packages install while the sanitizer build, which needs none of them, is
# built: unpacking them keeps one core busy and leaves the other idle. Their output goes to a
# log, shown when they are in. An install is never cut short, even when the build fails.
mkdir -p build
scripts/install-deps.sh test >build/install-deps.log 2>&1 &
installing=$!
trap 'wait "$installing" 2>/dev/null || true' EXIT
CC=clang-14 CXX=clang++-14 cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DFRACTION_DRILL_SANITIZE=ON -DFRACTION_DRILL_ASSERTS=ON \
  -DFRACTION_DRILL_BUILD_FUZZERS=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/sanitize -j"$jobs"
installed=0
wait "$installing" || installed=$?
cat build/install-deps.log
[ "$installed" -eq 0 ] || { echo "scripts/install-deps.sh test failed (exit $installed)" >&2; exit 1; }
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DFRACTION_DRILL_E2E_TESTS=ON \
  -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON
cmake --build build/test -j"$jobs"
# A test that fails fails the command, the first time: the desktop suites wait on conditions, with
# timeouts that a slow, busy machine meets, and the random pupil replays a fixed seed.
ctest --test-dir build/test --output-on-failure -j"$jobs"

# A throwaway code-signing certificate, made once, outside the build trees, with a passphrase
# of chance: the 64-bit files are signed from a PKCS#12 file whose passphrase is in a file, the
# 32-bit ones from the certificate and its key, whose passphrase is in an environment variable.
signing=$PWD/build/test-signing
if [ ! -f "$signing/signer.p12" ]; then
  rm -rf "$signing"
  mkdir -p "$signing"
  (umask 077 && openssl rand -hex 16 | tr -d '\n' >"$signing/passphrase")
  openssl req -x509 -newkey rsa:3072 -sha256 -days 3650 -subj "/CN=fraction-drill test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$signing/key.pem" -out "$signing/certificate.pem" \
    -passout "file:$signing/passphrase" 2>/dev/null
  openssl pkcs12 -export -in "$signing/certificate.pem" -inkey "$signing/key.pem" \
    -passin "file:$signing/passphrase" -passout "fd:3" -out "$signing/signer.p12" \
    3<"$signing/passphrase"
fi
FRACTION_DRILL_TEST_SIGNING_PASSPHRASE=$(cat "$signing/passphrase")
export FRACTION_DRILL_TEST_SIGNING_PASSPHRASE

cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON \
  -DFRACTION_DRILL_SIGN_PKCS12="$signing/signer.p12" \
  -DFRACTION_DRILL_SIGN_PASSWORD_FILE="$signing/passphrase"
cmake --build build/windows -j"$jobs"
ctest --test-dir build/windows --output-on-failure -j"$jobs"

# The 32-bit program, built from the same sources and tested as the 64-bit one: its unit tests
# and the wine suites in a 32-bit prefix, its installers in a 32-bit and in a 64-bit prefix.
# Wine's 32-bit loader needs a kernel that runs 32-bit programs, which is tried: where the
# kernel refuses, the program, its installer and its package are still built and read, and
# their signatures checked.
cmake -S . -B build/windows-x86 --toolchain cmake/mingw-w64-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON \
  -DFRACTION_DRILL_SIGN_CERTIFICATE="$signing/certificate.pem" \
  -DFRACTION_DRILL_SIGN_KEY="$signing/key.pem" \
  -DFRACTION_DRILL_SIGN_PASSWORD_ENV=FRACTION_DRILL_TEST_SIGNING_PASSPHRASE
if tried=$(/usr/lib/wine/wine --version 2>&1); then
  cmake --build build/windows-x86 -j"$jobs"
  ctest --test-dir build/windows-x86 --output-on-failure -j"$jobs"
elif [[ $tried == *"Exec format error"* ]]; then
  echo "The 32-bit Windows program is not run: this machine's kernel does not run 32-bit programs."
  cmake --build build/windows-x86 -j"$jobs" --target fraction-drill windows_installer windows_msi
  ctest --test-dir build/windows-x86 --output-on-failure \
    -R '^windows_(executable|msi_tables|signatures)$'
else
  echo "wine's 32-bit loader does not start: $tried" >&2
  exit 1
fi

# The web page as scripts/build-web.sh builds it, then, in a tree of their own, the unit tests
# compiled to WebAssembly and the page's end-to-end tests, on the same page built there.
FRACTION_DRILL_JOBS=$jobs scripts/build-web.sh
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} emcmake cmake -S . -B build/web-test \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DFRACTION_DRILL_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)"
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build build/web-test -j"$jobs"
ctest --test-dir build/web-test --output-on-failure -j"$jobs"

FRACTION_DRILL_JOBS=$jobs scripts/check-reproducible.sh

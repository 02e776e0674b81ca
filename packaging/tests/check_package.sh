#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a plain Release build in WORK_DIR, with JOBS parallel jobs, and
# checks what it holds and what it depends on; then checks that CPack refuses builds that are
# not plain Release builds, configured in WORK_DIR for the purpose. How the build that runs
# this test was configured makes no difference.
#   check_package.sh SOURCE_DIR WORK_DIR JOBS
set -euo pipefail
source_dir=$1 work_dir=$2 jobs=$3
app_id=org.fractiondrill.FractionDrill

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A plain build: no compiler or linker flags from the environment.
unset CFLAGS CXXFLAGS LDFLAGS CPPFLAGS
cmake -S "$source_dir" -B "$work_dir/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DFRACTION_DRILL_SANITIZE=OFF -DFRACTION_DRILL_ASSERTS=OFF >/dev/null
cmake --build "$work_dir/build" -j"$jobs" >/dev/null
rm -rf "$work_dir/out"
(cd "$work_dir/build" && cpack -G DEB -B "$work_dir/out" >/dev/null)

debs=("$work_dir"/out/fraction-drill_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one package, got: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
echo "Package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = fraction-drill ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# Exactly these files, at their GNUInstallDirs places under /usr.
expected_files=$(printf '%s\n' \
  ./usr/bin/fraction-drill \
  ./usr/share/applications/$app_id.desktop \
  ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  ./usr/share/metainfo/$app_id.metainfo.xml)
listing=$(dpkg-deb -c "$deb")
actual_files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$actual_files" = "$expected_files" ] || fail "files in the package:
$actual_files
expected:
$expected_files"
grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/fraction-drill$' <<<"$listing" \
  || fail "the program is not an executable owned by root: $(grep bin/fraction-drill <<<"$listing")"

# The data files are shipped as they are in the source tree; the program is a stripped binary
# without sanitizer runtimes.
unpacked="$work_dir/unpacked"
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
for shipped in applications/$app_id.desktop metainfo/$app_id.metainfo.xml \
               icons/hicolor/scalable/apps/$app_id.svg; do
  cmp -s "$unpacked/usr/share/$shipped" "$source_dir/packaging/$(basename "$shipped")" \
    || fail "$shipped differs from the source tree"
done
binary_type=$(file -b "$unpacked/usr/bin/fraction-drill")
[[ $binary_type == ELF*executable*", stripped" ]] || fail "the program is: $binary_type"
if nm -D "$unpacked/usr/bin/fraction-drill" | grep -qE '__(asan|ubsan|sanitizer)_'; then
  fail "the program carries a sanitizer runtime"
fi

# Depends: the libraries that shlibdeps finds in the binary, each with a version, plus the
# fonts and Qt's translations that are loaded at run time; nothing for the sanitizers.
depends=$(field Depends)
echo "Depends: $depends"
entries=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ +//')
names=$(sed -E 's/ .*//' <<<"$entries" | sort)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 libgcc-s1; do
  grep -q "^$package (>= [^)]*)$" <<<"$entries" || fail "Depends lacks a versioned $package"
done
for package in fonts-dejavu-core qt6-translations-l10n; do
  grep -qx "$package" <<<"$names" || fail "Depends lacks $package"
done
if grep -qE 'asan|ubsan|clang|libqt6test' <<<"$names"; then
  fail "Depends names a test or sanitizer library: $depends"
fi

# Builds that are not plain Release builds are refused. The refusal comes before anything is
# packaged, so these builds are only configured, and CPack installs nothing from them.
unplain="$work_dir/unplain"
for settings in "RelWithDebInfo OFF OFF" "Debug OFF OFF" "Release ON OFF" "Release OFF ON"; do
  read -r build_type sanitize asserts <<<"$settings"
  cmake -S "$source_dir" -B "$unplain" -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
    -DFRACTION_DRILL_SANITIZE="$sanitize" -DFRACTION_DRILL_ASSERTS="$asserts" >/dev/null
  if refusal=$(cd "$unplain" && cpack -G DEB -D CPACK_INSTALL_CMAKE_PROJECTS= \
                 -B "$work_dir/refused" 2>&1); then
    fail "CPack packaged a build with type $build_type, sanitizers $sanitize, asserts $asserts"
  elif ! grep -q 'only from a plain Release build' <<<"$refusal"; then
    fail "CPack failed for another reason than the build's settings ($settings): $refusal"
  fi
done
rm -rf "$work_dir/refused"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "The package holds the program, its desktop entry, metainfo and icon, and its dependencies."

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from debian/ as a school or a distribution builds it (build_package.sh,
# in WORK_DIR, JOBS parallel jobs), and checks what it holds and depends on, that it is a Release
# build with no live asserts nor sanitizers, its version, lintian's verdict, and that it installs
# hardened and purges cleanly. How the tree that runs this was configured makes no difference.
#   check_package.sh SOURCE_DIR WORK_DIR JOBS VERSION APP_ID
set -euo pipefail
source_dir=$1 work_dir=$2 jobs=$3 version=$4 app_id=$5

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

deb=$("$(dirname "$0")/build_package.sh" "$source_dir" "$work_dir" "$jobs" "$version")
echo "Package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = fraction-drill ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# Exactly these files, at their GNUInstallDirs places under /usr, and Debian's documents.
expected_files=$(printf '%s\n' \
  ./usr/bin/fraction-drill \
  ./usr/share/applications/$app_id.desktop \
  ./usr/share/doc/fraction-drill/changelog.gz \
  ./usr/share/doc/fraction-drill/copyright \
  ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  ./usr/share/man/man6/fraction-drill.6.gz \
  ./usr/share/man/ru/man6/fraction-drill.6.gz \
  ./usr/share/metainfo/$app_id.metainfo.xml)
listing=$(dpkg-deb -c "$deb")
actual_files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$actual_files" = "$expected_files" ] || fail "files in the package:
$actual_files
expected:
$expected_files"
grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/fraction-drill$' <<<"$listing" \
  || fail "the program is not an executable owned by root: $(grep bin/fraction-drill <<<"$listing")"

# The desktop entry and the icon are shipped as they are in the source tree, the metainfo as the
# build fills it in; the program is a stripped Release binary: no sanitizer runtime, no assert
# left live, no comment section.
unpacked="$work_dir/unpacked"
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
for shipped in applications/$app_id.desktop icons/hicolor/scalable/apps/$app_id.svg; do
  cmp -s "$unpacked/usr/share/$shipped" "$source_dir/packaging/$(basename "$shipped")" \
    || fail "$shipped differs from the source tree"
done
metainfo="$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "$metainfo" \
  || fail "the metainfo does not name release $version"
"$(dirname "$0")/silent_or_fail.sh" appstreamcli validate --pedantic --no-net --format yaml \
  "$metainfo" || fail "the shipped metainfo is not valid"
program="$unpacked/usr/bin/fraction-drill"
binary_type=$(file -b "$program")
[[ $binary_type == ELF*", stripped" ]] || fail "the program is: $binary_type"
imports=$(nm -D --undefined-only "$program")
grep -qE '__(asan|ubsan|sanitizer)_' <<<"$imports" && fail "the program carries a sanitizer runtime"
grep -q '__assert_fail' <<<"$imports" && fail "the program keeps live asserts (imports __assert_fail)"
readelf -S "$program" | grep -q '\.comment' && fail "the program keeps its .comment section"
for page in man6 ru/man6; do
  zcat "$unpacked/usr/share/man/$page/fraction-drill.6.gz" | grep -q "fraction-drill $version" \
    || fail "the manual page in $page does not carry version $version"
done
# man in a Russian locale shows the Russian page, and the English one elsewhere.
shown_page() {
  MANPATH="$unpacked/usr/share/man" LANGUAGE='' LC_ALL=$1 MANWIDTH=80 man fraction-drill 2>&1 || true
}
grep -q 'ОПИСАНИЕ' <<<"$(shown_page ru_RU.UTF-8)" \
  || fail "man in Russian does not show the Russian page"
grep -q 'DESCRIPTION' <<<"$(shown_page C.UTF-8)" \
  || fail "man in English does not show the English page"

# Depends: the libraries that shlibdeps finds in the binary, each with a version, plus the
# fonts and Qt's translations that are loaded at run time; nothing for tests or sanitizers.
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
if grep -qE 'asan|ubsan|clang|libqt6test|gtest' <<<"$names"; then
  fail "Depends names a test or sanitizer library: $depends"
fi

# Debian's own standards: no error and no warning, pedantic notes included.
changes=("$work_dir"/fraction-drill_*.changes)
if ! verdict=$(lintian --pedantic --fail-on error,warning "${changes[0]}" 2>&1); then
  fail "lintian: $verdict"
fi
echo "lintian: ${verdict:-nothing to report}"

# Installed, the program has Debian's hardening; purged, it leaves nothing behind. Needs root,
# and a machine where the package is not installed already (the test command's runs as root).
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W fraction-drill >/dev/null 2>&1; then
  dpkg -i "$deb" >/dev/null || fail "the package does not install"
  installed=$(dpkg -L fraction-drill | grep -vxE '/\.|/usr|/usr/(bin|share)' )
  # Two checks cannot pass on Debian 12: control-flow protection needs a C library built with
  # it, and the program's copies (memcpy, memmove) have sizes known only at run time, which
  # _FORTIFY_SOURCE cannot check; PIE, the stack protector, RELRO and BIND_NOW must be there.
  hardening=$(hardening-check --nocfprotection --nofortify /usr/bin/fraction-drill) \
    || fail "hardening-check: $hardening"
  echo "$hardening"
  dpkg --purge fraction-drill >/dev/null || fail "the package does not purge"
  for path in $installed; do
    [ -f "$path" ] && fail "purging left $path behind"
  done
  dpkg-query -W fraction-drill >/dev/null 2>&1 && fail "the package is still known after purging"
else
  echo "Not root, or the package is installed here: its install and purge are not checked."
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "The package holds the program, its manual, desktop entry, metainfo and icon, and its dependencies."

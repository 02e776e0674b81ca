#!/usr/bin/env bash
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building and running ("run"), testing ("test"), the
# benchmarks ("bench"), building the Windows program and its installer ("windows") or the web
# page ("web") need; "unit" is the part of "test" that builds the unit tests with clang's
# sanitizers, which the test command installs first.
# Does nothing when they are all installed already; otherwise needs root or sudo.
set -euo pipefail

run_packages=(
  build-essential cmake
  # Qt 6 Widgets; its CMake package needs OpenGL headers (libgl-dev, also a dependency of
  # qt6-base-dev). The X11 platform plugin comes with libqt6gui6.
  qt6-base-dev libgl-dev
  # The X11 connection's own calls, through which a dialog is handed the keyboard.
  libxcb1-dev
  # Qt's own translations, so that the dialogs' buttons follow the desktop's language.
  qt6-translations-l10n
  # A sans-serif face with Cyrillic letters, standing in for "MS Sans Serif".
  fonts-dejavu-core
  # The window's icon, drawn at build time from the scalable one, and read with libpng (which
  # Qt itself links).
  librsvg2-bin libpng-dev
)
# The web page: the core compiled to WebAssembly with Emscripten (node runs its build-time tools),
# its fonts cut from DejaVu to WOFF2 with fontTools, its icons drawn from the scalable one.
web_packages=(
  cmake make emscripten nodejs fonts-dejavu-core fonttools python3-fonttools python3-brotli
  librsvg2-bin
)
# The sanitizer build: clang with its runtimes (libFuzzer among them), GoogleTest, Qt's platform
# interface, through which a test switches accessibility on without a screen reader, and the
# Python that runs the source tree's checks.
unit_packages=(
  "${run_packages[@]}"
  clang-14 libclang-rt-14-dev googletest libgtest-dev qt6-base-private-dev python3
)
test_packages=(
  "${unit_packages[@]}"
  "${web_packages[@]}"
  # The page's tests: GoogleTest's sources (googletest, above) built for WebAssembly, and the
  # page in Debian's headless browsers, driven through WebDriver BiDi with node-ws.
  node-ws chromium chromium-driver firefox-esr
  # The window's tests run once under a Russian locale.
  locales
  # The end-to-end tests: an X server, a window manager, X input and the clipboard, screenshots,
  # a session bus with the accessibility bus, and Python's AT-SPI and X clients; xrandr shows
  # one X screen on two monitors.
  xvfb openbox xdotool xclip imagemagick x11-xserver-utils
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-xlib
  # The end-to-end suites run under pytest; pyvirtualdisplay starts their X servers.
  python3-pytest python3-pyvirtualdisplay
  # The screen reader suite: Debian's Orca, speaking through speech-dispatcher with espeak-ng.
  orca speech-dispatcher speech-dispatcher-espeak-ng
  # The GNOME end-to-end tests: GNOME Shell headless on Wayland, rendering in software, with
  # XWayland; Qt's Wayland platform, as GNOME users have it; GLib's Python bindings for D-Bus.
  gnome-shell xwayland libgl1-mesa-dri qt6-wayland python3-gi
  # The window managers of the other desktops that schools run, each started on its own: KDE's
  # KWin on X11 and on Wayland, Xfce's xfwm4, MATE's marco (with MATE's settings schemas),
  # Cinnamon's muffin (with Cinnamon's) and metacity.
  kwin-x11 kwin-wayland xfwm4 marco mate-settings-daemon-common muffin cinnamon-settings-daemon
  metacity
  # The desktop entry's and metainfo's validators; building the Debian package from debian/,
  # and judging it (lintian; hardening-check comes with devscripts); its autopkgtest, which runs
  # the installed program under xvfb-run (with xauth).
  desktop-file-utils appstream dpkg-dev debhelper lintian devscripts file binutils
  autopkgtest xvfb xauth
  # Every file's copyright and licence, checked against the REUSE rules.
  reuse
  # The Windows program for 64-bit and 32-bit Windows, cross-built with its tests, which run under
  # wine; its icon put together from the drawn sizes, its resources read back, and its installers:
  # NSIS, and Windows Installer packages built with wixl and msibuild and read with msiinfo.
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 nsis icoutils
  wixl msitools python3
  # Wine's 32-bit half, which runs the 32-bit program and its installers; from Debian's i386
  # architecture, which is added for it. With the X extensions' libraries that wine loads where
  # it finds them, as its 64-bit half finds the 64-bit ones: without XFixes, wine hears of a new
  # clipboard only when it looks, every few seconds, and a paste brings the text before it.
  wine32:i386 libxfixes3:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386
  libxinerama1:i386 libxcomposite1:i386
  # The Windows files signed with a throwaway certificate, and their signatures checked.
  osslsigncode openssl
)

bench_packages=(
  "${run_packages[@]}"
  libbenchmark-dev
  # The start-up and memory benchmarks: an X server of their own, and the probe's Xlib and
  # DAMAGE extension; callgrind for start-up's profile.
  xvfb libx11-dev libxdamage-dev valgrind
  locales
  # bench/heap_growth.sh: what stays on the heap, and where it was allocated.
  heaptrack
  # bench/paste_bench.py: the end-to-end suites' desktop (a window manager, X input and the
  # clipboard, the buses; its module reads AT-SPI too), and the programs under wine.
  openbox xdotool xclip dbus-daemon dbus-bin at-spi2-core python3-xlib python3-pyatspi
  python3-pyvirtualdisplay wine wine64
)

# The Windows program for 32-bit and 64-bit Windows, its installers and its Windows Installer
# packages, cross-built in Release without their tests, and signed if given a certificate.
windows_packages=(
  cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix nsis icoutils librsvg2-bin
  wixl msitools python3 osslsigncode
)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  unit) wanted=("${unit_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  *) echo "usage: $0 run|unit|test|bench|windows|web" >&2; exit 2 ;;
esac

as_root=()
need_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  command -v sudo >/dev/null || { echo "Run as root, or install sudo, to $1" >&2; exit 1; }
  as_root=(sudo)
}

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
if [ ${#missing[@]} -ne 0 ]; then
  need_root "install: ${missing[*]}"
  echo "Installing: ${missing[*]}"
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The Russian locale for the tests and benchmarks, generated only when it is missing.
if [[ $1 == test || $1 == bench ]] && ! locale -a 2>/dev/null | grep -qixE 'ru_RU\.utf-?8'; then
  need_root "generate the locale ru_RU.UTF-8"
  echo "Generating the locale ru_RU.UTF-8"
  if ! grep -qxE 'ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen
fi
exit 0

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: start_xvfb LOG starts a fresh Xvfb with no window manager on a
# display number that no server holds, sets $display and $runtime_dir (a private
# XDG_RUNTIME_DIR), and ends both when the script exits.
start_xvfb() {  # LOG
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$1" 2>&1 &
  xvfb=$!
  runtime_dir=$(mktemp -d)
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$runtime_dir"' EXIT
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
}

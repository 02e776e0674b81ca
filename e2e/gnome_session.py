# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private GNOME session for the program: Debian's GNOME Shell, headless on Wayland, with
XWayland or without, on buses of its own, and a hand on it through org.gnome.Shell.Eval.

The shell runs with a private session bus and a private system bus, a private runtime
directory and home, and settings read from a keyfile that the session writes, so nothing of
the machine's own desktop leaks in. An extension of the session's own turns on the shell's
unsafe mode, which Eval needs; through Eval the tests see the windows as the shell sees them,
ask for closing, minimising and activating as the shell's own controls do, and press keys and
buttons with virtual devices, so that input arrives as a real pupil's does.

Everything it starts is stopped again, descendants included, when the session is closed, when
the Python process exits, or when it is told to end by a signal.
"""

import atexit
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from desktop import (DEFAULT_TIMEOUT, WaitTimeout, process_tree, stop_processes,  # noqa: E402
                     wait_for)

SOURCE_DIR = os.path.dirname(os.path.abspath(__file__))
PACKAGING_DIR = os.path.join(os.path.dirname(SOURCE_DIR), "packaging")
APP_ID = "org.fractiondrill.fraction_drill"
EXTENSION_UUID = "e2e-eval@fractiondrill.org"
START_TIMEOUT = 60.0  # seconds for the shell to come up on a slow, shared machine
START_ATTEMPTS = 2  # sessions tried before a shell that does not come up fails the tests
POLL_TIMEOUT = 5.0  # seconds for a shell that is still starting to answer one call

# The extension does one thing: it lets Eval run, which GNOME 43 allows only in unsafe mode.
EXTENSION_JS = """\
// Lets org.gnome.Shell.Eval run scripts, for end-to-end tests only.
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
"""

# Everything that is not said here has the schemas' defaults. Animations are off so that a
# minimised or shown window is where it ends up as soon as the shell says so; banners are off
# so that none lies over a window that a test clicks (the shell announces its unsafe mode).
SETTINGS_KEYFILE = f"""\
[org/gnome/shell]
enabled-extensions=['{EXTENSION_UUID}']
disable-user-extensions=false
welcome-dialog-last-shown-version='999'

[org/gnome/desktop/notifications]
show-banners=false

[org/gnome/desktop/interface]
toolkit-accessibility=true
enable-animations=false

[org/gnome/desktop/input-sources]
sources=[('xkb', 'us')]
"""

# A bus that stands in for the machine's system bus: anyone may own and call anything, and
# nothing is started on demand, so the shell finds none of the machine's services.
SYSTEM_BUS_CONFIG = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Helpers that the tests' scripts call, kept in the shell between calls. A window is known by
# its stable sequence number, which the shell never gives to another window.
SHELL_HELPERS = """\
globalThis.e2e = (() => {
    const { Clutter, Meta, Shell } = imports.gi;
    const Main = imports.ui.main;
    const seat = Clutter.get_default_backend().get_default_seat();
    const keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    const pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    const rect = r => [r.x, r.y, r.width, r.height];
    const byId = id =>
        global.display.list_all_windows().find(w => w.get_stable_sequence() === id);
    const describe = w => {
        const app = Shell.WindowTracker.get_default().get_window_app(w);
        const parent = w.get_transient_for();
        const frame = w.get_frame_rect();
        const wayland = w.get_client_type() === Meta.WindowClientType.WAYLAND;
        return {
            id: w.get_stable_sequence(),
            title: w.get_title(),
            pid: w.get_pid(),
            wayland,
            wm_class: w.get_wm_class(),
            // What shows on the screen: the frame of an X window, drawn by the shell; all of
            // a Wayland window's surface, on which Qt draws its own frame without a shadow.
            // (Qt may declare a stale frame to the shell for a while after a resize.)
            visible: rect(wayland ? w.get_buffer_rect() : frame),
            // The client area of an X window; a Wayland window's is known only to itself.
            client: wayland ? null : rect(w.frame_rect_to_client_rect(frame)),
            app_id: app ? app.get_id() : null,
            app_name: app ? app.get_name() : null,
            app_icon: app ? app.get_icon().to_string() : null,
            parent: parent ? parent.get_stable_sequence() : null,
            minimized: w.minimized,
            maximized: w.maximized_horizontally && w.maximized_vertically,
            // Mapped by the shell and placed, rather than still being made.
            shown: !w.is_hidden() && !!w.get_compositor_private()?.visible,
            work_area: rect(w.get_work_area_current_monitor()),
            focused: w === global.display.focus_window,
        };
    };
    return {
        windows() {
            // Bottom to top, as the shell stacks them; its own helper windows left out.
            const all = global.display.list_all_windows().filter(w =>
                !w.is_override_redirect() && w.get_window_type() !== Meta.WindowType.DESKTOP &&
                w.get_wm_class() !== 'Gnome-shell');
            return global.display.sort_windows_by_stacking(all).map(describe);
        },
        // The primary monitor's area that windows may take: all but the top bar.
        workArea() {
            return rect(Main.layoutManager.getWorkAreaForMonitor(
                global.display.get_primary_monitor()));
        },
        minimize(id) { byId(id).minimize(); },
        // As a click on the window, its entry in the overview or the dash, or Alt+Tab does.
        activate(id) { Main.activateWindow(byId(id)); },
        // As the close button of the title bar, or the window's menu, asks.
        close(id) { byId(id).delete(global.get_current_time()); },
        key(keyval, pressed) {
            keyboard.notify_keyval(Clutter.CURRENT_TIME, keyval,
                pressed ? Clutter.KeyState.PRESSED : Clutter.KeyState.RELEASED);
        },
        move(x, y) { pointer.notify_absolute_motion(Clutter.CURRENT_TIME, x, y); },
        button(pressed) {
            pointer.notify_button(Clutter.CURRENT_TIME, Clutter.BUTTON_PRIMARY,
                pressed ? Clutter.ButtonState.PRESSED : Clutter.ButtonState.RELEASED);
        },
        pointer() { const [x, y] = global.get_pointer(); return [x, y]; },
    };
})();
true
"""

# X keysyms of the keys that the tests press by name; a printable ASCII character is its own.
KEYSYMS = {"Return": 0xFF0D, "Tab": 0xFF09, "BackSpace": 0xFF08}


class EvalError(RuntimeError):
    pass


class ShellDidNotStart(RuntimeError):
    """The shell ended, or stopped answering, before it was ready for the tests."""


def center_of(rect):
    x, y, width, height = rect
    return (x + width / 2, y + height / 2)


def contains(outer, inner):
    """Whether the rectangle inner (x, y, width, height) lies wholly within outer."""
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and
            inner[0] + inner[2] <= outer[0] + outer[2] and
            inner[1] + inner[3] <= outer[1] + outer[3])


class GnomeSession:
    """GNOME Shell on a virtual monitor of the given size, for one test module."""

    @classmethod
    def open(cls, output_dir, width, height, program=None, xwayland=True):
        """A session whose shell is ready. On a loaded machine a starting shell has been seen
        to stop answering before it ran any script; such a session is closed, its shell's log
        kept, and a new one started in its place."""
        for attempt in range(1, START_ATTEMPTS + 1):
            try:
                return cls(output_dir, width, height, program, xwayland, attempt)
            except ShellDidNotStart as error:
                if attempt == START_ATTEMPTS:
                    raise
                print(f"\nA new GNOME session, since {error}", file=sys.stderr, flush=True)
        raise AssertionError("unreachable")

    def __init__(self, output_dir, width, height, program=None, xwayland=True, attempt=1):
        self.output_dir = output_dir
        self.attempt = attempt
        self.root = tempfile.mkdtemp(prefix="e2e-gnome-")
        os.chmod(self.root, 0o700)
        self._processes = []
        self._closed = False
        atexit.register(self.close)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, self._on_signal)
        try:
            self.env = self._private_environment()
            self._write_settings()
            self._install_extension()
            if program:
                self._install_desktop_entry(program)
            self._start_system_bus()
            self._start_session_bus()
            self._start_shell(width, height, xwayland)
        except BaseException:
            self.close()
            raise

    # --- setting up ---------------------------------------------------------------------

    def _path(self, *parts):
        return os.path.join(self.root, *parts)

    def _private_environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "DBUS_", "XDG_", "AT_SPI", "GTK_", "GDK_", "GIO_",
                                      "GSETTINGS", "WAYLAND_", "DISPLAY", "XAUTHORITY",
                                      "DESKTOP_SESSION", "GNOME_", "MUTTER_", "CLUTTER_",
                                      "NO_AT_BRIDGE", "LANG", "LC_", "LANGUAGE"))}
        runtime = self._path("runtime")
        os.mkdir(runtime, 0o700)
        env.update({
            "HOME": self._path("home"),
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": self._path("home", ".config"),
            "XDG_CACHE_HOME": self._path("home", ".cache"),
            "XDG_DATA_HOME": self._path("home", ".local", "share"),
            "XDG_STATE_HOME": self._path("home", ".local", "state"),
            "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
            "XDG_CONFIG_DIRS": "/etc/xdg",
            "GSETTINGS_BACKEND": "keyfile",
            "LANG": "C.UTF-8",
            # Nothing may reach a bus of the machine's before the session's buses are there.
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            "DBUS_SYSTEM_BUS_ADDRESS": "disabled:",
        })
        for key in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                    "XDG_STATE_HOME"):
            os.makedirs(env[key], mode=0o700, exist_ok=True)
        return env

    def _write_settings(self):
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(folder)
        with open(os.path.join(folder, "keyfile"), "w", encoding="utf-8") as keyfile:
            keyfile.write(SETTINGS_KEYFILE)

    def _install_extension(self):
        folder = os.path.join(self.env["XDG_DATA_HOME"], "gnome-shell", "extensions",
                              EXTENSION_UUID)
        os.makedirs(folder)
        metadata = {"uuid": EXTENSION_UUID, "name": "End-to-end tests' Eval",
                    "description": "Lets the end-to-end tests use org.gnome.Shell.Eval.",
                    "shell-version": ["43"]}
        with open(os.path.join(folder, "metadata.json"), "w", encoding="utf-8") as file:
            json.dump(metadata, file)
        with open(os.path.join(folder, "extension.js"), "w", encoding="utf-8") as file:
            file.write(EXTENSION_JS)

    def _install_desktop_entry(self, program):
        """Puts the program's desktop entry, its Exec pointing at the program, and its icon
        where the shell looks for applications, as installing the package does."""
        with open(os.path.join(PACKAGING_DIR, f"{APP_ID}.desktop"), encoding="utf-8") as file:
            lines = file.read().splitlines()
        lines = [f"Exec={program}" if line.startswith("Exec=") else line for line in lines]
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        icons = os.path.join(self.env["XDG_DATA_HOME"], "icons", "hicolor", "scalable", "apps")
        os.makedirs(applications, exist_ok=True)
        os.makedirs(icons, exist_ok=True)
        with open(os.path.join(applications, f"{APP_ID}.desktop"), "w",
                  encoding="utf-8") as file:
            file.write("\n".join(lines) + "\n")
        shutil.copy(os.path.join(PACKAGING_DIR, f"{APP_ID}.svg"), icons)

    def _spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def _start_bus(self, argv):
        bus = self._spawn([*argv, "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError(f"{' '.join(argv)} did not start")
        return address

    def _start_system_bus(self):
        config = self._path("system-bus.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(SYSTEM_BUS_CONFIG.format(socket=self._path("runtime", "system_bus")))
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self._start_bus(
            ["dbus-daemon", f"--config-file={config}"])

    def _start_session_bus(self):
        # The session bus starts services (the accessibility bus among them) from the
        # standard directories, in this environment.
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus(["dbus-daemon", "--session"])
        self.bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def _start_shell(self, width, height, xwayland):
        self.size = f"{width}x{height}"
        self.shell_log = open(self._path("gnome-shell.log"), "wb")
        self.command = ["gnome-shell", "--headless", "--wayland",
                        "--virtual-monitor", f"{width}x{height}"]
        if not xwayland:
            self.command.append("--no-x11")
        self.shell = self._spawn(self.command, stdout=self.shell_log, stderr=subprocess.STDOUT)
        try:
            wait_for(self._unsafe_mode_on, "GNOME Shell to start and run scripts",
                     timeout=START_TIMEOUT, interval=0.2)
            wait_for(lambda: self.eval("!Main.layoutManager._startingUp", POLL_TIMEOUT),
                     "the shell's start-up to end", timeout=START_TIMEOUT)
        except WaitTimeout as error:
            raise ShellDidNotStart(f"{error}; the end of {self.shell_log.name}:\n"
                                   f"{self._shell_state()}") from None
        # The shell opens on the overview; a pupil's window is looked at on the desktop.
        self.eval("Main.overview.hide(); true")
        wait_for(lambda: not self.eval("Main.overview.visible"), "the overview to close")
        self.eval(SHELL_HELPERS)
        # What the shell gives to the programs it starts: its Wayland and X displays.
        for key in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY"):
            value = self.eval(f"imports.gi.GLib.getenv('{key}')")
            if value:
                self.env[key] = value
        if ("DISPLAY" in self.env) != xwayland:
            raise RuntimeError(f"the shell gives the X display «{self.env.get('DISPLAY')}» "
                               f"to a session {'with' if xwayland else 'without'} XWayland")

    def _unsafe_mode_on(self):
        if self.shell.poll() is not None:
            raise ShellDidNotStart(f"gnome-shell ended with {self.shell.returncode}; the end "
                                   f"of {self.shell_log.name}:\n{self._shell_state()}")
        try:
            return self.eval("global.context.unsafe_mode", POLL_TIMEOUT)
        except (GLib.Error, EvalError):
            return False

    def _shell_state(self):
        with open(self.shell_log.name, "rb") as log:
            return b"\n".join(log.read().splitlines()[-20:]).decode(errors="replace")

    # --- the shell ----------------------------------------------------------------------

    def eval(self, script, timeout=DEFAULT_TIMEOUT):
        """Runs JavaScript in the shell and gives back its value, through JSON."""
        reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell",
                                   "Eval", GLib.Variant("(s)", (script,)),
                                   GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE,
                                   int(timeout * 1000), None)
        success, value = reply.unpack()
        if not success:
            raise EvalError(f"{value} in: {script[:200]}")
        return json.loads(value) if value else None

    def windows(self, title=None, pid=None):
        """The windows as the shell has them, bottom to top, each a dict (see SHELL_HELPERS)."""
        return [window for window in self.eval("e2e.windows()")
                if (title is None or window["title"] == title) and
                (pid is None or window["pid"] == pid)]

    def window(self, window_id):
        """The window with this id as the shell has it now, or None once it is gone."""
        return next((window for window in self.eval("e2e.windows()")
                     if window["id"] == window_id), None)

    def focus_window(self):
        return next((window for window in self.windows() if window["focused"]), None)

    def top_window(self):
        """The topmost window that is not minimised."""
        shown = [window for window in self.windows() if not window["minimized"]]
        return shown[-1] if shown else None

    def work_area(self):
        return self.eval("e2e.workArea()")

    def minimize(self, window):
        self.eval(f"e2e.minimize({window['id']})")

    def activate(self, window):
        self.eval(f"e2e.activate({window['id']})")

    def request_close(self, window):
        self.eval(f"e2e.close({window['id']})")

    # --- input, through the shell's virtual devices ---------------------------------------

    def press(self, *keys):
        """Presses and releases each key in turn: a name of KEYSYMS or a printable ASCII
        character. The shell takes a character that needs Shift with Shift held."""
        for key in keys:
            keyval = KEYSYMS.get(key) or (ord(key) if len(key) == 1 and 0x20 <= ord(key) < 0x7F
                                          else None)
            if keyval is None:
                raise ValueError(f"no key for {key!r}")
            self.eval(f"e2e.key({keyval}, true); e2e.key({keyval}, false); true")

    def type(self, text):
        self.press(*text)

    def click(self, x, y, hover=0.0):
        """Moves the pointer to the point on the screen, rests there for hover seconds, and
        clicks the left button."""
        x, y = int(x), int(y)
        self.eval(f"e2e.move({x}, {y}); true")
        wait_for(lambda: self.eval("e2e.pointer()") == [x, y], f"the pointer at ({x}, {y})",
                 show=lambda: self.eval("e2e.pointer()"))
        time.sleep(hover)
        self.eval("e2e.button(true); e2e.button(false); true")

    # --- programs -----------------------------------------------------------------------

    def program_environment(self, extra_env=None):
        """The environment of a program that the session starts: the shell's displays, the
        session's buses and directories, and the desktop's names for itself."""
        env = dict(self.env)
        env.pop("GSETTINGS_BACKEND", None)  # the program reads no settings of its own
        env.update({"XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME",
                    "XDG_SESSION_DESKTOP": "gnome", "DESKTOP_SESSION": "gnome"})
        env.update(extra_env or {})
        return env

    def start(self, argv, extra_env=None):
        process = subprocess.Popen(argv, env=self.program_environment(extra_env),
                                   stdin=subprocess.DEVNULL)
        self._processes.append(process)
        return process

    def stop(self, process):
        stop_processes(list(reversed(process_tree(process.pid))))
        if process in self._processes:
            self._processes.remove(process)

    def screenshot(self, name):
        """A picture of the whole screen, taken by the shell."""
        path = os.path.join(self.output_dir, name)
        try:
            self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                               "org.gnome.Shell.Screenshot", "Screenshot",
                               GLib.Variant("(bbs)", (False, False, path)), None,
                               Gio.DBusCallFlags.NONE, int(DEFAULT_TIMEOUT * 1000), None)
        except GLib.Error:
            return None
        return path

    # --- the end ----------------------------------------------------------------------------

    def _strays(self):
        """Processes that the session started but that left its process trees, such as
        services that detach themselves: known by the runtime directory in their environment."""
        marker = f"XDG_RUNTIME_DIR={self.env['XDG_RUNTIME_DIR']}".encode()
        strays = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if marker in environ.read().split(b"\0"):
                        strays.append(int(entry))
            except OSError:
                pass
        return strays

    def close(self):
        if self._closed:
            return
        self._closed = True
        shell = getattr(self, "shell", None)
        if shell is not None:
            # The programs first; then the shell on its own, which ends XWayland and removes
            # its displays' lock files in /tmp as it goes.
            for process in reversed(self._processes[self._processes.index(shell) + 1:]):
                stop_processes(list(reversed(process_tree(process.pid))))
            stop_processes([shell.pid], grace=10.0)
        pids = []
        for process in reversed(self._processes):
            pids.extend(pid for pid in reversed(process_tree(process.pid)) if pid not in pids)
        stop_processes(pids)
        if hasattr(self, "env"):
            stop_processes(self._strays())
        if hasattr(self, "shell_log"):
            self.shell_log.close()
            tried = f"-attempt{self.attempt}" if self.attempt > 1 else ""
            log = os.path.join(self.output_dir, f"gnome-shell-{self.size}{tried}.log")
            shutil.copy(self.shell_log.name, log)
        shutil.rmtree(self.root, ignore_errors=True)

    def _on_signal(self, signum, _frame):
        self.close()
        raise SystemExit(128 + signum)

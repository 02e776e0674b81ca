# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The pupil's desktop in Debian's GNOME Shell: headless on Wayland, with XWayland or without,
on buses, a runtime directory and a home of its own, settings from a keyfile written here.

The hands and the window manager go through org.gnome.Shell.Eval, which an extension of the
session's own allows: keys and clicks come from the shell's virtual devices, as a real pupil's
do, and minimising, activating and closing are asked for as the shell's own controls ask.
The eyes are the accessibility bus's."""

import atexit
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

import gi
import pytest

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

import facts  # noqa: E402
from pupil import DEFAULT_TIMEOUT, Pupil, Rect, WaitTimeout, Window, listed, wait_for  # noqa: E402
from x11 import X11, Desktop, children, extents_of, find, has_state  # noqa: E402

PACKAGING_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                             "packaging")
APP_ID = "org.fractiondrill.fraction_drill"


def _entry_name():
    """The program's name as its desktop entry gives it, which the shell shows."""
    entry = GLib.KeyFile()
    entry.load_from_file(f"{PACKAGING_DIR}/{APP_ID}.desktop", GLib.KeyFileFlags.NONE)
    return entry.get_string("Desktop Entry", "Name")


APP_NAME = _entry_name()
EXTENSION_UUID = "e2e-eval@fractiondrill.org"
START_TIMEOUT = 60.0  # seconds for the shell to come up on a slow, shared machine
START_ATTEMPTS = 2  # a loaded machine has seen a starting shell stop answering for good
POLL_TIMEOUT = 5.0  # seconds for a shell that is still starting to answer one call

# GNOME 43 runs Eval only in unsafe mode; the extension turns it on.
EXTENSION_JS = """\
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
"""

# All else has the schemas' defaults. No animations, so that a window is where it ends up as
# soon as the shell says so; no banners over the windows (the shell announces its unsafe mode).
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

# Stands in for the machine's system bus: anyone may own and call anything, and nothing is
# started on demand, so the shell finds none of the machine's services.
SYSTEM_BUS_CONFIG = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path={socket}</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
"""

# Kept in the shell between calls. A window is known by its stable sequence number, which the
# shell never gives to another window.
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
        const parent = w.get_transient_for();
        const frame = w.get_frame_rect();
        const wayland = w.get_client_type() === Meta.WindowClientType.WAYLAND;
        return {
            id: w.get_stable_sequence(), title: w.get_title(), pid: w.get_pid(), wayland,
            wm_class: w.get_wm_class(),
            // What shows: an X window's frame, drawn by the shell; all of a Wayland window's
            // surface, on which Qt draws its own frame without a shadow.
            visible: rect(wayland ? w.get_buffer_rect() : frame),
            // An X window's client area; a Wayland window's is known only to itself.
            client: wayland ? null : rect(w.frame_rect_to_client_rect(frame)),
            parent: parent ? parent.get_stable_sequence() : null,
            minimized: w.minimized,
            maximized: w.maximized_horizontally && w.maximized_vertically,
            // Mapped and placed by the shell, rather than still being made.
            shown: !w.is_hidden() && !!w.get_compositor_private()?.visible,
            work_area: rect(w.get_work_area_current_monitor()),
            focused: w === global.display.focus_window,
        };
    };
    const keyval = k => typeof k === 'number' ? k : Clutter[`KEY_${k}`];
    const key = (k, state) => keyboard.notify_keyval(Clutter.CURRENT_TIME, keyval(k), state);
    return {
        // Bottom to top, as the shell stacks them; the shell's own helpers left out.
        windows() {
            const all = global.display.list_all_windows().filter(w =>
                !w.is_override_redirect() && w.get_window_type() !== Meta.WindowType.DESKTOP &&
                w.get_wm_class() !== 'Gnome-shell');
            return global.display.sort_windows_by_stacking(all).map(describe);
        },
        focused() {
            const w = global.display.focus_window;
            return w ? describe(w) : null;
        },
        // The application that the shell takes the window for: its id, name and icon.
        app(id) {
            const app = Shell.WindowTracker.get_default().get_window_app(byId(id));
            return [app.get_id(), app.get_name(), app.get_icon().to_string()];
        },
        workArea() {
            return rect(Main.layoutManager.getWorkAreaForMonitor(
                global.display.get_primary_monitor()));
        },
        minimize(id) { byId(id).minimize(); },
        // As a click on the window, its entry in the overview or the dash, or Alt+Tab does.
        activate(id) { Main.activateWindow(byId(id)); },
        // As the title bar's close button, or the window's menu, asks.
        close(id) { byId(id).delete(global.get_current_time()); },
        // Each chord's keys pressed in order and released in reverse.
        press(chords) {
            for (const chord of chords) {
                chord.forEach(k => key(k, Clutter.KeyState.PRESSED));
                [...chord].reverse().forEach(k => key(k, Clutter.KeyState.RELEASED));
            }
        },
        move(x, y) { pointer.notify_absolute_motion(Clutter.CURRENT_TIME, x, y); },
        click() {
            for (const state of [Clutter.ButtonState.PRESSED, Clutter.ButtonState.RELEASED])
                pointer.notify_button(Clutter.CURRENT_TIME, Clutter.BUTTON_PRIMARY, state);
        },
        pointer() { const [x, y] = global.get_pointer(); return [x, y]; },
    };
})();
true
"""

# xdotool's names for modifiers, as the shell's keysym names.
MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L", "super": "Super_L"}


def chord(key):
    """An xdotool key ("Return", "shift+Tab", "7") as keysyms: a printable ASCII character is
    its own keysym, which the shell types with Shift where it needs it."""
    if len(key) == 1:
        return [ord(key)]
    return [MODIFIERS.get(part, part) if len(part) > 1 else ord(part) for part in key.split("+")]


class ShellDidNotStart(RuntimeError):
    pass


class GnomeSession:
    """GNOME Shell on a virtual monitor of one size, with the program's desktop entry."""

    def __init__(self, output_dir, size, xwayland=True):
        """A session whose shell is ready: a shell that never gets ready is stopped, its log
        kept, and another tried once."""
        self.output_dir, self.size, self.xwayland = output_dir, size, xwayland
        self._processes = []
        # Nothing outlives the tests: not on a normal exit, nor when CTest's timeout ends them.
        atexit.register(self.close)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, self._on_signal)
        for attempt in range(1, START_ATTEMPTS + 1):
            self.root = tempfile.mkdtemp(prefix="e2e-gnome-")
            self.log_name = f"gnome-shell-{size[0]}x{size[1]}" + (
                f"-attempt{attempt}" if attempt > 1 else "")
            try:
                self._set_up()
                return
            except ShellDidNotStart:
                self.close()
                if attempt == START_ATTEMPTS:
                    raise
            except BaseException:
                self.close()
                raise

    def _set_up(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {key: value for key, value in os.environ.items() if not key.startswith((
            "QT_", "DBUS_", "XDG_", "AT_SPI", "GTK_", "GDK_", "GIO_", "GSETTINGS", "WAYLAND_",
            "DISPLAY", "XAUTHORITY", "DESKTOP_SESSION", "GNOME_", "MUTTER_", "CLUTTER_",
            "NO_AT_BRIDGE", "LANG", "LC_", "LANGUAGE"))}
        self.env.update({
            "HOME": home, "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": f"{home}/.config", "XDG_CACHE_HOME": f"{home}/.cache",
            "XDG_DATA_HOME": f"{home}/.local/share", "XDG_STATE_HOME": f"{home}/.local/state",
            "XDG_DATA_DIRS": "/usr/local/share:/usr/share", "XDG_CONFIG_DIRS": "/etc/xdg",
            "GSETTINGS_BACKEND": "keyfile", "LANG": "C.UTF-8",
            # Nothing may reach a bus of the machine's before the session's own are there.
            "DBUS_SESSION_BUS_ADDRESS": "disabled:", "DBUS_SYSTEM_BUS_ADDRESS": "disabled:",
        })
        data = self.env["XDG_DATA_HOME"]
        self._write(f"{self.env['XDG_CONFIG_HOME']}/glib-2.0/settings/keyfile", SETTINGS_KEYFILE)
        extension = f"{data}/gnome-shell/extensions/{EXTENSION_UUID}"
        self._write(f"{extension}/extension.js", EXTENSION_JS)
        self._write(f"{extension}/metadata.json", json.dumps({
            "uuid": EXTENSION_UUID, "name": "End-to-end tests' Eval", "description": "Eval",
            "shell-version": ["43"]}))
        # The program's desktop entry and icon where installing the package puts them.
        with open(f"{PACKAGING_DIR}/{APP_ID}.desktop", encoding="utf-8") as entry:
            self._write(f"{data}/applications/{APP_ID}.desktop", "".join(
                f"Exec={os.environ['FRACTION_DRILL_PROGRAM']}\n" if line.startswith("Exec=")
                else line for line in entry))
        os.makedirs(f"{data}/icons/hicolor/scalable/apps")
        shutil.copy(f"{PACKAGING_DIR}/{APP_ID}.svg", f"{data}/icons/hicolor/scalable/apps")
        self._write(f"{self.root}/system-bus.conf",
                    SYSTEM_BUS_CONFIG.format(socket=f"{runtime}/system_bus"))
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self._start_bus(
            f"--config-file={self.root}/system-bus.conf")
        # The session bus starts the accessibility bus, among others, on demand.
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus("--session")
        self.bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self._start_shell()
        self.accessibility_bus_address = self.bus.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, int(DEFAULT_TIMEOUT * 1000),
            None).unpack()[0]

    def _write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)

    def _spawn(self, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        self._processes.append(process)
        return process

    def _start_bus(self, config):
        bus = self._spawn(["dbus-daemon", config, "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError(f"dbus-daemon {config} did not start")
        return address

    def _start_shell(self):
        self.shell_log = f"{self.root}/gnome-shell.log"
        with open(self.shell_log, "wb") as log:
            self.shell = self._spawn(
                ["gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                 "x".join(map(str, self.size)), *([] if self.xwayland else ["--no-x11"])],
                stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_for(lambda: self._answers("global.context.unsafe_mode"),
                     "GNOME Shell to start and run scripts", timeout=START_TIMEOUT)
            wait_for(lambda: self._answers("!Main.layoutManager._startingUp"),
                     "the shell's start-up to end", timeout=START_TIMEOUT)
        except WaitTimeout as error:
            raise ShellDidNotStart(f"{error}; see {self.log_name}.log") from None
        # The shell opens on the overview; a pupil's window is looked at on the desktop.
        self.eval("Main.overview.hide(); true")
        wait_for(lambda: not self.eval("Main.overview.visible"), "the overview to close")
        self.eval(SHELL_HELPERS)
        # What the shell gives the programs it starts: its Wayland and X displays.
        for key in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY"):
            value = self.eval(f"imports.gi.GLib.getenv('{key}')")
            if value:
                self.env[key] = value
        if ("DISPLAY" in self.env) != self.xwayland:
            raise RuntimeError(f"the X display «{self.env.get('DISPLAY')}» in a session "
                               f"{'with' if self.xwayland else 'without'} XWayland")

    def _answers(self, script):
        if self.shell.poll() is not None:
            raise ShellDidNotStart(f"gnome-shell ended with {self.shell.returncode}; "
                                   f"see {self.log_name}.log")
        try:
            return self.eval(script, POLL_TIMEOUT)
        except GLib.Error:
            return False

    def eval(self, script, timeout=DEFAULT_TIMEOUT):
        """Runs JavaScript in the shell; gives its value, through JSON."""
        success, value = self.bus.call_sync(
            "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
            GLib.Variant("(s)", (script,)), GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE,
            int(timeout * 1000), None).unpack()
        if not success:
            raise RuntimeError(f"{value} in: {script[:200]}")
        return json.loads(value) if value else None


    def start(self, argv, env):
        """Starts a program as the session starts it: with its displays, buses and directories
        and the desktop's names for itself, and no QT_QPA_PLATFORM, so that Qt chooses as it
        does in a user's session."""
        return self._spawn(argv, env={
            **{key: value for key, value in self.env.items() if key != "GSETTINGS_BACKEND"},
            "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME",
            "XDG_SESSION_DESKTOP": "gnome", "DESKTOP_SESSION": "gnome", **env})

    # A process with its process group, as on X11.
    stop = Desktop.stop

    def screenshot(self, name):
        """The whole screen, as the shell takes it."""
        path = os.path.join(self.output_dir, name)
        try:
            self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                               "org.gnome.Shell.Screenshot", "Screenshot",
                               GLib.Variant("(bbs)", (False, False, path)), None,
                               Gio.DBusCallFlags.NONE, int(DEFAULT_TIMEOUT * 1000), None)
        except GLib.Error:
            return None
        return path

    def close(self):
        """Stops what it started, last first, each with what it started in turn: the programs,
        the shell with XWayland, the buses with the services they started."""
        for process in reversed(list(self._processes)):
            self.stop(process)
        if os.path.exists(f"{self.root}/gnome-shell.log"):
            shutil.copy(f"{self.root}/gnome-shell.log",
                        os.path.join(self.output_dir, f"{self.log_name}.log"))
        shutil.rmtree(self.root, ignore_errors=True)

    _on_signal = Desktop._on_signal  # closes, and ends the tests



class Gnome(X11):
    """The pupil's primitives in a GnomeSession, for one program at a time: hands and the
    window manager through the shell, eyes as on X11."""

    def __init__(self, session):
        super().__init__(session)
        self.session = session

    # --- the program --------------------------------------------------------------------

    def start(self, program, env=None):
        self.stop()
        self._pointer_in = None
        self.program = self.session.start([program], {"LANG": "ru_RU.UTF-8", **(env or {})})
        self.app = wait_for(self._application, "the program on the accessibility bus")
        self.app.setCacheMask(0)
        self._controls = None
        self.main = self.settled()
        # Ready for the pupil: the window has the keyboard, and in it «пуск» has the focus.
        wait_for(lambda: (window := self.keyboard_window()) and window.id == self.main["id"] and
                 self.focused() == facts.accessible_name(facts.START), "the keyboard on «пуск»")
        self.clear_notices()

    def stop(self):
        """Stops the program, and waits until the shell has let its windows go: the shell
        would take the next program's windows, on the X ids that come free, for the same
        application as theirs."""
        if self.program is not None:
            self.session.stop(self.program)
            wait_for(lambda: not self.shell_windows(), "the program's windows to go")
            self.program = None

    def screenshot(self, name):
        return self.session.screenshot(name)

    def settled(self):
        """Waits until the shell has placed and sized the main window, and the program has
        drawn it at that size, the same in two looks running; gives it as the shell has it."""
        seen = []

        def same_twice():
            [shown] = self.shell_windows(facts.WINDOW_TITLE)
            size = self.top_level(facts.WINDOW_TITLE).queryComponent().getSize()
            seen.append((shown["visible"], shown["client"], size, shown["maximized"]))
            fits = shown["visible"][2] >= size[0] and shown["visible"][3] >= size[1]
            # A maximised window takes a while to grow to the whole free area.
            filled = not shown["maximized"] or shown["visible"] == shown["work_area"]
            return seen[-2:] == [seen[-1]] * 2 and fits and filled and shown["shown"] and shown
        return wait_for(same_twice, f"«{facts.WINDOW_TITLE}» to settle", 3 * DEFAULT_TIMEOUT,
                        show=lambda: seen[-2:])  # slow to come on a busy machine

    # --- the window manager, as the shell has it ---------------------------------------------

    def shell_windows(self, title=None):
        """The program's windows as the shell has them, bottom to top (see SHELL_HELPERS)."""
        return [window for window in self.session.eval("e2e.windows()")
                if window["pid"] == self.program.pid and title in (None, window["title"])]

    def shell_window(self, window):
        """The window (a Window or the shell's) as the shell has it now; None once it is gone."""
        wanted = window.id if isinstance(window, Window) else window["id"]
        return next((shown for shown in self.shell_windows() if shown["id"] == wanted), None)

    def _window(self, shown):
        """The client area of an X window as the shell has it; a Wayland window's from its
        frame, which Qt draws with borders of one width on the left, the right and the bottom,
        and the title bar on top."""
        if shown["client"] is not None:
            return Window(shown["id"], shown["title"], Rect(*shown["client"]))
        top_level = next(child for child in children(self.app) if child.name == shown["title"]
                         and has_state(child, pyatspi.STATE_SHOWING))
        width, height = top_level.queryComponent().getSize()
        x, y, outer_width, outer_height = shown["visible"]
        border = (outer_width - width) // 2
        return Window(shown["id"], shown["title"],
                      Rect(x + border, y + outer_height - border - height, width, height))

    def windows(self, title=None):
        return [self._window(shown) for shown in self.shell_windows(title)]

    def keyboard_window(self):
        """The window that the shell gives the keyboard to, once the program has taken it as
        its active window too: keys typed sooner may go to the window that had it before."""
        focused = self.session.eval("e2e.focused()")
        if focused is None or focused["pid"] != self.program.pid or not any(has_state(child, pyatspi.STATE_ACTIVE)
                                      for child in children(self.app)
                                      if child.name == focused["title"]):
            return None
        return self._window(focused)

    def application(self, window):
        """The shell's application for the window: its id, name and icon."""
        return self.session.eval(f"e2e.app({window.id})")

    def work_area(self):
        """The primary monitor less the top bar."""
        return Rect(*self.session.eval("e2e.workArea()"))

    def minimise(self, window):
        self.session.eval(f"e2e.minimize({window.id})")

    def activate(self, window):
        self.session.eval(f"e2e.activate({window.id})")

    def request_close(self, window):
        self.session.eval(f"e2e.close({window.id})")

    def round_trip(self):
        """The shell does what it is asked before it answers, so the program's handling of
        two keys, sent through the shell after all else, is the whole round trip."""
        self.keys_round_trip()

    # --- hands, through the shell's virtual devices -------------------------------------------

    def press(self, *keys):
        self.session.eval(f"e2e.press({json.dumps([chord(key) for key in keys])}); true")

    def type(self, text):
        self.press(*text)

    def click(self, x, y, count=1, gap_ms=0):
        """Left clicks at the point, once the program has taken the pointer's entry into a
        window that it has just entered: Qt, on Wayland above all, drops a click that outruns
        it."""
        x, y = int(x), int(y)
        under = next((w for w in reversed(self.shell_windows()) if not w["minimized"] and
                      Rect(*w["visible"]).contains_point(x, y)), None)
        self.session.eval(f"e2e.move({x}, {y}); true")
        wait_for(lambda: self.session.eval("e2e.pointer()") == [x, y], f"the pointer at {x}, {y}")
        if under and under["id"] != self._pointer_in:
            self.round_trip()
        self._pointer_in = under and under["id"]
        for index in range(count):
            time.sleep(gap_ms / 1000 if index else 0)
            self.session.eval("e2e.click(); true")

    # --- eyes -------------------------------------------------------------------------------

    def control_rect(self, name, title=None):
        """As the window's client area lies on the screen, which a Wayland client never knows."""
        top_level = self.top_level(title or facts.WINDOW_TITLE)
        if title is None:
            control = self.control(name)
        else:
            control = find(top_level, pyatspi.ROLE_PUSH_BUTTON, name)
            assert control is not None, f"«{name}» in «{title}»"
        [shown] = self.shell_windows(title or facts.WINDOW_TITLE)
        area, box, origin = self._window(shown).rect, extents_of(control), extents_of(top_level)
        return Rect(area.x + box.x - origin.x, area.y + box.y - origin.y, box.width, box.height)


def gnome_session(size, xwayland=True):
    """A module's fixture: a GnomeSession of its own, with the Gnome backend on it. The
    accessibility library connects once per process, so a process serves one session only."""
    @pytest.fixture(scope="module")
    def gnome():
        shell = GnomeSession(os.environ.get("E2E_OUTPUT_DIR", os.getcwd()), size, xwayland)
        try:
            yield Gnome(shell)
        finally:
            shell.close()
    return gnome


@pytest.fixture
def pupil(gnome, script):
    """A fresh program in the module's session, with its Pupil: the scripted program, but for
    a test marked @pytest.mark.script(None)."""
    program = os.environ["FRACTION_DRILL_SCRIPTED_PROGRAM" if script else "FRACTION_DRILL_PROGRAM"]
    gnome.start(program, listed(script) if script else {})
    yield Pupil(gnome, script)
    gnome.stop()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X11 desktop for the program, and the pupil's primitives on it.

Desktop: Xvfb (optionally shown on several RandR monitors), a session bus with the accessibility
bus, and a window manager (openbox unless window_managers.py names another); real input through
XTEST (xdotool), the window manager's view of windows through EWMH. Everything it starts, with
whatever that starts, is stopped again when it is closed, when Python exits or on a signal.

X11: the program on that desktop, read as a screen reader reads it, through AT-SPI. The
accessibility library connects once per process, so a process serves one desktop only.
"""

import atexit
import collections
import os
import shutil
import signal
import subprocess
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402
from pyvirtualdisplay import Display  # noqa: E402
from Xlib import X, Xatom, display, error, protocol  # noqa: E402

import facts  # noqa: E402
import window_managers  # noqa: E402
from pupil import DEFAULT_TIMEOUT, Rect, Window, transient_errors, wait_for  # noqa: E402

DEFAULT_SCREEN_SIZE = (1280, 1024)
# Seconds for a window manager to come up: it loads its settings, themes and fonts at its start,
# which a machine busy with other desktops and builds can make slow.
START_TIMEOUT = 3 * DEFAULT_TIMEOUT
PRINT_AREA = "напечатанный текст"  # the print area's accessible name
_ICONIC = 3  # WM_STATE's IconicState
# The patch round a click that must be shown as the program drew it, half as high as wide, and
# the share of it that must match: the program may repaint between the two looks.
_PATCH = 64
_SHOWN = 0.95
# A window gone before the X server was asked about it, and an accessible object gone before the
# accessibility bus answered for it: looked at again until the wait's timeout.
transient_errors(error.XError, GLib.Error)


def _window_manager(name, home, display_name, screen_size):
    """The window manager's command, its environment, and whether it runs nested: a Wayland
    compositor on the X server that starts XWayland for the program."""
    wm = window_managers.WINDOW_MANAGERS[name]
    return window_managers.command(name, home, display_name, screen_size), wm.env, wm.nested


class Desktop:
    """Xvfb with one screen of the given size, a session bus with the accessibility bus, and a
    window manager. Everything it starts takes its environment from self.env; the process's own
    stays as it is. Given monitors (Rects), the X screen is shown on them as on so many monitors
    side by side, and Qt and the window manager take each as a screen of its own. To adopt is to
    take the X server and the session bus that this process runs on, as xvfb-run and
    dbus-run-session give them, and to start only the window manager; their owners stop them."""

    def __init__(self, output_dir, screen_size=DEFAULT_SCREEN_SIZE, monitors=(),
                 window_manager="openbox", adopt=False):
        self.output_dir = output_dir
        self.screen_size = tuple(screen_size)
        self.home = tempfile.mkdtemp(prefix="e2e-desktop-")
        self._processes = []
        self.hidden = collections.Counter()  # by window id: how often it was hidden
        self._watched = set()
        self._clock = None  # a window of our own whose property changes tell the server's time
        self._probe = None  # a window of our own, never shown, whose frame the window manager tells
        atexit.register(self.close)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, self._on_signal)
        # The caller's desktop stays out, but not its choice of the program's log
        # (QT_LOGGING_RULES="fraction-drill.dialogs=true" tells what a window manager did).
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("QT_", "DBUS_", "XDG_", "AT_SPI", "GTK_")) or
                    key in ("QT_LOGGING_RULES", "QT_MESSAGE_PATTERN")}
        self.env.update({"XDG_RUNTIME_DIR": self.home, "NO_AT_BRIDGE": "0",
                         **{f"XDG_{kind}_HOME": os.path.join(self.home, kind.lower())
                            for kind in ("CONFIG", "CACHE", "DATA")},
                         # Nothing may start a bus of its own before the desktop's is there.
                         "DBUS_SESSION_BUS_ADDRESS": "disabled:"})
        if adopt:
            self.xvfb = None
            self.env["DISPLAY"] = os.environ["DISPLAY"]
        else:
            self.xvfb = Display(backend="xvfb", size=self.screen_size, color_depth=24, dpi=96,
                                extra_args=["-noreset"], manage_global_env=False).start()
            self.env["DISPLAY"] = self.xvfb.env()["DISPLAY"]
        for index, monitor in enumerate(monitors):  # of a 96-dpi screen, in millimetres
            width_mm, height_mm = (round(pixels * 25.4 / 96) for pixels in monitor[2:])
            self.run("xrandr", "--setmonitor", f"monitor-{index}",
                     f"{monitor.width}/{width_mm}x{monitor.height}/{height_mm}"
                     f"+{monitor.x}+{monitor.y}", "screen" if index == 0 else "none")
        self.window_manager = window_manager
        self.nested = False
        if adopt:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        else:
            self._start_session_bus()
        # Started now, before the program looks for it at its start.
        self.accessibility_bus_address = self.run(
            "dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
            "/org/a11y/bus", "org.a11y.Bus.GetAddress").strip()
        if not self.accessibility_bus_address:
            raise RuntimeError("the accessibility bus gave no address")
        # Real input and screenshots go to the X server itself, under a nested compositor too.
        self.input_env = dict(self.env)
        argv, extra, nested = _window_manager(window_manager, self.home, self.env["DISPLAY"],
                                              self.screen_size)
        self.nested = nested
        log_path = os.path.join(output_dir, f"{window_manager}.log")
        with open(log_path, "wb") as log:
            if nested:  # the program's display is XWayland's, which the compositor tells
                script, report = window_managers.nested_display_reporter(self.home)
                manager = self.start(argv + ["--", script], extra, stdout=log, stderr=log)
            else:
                self.env.update(extra)
                manager = self.start(argv, stdout=log, stderr=log)

        def running():
            if manager.poll() is not None:
                raise RuntimeError(f"{window_manager} ended with {manager.returncode} as it "
                                   f"started: {log_path}")
            return True
        if nested:
            self.env["DISPLAY"] = wait_for(lambda: running() and open(report).read(),
                                           "XWayland to start", START_TIMEOUT)
        # Opened only now, and only the program's display: python-xlib keeps one table of
        # extension events for all displays, which two servers' extensions would mix up.
        self.x = display.Display(self.env["DISPLAY"])
        self.root = self.x.screen().root
        if adopt:
            geometry = self.root.get_geometry()
            self.screen_size = (geometry.width, geometry.height)
        wait_for(lambda: running() and self.root.get_full_property(
                     self.atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType),
                 f"{window_manager} to manage the screen", START_TIMEOUT)
        self._settle_window_manager()

    def _settle_window_manager(self):
        """Has the window manager finish its start and see the X server's time move on past it,
        as on a desktop where someone has logged in before starting a program. Xfwm4 gives a
        new window the keyboard with the time of the last event it saw; just after its start,
        that can be older than the focus it gave its own window as it started, and the X server
        then ignores the request: the program's first window would show without the keyboard.
        A property of the root window changed once the window manager answers requests gives it
        an event of the time now."""
        if window_managers.WINDOW_MANAGERS[self.window_manager].frame_request_answered:
            self.sync_with_window_manager(None)
        self.root.change_property(self.atom("_E2E_DESKTOP_READY"), Xatom.STRING, 8, b"")
        self.x.sync()

    def _start_session_bus(self):
        with open(os.path.join(self.home, "dbus-daemon.log"), "wb") as log:
            bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                             stdout=subprocess.PIPE, stderr=log)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError(f"dbus-daemon did not start (exit code {bus.poll()})")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    # --- processes -----------------------------------------------------------------------

    def start(self, argv, extra_env=None, **kwargs):
        """Starts the process in a process group of its own, which takes in what it starts."""
        process = subprocess.Popen(argv, env={**self.env, **(extra_env or {})},
                                   start_new_session=True,
                                   **{"stdin": subprocess.DEVNULL, **kwargs})
        self._processes.append(process)
        return process

    def stop(self, process):
        """Ends the process's group with TERM and, failing that, KILL."""
        for signum in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(process.pid, signum)
                process.wait(5)
                break
            except ProcessLookupError:
                break
            except subprocess.TimeoutExpired:
                pass
        self._processes.remove(process)

    def run(self, *argv):
        return subprocess.run(argv, env=self.env, check=True, capture_output=True, text=True,
                              timeout=DEFAULT_TIMEOUT * 3).stdout

    def close(self):
        if self._processes is None:
            return
        for process in reversed(self._processes):
            self.stop(process)
        self._processes = None
        try:
            self.x.close()
        except error.ConnectionClosedError:  # the server went first, as after a failed test
            pass
        finally:
            if self.xvfb is not None:
                self.xvfb.stop()
            shutil.rmtree(self.home, ignore_errors=True)

    def _on_signal(self, signum, _frame):
        self.close()
        raise SystemExit(128 + signum)

    # --- input and the clipboard -----------------------------------------------------------

    def map_keys(self, text):
        """Gives every character of the text outside ASCII a key of its own, before the program
        starts. xdotool would otherwise remap a spare key for each such character as it types,
        and a program that looks up the key map a moment late then reads another character."""
        needed = sorted({char for char in text if ord(char) > 0x7E})
        first = self.x.display.info.min_keycode
        mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
        free = [first + index for index, keysyms in enumerate(mapping) if not any(keysyms)]
        assert len(free) >= len(needed), f"{len(needed)} characters to map, {len(free)} keys"
        for char, keycode in zip(needed, free):
            keysym = 0x01000000 + ord(char)  # the X11 keysym of a Unicode character
            self.x.change_keyboard_mapping(keycode, [(keysym, keysym)])
        self.x.sync()

    def xdotool(self, *args):
        """Real X input through the XTEST extension, to whichever window has the keyboard."""
        subprocess.run(["xdotool", *map(str, args)], env=self.input_env, check=True,
                       timeout=DEFAULT_TIMEOUT * 3)

    def type_text(self, text):
        """Types the text key by key; characters outside ASCII by their Unicode keysyms, which
        map_keys has put on keys of their own."""
        run_start = 0
        for index in range(1, len(text) + 1):
            if index == len(text) or (ord(text[index]) > 0x7E) != (ord(text[run_start]) > 0x7E):
                run = text[run_start:index]
                if ord(run[0]) > 0x7E:
                    self.xdotool("key", "--delay", "8", *(f"U{ord(char):04X}" for char in run))
                else:
                    self.xdotool("type", "--delay", "8", "--", run)
                run_start = index

    def set_clipboard(self, text):
        """Puts the text on the clipboard through xclip, which serves it until it is replaced,
        and waits until it is there."""
        owner = self.start(["xclip", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING",
                            "-i"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode("utf-8", "surrogatepass"))
        owner.stdin.close()
        wait_for(lambda: self.clipboard() == text.encode(), "the clipboard")

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                              env=self.env, capture_output=True, timeout=DEFAULT_TIMEOUT).stdout

    def screenshot(self, name):
        path = os.path.join(self.output_dir, name)
        subprocess.run(["import", "-window", "root", path], env=self.input_env, check=False,
                       timeout=DEFAULT_TIMEOUT, stderr=subprocess.DEVNULL)
        return path

    # --- windows, as the window manager has them ------------------------------------------

    def atom(self, name):
        return self.x.intern_atom(name)

    def window(self, xid):
        return self.x.create_resource_object("window", xid)

    def property(self, window, name, kind=X.AnyPropertyType):
        value = window.get_full_property(self.atom(name), kind)
        return value.value if value else None

    def title(self, window):
        title = self.property(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        return title.decode() if title else None

    def pid(self, window):
        pid = self.property(window, "_NET_WM_PID")
        return pid[0] if pid else None

    def managed(self):
        """The windows that the window manager manages."""
        return [self.window(xid) for xid in self.property(self.root, "_NET_CLIENT_LIST") or []]

    def active_id(self):
        """The id of the window that the window manager calls active, or 0."""
        return (self.property(self.root, "_NET_ACTIVE_WINDOW") or [0])[0]

    def with_keyboard(self):
        """The managed window that the window manager calls active and that has the X input
        focus, or None. (Openbox may leave a window's id in _NET_ACTIVE_WINDOW after it went.)"""
        active = self.active_id()
        focus = self.x.get_input_focus().focus
        if active and getattr(focus, "id", focus) == active and \
                active in [window.id for window in self.managed()]:
            return self.window(active)
        return None

    def focus(self):
        """Where the keyboard is, for a failure's message: the X input focus and the window that
        the window manager calls active, by their titles or ids."""
        def named(xid):
            try:
                return self.title(self.window(xid)) or hex(xid)
            except error.XError:
                return hex(xid)
        focus = self.x.get_input_focus().focus
        active = self.active_id()
        return {"input focus": named(getattr(focus, "id", focus)), "active": named(active)}

    def client_rect(self, window):
        """The window's client area on the screen."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return Rect(-origin.x, -origin.y, geometry.width, geometry.height)

    def frame_rect(self, window):
        """The window with the frame that the window manager put round it."""
        left, right, top, bottom = wait_for(
            lambda: (extents := self.property(window, "_NET_FRAME_EXTENTS")) and
            len(extents) == 4 and list(extents), "the window's frame extents")
        client = self.client_rect(window)
        return Rect(client.x - left, client.y - top, client.width + left + right,
                    client.height + top + bottom)

    def shown_share(self, window, x, y):
        """The share of the pixels round the spot (x, y) of the window's client area that the
        screen shows as the window holds them. A nested compositor shows a window, and gives it
        clicks, only once it has painted the window's surface, which may be after the window is
        mapped and has the keyboard."""
        client = self.client_rect(window)
        left, top = max(client.x, x - _PATCH // 2), max(client.y, y - _PATCH // 4)
        width = min(client.right, x + _PATCH // 2) - left
        height = min(client.bottom, y + _PATCH // 4) - top
        held = window.get_image(left - client.x, top - client.y, width, height, X.ZPixmap,
                                0xFFFFFFFF).data
        shown = subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
             "-depth", "8", "rgb:-"], env=self.input_env, check=True, capture_output=True,
            timeout=DEFAULT_TIMEOUT).stdout
        # The window's pixels are 32-bit BGRX, the screen's RGB.
        alike = sum(held_pixel == shown_pixel for held_pixel, shown_pixel in zip(
            zip(held[2::4], held[1::4], held[0::4]),
            zip(shown[0::3], shown[1::3], shown[2::3]), strict=True))
        return alike / (width * height)

    def is_minimised(self, window):
        state = self.property(window, "WM_STATE")
        return bool(state) and state[0] == _ICONIC

    # --- what a title bar, a task bar and a program ask of the window manager ----------------

    def _send(self, window, message, data, to=None):
        event = protocol.event.ClientMessage(window=window, client_type=self.atom(message),
                                             data=(32, (data + [0] * 5)[:5]))
        if to is None:  # to the window manager
            self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                                 X.SubstructureNotifyMask)
        else:
            to.send_event(event)
        self.x.sync()  # queued before any input that follows

    def send_delete_window(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button."""
        self._send(window, "WM_PROTOCOLS", [self.atom("WM_DELETE_WINDOW"), X.CurrentTime],
                   to=window)

    def ask_to_close(self, window):
        """_NET_CLOSE_WINDOW, as a task bar asks the window manager to close a window."""
        self._send(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])

    def minimise(self, window):
        """WM_CHANGE_STATE to IconicState, as a program asks (XIconifyWindow)."""
        self._send(window, "WM_CHANGE_STATE", [_ICONIC])

    def activate(self, window):
        """_NET_ACTIVE_WINDOW as a task bar sends it for a click on the window's button
        (libwnck's wnck_window_activate): from a pager, with the time of the click."""
        self._send(window, "_NET_ACTIVE_WINDOW", [2, self.server_time()])

    def server_time(self):
        """The X server's time now, as a task bar has it from the click that it acts on."""
        if self._clock is None:
            self._clock = self.root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent,
                                                  override_redirect=True,
                                                  event_mask=X.PropertyChangeMask)
        self._clock.change_property(self.atom("_E2E_CLOCK"), Xatom.STRING, 8, b"")
        self.x.sync()
        while True:
            event = self.x.next_event()
            if event.type == X.PropertyNotify and event.window.id == self._clock.id:
                return event.time
            self._note(event)

    def watch(self, window):
        """Counts from now on when the window is hidden (see hidden)."""
        if window.id not in self._watched:
            window.change_attributes(event_mask=X.StructureNotifyMask)
            self._watched.add(window.id)
        while self.x.pending_events():
            self._note(self.x.next_event())

    def _note(self, event):
        if event.type == X.UnmapNotify:
            self.hidden[event.window.id] += 1
        elif event.type == X.DestroyNotify:  # its id may come back as another program's window
            self.hidden[event.window.id] += 1
            self._watched.discard(event.window.id)

    def sync_with_window_manager(self, window):
        """Returns once the window manager has handled everything sent to it so far, and has
        passed on to the program what it sends in reply: it handles requests in order, so its
        answer to one more shows that it got past them. The answer is the program's window's
        state toggled and toggled back; or, from window managers that refuse states to a window
        whose dialog waits (muffin), the frame extents of a window of our own, never shown."""
        if window_managers.WINDOW_MANAGERS[self.window_manager].frame_request_answered:
            if self._probe is None:
                self._probe = self.root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
            self._probe.delete_property(self.atom("_NET_FRAME_EXTENTS"))
            self._send(self._probe, "_NET_REQUEST_FRAME_EXTENTS", [])
            wait_for(lambda: self.property(self._probe, "_NET_FRAME_EXTENTS") is not None,
                     "the window manager to catch up")
            return
        above = self.atom("_NET_WM_STATE_ABOVE")
        before = above in (self.property(window, "_NET_WM_STATE") or [])
        for _ in range(2):  # toggled and toggled back
            self._send(window, "_NET_WM_STATE", [2, above, 0, 1])
            wait_for(lambda: (above in (self.property(window, "_NET_WM_STATE") or []))
                     != before, "the window manager to catch up")
            before = not before


# --- the program as a screen reader sees it --------------------------------------------------

def connect(bus_address):
    """Points this process's AT-SPI library at the desktop's accessibility bus. The library takes
    the address from AT_SPI_BUS_ADDRESS on first use and cannot connect again to another bus in
    the same process."""
    current = os.environ.setdefault("AT_SPI_BUS_ADDRESS", bus_address)
    if current != bus_address:
        raise RuntimeError("this process already reads another desktop's accessibility bus; "
                           "run each desktop's tests in a process of their own")


def pump():
    """Lets AT-SPI deliver the events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def extents_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Rect(box.x, box.y, box.width, box.height)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def process_state(pid):
    """Whether a process runs, sleeps or has ended, and the kernel's name for where it waits."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            state = stat.read().rpartition(")")[2].split()[0]
        with open(f"/proc/{pid}/wchan", encoding="ascii") as wchan:
            return f"{state} {wchan.read()}"
    except OSError as error:
        return f"gone ({error.strerror})"


def children(accessible):
    return (child for child in map(accessible.getChildAtIndex, range(accessible.childCount))
            if child is not None)


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def find(accessible, role, name=None):
    """The first descendant of the role and, if given, the name."""
    return next((child for child in descendants(accessible)
                 if child.getRole() == role and name in (None, child.name)), None)


class X11:
    """The pupil's primitives on a Desktop, for one program at a time."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.program = self.app = self._controls = None
        connect(desktop.accessibility_bus_address)
        self.notices = []  # the text-changed notices that the program sent: (kind, source, text)
        pyatspi.Registry.registerEventListener(
            lambda event: self.notices.append((event.type.minor, event.source.name,
                                               event.any_data)),
            "object:text-changed:insert", "object:text-changed:delete")

    # --- the program --------------------------------------------------------------------

    def start(self, program, env=None):
        self.stop()
        wait_for(lambda: not self.desktop.managed(), "the last program's windows to go",
                 show=lambda: [self.desktop.title(window) for window in self.desktop.managed()])
        self.program = self.desktop.start([program], {
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8", **(env or {})})
        self.app = wait_for(self._application, "the program on the accessibility bus")
        self.app.setCacheMask(0)  # every read asks the program, never a copy of an old notice
        self._controls = None
        wait_for(lambda: (window := self.keyboard_window()) and window.title == facts.WINDOW_TITLE,
                 "the window to have the keyboard", 3 * DEFAULT_TIMEOUT,  # slow on a busy machine
                 show=self._start_seen)
        self.clear_notices()

    def _start_seen(self):
        """What a start that never gave the window the keyboard found: the program's windows as
        the window manager holds them, with the user time that the program gave each (which a
        window manager weighs before it gives a new window the keyboard), those of its windows
        that the window manager has not taken (with their map state: 0 unmapped, 2 shown), where
        the program's process waits, and the keyboard."""
        def held(x_window):
            times = self.desktop.property(x_window, "_NET_WM_USER_TIME_WINDOW")
            source = self.desktop.window(times[0]) if times else x_window
            return {"title": self.desktop.title(x_window),
                    "state": self.desktop.property(x_window, "WM_STATE"),
                    "user time": self.desktop.property(source, "_NET_WM_USER_TIME"),
                    "net state": self.desktop.property(x_window, "_NET_WM_STATE")}
        pid = self.program.pid
        return {"windows": [held(x_window) for x_window in self.desktop.managed()
                            if self.desktop.pid(x_window) == pid],
                "not managed": [(self.desktop.title(x_window),
                                 x_window.get_attributes().map_state)
                                for x_window in self.desktop.root.query_tree().children
                                if self.desktop.pid(x_window) == pid],
                "process": process_state(pid),
                "keyboard": self.desktop.focus(), "server time": self.desktop.server_time()}

    def _application(self):
        return next((app for app in children(pyatspi.Registry.getDesktop(0))
                     if app.get_process_id() == self.program.pid), None)

    def stop(self):
        if self.program is not None:
            self.desktop.stop(self.program)
            self.program = None

    def poll(self):
        return self.program.poll()

    def screenshot(self, name):
        return self.desktop.screenshot(name)

    # --- hands ----------------------------------------------------------------------------

    def click(self, x, y, count=1, gap_ms=0):
        """Moves the pointer onto the spot, from beside it as a hand does, and clicks there. (A
        compositor picks the window under the pointer when it moves: KWin on Wayland gives a
        click without a move to the window that was under the pointer before, even if a dialog
        opened there since. A window may have the keyboard before the compositor has painted
        it, and a click there then reaches what lay there before.)"""
        if self.desktop.nested:
            self._wait_shown_at(x, y)
        self.desktop.xdotool("mousemove", x - 1, y - 1, "mousemove", x, y,
                             "click", "--repeat", count, "--delay", gap_ms, 1)

    def _wait_shown_at(self, x, y):
        """A pupil clicks a window that has the keyboard once it is there to see."""
        window = self.keyboard_window()
        if window is None or not window.rect.contains_point(x, y):
            return
        x_window = self.desktop.window(window.id)
        wait_for(lambda: self.desktop.shown_share(x_window, x, y) >= _SHOWN,
                 f"«{window.title}» to be shown on the screen where it is clicked",
                 show=lambda: f"{self.desktop.shown_share(x_window, x, y):.0%} shown")

    def reach_dialog_left_without_keyboard(self, titles, showing):
        """What a pupil does for a dialog that the window manager showed without the keyboard
        (see the wine backend's): here, nothing, for the program hands the keyboard on itself."""

    def press(self, *keys):
        self.desktop.xdotool("key", *keys)

    def type(self, text):
        self.desktop.type_text(text)

    def paste(self, text):
        self.desktop.set_clipboard(text)
        self.press("ctrl+v")

    # --- the window manager -----------------------------------------------------------------

    def _window(self, x_window):
        """The program's window as a Window, or None for another's or one gone meanwhile. A
        program just stopped may leave its windows a moment longer: the process tells them from
        a new program's."""
        try:
            if self.desktop.pid(x_window) == self.program.pid:
                self.desktop.watch(x_window)
                return Window(x_window.id, self.desktop.title(x_window),
                              self.desktop.client_rect(x_window),
                              self.desktop.hidden[x_window.id])
        except error.BadWindow:
            pass
        return None

    def windows(self, title=None):
        found = filter(None, map(self._window, self.desktop.managed()))
        return [window for window in found if title in (None, window.title)]

    def keyboard_window(self):
        window = self.desktop.with_keyboard()
        return window and self._window(window)

    def main_window(self):
        [window] = self.windows(facts.WINDOW_TITLE)
        return window

    def minimise(self, window):
        self.desktop.minimise(self.desktop.window(window.id))

    def activate(self, window):
        self.desktop.activate(self.desktop.window(window.id))

    def is_minimised(self, window):
        """Whether the window manager holds the window minimised, as a task bar shows it."""
        return self.desktop.is_minimised(self.desktop.window(window.id))

    def request_close(self, window):
        self.desktop.ask_to_close(self.desktop.window(window.id))

    def round_trip(self):
        """The window manager has handled what was sent to it, and then the program all input
        (see keys_round_trip)."""
        self.desktop.sync_with_window_manager(self.desktop.window(self.main_window().id))
        self.keys_round_trip()

    def keys_round_trip(self):
        """If one of the program's windows that takes keys has the keyboard, the program has
        handled two keys, and so all input before them: in a prompt, «0» typed and erased;
        elsewhere, the focus moved on by Tab and back by shift+Tab. (Tab in a prompt would take
        the default from its OK button.)"""
        window = self.keyboard_window()
        if window is None:
            return
        dialogs = [title for title, _ in facts.PROMPTS] + [facts.GO_ON]
        if window.title not in dialogs and any(other.title in dialogs for other in self.windows()):
            # The window waits for its dialog and takes no key: nothing could show the keys
            # arriving, and the keyboard may be on its way to the dialog, which would take them.
            return
        if window.title in [title for title, _ in facts.PROMPTS]:
            read, there, back = self.field_text, (self.type, "0"), (self.press, "BackSpace")
        else:
            read, there, back = (lambda: self.focused(window.title)), (self.press, "Tab"), \
                (self.press, "shift+Tab")
        before = read()
        for (send, keys), moved in ((there, lambda: read() != before),
                                    (back, lambda: read() == before)):
            send(keys)
            wait_for(moved, f"{keys} in «{window.title}»")

    # --- eyes -------------------------------------------------------------------------------

    def top_level(self, title):
        """The program's showing window or dialog with this title."""
        return wait_for(lambda: next((child for child in children(self.app)
                                      if child.name == title
                                      and has_state(child, pyatspi.STATE_SHOWING)), None),
                        f"«{title}» to be read")

    def controls(self):
        """The window's children by accessible name, in the order the program made them, but
        for the notifications: unseen, and named by the last message that they announced. The
        controls stay for the program's life, so they are looked up once; what they show is
        read afresh every time."""
        if self._controls is None:
            self._controls = {child.name: child for child in
                              children(self.top_level(facts.WINDOW_TITLE))
                              if child.getRole() != pyatspi.ROLE_NOTIFICATION}
        return self._controls

    def control(self, name):
        """A control of the window by its facts name, or the print area by its accessible
        name."""
        accessible_name = name if name == PRINT_AREA else facts.accessible_name(name)
        control = self.controls().get(accessible_name)
        assert control is not None, f"no control «{accessible_name}» in the window"
        return control

    def control_rect(self, name, title=None):
        if title is None:
            return extents_of(self.control(name))
        button = find(self.top_level(title), pyatspi.ROLE_PUSH_BUTTON, name)
        assert button is not None, f"«{name}» in «{title}»"
        return extents_of(button)

    def box_text(self, name):
        return text_of(self.control(name))

    def printed_lines(self):
        return text_of(self.control(PRINT_AREA)).split("\n")

    def printed_line_rects(self):
        """Where each printed line's text lies on the screen, as a screen reader finds it: the
        extents of its characters (a line break's, for an empty line)."""
        text = self.control(PRINT_AREA).queryText()
        rects, start = [], 0
        for line in text_of(self.control(PRINT_AREA)).split("\n"):
            end = start + max(len(line), 1)
            box = text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
            rects.append(Rect(box[0], box[1], box[2], box[3]))
            start += len(line) + 1
        return rects

    def printed_line_tops(self):
        return [rect.y for rect in self.printed_line_rects()]

    def _prompt(self):
        return next(child for child in children(self.app)
                    if child.name in [title for title, _ in facts.PROMPTS]
                    and has_state(child, pyatspi.STATE_SHOWING))

    def field_text(self):
        field = find(self._prompt(), pyatspi.ROLE_TEXT)
        if field is None:
            raise LookupError("the prompt has no field yet")
        return text_of(field)

    def prompt_text(self):
        prompts = [prompt for _, prompt in facts.PROMPTS]
        return next(child.name for child in descendants(self._prompt())
                    if child.getRole() == pyatspi.ROLE_LABEL and child.name in prompts)

    def notices_of(self, source):
        """The notices of text inserted and deleted in the source so far, as (kind, text)."""
        pump()
        return [(kind, text) for kind, name, text in self.notices if name == source]

    def clear_notices(self):
        pump()
        self.notices.clear()

    def check_printed_notice(self, text):
        """A screen reader was told of the text printed."""
        wait_for(lambda: ("insert", text) in [(kind, printed.lstrip("\n")) for kind, printed
                                              in self.notices_of(PRINT_AREA)],
                 f"a notice of «{text.strip()}» printed")
        self.clear_notices()

    def focused(self, title=facts.WINDOW_TITLE):
        """The name of the control that has the keyboard focus in the window or dialog."""
        return next((child.name for child in descendants(self.top_level(title))
                     if has_state(child, pyatspi.STATE_FOCUSED)), None)

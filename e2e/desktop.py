# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for the program: an X server, a window manager and an accessibility bus.

Everything it starts is stopped again, descendants included, when the desktop is closed, when
the Python process exits, or when it is told to end by a signal.
"""

import atexit
import os
import shutil
import signal
import subprocess
import tempfile
import time
from typing import NamedTuple

from Xlib import X, Xatom, display, error, protocol

import window_managers

DEFAULT_TIMEOUT = 20.0  # seconds; generous, so that a slow machine is not taken for a fault


class WaitTimeout(AssertionError):
    pass


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT, interval=0.03, show=None):
    """Polls until condition() gives a true value, and returns it; fails after the timeout,
    saying what show() gives then."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # the thing looked at may be gone or half made
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            if show is not None:
                try:
                    detail += f"; found {show()!r:.300}"
                except Exception as error:
                    detail += f"; could not look: {error!r}"
            raise WaitTimeout(f"waited {timeout:.0f} s for {what}{detail}")
        time.sleep(interval)


class Rect(NamedTuple):
    """A rectangle in screen pixels."""

    x: int
    y: int
    width: int
    height: int

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    @property
    def centre(self):
        return (self.x + self.width / 2, self.y + self.height / 2)

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and other.right <= self.right
                and other.bottom <= self.bottom)

    def contains_point(self, x, y):
        return self.x <= x < self.right and self.y <= y < self.bottom


def _children_of():
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except (OSError, IndexError):
            pass
    return children


def process_tree(pid):
    """The process and all its descendants, each parent before its children."""
    children = _children_of()
    tree, pending = [], [pid]
    while pending:
        current = pending.pop()
        tree.append(current)
        pending.extend(children.get(current, []))
    return tree


def stop_processes(pids, grace=5.0):
    """Stops the processes one by one, each with TERM and, after the grace time, KILL. Given
    children before their parents, each is reaped by its own parent rather than left to init."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            continue
        if not _wait_gone(pid, grace):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            _wait_gone(pid, grace)


def _wait_gone(pid, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                return True
        except ChildProcessError:  # not ours: its parent reaps it
            if not os.path.exists(f"/proc/{pid}"):
                return True
        time.sleep(0.01)
    return _is_zombie(pid)


def _is_zombie(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] == b"Z"
    except OSError:
        return True


DEFAULT_SCREEN_SIZE = (1280, 1024)


class Desktop:
    """Xvfb with one screen of the given size in pixels, openbox, and a session bus with the
    accessibility bus. Everything it starts gets its environment from self.env; the process's own
    environment is left as it is.

    Given monitors (Rects), the X screen is shown on them as on so many monitors side by side
    (RandR 1.5 monitors), and Qt and openbox take each as a screen of its own."""

    def __init__(self, output_dir, screen_size=DEFAULT_SCREEN_SIZE, monitors=(),
                 window_manager="openbox"):
        self.output_dir = output_dir
        self.window_manager = window_manager
        self.screen_size = tuple(screen_size)
        self.monitors = tuple(monitors)
        self.home = tempfile.mkdtemp(prefix="e2e-desktop-")
        os.chmod(self.home, 0o700)
        self._processes = []
        self._hidden = set()  # ids of watched windows that were hidden or destroyed
        self._clock = None  # a window of our own whose property changes tell the server's time
        self._closed = False
        atexit.register(self.close)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, self._on_signal)
        self.env = self._clean_environment()
        self._start_x_server()
        self._set_monitors()
        # Real input goes to the X server itself, under a nested compositor too.
        self.input_env = dict(self.env)
        self._start_session_bus()
        self._start_window_manager()

    def _clean_environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "DBUS_", "XDG_", "AT_SPI", "GTK_"))}
        env.update({
            "XDG_RUNTIME_DIR": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "NO_AT_BRIDGE": "0",
            # Nothing may start a bus of its own before the desktop's bus is there.
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
        })
        return env

    def _spawn(self, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        width, height = self.screen_size
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                     "-dpi", "96", "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = f":{number}"

    def _set_monitors(self):
        """The first monitor takes the X server's one output (Xvfb's "screen"), the others none;
        each is given a size in millimetres of a 96-dpi screen."""
        for index, monitor in enumerate(self.monitors):
            width_mm, height_mm = (round(pixels * 25.4 / 96)
                                   for pixels in (monitor.width, monitor.height))
            geometry = (f"{monitor.width}/{width_mm}x{monitor.height}/{height_mm}"
                        f"+{monitor.x}+{monitor.y}")
            subprocess.run(["xrandr", "--setmonitor", f"monitor-{index}", geometry,
                            "screen" if index == 0 else "none"],
                           env=self.env, check=True, timeout=DEFAULT_TIMEOUT,
                           stdout=subprocess.DEVNULL)

    def _start_window_manager(self):
        log = open(os.path.join(self.output_dir, f"{self.window_manager}.log"), "wb")
        report = window_managers.start(
            self.window_manager,
            lambda argv, env: self._spawn(argv, env={**self.env, **env}, stdout=log, stderr=log),
            self.home, self.env["DISPLAY"], self.screen_size)
        log.close()
        if report is not None:  # the program's display is XWayland's
            self.env["DISPLAY"] = wait_for(lambda: open(report).read(), "XWayland to start")
        # Only the program's display is opened here: python-xlib keeps one table of extension
        # events for all displays, which two servers with other extensions would mix up.
        self.x = display.Display(self.env["DISPLAY"])
        root = self.x.screen().root
        check = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_for(lambda: root.get_full_property(check, X.AnyPropertyType),
                 f"{self.window_manager} to manage the screen")

    def _start_session_bus(self):
        log_path = os.path.join(self.home, "dbus-daemon.log")
        with open(log_path, "wb") as log:
            bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=log)
        address = bus.stdout.readline().decode().strip()
        if not address:
            with open(log_path, encoding="utf-8", errors="replace") as log:
                said = log.read()[-2000:].strip()
            raise RuntimeError(f"dbus-daemon did not start (exit code {bus.poll()}): {said!r}")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The accessibility bus is started now, before the program looks for it at its start.
        reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                                "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               env=self.env, check=True, capture_output=True, text=True,
                               timeout=DEFAULT_TIMEOUT)
        self.accessibility_bus_address = reply.stdout.strip()
        if not self.accessibility_bus_address:
            raise RuntimeError("the accessibility bus gave no address")

    def map_keys(self, text):
        """Gives every character of the text outside ASCII a key of its own, before the program
        starts. xdotool would otherwise remap a spare key for each such character as it types,
        and a program that looks up the key map a moment late then reads another character."""
        needed = sorted({char for char in text if ord(char) > 0x7E})
        first = self.x.display.info.min_keycode
        count = self.x.display.info.max_keycode - first + 1
        mapping = self.x.get_keyboard_mapping(first, count)
        free = [first + index for index, keysyms in enumerate(mapping) if not any(keysyms)]
        if len(free) < len(needed):
            raise RuntimeError(f"{len(needed)} characters to map, {len(free)} free keys")
        for char, keycode in zip(needed, free):
            keysym = 0x01000000 + ord(char)  # the X11 keysym of a Unicode character
            self.x.change_keyboard_mapping(keycode, [(keysym, keysym)])
        self.x.sync()

    def start(self, argv, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL)
        self._processes.append(process)
        return process

    def adopt(self, process):
        """Stops the process with the desktop."""
        self._processes.append(process)

    def stop(self, process):
        if process.poll() is None:  # not yet reaped, so its id is still its own
            stop_processes(list(reversed(process_tree(process.pid))))
        if process in self._processes:
            self._processes.remove(process)

    # --- X input and the clipboard -----------------------------------------------------------

    def xdotool(self, *args):
        """Real X input through the XTEST extension, to whichever window has the keyboard."""
        subprocess.run(["xdotool", *map(str, args)], env=self.input_env, check=True,
                       timeout=DEFAULT_TIMEOUT * 3)

    def click(self, x, y, repeat=1, gap_ms=0):
        """Left clicks at a point of the screen."""
        self.xdotool("mousemove", "--sync", x, y, "click", "--repeat", repeat, "--delay", gap_ms, "1")

    def type_text(self, text):
        """Types the text key by key. Characters outside ASCII go by their keys' Unicode
        keysyms, which map_keys has put on keys of their own."""
        run_start = 0
        for index in range(len(text) + 1):
            at_end = index == len(text)
            if at_end or (ord(text[index]) > 0x7E) != (ord(text[run_start]) > 0x7E):
                run = text[run_start:index]
                if run and ord(run[0]) > 0x7E:
                    self.xdotool("key", "--delay", "8", *(f"U{ord(char):04X}" for char in run))
                elif run:
                    self.xdotool("type", "--delay", "8", "--", run)
                run_start = index

    def set_clipboard(self, text):
        """Puts the text on the clipboard through xclip, which serves it until it is replaced."""
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t",
                                  "UTF8_STRING", "-i"], env=self.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.adopt(owner)
        owner.stdin.write(text.encode("utf-8", "surrogatepass"))
        owner.stdin.close()
        return owner

    def paste(self, text):
        """Puts the text on the clipboard and, once it is there, presses Ctrl+V where the
        keyboard is."""
        self.set_clipboard(text)
        wait_for(lambda: self.clipboard() == text.encode(), "the clipboard")
        self.xdotool("key", "ctrl+v")

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                              env=self.env, capture_output=True, timeout=DEFAULT_TIMEOUT).stdout

    def screenshot(self, name):
        path = os.path.join(self.output_dir, name)
        subprocess.run(["import", "-window", "root", path], env=self.input_env, check=False,
                       timeout=DEFAULT_TIMEOUT, stderr=subprocess.DEVNULL)
        return path

    # --- windows, through the window manager's list -------------------------------------

    def _atom(self, name):
        return self.x.intern_atom(name)

    def window_title(self, window):
        title = window.get_full_property(self._atom("_NET_WM_NAME"), self._atom("UTF8_STRING"))
        return title.value.decode() if title else None

    def window_icons(self, window):
        """The icons in the window's _NET_WM_ICON, by (width, height): each a list of its pixels
        as ARGB, row by row."""
        value = window.get_full_property(self._atom("_NET_WM_ICON"), X.AnyPropertyType)
        data = list(value.value) if value else []
        icons = {}
        while len(data) >= 2:
            width, height = data[0], data[1]
            icons[(width, height)] = data[2:2 + width * height]
            data = data[2 + width * height:]
        return icons

    def window_pid(self, window):
        pid = window.get_full_property(self._atom("_NET_WM_PID"), X.AnyPropertyType)
        return pid.value[0] if pid else None

    def _is(self, window, title, pid):
        """Whether the window has this title and, if a process is given, belongs to it. A
        program just stopped may leave its windows a moment longer, until the X server has
        seen its connection close: the process tells them from a new program's."""
        try:
            return self.window_title(window) == title and pid in (None, self.window_pid(window))
        except error.BadWindow:  # gone while it was looked at
            return False

    def active_window(self):
        active = self.x.screen().root.get_full_property(self._atom("_NET_ACTIVE_WINDOW"),
                                                       X.AnyPropertyType)
        if not active or not active.value[0]:
            return None
        return self.x.create_resource_object("window", active.value[0])

    def active_title(self):
        window = self.active_window()
        return self.window_title(window) if window else None

    def managed_windows(self):
        """The windows that the window manager manages."""
        clients = self.x.screen().root.get_full_property(self._atom("_NET_CLIENT_LIST"),
                                                        X.AnyPropertyType)
        return [self.x.create_resource_object("window", xid)
                for xid in (clients.value if clients else [])]

    def windows_titled(self, title, pid=None):
        """The windows with this title that the window manager manages, of the given process
        if one is given."""
        return [window for window in self.managed_windows() if self._is(window, title, pid)]

    def window_with_keyboard(self, title, pid=None):
        """The window with this title, of the given process if one is given, if it has the
        keyboard: the window manager manages it and calls it active, and it has the X input
        focus. (Openbox leaves the last active window's id in _NET_ACTIVE_WINDOW when that
        window goes, and a new program's window can take over the same id.)"""
        window = self.active_window()
        if (window is None or not self._is(window, title, pid)
                or window.id not in [managed.id for managed in self.managed_windows()]):
            return None
        focus = self.x.get_input_focus().focus
        return window if getattr(focus, "id", focus) == window.id else None

    def wait_until_active(self, title, pid=None, timeout=DEFAULT_TIMEOUT, after=""):
        """Waits until the window with this title, of the given process if one is given, has
        the keyboard; returns the window."""
        return wait_for(lambda: self.window_with_keyboard(title, pid),
                        f"«{title}» to have the keyboard{after}", timeout,
                        show=self.active_title)

    def wait_until_bare(self):
        """Waits until the window manager manages no window: a program stopped a moment ago
        may not be gone from the screen yet."""
        wait_for(lambda: not self.managed_windows(), "the last program's windows to go",
                 show=lambda: [self.window_title(window) for window in self.managed_windows()])

    # --- windows that go ---------------------------------------------------------------------

    def watch(self, window):
        """Notes from now on when the window is hidden or destroyed; returns the window. A
        dialog shown again may keep its window, so only the X event tells its new showing from
        the old one."""
        window.change_attributes(event_mask=X.StructureNotifyMask)
        self.x.sync()
        self._note_hidden()  # whatever happened before now
        self._hidden.discard(window.id)
        return window

    def was_hidden(self, window):
        """Whether the window was hidden or destroyed since it was watched."""
        self._note_hidden()
        return window.id in self._hidden

    def _note_hidden(self):
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type in (X.UnmapNotify, X.DestroyNotify):
                self._hidden.add(event.window.id)

    # --- where windows lie ------------------------------------------------------------------

    def screen_rect(self):
        return Rect(0, 0, *self.screen_size)

    def client_rect(self, window):
        """The window's client area on the screen."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.x.screen().root, 0, 0)
        return Rect(-origin.x, -origin.y, geometry.width, geometry.height)

    def frame_rect(self, window):
        """The window with the frame that the window manager has put round it, as it says in
        _NET_FRAME_EXTENTS."""
        def extents():
            value = window.get_full_property(self._atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
            return list(value.value) if value and len(value.value) == 4 else None
        left, right, top, bottom = wait_for(extents, "the window's frame extents")
        client = self.client_rect(window)
        return Rect(client.x - left, client.y - top, client.width + left + right,
                    client.height + top + bottom)

    # --- close requests -------------------------------------------------------------------

    def send_delete_window(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button."""
        protocols = self._atom("WM_PROTOCOLS")
        event = protocol.event.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [self._atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.x.sync()  # the program has it queued before any input that follows

    def ask_window_manager_to_close(self, window):
        """_NET_CLOSE_WINDOW, as a task bar asks the window manager to close a window."""
        root = self.x.screen().root
        event = protocol.event.ClientMessage(
            window=window, client_type=self._atom("_NET_CLOSE_WINDOW"),
            data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    # --- minimising and activating, as a title bar and a task bar ask ------------------------

    def minimise(self, window):
        """WM_CHANGE_STATE to IconicState, as a program asks for its window to be minimised
        (XIconifyWindow, xdotool windowminimize)."""
        iconic = 3
        event = protocol.event.ClientMessage(window=window,
                                             client_type=self._atom("WM_CHANGE_STATE"),
                                             data=(32, [iconic, 0, 0, 0, 0]))
        self.x.screen().root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def is_minimised(self, window):
        state = window.get_full_property(self._atom("WM_STATE"), X.AnyPropertyType)
        return bool(state) and state.value[0] == 3  # IconicState

    def server_time(self):
        """The X server's time now, as a task bar has it from the click that it acts on."""
        if self._clock is None:
            self._clock = self.x.screen().root.create_window(
                -1, -1, 1, 1, 0, X.CopyFromParent, override_redirect=True,
                event_mask=X.PropertyChangeMask)
        self._clock.change_property(self._atom("_E2E_CLOCK"), Xatom.STRING, 8, b"")
        self.x.sync()
        while True:
            event = self.x.next_event()
            if event.type in (X.UnmapNotify, X.DestroyNotify):  # kept for was_hidden
                self._hidden.add(event.window.id)
            elif event.type == X.PropertyNotify and event.window.id == self._clock.id:
                return event.time

    def activate_as_task_bar(self, window):
        """_NET_ACTIVE_WINDOW as a task bar sends it for a click on the window's button
        (libwnck's wnck_window_activate): from a pager, with the time of the click."""
        from_pager = 2
        event = protocol.event.ClientMessage(
            window=window, client_type=self._atom("_NET_ACTIVE_WINDOW"),
            data=(32, [from_pager, self.server_time(), 0, 0, 0]))
        self.x.screen().root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def _above(self, window):
        state = window.get_full_property(self._atom("_NET_WM_STATE"), X.AnyPropertyType)
        return self._atom("_NET_WM_STATE_ABOVE") in (state.value if state else [])

    def sync_with_window_manager(self, window):
        """Returns once the window manager has handled everything sent to it so far, and has
        passed on to the window whatever it sends in reply: it handles requests in order, so
        a state toggled after them shows that it has got past them."""
        before = self._above(window)
        for _ in range(2):  # toggled and toggled back
            event = protocol.event.ClientMessage(
                window=window, client_type=self._atom("_NET_WM_STATE"),
                data=(32, [2, self._atom("_NET_WM_STATE_ABOVE"), 0, 1, 0]))
            self.x.screen().root.send_event(
                event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            self.x.sync()
            wait_for(lambda: self._above(window) != before, "the window manager to catch up")
            before = not before

    def close(self):
        if self._closed:
            return
        self._closed = True
        pids = []
        for process in reversed(self._processes):
            pids.extend(pid for pid in reversed(process_tree(process.pid)) if pid not in pids)
        stop_processes(pids)
        try:
            self.x.close()
        except Exception:
            pass
        shutil.rmtree(self.home, ignore_errors=True)

    def _on_signal(self, signum, _frame):
        self.close()
        raise SystemExit(128 + signum)

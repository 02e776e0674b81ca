# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program under wine as a pupil's desktop: a private X server with openbox, a wine
prefix of its own, real X input, and eyes that read the program's windows as a Windows screen
reader does: read_windows.exe, a process in the same prefix, lists the program's windows with
their controls' texts (WM_GETTEXT) and places, the print area's text among them."""

import json
import os
import shutil
import subprocess
import tempfile
import time
import facts
from desktop import DEFAULT_SCREEN_SIZE, Desktop
from pupil import Rect, Window, wait_for

PROGRAM = os.environ.get("FRACTION_DRILL_PROGRAM", "")  # the shipped program, clock-seeded
SCRIPTED_PROGRAM = os.environ.get("FRACTION_DRILL_SCRIPTED_PROGRAM", "")
WINE_RUN = os.environ.get("FRACTION_DRILL_WINE_RUN", "")  # cmake/wine-run.sh
PREFIX_TEMPLATE = os.environ.get("FRACTION_DRILL_WINEPREFIX", "")  # made by the ctest fixture
READ_WINDOWS = os.environ.get("FRACTION_DRILL_READ_WINDOWS", "")
PRESS_BUTTONS = os.environ.get("FRACTION_DRILL_PRESS_BUTTONS", "")
OUTPUT_DIR = os.environ.get("E2E_OUTPUT_DIR", os.getcwd())
# A dialog's buttons by their standard ids, whatever language wine gives their captions in.
DIALOG_BUTTONS = {"OK": 1, "ОК": 1, "Cancel": 2, "Отмена": 2, "Yes": 6, "Да": 6, "No": 7,
                  "Нет": 7}
PROMPT_TEXT_ID = 100  # the prompt's text in its dialog
# Windows' double-click time (GetDoubleClickTime), with a little to spare.
DOUBLE_CLICK_SECONDS = 0.6

# Wine's own libraries and tables in a prefix: read, never written, by a running program.
_SHARED_SUFFIXES = (".dll", ".exe", ".nls", ".sys", ".drv", ".ocx", ".cpl", ".acm", ".tlb",
                    ".ds", ".msstyles", ".com", ".ax", ".icm")


def copy_prefix(source, target):
    """A wine prefix of its own, cheaply: hard links to wine's libraries, which nothing writes,
    and copies of the rest (the registry that the wine server rewrites, the user's folders),
    so that tests in parallel share no wine server and no file that one of them changes."""
    for directory, subdirectories, files in os.walk(source):
        destination = os.path.normpath(os.path.join(target, os.path.relpath(directory, source)))
        os.makedirs(destination, exist_ok=True)
        for name in subdirectories + files:
            path, copy = os.path.join(directory, name), os.path.join(destination, name)
            if os.path.islink(path):
                os.symlink(os.readlink(path), copy)
            elif name in files:
                if name.lower().endswith(_SHARED_SUFFIXES):
                    try:
                        os.link(path, copy)
                        continue
                    except OSError:  # another file system: copied below
                        pass
                shutil.copy2(path, copy)
        subdirectories[:] = [name for name in subdirectories
                             if not os.path.islink(os.path.join(directory, name))]


class WineBackend:
    """One desktop and one wine prefix; one program at a time."""

    def __init__(self, screen_size=DEFAULT_SCREEN_SIZE, keys_needed="", windows_version=None):
        for variable, path in (("FRACTION_DRILL_WINE_RUN", WINE_RUN),
                               ("FRACTION_DRILL_READ_WINDOWS", READ_WINDOWS)):
            if not os.path.isfile(path):
                raise RuntimeError(f"{variable} is not a file: «{path}»")
        if not os.path.isfile(os.path.join(PREFIX_TEMPLATE, "system.reg")):
            raise RuntimeError(
                f"FRACTION_DRILL_WINEPREFIX is not a wine prefix: «{PREFIX_TEMPLATE}»")
        self.desktop = Desktop(OUTPUT_DIR, screen_size)
        self.desktop.map_keys(keys_needed)
        self.prefix = tempfile.mkdtemp(prefix="wine-e2e-prefix-")
        copy_prefix(PREFIX_TEMPLATE, self.prefix)
        self.env = {**self.desktop.env, "FRACTION_DRILL_WINEPREFIX": self.prefix}
        self.wine_log = os.path.join(OUTPUT_DIR, f"wine-{os.getpid()}-{id(self)}.log")
        self.windows_says = self._play_windows(windows_version) if windows_version else None
        self.program = None
        self._reader = None
        self._last_click = (None, 0.0)

    def close(self):
        self.stop()
        # The prefix's wine server, which saves the registry as it goes, ends before the prefix
        # goes, and takes whatever it still keeps running with it.
        for option in ("-k", "-w"):
            subprocess.run(["wineserver", option], env={**self.env, "WINEPREFIX": self.prefix},
                           check=False, timeout=60, stderr=subprocess.DEVNULL)
        self.desktop.close()
        shutil.rmtree(self.prefix, ignore_errors=True)

    def wine(self, *argv, **kwargs):
        """Runs a Windows program in the prefix to its end."""
        return subprocess.run([WINE_RUN, *argv], env={**self.env, "WINEDEBUG": "-all"},
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120,
                              **kwargs)

    def _play_windows(self, version):
        """Has wine play that Windows in the prefix, as winecfg -v does; gives what Windows'
        own «ver» then says."""
        self.wine("reg", "add", r"HKCU\Software\Wine", "/v", "Version", "/d", version, "/f",
                  check=True)
        return self.wine("cmd", "/c", "ver", check=True, text=True,
                         errors="replace").stdout.strip()

    # --- the program ---------------------------------------------------------------------

    def start(self, program, env=None):
        """Starts the program and waits until its window has the keyboard; returns it."""
        self.desktop.wait_until_bare()
        with open(self.wine_log, "a") as log:
            self.program = subprocess.Popen([WINE_RUN, program], env={
                **self.env, "WINEDEBUG": "-all,err+all", "LANG": "ru_RU.UTF-8",
                "LC_ALL": "ru_RU.UTF-8", **(env or {})},
                stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.desktop.adopt(self.program)

        def shown():
            if self.program.poll() is not None:
                return "ended"
            return self.keyboard_window()
        # Wine starts its own services in a new prefix's first run; a minute is plenty.
        window = wait_for(shown, f"«{facts.WINDOW_TITLE}» to have the keyboard", timeout=60,
                          show=self.desktop.active_title)
        if window == "ended":
            with open(self.wine_log, "rb") as log:
                tail = log.read()[-2000:].decode("utf-8", errors="replace")
            raise AssertionError(f"the program ended at its start with "
                                 f"{self.program.returncode}; the end of {self.wine_log}:\n{tail}")
        return window

    def stop(self):
        if self._reader is not None:
            self._reader.stdin.close()
            self.desktop.stop(self._reader)
            self._reader = None
        if self.program is not None:
            self.desktop.stop(self.program)
            self.program = None

    def poll(self):
        return self.program.poll()

    def screenshot(self, name):
        return self.desktop.screenshot(name)

    # --- hands ---------------------------------------------------------------------------

    def click(self, x, y, count=1, gap_ms=0):
        """A left click at a point of the screen. A second click at the same place within
        Windows' double-click time would be a double-click, which an edit control takes
        without the keyboard, so it waits that time out, as a pupil's second click does."""
        place = (round(x), round(y))
        last_place, last_time = self._last_click
        if place == last_place:
            time.sleep(max(0.0, last_time + DOUBLE_CLICK_SECONDS - time.monotonic()))
        self.desktop.xdotool("mousemove", *place, "click", "--repeat", count, "--delay", gap_ms,
                             "1")
        self._last_click = (place, time.monotonic())

    def press(self, *keys):
        self.desktop.xdotool("key", "--delay", "8", *keys)

    def type(self, text):
        self.desktop.type_text(text)

    def paste(self, text):
        self.desktop.paste(text)

    def press_from_outside(self, *names):
        """Presses the main window's buttons from a process of its own, as a screen reader's
        default action does (BM_CLICK); the tool fails unless each press comes back and leaves
        the window disabled."""
        done = self.wine(PRESS_BUTTONS, *names)
        if done.returncode != 0:
            raise AssertionError(done.stderr.decode(errors="replace"))

    # --- the window manager -------------------------------------------------------------

    def _window(self, x_window):
        return Window(x_window.id, self.desktop.window_title(x_window),
                      Rect(*self.desktop.client_rect(x_window)))

    def x_window(self, window):
        return self.desktop.x.create_resource_object("window", window.id)

    def windows(self, title=None):
        pid = self.program.pid
        return [self._window(window) for window in self.desktop.managed_windows()
                if self.desktop.window_pid(window) == pid
                and (title is None or self.desktop.window_title(window) == title)]

    def keyboard_window(self):
        for title in [facts.WINDOW_TITLE, *(t for t, _ in facts.PROMPTS), facts.GO_ON]:
            window = self.desktop.window_with_keyboard(title, self.program.pid)
            if window is not None:
                return self._window(window)
        return None

    def request_close(self, window):
        """WM_DELETE_WINDOW, as the title bar's close button sends it."""
        self.desktop.send_delete_window(self.x_window(window))

    def ask_window_manager_to_close(self, window):
        self.desktop.ask_window_manager_to_close(self.x_window(window))

    def minimise(self, window):
        self.desktop.minimise(self.x_window(window))

    def activate(self, window):
        self.desktop.activate_as_task_bar(self.x_window(window))

    # --- eyes ----------------------------------------------------------------------------

    def look(self):
        """The program's windows as read_windows.exe reads them: {"focus", "active",
        "windows": [{"handle", "class", "title", "client", "enabled", "controls":
        [{"handle", "class", "id", "text", "rect", "visible", "enabled"}]}]}."""
        if self._reader is None:
            self._reader = subprocess.Popen(
                [WINE_RUN, READ_WINDOWS], env={**self.env, "WINEDEBUG": "-all"},
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                text=True, encoding="utf-8")
            self.desktop.adopt(self._reader)
        self._reader.stdin.write("look\n")
        self._reader.stdin.flush()
        line = self._reader.stdout.readline()
        if not line:
            raise AssertionError(f"read_windows ended with {self._reader.poll()}")
        return json.loads(line)

    def _dialog(self, seen, title):
        for window in seen["windows"]:
            if window["title"] == title:
                return window
        raise LookupError(f"no window «{title}» of the program")

    def _main_controls(self, seen=None):
        """The main window's controls, in the description's order, by their facts names."""
        main = self._dialog(seen or self.look(), facts.WINDOW_TITLE)
        return dict(zip((control["name"] for control in facts.CONTROLS), main["controls"]))

    def box_text(self, name):
        return self._main_controls()[name]["text"]

    def printed_lines(self):
        """What the print area holds, as its text gives it: a window under the controls."""
        main = self._dialog(self.look(), facts.WINDOW_TITLE)
        text = main["controls"][len(facts.CONTROLS)]["text"]
        return text.split("\n") if text else []

    def field_text(self):
        """The text in the field of the prompt that is open."""
        for window in self.look()["windows"]:
            for control in window["controls"]:
                if control["class"].lower() == "edit" and window["title"] != facts.WINDOW_TITLE:
                    return control["text"]
        raise LookupError("no prompt with a field is open")

    def control_rect(self, name, title=None):
        """A control of the main window by its facts name, or a dialog's button by caption."""
        seen = self.look()
        if title is None:
            control = self._main_controls(seen)[name]
        else:
            found = [c for c in self._dialog(seen, title)["controls"]
                     if c["id"] == DIALOG_BUTTONS.get(name) or c["text"].replace("&", "") == name]
            if len(found) != 1:
                raise LookupError(f"no one control «{name}» in «{title}»")
            control = found[0]
        return Rect(*control["rect"])

    def prompt_text(self):
        """The text of the prompt that is open."""
        for window in self.look()["windows"]:
            for control in window["controls"]:
                if control["id"] == PROMPT_TEXT_ID and window["title"] != facts.WINDOW_TITLE:
                    return control["text"]
        raise LookupError("no prompt is open")

    def focus(self):
        return self.look()["focus"]

    def round_trip(self):
        """Returns once the program has handled all input sent so far: Tab moves its keyboard
        focus to the next control and shift+Tab moves it back, and input is handled in order,
        so once both have shown, whatever was sent before them was handled. Tab back into an
        edit field selects its text; End puts the caret at its end again, where typing goes."""
        before = self.focus()
        self.press("Tab")
        wait_for(lambda: self.focus() not in (before, 0), "Tab to move the program's focus")
        self.press("shift+Tab")
        wait_for(lambda: self.focus() == before, "shift+Tab to move it back")
        if self._is_edit(before):
            self.press("End")

    def _is_edit(self, handle):
        return any(control["handle"] == handle and control["class"].lower() == "edit"
                   for window in self.look()["windows"] for control in window["controls"])

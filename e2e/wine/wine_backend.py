# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program under wine as a pupil's desktop: the X11 desktop's hands and window
manager, a wine prefix of its own, and eyes that read the program's windows as a Windows screen
reader or test tool does: read_windows.exe, a process in the same prefix, lists the program's
windows with their controls' classes, ids, texts (WM_GETTEXT) and places, the print area's text
among them, and the control that has the keyboard focus."""

import json
import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, error

import facts
from pupil import Rect, wait_for
from x11 import DEFAULT_SCREEN_SIZE, X11, Desktop

PROGRAM = os.environ.get("FRACTION_DRILL_PROGRAM", "")  # the shipped program, clock-seeded
SCRIPTED_PROGRAM = os.environ.get("FRACTION_DRILL_SCRIPTED_PROGRAM", "")
WINE_RUN = os.environ.get("FRACTION_DRILL_WINE_RUN", "")  # the build tree's wine-run.sh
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
# How long a dialog that openbox left inactive stays so before the pupil clicks it.
INACTIVE_DIALOG_SECONDS = 1.0

# Wine's own libraries and tables in a prefix: read, never written, by a running program.
_SHARED_SUFFIXES = (".dll", ".exe", ".nls", ".sys", ".drv", ".ocx", ".cpl", ".acm", ".tlb",
                    ".ds", ".msstyles", ".com", ".ax", ".icm")


def copy_prefix(source, target):
    """A wine prefix of its own, cheaply: hard links to wine's libraries, which nothing writes,
    and copies of the rest (the registry that the wine server rewrites, the user's folders),
    so that suites in parallel share no wine server and no file that one of them changes."""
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


class WineBackend(X11):
    """One desktop and one wine prefix; one program at a time."""

    check_printed_notice = None  # wine gives a screen reader no notices of what is printed

    def __init__(self, screen_size=DEFAULT_SCREEN_SIZE, keys_needed="", windows_version=None):
        for variable, path in (("FRACTION_DRILL_WINE_RUN", WINE_RUN),
                               ("FRACTION_DRILL_READ_WINDOWS", READ_WINDOWS)):
            if not os.path.isfile(path):
                raise RuntimeError(f"{variable} is not a file: «{path}»")
        if not os.path.isfile(os.path.join(PREFIX_TEMPLATE, "system.reg")):
            raise RuntimeError(
                f"FRACTION_DRILL_WINEPREFIX is not a wine prefix: «{PREFIX_TEMPLATE}»")
        self.desktop = Desktop(OUTPUT_DIR, screen_size)
        self.program = self._reader = self._main = None
        self._last_click = (None, 0.0)
        self._inactive_since = (None, 0.0)  # a dialog shown without the keyboard, and since when
        self.desktop.map_keys(keys_needed)
        self.prefix = tempfile.mkdtemp(prefix="wine-e2e-prefix-")
        copy_prefix(PREFIX_TEMPLATE, self.prefix)
        self.env = {"FRACTION_DRILL_WINEPREFIX": self.prefix, "WINEDEBUG": "-all"}
        self.wine_log = os.path.join(OUTPUT_DIR, f"wine-{os.getpid()}.log")
        self.windows_says = None
        if windows_version:  # as winecfg -v sets it; then what Windows' own «ver» says
            self.wine("reg", "add", r"HKCU\Software\Wine", "/v", "Version", "/d",
                      windows_version, "/f")
            self.windows_says = self.wine("cmd", "/c", "ver").strip()

    def close(self):
        self.stop()
        # The prefix's wine server, which saves the registry as it goes, ends before the prefix
        # goes, and takes whatever it still keeps running with it.
        for option in ("-k", "-w"):
            subprocess.run(["wineserver", option],
                           env={**self.desktop.env, "WINEPREFIX": self.prefix},
                           check=False, timeout=60, stderr=subprocess.DEVNULL)
        self.desktop.close()
        shutil.rmtree(self.prefix, ignore_errors=True)

    def wine(self, *argv):
        """Runs a Windows program in the prefix to its end; gives what it printed."""
        done = subprocess.run([WINE_RUN, *argv], env={**self.desktop.env, **self.env},
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120,
                              text=True, errors="replace")
        assert done.returncode == 0, f"{argv[0]} ended with {done.returncode}: {done.stderr}"
        return done.stdout

    # --- the program ---------------------------------------------------------------------

    def start(self, program, env=None):
        """Starts the program and waits until its window has the keyboard."""
        self.stop()
        wait_for(lambda: not self.desktop.managed(), "the last program's windows to go")
        with open(self.wine_log, "a") as log:
            self.program = self.desktop.start([WINE_RUN, program], {
                **self.env, "WINEDEBUG": "-all,err+all", "LANG": "ru_RU.UTF-8",
                "LC_ALL": "ru_RU.UTF-8", **(env or {})}, stdout=log, stderr=log)
        self._main = None
        self._reader = self.desktop.start([WINE_RUN, READ_WINDOWS], self.env,
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                          stderr=subprocess.DEVNULL, text=True, encoding="utf-8")

        def shown():
            assert self.program.poll() is None, \
                f"the program ended at its start with {self.program.returncode}: {self.wine_log}"
            window = self.keyboard_window()
            return window and window.title == facts.WINDOW_TITLE
        # Wine starts its own services in a new prefix's first run; a minute is plenty.
        wait_for(shown, "the window to have the keyboard", timeout=60)
        # Wine has activated the window on its side too, which gives a control the focus.
        wait_for(lambda: self.focused(), "a control of the window to have the focus")

    def stop(self):
        if self._reader is not None:
            self.desktop.stop(self._reader)
            self._reader = None
        super().stop()

    def keyboard_window(self):
        """As on X11, but only while the window is still mapped: wine unmaps a dialog that
        ends before the window manager gives the keyboard to the next."""
        window = super().keyboard_window()
        return window if window and self._viewable(window) else None

    def reach_dialog_left_without_keyboard(self, titles, showing):
        """Clicks the title bar of a dialog that openbox showed but never made active, as a
        pupil does. It was seen when one dialog ends and the next opens at once («далее» after
        «далее», for a question that asks nothing): openbox offered the keyboard to the window
        beneath, which wine declined while that window was disabled for the next dialog, and
        sent the new dialog no WM_TAKE_FOCUS, leaving it with its title bar grey and nothing
        with the keyboard. The program cannot ask the window manager for the keyboard through
        Windows' API; the dialog lies on top, and a click on it gives it the keyboard."""
        if self.desktop.with_keyboard() is not None:
            return
        dialogs = [window for window in self.windows() if window.title in titles and
                   (window.id, window.shown) != showing and self._viewable(window)]
        if len(dialogs) != 1:
            return
        [dialog] = dialogs
        # Only once the window manager has handled the dialog's mapping and chose to leave it
        # inactive, and wine has had time to take a keyboard offered meanwhile: as a pupil
        # looks a moment at a grey title bar before clicking it.
        seen = (dialog.id, dialog.shown)
        if self._inactive_since[0] != seen:
            self._inactive_since = (seen, time.monotonic())
        if time.monotonic() - self._inactive_since[1] < INACTIVE_DIALOG_SECONDS:
            return
        self.desktop.sync_with_window_manager(self.desktop.window(self.main_window().id))
        if self.desktop.active_id() == dialog.id or self.desktop.with_keyboard() is not None:
            return
        frame = self.desktop.frame_rect(self.desktop.window(dialog.id))
        X11.click(self, frame.x + frame.width // 2, (frame.y + dialog.rect.y) // 2)

    def _viewable(self, window):
        try:
            return self.desktop.window(window.id).get_attributes().map_state == X.IsViewable
        except error.BadWindow:  # gone meanwhile
            return False

    # --- hands ---------------------------------------------------------------------------

    # A pupil who types after a click waits to see the caret; a random one does not.
    settled_clicks = True

    def click(self, x, y, count=1, gap_ms=0):
        """A click; one into a box of the window that takes input returns once the box has the
        focus, as the pupil sees the caret there before typing: wine sends each key to the
        control that had the focus when the key came. A second click at the same place within
        Windows' double-click time would be a double-click, which an edit control takes without
        the keyboard, so a single click waits that time out, as a pupil's second click does."""
        place = (round(x), round(y))
        last_place, last_time = self._last_click
        if count == 1 and place == last_place:
            time.sleep(max(0.0, last_time + DOUBLE_CLICK_SECONDS - time.monotonic()))
        # None once the program has destroyed its window, which the X server may still show:
        # a random pupil clicks on after an Alt+F4, and the click lands on no box.
        main = next(iter(self._windows_titled(facts.WINDOW_TITLE)), None)
        box = main and next((control for control in main["controls"]
                             if control["class"].lower() == "edit" and main["enabled"]
                             and Rect(*control["rect"]).contains_point(*place)), None)
        super().click(*place, count, gap_ms)
        self._last_click = (place, time.monotonic())
        if box is not None and self.settled_clicks:
            wait_for(lambda: self.focused() == box["handle"], "the box clicked to have the focus")

    def press_from_outside(self, *names):
        """Presses the main window's buttons from a process of its own, as a screen reader's
        default action does (BM_CLICK); the tool fails unless each press comes back and leaves
        the window disabled."""
        self.wine(PRESS_BUTTONS, *names)

    # --- eyes ----------------------------------------------------------------------------

    def _ask(self, command):
        self._reader.stdin.write(command + "\n")
        self._reader.stdin.flush()
        line = self._reader.stdout.readline()
        assert line, f"read_windows ended with {self._reader.poll()}"
        return json.loads(line)

    def look(self):
        """The program's windows as read_windows.exe reads them: {"focus", "active",
        "windows": [{"handle", "class", "title", "client", "enabled", "controls":
        [{"handle", "class", "id", "text", "rect", "visible", "enabled"}]}]}."""
        return self._ask("look")

    def _windows_titled(self, title, seen=None):
        return [window for window in (seen or self.look())["windows"] if window["title"] == title]

    def _main_controls(self, seen=None):
        """The main window's controls by their facts names, and the print area, made last."""
        [main] = self._windows_titled(facts.WINDOW_TITLE, seen)
        names = [control["name"] for control in facts.CONTROLS] + ["print area"]
        return dict(zip(names, main["controls"], strict=True))

    def _text(self, name):
        """The text of a control of the main window, asked of it alone: the window keeps its
        controls for as long as it runs."""
        if self._main is None:
            self._main = self._main_controls()
        return self._ask(f"text {self._main[name]['handle']}")

    def _prompt_control(self, matches):
        prompts = [title for title, _ in facts.PROMPTS]
        return next(control for window in self.look()["windows"] if window["title"] in prompts
                    for control in window["controls"] if matches(control))

    def box_text(self, name):
        return self._text(name)

    def printed_lines(self):
        text = self._text("print area")
        return text.split("\n") if text else []

    def printed_line_tops(self):
        """Where each printed line starts on the screen, down: the place of its first
        character, which the print area gives as an edit control does (EM_POSFROMCHAR)."""
        if self._main is None:
            self._main = self._main_controls()
        starts, start = [], 0
        for line in self.printed_lines():
            starts.append(start)
            start += len(line) + 1
        handle = self._main["print area"]["handle"]
        places = self._ask(f"places {handle} " + " ".join(map(str, starts)))
        assert None not in places, f"every line's place: {places}"
        return [y for _, y in places]

    def field_text(self):
        return self._prompt_control(lambda control: control["class"].lower() == "edit")["text"]

    def prompt_text(self):
        return self._prompt_control(lambda control: control["id"] == PROMPT_TEXT_ID)["text"]

    def control_rect(self, name, title=None):
        """A control of the main window by its facts name, or a dialog's button by its caption
        or the standard id of a button with that caption."""
        if title is None:
            return Rect(*self._main_controls()[name]["rect"])
        [dialog] = self._windows_titled(title)
        [button] = [control for control in dialog["controls"]
                    if control["id"] == DIALOG_BUTTONS.get(name)
                    or control["text"].replace("&", "") == name]
        return Rect(*button["rect"])

    def focused(self, title=facts.WINDOW_TITLE):
        """The control that has the program's keyboard focus, by its window handle."""
        return self.look()["focus"]

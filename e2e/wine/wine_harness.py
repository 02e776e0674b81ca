# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil at the Windows program under wine: the real fraction-drill.exe on a private X
server with openbox, in a wine prefix of its own, driven by real X input and read from what
the screen shows: the boxes through the clipboard or their pixels, the print area's ink.

Wine's top-level windows are X windows that openbox manages, and an X window of wine is the
window's client area; the controls inside are not X windows, so they are found by their
places in the client area."""

import functools
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
from dataclasses import dataclass

import Xlib.X
import Xlib.error

import arithmetic
import facts
from desktop import DEFAULT_SCREEN_SIZE, Desktop, Rect, wait_for
from process_load import process_named
import screen

PROGRAM = os.environ.get("FRACTION_DRILL_PROGRAM", "")
WINE_RUN = os.environ.get("FRACTION_DRILL_WINE_RUN", "")  # cmake/wine-run.sh
PREFIX_TEMPLATE = os.environ.get("FRACTION_DRILL_WINEPREFIX", "")  # made by the ctest fixture
OUTPUT_DIR = os.environ.get("E2E_OUTPUT_DIR", os.getcwd())
# Windows' double-click time (GetDoubleClickTime), with a little to spare.
DOUBLE_CLICK_SECONDS = 0.6

WINDOW_TITLE = facts.WINDOW_TITLE
FULL_SIZE = facts.FULL_SIZE  # the client area at full size, in pixels
BOXES = facts.BOXES  # in tab order
ADDENDS = facts.ADDENDS  # p1, q1, p2, q2
PUPIL = facts.PUPIL  # whole part, numerator, denominator
EXPECTED = facts.EXPECTED

PROMPTS = [title for title, _prompt in facts.PROMPTS]  # titles, in the order asked
GO_ON = facts.GO_ON

# Every text that an addend box can show: a numerator in lowest terms, or a denominator.
ADDEND_TEXTS = ["-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]

# Wine's own libraries and tables in a prefix: read, never written, by a running program.
_SHARED_SUFFIXES = (".dll", ".exe", ".nls", ".sys", ".drv", ".ocx", ".cpl", ".acm", ".tlb",
                    ".ds", ".msstyles", ".com", ".ax", ".icm")


def copy_prefix(source, target):
    """A wine prefix of its own, cheaply: hard links to wine's libraries, which nothing writes,
    and copies of the rest (the registry that the wine server rewrites, the user's folders),
    so that tests in parallel share no wine server and no file that one of them changes."""
    for directory, subdirectories, files in os.walk(source):
        relative = os.path.relpath(directory, source)
        destination = os.path.normpath(os.path.join(target, relative))
        os.makedirs(destination, exist_ok=True)
        for name in subdirectories + files:
            path = os.path.join(directory, name)
            copy = os.path.join(destination, name)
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


# --- replies: each answers the open prompt, called with the test and the prompt's X window,
# and gives the text that the prompt's field held when OK left it ("" when it was left
# otherwise).

@dataclass(frozen=True)
class Typed:
    """Types the text, checks that the field holds it, and leaves with Enter or OK."""

    text: str
    click_ok: bool = False

    def __call__(self, test, prompt):
        test.type(self.text)
        test.assertEqual(test.copy_text_with_keyboard(), self.text, "the prompt's field")
        if self.click_ok:
            test.click_prompt_button(prompt, "OK")
        else:
            test.press("Return")
        return self.text


@dataclass(frozen=True)
class Cancelled:
    """Types the text, then leaves without OK: by the Cancel button, by the Escape key, or by
    a close request as openbox's close button sends it."""

    typed: str
    how: str  # "Cancel", "Escape" or "close"

    def __call__(self, test, prompt):
        test.type(self.typed)
        test.assertEqual(test.copy_text_with_keyboard(), self.typed, "the prompt's field")
        if self.how == "Cancel":
            test.click_prompt_button(prompt, "Cancel")
        elif self.how == "Escape":
            test.press("Escape")
        else:
            test.desktop.send_delete_window(prompt)
        return ""


ESCAPED = [Cancelled("1", "Escape")] * 3  # a quick way through a question


def _screenshot_on_failure(method):
    @functools.wraps(method)
    def wrapper(self, *args, **kwargs):
        try:
            return method(self, *args, **kwargs)
        except unittest.SkipTest:
            raise
        except Exception as error:
            name = re.sub(r"[^A-Za-z0-9_.]", "_", self.id()) + ".failed.png"
            error.add_note(f"Screenshot of the failure: {self.desktop.screenshot(name)}")
            raise
    return wrapper


class WineTestCase(unittest.TestCase):
    """One desktop and one wine prefix per test class, one fresh program per test.

    A class that reads its pupil's lines measures the print area's line height first, and
    one that reads the addends during a drill learns the pictures of their texts first,
    both with a program of their own."""

    screen_size = DEFAULT_SCREEN_SIZE
    keys_needed = ""  # every character outside ASCII that the tests of the class type
    reads_lines = True
    reads_addends = False
    windows_version = None  # the Windows that wine plays in the class's prefix, by winecfg's name
    line_height = None
    box_texts = None

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        # A failure leaves a screenshot, taken while the program still runs.
        for name, member in list(vars(cls).items()):  # inherited ones are wrapped already
            if (name.startswith("test") or name == "setUp") and callable(member):
                setattr(cls, name, _screenshot_on_failure(member))

    @classmethod
    def setUpClass(cls):
        for variable, path in (("FRACTION_DRILL_PROGRAM", PROGRAM),
                               ("FRACTION_DRILL_WINE_RUN", WINE_RUN)):
            if not os.path.isfile(path):
                raise RuntimeError(f"{variable} is not a file: «{path}»")
        if not os.path.isfile(os.path.join(PREFIX_TEMPLATE, "system.reg")):
            raise RuntimeError(
                f"FRACTION_DRILL_WINEPREFIX is not a wine prefix: «{PREFIX_TEMPLATE}»")
        cls.desktop = Desktop(OUTPUT_DIR, cls.screen_size)
        cls.addClassCleanup(cls.desktop.close)
        cls.desktop.map_keys(cls.keys_needed)
        # Wine's errors, for a program that fails to start.
        cls.wine_log = os.path.join(OUTPUT_DIR, f"{cls.__name__}.wine.log")
        open(cls.wine_log, "w").close()
        cls.prefix = tempfile.mkdtemp(prefix="wine-e2e-prefix-")
        cls.addClassCleanup(shutil.rmtree, cls.prefix, ignore_errors=True)
        copy_prefix(PREFIX_TEMPLATE, cls.prefix)
        if cls.windows_version:
            cls._play_windows(cls.windows_version)
        # Runs before the desktop closes: the prefix's wine server and whatever it still
        # keeps running end with it.
        cls.addClassCleanup(cls._stop_wine_server)
        if cls.reads_lines or cls.reads_addends:
            cls._learn_from_a_program()

    @classmethod
    def _play_windows(cls, version):
        """Has wine play that Windows in the class's prefix, as winecfg -v does, and gives
        what Windows' own «ver» then says."""
        env = {**cls.desktop.env, "FRACTION_DRILL_WINEPREFIX": cls.prefix}
        subprocess.run([WINE_RUN, "reg", "add", r"HKCU\Software\Wine", "/v", "Version",
                        "/d", version, "/f"], env=env, check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.windows_says = subprocess.run([WINE_RUN, "cmd", "/c", "ver"], env=env, check=True,
                                          timeout=120, capture_output=True,
                                          text=True, errors="replace").stdout.strip()

    @classmethod
    def _stop_wine_server(cls):
        """Ends the prefix's wine server and its programs, and waits until the server, which
        saves the registry as it goes, is gone, so that it writes nothing into the prefix
        once that is removed."""
        for option in ("-k", "-w"):
            subprocess.run(["wineserver", option],
                           env={**cls.desktop.env, "WINEPREFIX": cls.prefix},
                           check=False, timeout=60, stderr=subprocess.DEVNULL)

    @classmethod
    def _learn_from_a_program(cls):
        """Prints the rule's two lines twice and measures the line height from the ink: the
        first and the third line hold one text. Meanwhile types every addend text into the
        boxes and keeps their pictures; each printing waits for everything typed before it."""
        learner = cls()  # a test case outside any test, for its hands only
        learner.start_program()
        try:
            texts = ADDEND_TEXTS if cls.reads_addends else []
            box_texts = screen.BoxTexts()
            runs = []
            for number, pass_texts in enumerate([texts[:len(BOXES)], texts[len(BOXES):]], 1):
                if pass_texts:
                    learner.click("Text1")
                    learner.press("Home", "shift+End", "BackSpace")
                    # Tab selects the next box's text, so typing replaces it.
                    learner.desktop.xdotool("type", "--delay", "8", "--",
                                            "\t".join(pass_texts) + "\t")
                learner.click("Command2")

                def rule_printed(lines=2 * number):
                    runs = screen.ink_rows(learner.print_area())
                    return runs if len(runs) == lines else None
                runs = wait_for(rule_printed, f"{2 * number} printed lines of the rule")
                for box, text in zip(BOXES, pass_texts):
                    box_texts.learn(learner.box_picture(box), text)
            if len(box_texts) != len(texts):
                raise AssertionError(f"{len(box_texts)} pictures for {len(texts)} texts")
            cls.box_texts = box_texts
            height = (runs[2][0] - runs[0][0]) / 2
            if not height.is_integer() or runs[3][0] - runs[1][0] != 2 * height:
                raise AssertionError(f"the rule's lines at uneven heights: {runs}")
            cls.line_height = int(height)
        finally:
            learner.stop_program()

    @_screenshot_on_failure
    def setUp(self):
        self.start_program()
        self.addCleanup(self.stop_program)
        self.lines = 0  # printed lines so far
        self.pupil_boxes = ["", "", ""]  # the pupil's boxes' texts as they stand

    # --- the program ---------------------------------------------------------------------

    def start_program(self):
        self.desktop.wait_until_bare()
        with open(self.wine_log, "a") as log:
            self.program = subprocess.Popen([WINE_RUN, PROGRAM], env={
                **self.desktop.env,
                "FRACTION_DRILL_WINEPREFIX": self.prefix,
                "WINEDEBUG": "-all,err+all",
                "LANG": "ru_RU.UTF-8",
                "LC_ALL": "ru_RU.UTF-8",
            }, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.desktop.adopt(self.program)

        def shown():
            if self.program.poll() is not None:
                return "ended"
            return self.desktop.window_with_keyboard(WINDOW_TITLE, self.program.pid)
        # Wine starts its own services in a new prefix's first run; a minute is plenty.
        self.form = wait_for(shown, f"«{WINDOW_TITLE}» to have the keyboard", timeout=60,
                             show=self.desktop.active_title)
        if self.form == "ended":
            with open(self.wine_log, "rb") as log:
                tail = log.read()[-2000:]
            try:
                tail = tail.decode()
            except UnicodeDecodeError:  # wine's own console messages in the Russian OEM page
                tail = tail.decode("cp866", errors="replace")
            raise AssertionError(f"the program ended at its start with "
                                 f"{self.program.returncode}; the end of {self.wine_log}:\n{tail}")
        self.client = self.desktop.client_rect(self.form)
        scaled = facts.scale_of((self.client.width, self.client.height))
        if scaled is None:
            raise AssertionError(f"a client area of {self.client.width}x{self.client.height}, "
                                 f"which no scale of the window's gives")
        self.scale, self.places = scaled

    def windows_process(self):
        """The process id of the Windows program itself, which wine started under its name."""
        return wait_for(lambda: process_named(self.program.pid, "fraction-drill"),
                        "the program's process")

    def stop_program(self):
        self.desktop.stop(self.program)
        self.desktop.wait_until_bare()

    def windows(self, title):
        return self.desktop.windows_titled(title, self.program.pid)

    # --- the pupil's hands -------------------------------------------------------------

    def place(self, name):
        """The control's place on the screen."""
        x, y, width, height = self.places[name]
        return Rect(self.client.x + x, self.client.y + y, width, height)

    def click(self, name):
        """A left click in the middle of the control of the main window."""
        x, y, width, height = self.places[name]
        self.click_in(self.form, x + width // 2, y + height // 2)

    def click_in(self, window, x, y):
        """A left click at a place in the window's client area. A second click at the same place
        within Windows' double-click time would be a double-click, which an edit control takes
        without the keyboard, so it waits that time out, as a pupil's second click does."""
        place = (window.id, round(x), round(y))
        last_place, last_time = getattr(self, "_last_click", (None, 0.0))
        if place == last_place:
            time.sleep(max(0.0, last_time + DOUBLE_CLICK_SECONDS - time.monotonic()))
        self.desktop.xdotool("mousemove", "--window", window.id, place[1], place[2], "click", "1")
        self._last_click = (place, time.monotonic())

    def press(self, *keys):
        self.desktop.xdotool("key", "--delay", "8", *keys)

    def type(self, text):
        self.desktop.type_text(text)

    def copy_text_with_keyboard(self):
        """The text of the edit field that has the keyboard, through the clipboard. A mark is
        typed at its end for the copy, since an empty selection copies nothing, and taken off
        again; a new mark each time tells this copy from the last."""
        self._marks = getattr(self, "_marks", 0) + 1
        mark = f"#{self._marks}"
        self.press("End")
        self.type(mark)
        self.press("Home", "shift+End", "ctrl+c")

        def copied():
            text = self.desktop.clipboard().decode()
            return text if text.endswith(mark) else None
        text = wait_for(copied, f"the copy «…{mark}»", show=self.desktop.clipboard)
        self.press("End", *["BackSpace"] * len(mark))
        return text[:-len(mark)]

    def read_box(self, name):
        """The box's text, as the pupil copies it: a click into the box, then the copy."""
        self.click(name)
        return self.copy_text_with_keyboard()

    def read_boxes(self, names):
        return [self.read_box(name) for name in names]

    # --- what the screen shows -----------------------------------------------------------

    def print_area(self):
        """The pixels of the print area, the client area left of the controls."""
        rect = Rect(self.client.x, self.client.y,
                    min(x for x, _y, _width, _height in self.places.values()),
                    self.client.height)
        return screen.grab(self.desktop.x, rect)

    def printed_lines(self):
        """The ink of each printed line, top to bottom (None for a line with no ink); the
        frames of the program's other windows lying over the area hide what is beneath."""
        hidden = []
        for window in self.desktop.managed_windows():
            if window.id == self.form.id:
                continue
            try:
                frame = self.frame_now(window)
            except Xlib.error.XError:  # gone since the list was read: it hides nothing
                continue
            hidden.append(frame._replace(x=frame.x - self.client.x, y=frame.y - self.client.y))
        return screen.ink_by_line(self.print_area(), self.line_height, hidden)

    def frame_now(self, window):
        """The window with its frame on the screen, as far as the window manager has framed
        it yet."""
        client = self.desktop.client_rect(window)
        extents = window.get_full_property(self.desktop.x.intern_atom("_NET_FRAME_EXTENTS"),
                                           Xlib.X.AnyPropertyType)
        if extents is None or len(extents.value) != 4:
            return client
        left, right, top, bottom = extents.value
        return Rect(client.x - left, client.y - top, client.width + left + right,
                    client.height + top + bottom)

    def wait_for_lines(self, count, what):
        """Waits until exactly count lines hold ink; returns their ink."""
        def printed():
            lines = self.printed_lines()
            return (lines,) if len(lines) == count else None  # true even with no lines
        return wait_for(printed, f"{count} printed lines: {what}", show=self.printed_lines)[0]

    def line_pixels(self, first, count=1):
        """The pixels of count printed lines from the first (numbered from 0)."""
        area = self.print_area()
        return area.crop(Rect(0, first * self.line_height, area.width,
                              count * self.line_height)).data

    def box_picture(self, name):
        return screen.grab(self.desktop.x, screen.BoxTexts.picture_rect(self.place(name)))

    def read_addends_from_pixels(self):
        """The four addend boxes' texts, told from their pixels: during a drill the window
        takes no clicks, so the pupil can only look at them."""
        def texts():
            read = [self.box_texts.read(self.box_picture(name)) for name in ADDENDS]
            return None if None in read else read
        return wait_for(texts, "the addend boxes to show known texts")

    # --- verdicts in the ink -----------------------------------------------------------

    def is_right_verdict(self, ink):
        """Whether a verdict's ink starts at the left edge ("правильно") rather than nine
        blanks further right ("         неправильно"); the gap between the two is far wider
        than the slack allowed here."""
        self.assertIsNotNone(ink, "a verdict's line has ink")
        if ink.left < self.line_height:
            return True
        self.assertGreater(ink.left, 2 * self.line_height,
                           f"a verdict's ink starts at the left edge or nine blanks in: {ink}")
        return False

    # --- dialogs -----------------------------------------------------------------------

    def wait_for_dialog(self, titles, leaving=None):
        """Waits until the watched dialog being left, if any, was hidden, and a window with
        one of the titles has the keyboard; returns (title, window), the window watched."""
        def active():
            if leaving is not None and not self.desktop.was_hidden(leaving):
                return None
            for title in titles:
                window = self.desktop.window_with_keyboard(title, self.program.pid)
                if window is not None:
                    return title, window
            return None
        title, window = wait_for(active, f"one of {titles} to have the keyboard",
                                 show=self.desktop.active_title)
        return title, self.desktop.watch(window)

    def click_prompt_button(self, dialog, button):
        """Clicks OK or Cancel of a prompt, at its place in the dialog's template."""
        client = self.desktop.client_rect(dialog)
        units_across, units_down = facts.PROMPT_LAYOUT["dialog"]
        across = client.width / units_across
        down = client.height / units_down
        left, top, width, height = facts.PROMPT_LAYOUT[button.lower()]
        self.click_in(dialog, (left + width / 2) * across, (top + height / 2) * down)

    def click_no(self, go_on):
        """Clicks No in the «далее» box: the right one of the two buttons' captions at the
        bottom of the box."""
        client = self.desktop.client_rect(go_on)
        captions = screen.dark_clusters(screen.grab(self.desktop.x, client))
        self.assertEqual(len(captions), 2, f"two buttons at the bottom of «{GO_ON}»: {captions}")
        self.click_in(go_on, *captions[1].centre)

    def focus_round_trip(self, dialog):
        """A round trip through the program at a dialog without an entry field: Tab moves the
        focus to its next button, which the pupil sees, and shift+Tab moves it back. Input is
        handled in order, so once both show, whatever was sent before them was handled."""
        def picture():
            return screen.grab(self.desktop.x, self.desktop.client_rect(dialog)).data
        before = picture()
        self.press("Tab")
        wait_for(lambda: picture() != before, "Tab to move the focus in the dialog")
        self.press("shift+Tab")
        wait_for(lambda: picture() == before, "shift+Tab to move it back")

    def assert_window_stays(self):
        """Checks, after a round trip through the program, that it still runs with its window:
        a copy from the box that has the keyboard."""
        self.copy_text_with_keyboard()
        self.assert_window_shown()

    def assert_window_shown(self):
        self.assertIsNone(self.program.poll(), "the program is running")
        self.assertFalse(self.desktop.was_hidden(self.form), "the window is shown")
        self.assertEqual(len(self.windows(WINDOW_TITLE)), 1, f"one «{WINDOW_TITLE}»")

    def assert_dialog_stays(self, title):
        """Checks, after a round trip through the program, that it still shows one dialog with
        the title and that it has the keyboard; returns its window, watched. The round trip is
        a copy from a prompt's field, or the focus moved about «далее»."""
        _title, window = self.wait_for_dialog([title])
        if title == GO_ON:
            self.focus_round_trip(window)
        else:
            self.copy_text_with_keyboard()
        self.assert_window_shown()
        self.assertEqual(len(self.windows(title)), 1, f"one «{title}» is shown")
        _title, window = self.wait_for_dialog([title])
        return window

    # --- a drill -------------------------------------------------------------------------

    def start_drill(self, press_enter=False):
        """Starts a drill by a click on «пуск» (or Enter, when it has the keyboard); returns
        the first question's first dialog as (title, window)."""
        self.asked = self.correct = 0
        if press_enter:
            self.press("Return")
        else:
            self.click("Command1")
        return self.wait_for_dialog([PROMPTS[0], GO_ON])

    def until_prompts(self, dialog):
        """Goes on with Yes past questions whose sum is zero, which ask nothing and are judged
        by the pupil's boxes as they stand; returns the first prompt of the first question
        that asks."""
        title, window = dialog
        while title == GO_ON:
            self.check_verdict(arithmetic.is_right(("0", "", ""), self.pupil_boxes))
            title, window = self.go_on_with_yes(window)
        return window

    def answer(self, prompt, replies):
        """Answers the question's three prompts, the first of which has the keyboard, with
        the three replies. Returns the texts that the fields held and the «далее» box."""
        held = []
        for index, (title, reply) in enumerate(zip(PROMPTS, replies, strict=True)):
            if index:
                _, prompt = self.wait_for_dialog([title], leaving=prompt)
            held.append(reply(self, prompt))
        _, go_on = self.wait_for_dialog([GO_ON], leaving=prompt)
        return held, go_on

    def check_question(self, addends, held):
        """The verdict of a question whose prompts held these texts: right when they read as
        the sum of the addends."""
        expected = arithmetic.expected_answer(*map(int, addends))
        self.pupil_boxes = [arithmetic.box_text_for(text) for text in held]
        right = arithmetic.is_right(expected, self.pupil_boxes)
        self.check_verdict(right)
        return expected, right

    def check_verdict(self, right):
        """The verdict's line, below the lines printed so far, starts where the verdict says."""
        self.asked += 1
        self.correct += right
        lines = self.wait_for_lines(self.lines + 1, "the verdict")
        self.assertEqual(self.is_right_verdict(lines[-1]), right,
                         f"the verdict's ink {lines[-1]} says «правильно»: {right}")
        self.lines += 1

    def go_on_with_yes(self, go_on):
        """Enter at «далее», where Yes is the default; returns the next question's first
        dialog."""
        self.press("Return")
        self.pupil_boxes = ["", "", ""]  # Yes empties them
        return self.wait_for_dialog([PROMPTS[0], GO_ON], leaving=go_on)

    def finish_with_no(self, go_on, by_keys=False):
        """No at «далее», by a click or by Tab and Enter; checks the summary: the number of
        questions continues the verdict's line, then the number of right answers and the
        grade each take a line, and for grades 4 and 5 the call for the teacher one more."""
        verdict = self.printed_lines()[-1]
        if by_keys:
            self.press("Tab", "Return")
        else:
            self.click_no(go_on)
        wait_for(lambda: self.desktop.was_hidden(go_on), f"«{GO_ON}» to go")
        added = 2 if self.correct < 11 else 3
        lines = self.wait_for_lines(self.lines + added, "the summary")
        summary = lines[self.lines - 1:]
        self.assertEqual(summary[0].left, verdict.left, "the verdict stays where it was")
        self.assertGreater(summary[0].right, verdict.right + self.line_height,
                           "the number of questions continues the verdict's line")
        for ink in summary[1:]:
            self.assertLess(ink.left, self.line_height, f"a summary line at the left edge: {ink}")
        self.assertLess(summary[-1].right, summary[1].right,
                        "the grade's line is shorter than the line of right answers")
        self.lines += added
        self.assertIsNone(self.program.poll(), "the program is running")

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil at the real program: a fresh program for every test on a private desktop, driven by
real X input and read through the accessibility bus, with the arithmetic checked by the test.
"""

import contextlib
import functools
import os
import re
import unittest
from dataclasses import dataclass
from typing import Callable

import arithmetic
import facts
from facts import RIGHT, WRONG
import pyatspi
import screen_reader
from desktop import DEFAULT_SCREEN_SIZE, Desktop, wait_for
from screen_reader import (PRINT_AREA, ScreenReader, TextNotices, descendants, find, place_of,
                           text_of)

PROGRAM = os.environ.get("FRACTION_DRILL_PROGRAM", "")
# The test build that asks listed questions instead of drawing them from the clock.
SCRIPTED_PROGRAM = os.environ.get("FRACTION_DRILL_SCRIPTED_PROGRAM", "")
OUTPUT_DIR = os.environ.get("E2E_OUTPUT_DIR", os.getcwd())
WINDOW_TITLE = facts.WINDOW_TITLE
FULL_SIZE = facts.FULL_SIZE  # the client area of the window at full size, in pixels

_ROLES = {"button": pyatspi.ROLE_PUSH_BUTTON, "box": pyatspi.ROLE_TEXT,
          "caption": pyatspi.ROLE_LABEL}
# Accessible name, role and place in the client area of every control of the window, in tab
# order, as laid out at full size.
LAYOUT = [(control["accessible_name"], _ROLES[control["kind"]], tuple(control["place"]))
          for control in facts.CONTROLS]
# The three prompts of a question, in order: title and prompt text.
PROMPTS = facts.PROMPTS
GO_ON = facts.GO_ON
# The boxes by their accessible names.
ADDENDS = [facts.accessible_name(box) for box in facts.ADDENDS]
PUPIL = [facts.accessible_name(box) for box in facts.PUPIL]
EXPECTED = [facts.accessible_name(box) for box in facts.EXPECTED]

_SCREENSHOT_NOTE = "Screenshot of the failure: "

# A finite number in plain decimal: no «inf», «nan», «-0» or exponent.
PLAIN_NUMBER = re.compile(r"-?(0|[1-9][0-9]*)(\.[0-9]+)?")


def is_plain_number(text):
    return bool(PLAIN_NUMBER.fullmatch(text)) and text != "-0"


# --- replies: each answers the open prompt, called with the test and the prompt's title, and
# gives the text that the prompt's field held when OK left it ("" when it was left otherwise).

@dataclass(frozen=True)
class Typed:
    """Types the text, then leaves the prompt with Enter or a click on OK."""

    text: str
    click_ok: bool = False

    def enter(self, test, read):
        """Types the text where the keyboard is; returns what read() gives once it shows it."""
        test.type(self.text)
        wait_for(lambda: read() == self.text, f"«{self.text[:40]}» typed", show=read)
        return read()

    def __call__(self, test, title):
        held = self.enter(test, lambda: test.field_text(title))
        if self.click_ok:
            test.click("OK", title)
        else:
            test.press("Return")
        return held


@dataclass(frozen=True)
class Pasted:
    """Pastes the text from the clipboard, then leaves the prompt with Enter."""

    text: str

    def enter(self, test, read):
        """Pastes the text where the keyboard is; returns what read() gives once it arrived,
        which need not be the text: a line edit drops what it cannot hold."""
        test.paste(self.text)
        wait_for(lambda: read() or not self.text, "the paste to arrive", show=read)
        return read()

    def __call__(self, test, title):
        held = self.enter(test, lambda: test.field_text(title))
        test.press("Return")
        return held


@dataclass(frozen=True)
class Cancelled:
    """Leaves the prompt without OK."""

    how: str
    leave: Callable  # called with the test, the prompt's title and its X window

    def __call__(self, test, title):
        self.leave(test, title, test.desktop.active_window())
        return ""


CANCEL_BUTTON = Cancelled("the Cancel button", lambda test, title, _: test.click("Отмена", title))
ESCAPE_KEY = Cancelled("the Escape key", lambda test, _title, _dialog: test.press("Escape"))
CLOSE_REQUEST = Cancelled("a close request",
                          lambda test, _title, dialog: test.desktop.send_delete_window(dialog))


def right_replies(question):
    return [Typed(part) for part in question.expected]


def _screenshot_on_failure(method):
    @functools.wraps(method)
    def wrapper(self, *args, **kwargs):
        with self.screenshot_on_failure():
            return method(self, *args, **kwargs)
    wrapper.takes_screenshots = True
    return wrapper


@dataclass(frozen=True)
class Scripted:
    """A question for the scripted program: as it is listed for it («2/4+1/3»), the addends its
    boxes then show, in lowest terms, and the three texts of the right answer."""

    listed: str
    shown: tuple
    expected: tuple


class Question:
    """One question as the pupil met it: the addends, what was typed, what the program showed.
    The right answer is the script's, or else worked out from the addends."""

    def __init__(self, addends, expected=None):
        self.addends = addends
        self.expected = expected or arithmetic.expected_answer(*addends)
        self.zero_sum = self.expected == ("0", "", "")
        self.replies = None  # what the prompts held when they were left; None: no prompts
        self.right = None


class ProgramTestCase(unittest.TestCase):
    """One desktop per test class, one fresh program per test.

    The accessibility library connects once per process, so a process runs the tests of one
    class only when classes need desktops of their own (as for different screen sizes)."""

    screen_size = DEFAULT_SCREEN_SIZE  # of the X screen, in pixels
    monitors = ()  # Rects that the X screen is shown on, as on monitors side by side; or none
    keys_needed = ""  # every character that the tests of the class type
    # Scripted questions, asked in order and over again by every program the class starts; none
    # for the shipped program, which draws its questions from the clock.
    script = None

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        # A failure in setUp or in a test leaves a screenshot, taken while the program still runs.
        for name in dir(cls):
            member = getattr(cls, name)
            if ((name.startswith("test") or name == "setUp") and callable(member)
                    and not getattr(member, "takes_screenshots", False)):
                setattr(cls, name, _screenshot_on_failure(member))

    @classmethod
    def setUpClass(cls):
        cls.program_path = SCRIPTED_PROGRAM if cls.script else PROGRAM
        if not os.access(cls.program_path, os.X_OK):
            raise RuntimeError(f"not a program: «{cls.program_path}»")
        cls.desktop = Desktop(OUTPUT_DIR, cls.screen_size, cls.monitors,
                              os.environ.get("FRACTION_DRILL_E2E_WM", "openbox"))
        cls.addClassCleanup(cls.desktop.close)
        screen_reader.connect(cls.desktop.accessibility_bus_address)
        cls.desktop.map_keys(cls.keys_needed)
        cls.notices = TextNotices()

    @_screenshot_on_failure
    def setUp(self):
        self.screenshots = 0
        self.desktop.wait_until_bare()
        listed = {"FRACTION_DRILL_QUESTIONS": ";".join(q.listed for q in self.script)
                  } if self.script else {}
        self.program = self.desktop.start([self.program_path], {
            **listed,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "ru_RU.UTF-8",
        })
        self.addCleanup(self.desktop.stop, self.program)  # also when setUp fails below
        self.reader = ScreenReader(self.program.pid)
        self.desktop.wait_until_active(WINDOW_TITLE, self.program.pid)
        self.notices.clear()
        self.questions_asked = 0
        self.correct = 0
        self.questions_posed = 0  # by this program, over all its drills

    @contextlib.contextmanager
    def screenshot_on_failure(self):
        """Adds a screenshot of the screen to any failure that passes through, once."""
        try:
            yield
        except unittest.SkipTest:
            raise
        except Exception as error:
            if not any(note.startswith(_SCREENSHOT_NOTE) for note in
                       getattr(error, "__notes__", [])):
                self.screenshots += 1
                suffix = "" if self.screenshots == 1 else f".{self.screenshots}"
                name = re.sub(r"[^A-Za-z0-9_.]", "_", self.id()) + f".failed{suffix}.png"
                error.add_note(f"{_SCREENSHOT_NOTE}{self.desktop.screenshot(name)}")
            raise

    @contextlib.contextmanager
    def subTest(self, *args, **params):
        # A failed subtest goes on to the next, so it takes its screenshot on its own.
        with super().subTest(*args, **params), self.screenshot_on_failure():
            yield

    # --- the pupil's hands ----------------------------------------------------------------

    def windows(self, title):
        """The program's windows with this title."""
        return self.desktop.windows_titled(title, self.program.pid)

    def form_window(self):
        windows = self.windows(WINDOW_TITLE)
        self.assertEqual(len(windows), 1, "one window «сложение дробей»")
        return windows[0]

    def centre_of(self, name, title=WINDOW_TITLE):
        """The middle of the named control in the client area of the window with this title."""
        top_level = self.reader.window() if title == WINDOW_TITLE else self.reader.dialog(title)
        control = next((child for child in descendants(top_level) if child.name == name), None)
        self.assertIsNotNone(control, f"«{name}» in «{title}»")
        x, y, width, height = place_of(control)
        return x + width // 2, y + height // 2

    def click(self, name, title=WINDOW_TITLE):
        """A left click in the middle of the named control of the window with this title."""
        x, y = self.centre_of(name, title)
        self.click_at(title, x, y)

    def click_at(self, title, x, y, repeat=1, gap_ms=0):
        """Left clicks at a place in the client area of the window with this title; with a
        repeat, the given time passes between one click and the next."""
        windows = self.windows(title)
        self.assertTrue(windows, f"a window titled «{title}»")
        client = self.desktop.client_rect(windows[0])
        self.desktop.click(client.x + x, client.y + y, repeat, gap_ms)

    def type(self, text):
        self.desktop.type_text(text)

    def paste(self, text):
        self.desktop.paste(text)

    def press(self, *keys):
        self.desktop.xdotool("key", *keys)

    # --- dialogs ------------------------------------------------------------------------

    def wait_for_dialog(self, titles, leaving=None):
        """Waits until the dialog being left, if any (a watched window), was hidden, and then
        until a window with one of the titles has the keyboard; returns its title."""
        def active():
            if leaving is not None and not self.desktop.was_hidden(leaving):
                return None
            return next((title for title in titles
                         if self.desktop.window_with_keyboard(title, self.program.pid)), None)
        return wait_for(active, f"one of the dialogs {titles} to have the keyboard",
                        show=self.desktop.active_title)

    def field_text(self, title):
        field = find(self.reader.dialog(title), pyatspi.ROLE_TEXT)
        self.assertIsNotNone(field, f"the entry field of «{title}»")
        return text_of(field)

    # --- a drill ------------------------------------------------------------------------

    def start_drill(self):
        self.questions_asked = 0
        self.correct = 0
        self.click("пуск")
        return self.begin_question(leaving=None)

    def ask_questions(self, plans, replies_for, check=lambda question, plan: None):
        """Starts a drill and answers one question with prompts for each plan, in order, going
        on with Yes; a question with a zero sum asks nothing and is only judged. Returns the
        last question and its continue question, left open."""
        pending = list(plans)
        question = self.start_drill()
        while True:
            if question.zero_sum:
                go_on = self.answer(question, None, pupil_boxes_before=["", "", ""]
                                    if self.questions_asked > 1 else None)
            else:
                plan = pending.pop(0)
                go_on = self.answer(question, replies_for(question, plan))
                check(question, plan)
            self.assertIsNone(self.program.poll(), "the program is running")
            if not pending:
                return question, go_on
            self.go_on(go_on, yes=True)
            question = self.begin_question(leaving=go_on)
            self.assertEqual([self.reader.box_text(name) for name in PUPIL], ["", "", ""],
                             "Yes empties the pupil's boxes")

    def begin_question(self, leaving):
        """Waits for the next question and reads its addends."""
        title = self.wait_for_dialog([PROMPTS[0][0], GO_ON], leaving)
        addends = [int(self.reader.box_text(name)) for name in ADDENDS]
        if self.script:
            scripted = self.script[self.questions_posed % len(self.script)]
            self.assertEqual(tuple(addends), scripted.shown, f"the addends of {scripted.listed}")
            question = Question(addends, scripted.expected)
        else:
            question = Question(addends)
        self.questions_posed += 1
        self.questions_asked += 1
        self.assertEqual(title == GO_ON, question.zero_sum,
                         f"{addends}: prompts are asked unless the sum is zero")
        return question

    def until_a_question_with_prompts(self, question):
        """Goes on with Yes past questions whose sum is zero, which ask nothing; returns the
        first question that asks."""
        while question.zero_sum:
            go_on = self.answer(question, None)
            self.go_on(go_on, yes=True)
            question = self.begin_question(leaving=go_on)
        return question

    def answer(self, question, replies, pupil_boxes_before=None):
        """Answers the three prompts with the three replies and checks what the window shows
        at the continue question. Returns the continue question's X window, watched."""
        leaving = None
        if not question.zero_sum:
            question.replies = []
            for (title, prompt), reply in zip(PROMPTS, replies, strict=True):
                if leaving is not None:
                    self.wait_for_dialog([title], leaving)
                self.assertIsNotNone(find(self.reader.dialog(title), pyatspi.ROLE_LABEL, prompt),
                                     f"the prompt «{prompt}»")
                leaving = self.desktop.watch(self.desktop.active_window())
                question.replies.append(reply(self, title))
            self.wait_for_dialog([GO_ON], leaving)
        go_on = self.desktop.watch(self.desktop.active_window())
        self.check_shown(question, pupil_boxes_before)
        return go_on

    def check_shown(self, question, pupil_boxes_before):
        shown = [self.reader.box_text(name) for name in PUPIL]
        if question.replies is None:  # a zero sum judges the pupil's boxes as they stand
            if pupil_boxes_before is not None:
                self.assertEqual(shown, pupil_boxes_before, "a zero sum leaves the pupil's boxes")
        else:
            self.assertEqual(shown, [arithmetic.box_text_for(r) for r in question.replies],
                             f"replies {[r[:40] for r in question.replies]}")
            for text in shown:
                self.assertTrue(is_plain_number(text), f"«{text[:60]}» is a plain number")
        self.assertEqual([self.reader.box_text(name) for name in EXPECTED],
                         list(question.expected), f"expected answer of {question.addends}")
        question.right = arithmetic.is_right(question.expected, shown)
        self.correct += question.right
        verdict = RIGHT if question.right else WRONG
        self.assertEqual(self.reader.printed_lines()[-1], verdict,
                         f"{question.addends}, replies {shown}")
        wait_for(lambda: ("insert", verdict) in [
            (kind, text.lstrip("\n")) for kind, text in self.notices.of(PRINT_AREA)],
            f"a notice of «{verdict.strip()}» printed")
        self.notices.clear()

    def go_on(self, go_on_window, yes):
        if yes:
            self.press("Return")  # Yes is the default button
        else:
            self.click("Нет", GO_ON)
        wait_for(lambda: self.desktop.was_hidden(go_on_window), "the continue question to close")

    def finish_with_no(self, question, go_on_window):
        """Answers No to the continue question after the question, and checks the summary."""
        self.go_on(go_on_window, yes=False)
        self.check_summary(RIGHT if question.right else WRONG, after_yes=False)

    def check_summary(self, last_verdict, after_yes):
        """The tally and the grade. After No the summary continues the verdict's line; after Yes
        to the twentieth question the verdict's line was ended first."""
        grade = facts.grade_lines(self.correct)
        asked = f"количество заданных вопросов {self.questions_asked}"
        tail = [asked if after_yes else f"{last_verdict} {asked}",
                f"количество правильных ответов {self.correct}", *grade]
        if after_yes:
            tail.insert(0, last_verdict)
        wait_for(lambda: self.reader.printed_lines()[-1] == grade[-1], "the grade")
        self.assertEqual(self.reader.printed_lines()[-len(tail):], tail)

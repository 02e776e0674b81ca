"""A pupil at the real program: a fresh program for every test on a private desktop, driven by
real X input and read through the accessibility bus, with the arithmetic checked by the test.
"""

import os
import re
import subprocess
import unittest

import arithmetic
from arithmetic import RIGHT, WRONG
import pyatspi
from desktop import DEFAULT_TIMEOUT, Desktop, set_clipboard, type_text, wait_for, xdotool
from screen_reader import (PRINT_AREA, ScreenReader, TextNotices, descendants, find, place_of,
                           text_of)

PROGRAM = os.environ.get("FRACTION_DRILL_PROGRAM", "")
OUTPUT_DIR = os.environ.get("E2E_OUTPUT_DIR", os.getcwd())
WINDOW_TITLE = "сложение дробей"

# The three prompts of a question, in order: title and prompt text.
PROMPTS = [("целая часть", "введите целую часть"), ("числитель", "введите числитель"),
           ("знаменатель", "введите знаменатель")]
GO_ON = "далее"
ADDENDS = ["числитель первой дроби", "знаменатель первой дроби", "числитель второй дроби",
           "знаменатель второй дроби"]
PUPIL = ["целая часть твоего ответа", "числитель твоего ответа", "знаменатель твоего ответа"]
EXPECTED = ["целая часть правильного ответа", "числитель правильного ответа",
            "знаменатель правильного ответа"]

# A finite number in plain decimal: no «inf», «nan», «-0» or exponent.
PLAIN_NUMBER = re.compile(r"-?(0|[1-9][0-9]*)(\.[0-9]+)?")


def is_plain_number(text):
    return bool(PLAIN_NUMBER.fullmatch(text)) and text != "-0"


class Question:
    """One question as the pupil met it: the addends, what was typed, what the program showed."""

    def __init__(self, addends):
        self.addends = addends
        self.expected = arithmetic.expected_answer(*addends)
        self.zero_sum = self.expected == ("0", "", "")
        self.replies = None  # what the prompts held when they were left; None: no prompts
        self.right = None


class ProgramTestCase(unittest.TestCase):
    """One desktop per test class, one fresh program per test."""

    keys_needed = ""  # every character that the tests of the class type

    @classmethod
    def setUpClass(cls):
        if not os.access(PROGRAM, os.X_OK):
            raise RuntimeError(f"FRACTION_DRILL_PROGRAM is not a program: «{PROGRAM}»")
        cls.desktop = Desktop(OUTPUT_DIR)
        cls.desktop.map_keys(cls.keys_needed)
        cls.notices = TextNotices()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def setUp(self):
        self.program = self.desktop.start([PROGRAM], {
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "ru_RU.UTF-8",
        })
        self.reader = ScreenReader(self.program.pid)
        self.desktop.wait_until_active(WINDOW_TITLE)
        self.notices.clear()
        self.questions_asked = 0
        self.correct = 0

    def tearDown(self):
        result = self._outcome.result
        if any(getattr(test, "test_case", test) is self
               for test, _ in result.failures + result.errors):
            name = re.sub(r"[^A-Za-z0-9_.]", "_", self.id()) + ".failed.png"
            print(f"\nScreenshot of the failure: {self.desktop.screenshot(name)}", flush=True)
        if self.program.poll() is None:
            self.desktop.stop(self.program)

    # --- the pupil's hands ----------------------------------------------------------------

    def form_window(self):
        windows = self.desktop.windows_titled(WINDOW_TITLE)
        self.assertEqual(len(windows), 1, "one window «сложение дробей»")
        return windows[0]

    def click(self, name, title=WINDOW_TITLE):
        """A left click in the middle of the named control of the window with this title."""
        top_level = self.reader.window() if title == WINDOW_TITLE else self.reader.dialog(title)
        control = next((child for child in descendants(top_level) if child.name == name), None)
        self.assertIsNotNone(control, f"«{name}» in «{title}»")
        x, y, width, height = place_of(control)
        windows = self.desktop.windows_titled(title)
        self.assertTrue(windows, f"a window titled «{title}»")
        xdotool("mousemove", "--window", windows[0].id, x + width // 2, y + height // 2,
                "click", "1")

    def type(self, text):
        type_text(text)

    def paste(self, text):
        set_clipboard(self.desktop, text)
        wait_for(lambda: subprocess.run(
            ["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=self.desktop.env,
            capture_output=True, timeout=DEFAULT_TIMEOUT).stdout == text.encode(), "the clipboard")
        xdotool("key", "ctrl+v")

    def press(self, *keys):
        xdotool("key", *keys)

    # --- dialogs ------------------------------------------------------------------------

    def wait_for_dialog(self, titles, leaving=None):
        """Waits until a window with one of the titles, other than the one being left, has the
        keyboard; returns its title."""
        def active():
            window = self.desktop.active_window()
            if window is None or (leaving is not None and window.id == leaving):
                return None
            title = self.desktop.window_title(window)
            return title if title in titles else None
        return wait_for(active, f"one of the dialogs {titles}")

    def field_text(self, title):
        field = find(self.reader.dialog(title), pyatspi.ROLE_TEXT)
        self.assertIsNotNone(field, f"the entry field of «{title}»")
        return text_of(field)

    def reply(self, title, how, text=""):
        """Answers the open prompt; returns the text it held when it was left ("" if not OK)."""
        dialog = self.desktop.active_window()
        if how in ("type", "type and click OK"):
            self.type(text)
            wait_for(lambda: self.field_text(title) == text, f"«{text[:40]}» typed into «{title}»",
                     show=lambda: self.field_text(title))
        elif how == "paste":
            self.paste(text)
            wait_for(lambda: len(self.field_text(title)) >= min(len(text), 1) or not text,
                     f"the text pasted into «{title}»")
        held = self.field_text(title) if how in ("type", "type and click OK", "paste") else ""
        if how == "type and click OK":
            self.click("OK", title)
        elif how in ("type", "paste"):
            self.press("Return")
        elif how == "Cancel":
            self.click("Отмена", title)
        elif how == "Escape":
            self.press("Escape")
        elif how == "close":
            self.desktop.send_delete_window(dialog)
        else:
            raise ValueError(how)
        return held, dialog.id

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
        question = Question(addends)
        self.questions_asked += 1
        self.assertEqual(title == GO_ON, question.zero_sum,
                         f"{addends}: prompts are asked unless the sum is zero")
        return question

    def answer(self, question, replies, pupil_boxes_before=None):
        """Answers the three prompts with (how, text) pairs and checks what the window shows
        at the continue question. Returns the X id of the continue question."""
        leaving = None
        if not question.zero_sum:
            question.replies = []
            for (title, prompt), (how, text) in zip(PROMPTS, replies):
                if leaving is not None:
                    self.wait_for_dialog([title], leaving)
                self.assertIsNotNone(find(self.reader.dialog(title), pyatspi.ROLE_LABEL, prompt),
                                     f"the prompt «{prompt}»")
                held, leaving = self.reply(title, how, text)
                question.replies.append(held)
            self.wait_for_dialog([GO_ON], leaving)
        go_on = self.desktop.active_window().id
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
        wait_for(lambda: all(w.id != go_on_window for w in self.desktop.windows_titled(GO_ON)),
                 "the continue question to close")

    def right_replies(self, question, how="type"):
        return [(how, text) for text in question.expected]

    def check_summary(self, last_verdict, after_yes):
        """The tally and the grade. After No the summary continues the verdict's line; after Yes
        to the twentieth question the verdict's line was ended first."""
        grade = arithmetic.grade_lines(self.correct)
        asked = f"количество заданных вопросов {self.questions_asked}"
        tail = [asked if after_yes else f"{last_verdict} {asked}",
                f"количество правильных ответов {self.correct}", *grade]
        if after_yes:
            tail.insert(0, last_verdict)
        wait_for(lambda: self.reader.printed_lines()[-1] == grade[-1], "the grade")
        self.assertEqual(self.reader.printed_lines()[-len(tail):], tail)

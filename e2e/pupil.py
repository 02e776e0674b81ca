# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil at the program, the same on every desktop: clicks, keys and replies through a
backend's primitives, and checks of what the window shows against the test's literal tables.
The window is known only through facts.py."""

from dataclasses import dataclass

import facts
from desktop import wait_for

PROMPT_TITLES = [title for title, _prompt in facts.PROMPTS]


@dataclass(frozen=True)
class Question:
    """A scripted question as FRACTION_DRILL_QUESTIONS lists it, the texts that its addend
    boxes show, and its right answer's three texts."""

    listed: str
    addends: tuple
    answer: tuple


def questions_variable(script):
    return {"FRACTION_DRILL_QUESTIONS": ";".join(question.listed for question in script)}


@dataclass(frozen=True)
class Typed:
    """Types the text, sees the field hold it, and leaves by Enter or a click on OK."""

    text: str
    click_ok: bool = False

    def __call__(self, pupil, prompt):
        pupil.backend.type(self.text)
        pupil.wait_for_field(self.text)
        if self.click_ok:
            pupil.click("OK", prompt.title)
        else:
            pupil.backend.press("Return")


@dataclass(frozen=True)
class Pasted:
    text: str

    def __call__(self, pupil, _prompt):
        pupil.backend.paste(self.text)
        pupil.backend.press("Return")


@dataclass(frozen=True)
class Cancelled:
    """Leaves the prompt without OK: by its Cancel button, the Escape key, or a close request
    as the title bar's close button sends it."""

    how: str  # "button", "escape" or "close"
    typed: str = ""  # typed first, to be dropped

    def __call__(self, pupil, prompt):
        if self.typed:
            pupil.backend.type(self.typed)
            pupil.wait_for_field(self.typed)
        if self.how == "button":
            pupil.click("Cancel", prompt.title)
        elif self.how == "escape":
            pupil.backend.press("Escape")
        else:
            pupil.backend.request_close(prompt)


ESCAPED = [Cancelled("escape")] * 3  # a quick way through a question


class Pupil:
    def __init__(self, backend, script=()):
        self.backend = backend
        self.script = list(script)
        self.asked = 0
        self.correct = 0

    # --- hands ---------------------------------------------------------------------------

    def click(self, name, title=None):
        """A click in the middle of a control of the window, or of a dialog's button."""
        self.backend.click(*self.backend.control_rect(name, title).centre)

    def wait_for_dialog(self, titles, leaving=None):
        """Waits until a window with one of the titles has the keyboard, other than the dialog
        being left; returns it."""
        def active():
            window = self.backend.keyboard_window()
            if window is None or window.title not in titles:
                return None
            return None if leaving is not None and window.id == leaving.id else window
        return wait_for(active, f"one of {titles} to have the keyboard")

    def wait_for_field(self, text):
        wait_for(lambda: self.backend.field_text() == text, f"the prompt's field to hold «{text}»",
                 show=self.backend.field_text)

    def start_drill(self, press_enter=False):
        """Starts a drill by a click on «пуск», or Enter where it has the keyboard; returns the
        first question's first dialog."""
        self.asked = self.correct = 0
        if press_enter:
            self.backend.press("Return")
        else:
            self.click("Command1")
        return self.wait_for_dialog([PROMPT_TITLES[0], facts.GO_ON])

    def answer(self, replies, prompt=None):
        """Answers the question's three prompts with the replies; returns «далее»."""
        for title, reply in zip(PROMPT_TITLES, replies, strict=True):
            prompt = self.wait_for_dialog([title], leaving=prompt)
            reply(self, prompt)
        return self.wait_for_dialog([facts.GO_ON], leaving=prompt)

    def go_on(self, yes, go_on=None, by_keys=False):
        """Yes by Enter, where it is the default; No by a click, or by Tab and Enter. Returns
        the next dialog after Yes."""
        if yes:
            self.backend.press("Return")
            return self.wait_for_dialog([PROMPT_TITLES[0], facts.GO_ON], leaving=go_on)
        if by_keys:
            self.backend.press("Tab", "Return")
        else:
            self.click("No", facts.GO_ON)
        wait_for(lambda: not self.backend.windows(facts.GO_ON), f"«{facts.GO_ON}» to go")
        return None

    # --- checks --------------------------------------------------------------------------

    def check_addends(self, question):
        assert [self.backend.box_text(box) for box in facts.ADDENDS] == list(question.addends), \
            f"the addends of {question.listed}"

    def check_boxes(self, expected):
        """The boxes by name hold the texts of the table."""
        seen = {name: self.backend.box_text(name) for name in expected}
        assert seen == expected, f"the boxes: {seen}"

    def check_verdict(self, right):
        """The verdict comes on a line of its own, the last printed."""
        self.asked += 1
        self.correct += right
        verdict = facts.RIGHT if right else facts.WRONG
        wait_for(lambda: self.backend.printed_lines()[-1:] == [verdict],
                 f"the verdict «{verdict}»", show=self.backend.printed_lines)

    def finish_with_no(self, go_on=None, by_keys=False):
        """No at «далее»: the summary continues the verdict's line, then the count of right
        answers and the grade take lines of their own."""
        lines_before = self.backend.printed_lines()
        self.go_on(False, go_on, by_keys)
        asked, *rest = facts.summary_lines(self.asked, self.correct)
        expected = lines_before[:-1] + [f"{lines_before[-1]} {asked}", *rest]
        wait_for(lambda: self.backend.printed_lines() == expected, f"the summary {expected}",
                 show=self.backend.printed_lines)

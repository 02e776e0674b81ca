# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil at the program, the same on every desktop: clicks, types and pastes through a
desktop's backend, answers the drill's dialogs, and checks what the window shows against the
test's own literal tables and the window's facts.

The pupil knows the window only through facts.py, and the questions only through the test's
script. A desktop's backend gives it these primitives:
- hands: click(x, y, count=1, gap_ms=0) at a point of the screen; press(*keys), by xdotool's key
  names ("Return", "shift+Tab", "alt+F4"); type(text); paste(text);
- the window manager: windows(title=None), the program's Windows; keyboard_window(), the
  program's Window that has the keyboard, or None; minimise(window); activate(window) and
  request_close(window), as a task bar asks; is_minimised(window), as a task bar shows it;
- round_trip(): returns once the program has handled all input sent so far;
- eyes: box_text(name), by the facts' name ("Text1"); printed_lines(); field_text() and
  prompt_text(), of the waiting prompt; control_rect(name, title=None), a control of the window
  by the facts' name, or a dialog's button by its caption; and, where a screen reader listens,
  check_printed_notice(text);
- the program: start(program, env), stop(), poll(); screenshot(name).
"""

import time
from dataclasses import dataclass
from typing import NamedTuple, Optional

import facts

DEFAULT_TIMEOUT = 20.0  # seconds; generous, so that a slow machine is not taken for a fault


class WaitTimeout(AssertionError):
    pass


# What a look at a window or a control may raise while the thing looked at is still being made or
# already going: a file not written yet, an element not in a list yet. A backend adds its window
# system's and accessibility bus's own (transient_errors). Anything else, such as a misspelt name
# or a failed assertion, is a fault of the test or of the program and ends the wait at once.
_TRANSIENT = [OSError, LookupError, ValueError, StopIteration]


def transient_errors(*kinds):
    """Has wait_for look again after these errors as well."""
    _TRANSIENT.extend(kind for kind in kinds if kind not in _TRANSIENT)


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT, show=None):
    """Polls until condition() gives a true value, and returns it; fails after the timeout,
    saying what show() gives then. An error that only says the thing looked at is not there yet
    is looked past; any other goes through at once."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except tuple(_TRANSIENT) as error:
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            if show is not None:
                try:
                    detail += f"; found {show()!r:.600}"
                except Exception as error:  # noqa: BLE001 (said in the failure instead)
                    detail += f"; could not look: {error!r}"
            raise WaitTimeout(f"waited {timeout:.0f} s for {what}{detail}")
        time.sleep(0.03)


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
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and other.right <= self.right
                and other.bottom <= self.bottom)

    def contains_point(self, x, y):
        return self.x <= x < self.right and self.y <= y < self.bottom


class Window(NamedTuple):
    """One of the program's top-level windows: its id on the desktop, its title, its client
    area on the screen, and which showing of it this is (a dialog shown again may keep its id,
    so only the count tells a new showing from the last)."""

    id: int
    title: str
    rect: Rect
    shown: int = 0


# --- a question for the scripted program, and the pupil's replies --------------------------

@dataclass(frozen=True)
class Scripted:
    """A question as it is listed for the scripted program («2/4+1/3»), the four addend texts
    its boxes then show (in lowest terms), and the three texts of the right answer."""

    listed: str
    shown: tuple
    expected: tuple

    @property
    def zero_sum(self):
        return self.expected == ("0", "", "")


def listed(script):
    """The environment that has the scripted program ask the script's questions in order, and
    again from the first after the last."""
    return {"FRACTION_DRILL_QUESTIONS": ";".join(question.listed for question in script)}


@dataclass(frozen=True)
class Typed:
    """Types the text, then leaves the prompt with Enter or a click on OK. The box then shows
    `shows`, the text itself unless the test says otherwise."""

    text: str
    click_ok: bool = False
    shows: Optional[str] = None

    def enter(self, pupil, read):
        """Types the text where the keyboard is; returns what read() gives once it shows it."""
        pupil.backend.type(self.text)
        wait_for(lambda: read() == self.text, f"«{self.text[:40]}» typed", show=read)
        return self.text

    def leave(self, pupil, title):
        if self.click_ok:
            pupil.click("OK", title)
        else:
            pupil.backend.press("Return")


@dataclass(frozen=True)
class Pasted:
    """Pastes the text from the clipboard, then leaves the prompt with Enter. The field then
    holds `holds` (a field drops what it cannot hold), and the box shows `shows`; each the text
    itself unless the test says otherwise."""

    text: str
    shows: Optional[str] = None
    holds: Optional[str] = None

    def enter(self, pupil, read):
        """Pastes the text where the keyboard is; returns what read() gives once it arrived."""
        pupil.backend.paste(self.text)
        wait_for(lambda: read() or not self.text, "the paste to arrive", show=read)
        held = read()
        if self.holds is not None:
            assert held == self.holds, f"the paste holds «{held[:40]}…»"
        return held

    def leave(self, pupil, _title):
        pupil.backend.press("Return")


@dataclass(frozen=True)
class Cancelled:
    """Leaves the prompt without OK: by its "button", the "escape" key, or a "close" request.
    Its box then shows «0»."""

    how: str
    shows: str = "0"

    def enter(self, _pupil, _read):
        return ""

    def leave(self, pupil, title):
        if self.how == "button":
            pupil.click("Отмена", title)
        elif self.how == "escape":
            pupil.backend.press("Escape")
        else:
            pupil.backend.request_close(pupil.backend.keyboard_window())


def typed(texts):
    """Replies that type the texts, each left with Enter."""
    return [Typed(text) for text in texts]


def shown_by(reply):
    return reply.text if reply.shows is None else reply.shows


# --- the pupil ---------------------------------------------------------------------------

PROMPT_TITLES = [title for title, _ in facts.PROMPTS]
EMPTY = ["", "", ""]


class Pupil:
    """Does everything a pupil does at one running program, and checks what it sees. Questions
    come from the script in order, over all the drills of the program; without a script (the
    shipped program) the pupil reads what the program drew."""

    def __init__(self, backend, script=None):
        self.backend = backend
        self.script = script
        self.posed = 0  # questions shown by this program, over all its drills
        self.question = None  # the question that waits, as the script lists it
        self.asked = self.correct = 0  # in this drill
        self.verdicts = []  # printed in this drill

    # --- hands and eyes ----------------------------------------------------------------

    def click(self, name, title=None, count=1, gap_ms=0):
        """Clicks the middle of a control of the window by its facts name, or of a dialog's
        button by its caption."""
        x, y = self.backend.control_rect(name, title).centre
        self.backend.click(x, y, count, gap_ms)

    def boxes(self, names):
        return [self.backend.box_text(name) for name in names]

    def keyboard_title(self):
        window = self.backend.keyboard_window()
        return window.title if window else None

    def seen(self):
        """What a failed wait for the keyboard found: the window that has it, and every window
        of the program, so that a dialog never opened tells itself apart from one that opened
        without the keyboard."""
        return {"keyboard": self.keyboard_title(),
                "windows": [window.title for window in self.backend.windows()]}

    def wait_for_keyboard(self, title, after=""):
        """Waits until the window manager and the program have handled everything so far and
        the window with this title has the keyboard; returns it."""
        self.backend.round_trip()
        return wait_for(lambda: (window := self.backend.keyboard_window()) and
                        window.title == title and window,
                        f"«{title}» to have the keyboard{after}", show=self.seen)

    def wait_for_dialog(self, titles, leaving=None):
        """Waits until one of the dialogs has the keyboard, other than the showing of a dialog
        being left (a Window; a dialog may still be moving into place); returns it."""
        showing = (leaving.id, leaving.shown) if leaving else None

        def arrived():
            window = self.backend.keyboard_window()
            if window and window.title in titles and (window.id, window.shown) != showing:
                return window
            self.backend.reach_dialog_left_without_keyboard(titles, showing)
            return None
        return wait_for(arrived, f"one of the dialogs {titles} to have the keyboard",
                        show=self.seen)

    # --- a drill -------------------------------------------------------------------------

    def start_drill(self, count=1, gap_ms=0, key=None):
        """Clicks «пуск» (count times, gap_ms apart), or presses the key on it, and waits for
        the first question; returns it."""
        self.asked = self.correct = 0
        self.verdicts = []
        if key:
            self.backend.press(key)
        else:
            self.click(facts.START, count=count, gap_ms=gap_ms)
        return self.begin_question()

    def begin_question(self, leaving=None):
        """Waits for the next question, checks the addends it shows, and returns it: the
        script's, or else what the program drew (with no expected texts)."""
        title = self.wait_for_dialog([PROMPT_TITLES[0], facts.GO_ON], leaving).title
        shown = tuple(self.boxes(facts.ADDENDS))
        if self.script:
            question = self.script[self.posed % len(self.script)]
            assert shown == question.shown, f"{question.listed} shows {shown}"
            assert (title == facts.GO_ON) == question.zero_sum, \
                f"{question.listed}: prompts are asked unless the sum is zero; «{title}» opened"
        else:
            expected = tuple(self.boxes(facts.EXPECTED)) if title == facts.GO_ON else None
            question = Scripted("", shown, expected)
        self.posed += 1
        self.asked += 1
        self.question = question
        return question

    def answer(self, replies, right, boxes=None):
        """Answers the three prompts with the three replies (None for a question with a zero
        sum, which asks nothing) and checks, at the continue question: the pupil's boxes show
        `boxes` (by default what each reply shows), the expected boxes the script's answer, and
        the verdict printed is right or wrong as the test says. Returns the continue question's
        window."""
        question = self.question
        if replies is not None:
            assert not question.zero_sum, f"{question.listed} asks nothing"
            leaving = None
            for (title, prompt), reply in zip(facts.PROMPTS, replies, strict=True):
                leaving = self.wait_for_dialog([title], leaving)
                assert self.backend.prompt_text() == prompt, f"the prompt «{prompt}»"
                reply.enter(self, self.backend.field_text)
                reply.leave(self, title)
            self.wait_for_dialog([facts.GO_ON], leaving)
            if boxes is None:
                boxes = [shown_by(reply) for reply in replies]
        if boxes is not None:
            assert self.boxes(facts.PUPIL) == list(boxes), \
                f"the pupil's boxes after {replies}: {self.boxes(facts.PUPIL)}"
        if question.expected is not None:
            assert self.boxes(facts.EXPECTED) == list(question.expected), \
                f"the expected answer of {question.listed}"
        else:
            self.question = question = Scripted("", question.shown,
                                                tuple(self.boxes(facts.EXPECTED)))
        verdict = facts.RIGHT if right else facts.WRONG
        if getattr(self.backend, "check_printed_notice", None):  # as a screen reader hears of it
            self.backend.check_printed_notice(verdict)
        assert self.backend.printed_lines()[-1] == verdict, \
            f"«{verdict.strip()}» for {question.listed or question.shown}"
        self.correct += right
        self.verdicts.append(verdict)
        return self.wait_for_dialog([facts.GO_ON])

    def go_on(self, yes):
        """Answers the continue question. Yes empties the pupil's boxes and asks the next
        question, which it returns; after the last question of a drill, the summary follows."""
        leaving = self.wait_for_dialog([facts.GO_ON])
        if not yes:
            self.click("Нет", facts.GO_ON)
            return None
        self.backend.press("Return")  # Yes is the default button
        if self.asked == facts.QUESTIONS_PER_DRILL:
            self.check_summary(after_yes=True)
            return None
        question = self.begin_question(leaving)
        assert self.boxes(facts.PUPIL) == EMPTY, "Yes empties the pupil's boxes"
        return question

    def finish_with_no(self):
        """Answers No and checks the summary, which continues the last verdict's line."""
        self.go_on(yes=False)
        self.check_summary(after_yes=False)

    def check_summary(self, after_yes):
        """The tally and the grade. After Yes to the last question the verdict's line was ended
        first."""
        summary = facts.summary_lines(self.asked, self.correct)
        tail = ([self.verdicts[-1], *summary] if after_yes
                else [f"{self.verdicts[-1]} {summary[0]}", *summary[1:]])
        wait_for(lambda: self.backend.printed_lines()[-len(tail):] == tail, "the summary",
                 show=lambda: self.backend.printed_lines()[-len(tail):])

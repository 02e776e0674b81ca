# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil's clicks on the window while a drill waits in a dialog: after a double-click on
«пуск», after any click on the blocked window, or after the dialog was minimised and the window
activated from a task bar, the dialog has the keyboard again, so that what the pupil types next
goes into it, and the click itself does nothing. Nor does a button pressed through its
accessible action, as a screen reader, voice control or switch access presses it."""

from dataclasses import dataclass
from typing import Callable

import pyatspi
import pytest

import facts
from pupil import Scripted, Typed, typed, wait_for
from x11 import PRINT_AREA, extents_of, has_state

# Every question asks; each drill of a program goes on where the last one stopped.
SCRIPT = [
    Scripted("2/3+2/3", ("2", "3", "2", "3"), ("1", "1", "3")),
    Scripted("3/4+1/9", ("3", "4", "1", "9"), ("0", "31", "36")),
    Scripted("-5/3+-1/3", ("-5", "3", "-1", "3"), ("-2", "0", "1")),
    Scripted("1/2+1/2", ("1", "2", "1", "2"), ("1", "0", "1")),
]

# The time between the two clicks of a double-click, in milliseconds: as quick as a pupil's
# double-click gets, an ordinary one, and as slow as a desktop's double-click time allows.
DOUBLE_CLICK_GAPS_MS = (30, 120, 250)
# A place on the bare surface of the window, in its client area: in the band left of the
# controls, away from the middle where the dialogs open.
BARE_SURFACE = (40, 40)
DIALOGS = [title for title, _ in facts.PROMPTS] + [facts.GO_ON]
BUTTONS = [control["name"] for control in facts.CONTROLS if control["kind"] == "button"]
AUTHOR_BUTTON, CLEAR_BUTTON = facts.BUTTONS["print_author"], facts.BUTTONS["clear_print_area"]


def click_bare_surface(pupil):
    x11 = pupil.backend
    client = x11.main_window().rect
    x, y = client.x + BARE_SURFACE[0], client.y + BARE_SURFACE[1]
    for dialog in x11.windows():
        if dialog.title in DIALOGS:
            frame = x11.desktop.frame_rect(x11.desktop.window(dialog.id))
            assert not frame.contains_point(x, y), f"«{dialog.title}» covers the place to click"
    for name, control in x11.controls().items():
        if name != PRINT_AREA:  # the surface itself
            assert not extents_of(control).contains_point(x, y), f"«{name}» lies there"
    x11.click(x, y)


def minimise_dialog_with_its_window(x11):
    """Minimises the dialog that has the keyboard and waits until its window went with it;
    gives the window."""
    dialog, window = x11.keyboard_window(), x11.main_window()
    x11.minimise(dialog)
    minimised = lambda: [x11.desktop.is_minimised(x11.desktop.window(w.id))  # noqa: E731
                         for w in (dialog, window)]
    wait_for(lambda: all(minimised()), "the dialog and its window to be minimised",
             show=minimised)
    return window


def minimise_dialog_then_activate_window(pupil):
    """Minimises the dialog that has the keyboard, checks that its window went with it, and
    activates the window as a task bar does."""
    pupil.backend.activate(minimise_dialog_with_its_window(pupil.backend))


@dataclass(frozen=True)
class After:
    """A reply typed after the pupil did something else, once the prompt has the keyboard
    again."""

    what: str
    act: Callable  # called with the pupil
    reply: Typed

    def enter(self, pupil, read):
        title = pupil.keyboard_title()
        self.act(pupil)
        pupil.wait_for_keyboard(title, f" after {self.what}")
        return self.reply.enter(pupil, read)

    def leave(self, pupil, title):
        self.reply.leave(pupil, title)

    @property
    def shows(self):
        return self.reply.text


def press_by_accessible_action(x11, name):
    """Presses the button through its accessible action. Qt shows the button pressed at once
    and clicks it a moment later, in an event loop that answers the accessibility bus only after
    the click's handler has returned or opened a dialog: the button seen let go again is the
    round trip."""
    button = x11.control(name)
    actions = button.queryAction()
    press = next((index for index in range(actions.nActions)
                  if actions.getName(index) == "Press"), None)
    assert press is not None, f"«{name}» has a press action"
    assert actions.doAction(press), f"«{name}» pressed"
    wait_for(lambda: not has_state(button, pyatspi.STATE_PRESSED), f"«{name}» to be let go")


def test_double_click_on_start_then_typing(pupil):
    for gap, question in zip(DOUBLE_CLICK_GAPS_MS, SCRIPT):
        after = f" after a double-click on «пуск» with {gap} ms between the clicks"
        pupil.start_drill(count=2, gap_ms=gap)
        pupil.wait_for_keyboard(facts.PROMPTS[0][0], after)
        pupil.answer(typed(question.expected), right=True)  # the whole part typed after it
        pupil.finish_with_no()


def test_clicks_on_the_window_while_a_prompt_waits(pupil):
    whole, numerator, denominator = typed(pupil.start_drill().expected)
    pupil.answer([
        After("a click on the bare surface", click_bare_surface, whole),
        After("a click on «Автор программы»", lambda p: p.click(AUTHOR_BUTTON), numerator),
        After("a click on a box", lambda p: p.click(facts.PUPIL[2]), denominator),
    ], right=True)
    # Only the verdict printed: the button clicked while a prompt waited did nothing.
    assert pupil.backend.printed_lines() == [facts.RIGHT]
    pupil.finish_with_no()


@pytest.mark.minimises_dialog
def test_a_minimised_dialog_comes_back_when_a_task_bar_activates_the_window(pupil):
    whole, numerator, denominator = typed(pupil.start_drill().expected)
    minimised = "the dialog minimised and the window activated from a task bar"
    pupil.answer([After(minimised, minimise_dialog_then_activate_window, whole), numerator,
                  After(minimised, minimise_dialog_then_activate_window, denominator)],
                 right=True)
    minimise_dialog_then_activate_window(pupil)
    pupil.wait_for_keyboard(facts.GO_ON, f" after {minimised}")
    question = pupil.go_on(yes=True)  # by Enter, once the continue question came back
    pupil.answer(typed(question.expected), right=True)
    pupil.finish_with_no()


def test_clicks_on_the_window_while_the_continue_question_waits(pupil, x11):
    clicks = [("the bare surface", click_bare_surface),
              ("«пуск»", lambda p: p.click(facts.START)),
              ("«очистка экрана»", lambda p: p.click(CLEAR_BUTTON))]
    question = pupil.start_drill()
    for where, click in clicks:
        pupil.answer(typed(question.expected), right=True)
        printed = x11.printed_lines()
        click(pupil)
        pupil.wait_for_keyboard(facts.GO_ON, f" after a click on {where}")
        question = pupil.go_on(yes=True)  # Enter after the click answers Yes
        assert x11.printed_lines()[:len(printed)] == printed, f"{where} changed nothing printed"
    pupil.answer(typed(question.expected), right=True)
    pupil.finish_with_no()
    assert pupil.asked == len(clicks) + 1, "one drill, asked on and on"


@dataclass(frozen=True)
class SevenThenPresses:
    """Types «7», then presses every button through its accessible action: none acts."""

    shows = "7"

    def enter(self, pupil, read):
        x11, title = pupil.backend, pupil.keyboard_title()
        addends, printed = pupil.boxes(facts.ADDENDS), x11.printed_lines()
        held = Typed("7").enter(pupil, read)
        for name in BUTTONS:
            press_by_accessible_action(x11, name)
        assert read() == "7", "the prompt's field after the presses"
        assert len(x11.windows(title)) == 1, f"one «{title}»"
        assert pupil.boxes(facts.ADDENDS) == addends, "the question on the screen"
        assert x11.printed_lines() == printed, "nothing printed or cleared"
        return held

    def leave(self, pupil, _title):
        pupil.backend.press("Return")


def test_accessible_presses_while_a_drill_waits(pupil, x11):
    _, numerator, denominator = typed(pupil.start_drill().expected)
    # Judged against the question on the screen, with «7» as the whole part.
    pupil.answer([SevenThenPresses(), numerator, denominator], right=False)
    printed = x11.printed_lines()
    for name in BUTTONS:
        press_by_accessible_action(x11, name)
    assert x11.printed_lines() == printed, "nothing printed or cleared"
    assert len(x11.windows(facts.GO_ON)) == 1, f"one «{facts.GO_ON}»"
    assert not x11.windows(facts.PROMPTS[0][0]), "no prompt over the continue question"
    pupil.finish_with_no()

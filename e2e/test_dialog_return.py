# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A waiting prompt minimised and brought back by each of a pupil's ways, a task bar's activation
of the window and Alt+Tab, has the keyboard again; and keeps it through a click on the window that
follows, so that the pupil's typing is never lost; and a task bar faster than the program never
strands it."""

import pytest

from pupil import Scripted, WaitTimeout, typed, wait_for
from test_pupil_clicks import After, click_bare_surface, minimise_dialog_with_its_window

SCRIPT = [Scripted("3/4+1/9", ("3", "4", "1", "9"), ("0", "31", "36"))]
SECOND_CLICK_AFTER = 3.0  # seconds

WAYS_BACK = {
    "a task bar's activation of the window": lambda x11, window: x11.activate(window),
    "Alt+Tab": lambda x11, _window: x11.press("alt+Tab"),
}


def minimised_then(way_back):
    """Minimises the prompt and, once its window went with it, takes the way back. (Without
    waiting for the window, a way back can come before the window follows, faster than any
    pupil: the window is minimised after it, and the prompt stays with it.)"""
    def act(pupil):
        WAYS_BACK[way_back](pupil.backend, minimise_dialog_with_its_window(pupil.backend))
    return act


def minimised_then_clicked(way_back):
    def act(pupil):
        title = pupil.keyboard_title()
        minimised_then(way_back)(pupil)
        pupil.wait_for_keyboard(title, f" after the prompt minimised and {way_back}")
        click_bare_surface(pupil)
    return act


@pytest.mark.minimises_dialog
@pytest.mark.parametrize("way_back", WAYS_BACK)
def test_a_minimised_prompt_comes_back_and_keeps_the_keyboard_through_a_click(pupil, way_back):
    whole, numerator, denominator = typed(pupil.start_drill().expected)
    back = f"the prompt minimised and {way_back}"
    pupil.answer([After(back, minimised_then(way_back), whole),
                  After(f"{back}, then a click on the window", minimised_then_clicked(way_back),
                        numerator),
                  denominator], right=True)
    pupil.finish_with_no()


def minimised_and_activated_at_once(pupil):
    """Minimises the prompt and activates its window at once, as a task bar would for a click
    faster than any hand. The window manager may take the activation before the window could
    follow its prompt, with nothing to restore then; the prompt must not be lost for that: it
    comes back, or a second click brings it back."""
    x11 = pupil.backend
    prompt, window = x11.keyboard_window(), x11.main_window()
    x11.minimise(prompt)
    x11.activate(window)
    x11.round_trip()
    try:
        wait_for(lambda: pupil.keyboard_title() == prompt.title, f"«{prompt.title}» back",
                 SECOND_CLICK_AFTER)
    except WaitTimeout:
        # Not back. Either the window manager minimised the window after the activation, and
        # the task bar shows it minimised; or it dropped the minimise and left the prompt on the
        # screen over its window, with the keyboard nowhere (xfwm4 does, now and then). Either
        # way the pupil sees what to click again. A prompt minimised behind a window left on the
        # screen would strand the pupil.
        seen = {"window minimised": x11.is_minimised(window),
                "prompt minimised": x11.is_minimised(prompt), "keyboard": x11.desktop.focus()}
        assert seen["window minimised"] or not seen["prompt minimised"], \
            f"«{prompt.title}» stranded: {seen}"
        x11.activate(window)


def test_a_task_bar_faster_than_the_program_never_strands_the_prompt(pupil):
    whole, numerator, denominator = typed(pupil.start_drill().expected)
    at_once = "the prompt minimised and its window activated at once"
    pupil.answer([After(at_once, minimised_and_activated_at_once, whole),
                  After(at_once, minimised_and_activated_at_once, numerator),
                  After(at_once, minimised_and_activated_at_once, denominator)], right=True)
    pupil.finish_with_no()

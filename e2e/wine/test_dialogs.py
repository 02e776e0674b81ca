# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill's dialogs and the main window's close button under wine: «далее» can be left
only by Yes or No, and the window cannot be closed while a drill waits in a dialog. Each
"nothing happened" is seen after a round trip through the program."""

import facts
from pupil import PROMPT_TITLES, Cancelled, Typed, wait_for

ESCAPED = [Cancelled("escape")] * 3


def first_go_on(pupil):
    pupil.start_drill()
    return pupil.answer(ESCAPED, right=False)


def assert_still_shown(pupil, title):
    """After a round trip: the program runs, its window and one dialog with the title, which
    has the keyboard."""
    pupil.backend.round_trip()
    assert pupil.backend.poll() is None, "the program is running"
    assert len(pupil.backend.windows(facts.WINDOW_TITLE)) == 1
    assert len(pupil.backend.windows(title)) == 1, f"one «{title}»"
    return pupil.wait_for_dialog([title])


def test_escape_leaves_go_on_open(start):
    pupil = start()
    first_go_on(pupil)
    pupil.backend.press("Escape")
    go_on = assert_still_shown(pupil, facts.GO_ON)
    pupil.finish_with_no()


def test_close_request_leaves_go_on_open(start):
    pupil = start()
    go_on = first_go_on(pupil)
    pupil.backend.request_close(go_on)
    assert_still_shown(pupil, facts.GO_ON)
    pupil.go_on(True)  # the drill goes on to its next question
    pupil.answer(ESCAPED, right=False)
    pupil.finish_with_no()


def test_close_refused_during_a_drill_and_accepted_after(start):
    pupil = start()
    pupil.start_drill()
    main = pupil.backend.windows(facts.WINDOW_TITLE)[0]
    pupil.backend.request_close(main)
    assert_still_shown(pupil, PROMPT_TITLES[0])
    pupil.answer([Typed("1"), *ESCAPED[1:]], right=False)  # the prompt still takes its reply
    pupil.backend.request_close(main)
    assert_still_shown(pupil, facts.GO_ON)
    pupil.finish_with_no()

    # No dialog is open: now the title bar's close button, through the window manager, ends
    # the program.
    pupil.backend.ask_window_manager_to_close(main)
    wait_for(lambda: pupil.backend.poll() is not None, "the program to end")
    assert pupil.backend.poll() == 0
    wait_for(lambda: not pupil.backend.windows(facts.WINDOW_TITLE), "the window to go")

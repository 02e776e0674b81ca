# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole drills as a pupil does them, with the questions the test lists for the scripted
program and their right answers written out here; and one drill of the shipped program, which
draws its questions from the clock."""

import math

import pytest

import facts
from pupil import EMPTY, Cancelled, Scripted, Typed, wait_for

# Asked in this order, and again from the first after the last. The first addend is shown in
# lowest terms; the second question's sum is zero, so it asks nothing.
SCRIPT = [
    Scripted("2/4+1/3", ("1", "2", "1", "3"), ("0", "5", "6")),
    Scripted("1/2+-1/2", ("1", "2", "-1", "2"), ("0", "", "")),
    Scripted("-5/3+-2/3", ("-5", "3", "-2", "3"), ("-2", "1", "3")),
    Scripted("3/4+4/8", ("3", "4", "1", "2"), ("1", "1", "4")),
    Scripted("-1/10+1/9", ("-1", "10", "1", "9"), ("0", "1", "90")),
]
PUPIL, EXPECTED = facts.PUPIL, facts.EXPECTED


def right(question):
    """Enter, the OK button, and a reply read leniently: «d.0» shows as «d»."""
    whole, numerator, denominator = question.expected
    return [Typed(whole), Typed(numerator, click_ok=True),
            Typed(denominator + ".0", shows=denominator)]


def wrong(question):
    """The whole part one too large."""
    whole, numerator, denominator = question.expected
    return [Typed(str(int(whole) + 1)), Typed(numerator), Typed(denominator)]


def check_nothing_happened(pupil, dialog):
    """Once the program has handled what was sent, the dialog still has the keyboard, alone
    of its title, nothing more was printed, and the program runs."""
    printed = pupil.backend.printed_lines()
    pupil.backend.round_trip()
    assert pupil.backend.keyboard_window().id == dialog.id, f"«{dialog.title}» has the keyboard"
    assert len(pupil.backend.windows(dialog.title)) == 1
    assert pupil.backend.printed_lines() == printed, "nothing printed"
    assert pupil.backend.poll() is None, "the program is running"


def test_right_wrong_and_cancelled_answers_then_no(pupil, x11):
    pupil.start_drill()
    pupil.answer(right(SCRIPT[0]), right=True)
    pupil.go_on(yes=True)
    pupil.answer(None, right=True, boxes=EMPTY)  # a zero sum, judged against the emptied boxes
    pupil.go_on(yes=True)
    pupil.answer(wrong(SCRIPT[2]), right=False)
    pupil.go_on(yes=True)
    # Every way of leaving a prompt without OK gives «0».
    go_on = pupil.answer([Cancelled("button"), Cancelled("escape"), Cancelled("close")],
                         right=False)
    assert pupil.boxes(PUPIL) == ["0", "0", "0"]

    # Escape and close requests on the continue question do nothing.
    x11.press("Escape")
    x11.desktop.send_delete_window(x11.desktop.window(go_on.id))
    x11.press("alt+F4")
    check_nothing_happened(pupil, go_on)

    # Nor does a close request to the window while the drill waits.
    window = x11.desktop.window(x11.main_window().id)
    x11.desktop.send_delete_window(window)
    x11.desktop.ask_to_close(window)
    check_nothing_happened(pupil, go_on)
    assert len(x11.windows(facts.WINDOW_TITLE)) == 1

    pupil.finish_with_no()

    # Between drills the window closes on request, and the program ends.
    x11.request_close(x11.main_window())
    assert wait_for(lambda: x11.poll() is not None and [x11.poll()], "the program to end") == [0]


def test_close_request_during_a_prompt_is_refused(pupil, x11):
    pupil.start_drill()
    prompt = pupil.wait_for_keyboard(facts.PROMPTS[0][0])
    window = x11.desktop.window(x11.main_window().id)
    x11.desktop.send_delete_window(window)
    x11.desktop.ask_to_close(window)
    x11.round_trip()
    x11.type("7")
    wait_for(lambda: x11.field_text() == "7", "7 typed into the prompt", show=x11.field_text)
    assert x11.keyboard_window().id == prompt.id
    x11.press("BackSpace")
    pupil.answer(right(SCRIPT[0]), right=True)
    pupil.finish_with_no()


def test_stop_with_no_then_a_zero_sum_empties_the_old_replies(pupil):
    pupil.start_drill()
    pupil.answer(wrong(SCRIPT[0]), right=False)
    pupil.finish_with_no()
    assert pupil.boxes(PUPIL + EXPECTED) == ["1", "5", "6", "0", "5", "6"]

    # The next drill's first question, whose sum is zero, asks nothing: it empties the old
    # replies and is right.
    assert pupil.start_drill().zero_sum
    assert pupil.boxes(PUPIL + EXPECTED) == ["", "", "", "0", "", ""]
    pupil.answer(None, right=True, boxes=EMPTY)
    pupil.finish_with_no()

    # The drill after that asks again with prompts, over the boxes the zero sum left.
    pupil.start_drill()
    assert pupil.boxes(PUPIL + EXPECTED) == ["", "", "", "0", "", ""]
    pupil.answer(right(SCRIPT[2]), right=True)
    pupil.finish_with_no()


def test_twenty_questions_with_yes(pupil, x11):
    pupil.start_drill()
    for number in range(1, facts.QUESTIONS_PER_DRILL + 1):
        question = pupil.question
        if question.zero_sum:
            pupil.answer(None, right=True, boxes=EMPTY)
        elif number == 4:
            pupil.answer(wrong(question), right=False)
        else:
            pupil.answer(right(question), right=True)
        if number == 5:  # for the README
            x11.screenshot("drill_in_progress.png")
        pupil.go_on(yes=True)  # after the last, the summary
    assert pupil.asked == 20
    assert pupil.boxes(PUPIL + EXPECTED) == [""] * 6
    # Each Yes ended its verdict's line: twenty lines, one verdict each, in order.
    assert pupil.backend.printed_lines()[:20] == pupil.verdicts
    assert pupil.verdicts.count(facts.WRONG) == 1


def whole(text):
    return int(text) if text.lstrip("-").isdigit() and text != "-0" else None


@pytest.mark.script(None)
def test_the_shipped_program_draws_its_questions(pupil):
    """Each question from the clock, answered with a whole part that no sum of two such addends
    reaches: the addends in lowest terms within the drawn ranges, the expected answer a mixed
    number in lowest terms, and prompts asked exactly when the sum is not zero."""
    pupil.start_drill()
    for number in range(1, 6):
        question = pupil.question
        if question.zero_sum:
            pupil.answer(None, right=True, boxes=EMPTY if number > 1 else None)
        else:
            pupil.answer([Typed("1000"), Typed("1"), Typed("2")], right=False)
        p1, q1, p2, q2 = map(whole, question.shown)
        assert 1 <= abs(p1) <= 5 and 1 <= q1 <= 10 and math.gcd(p1, q1) == 1, question.shown
        assert 1 <= abs(p2) <= 5 and 1 <= q2 <= 9 and math.gcd(p2, q2) == 1, question.shown
        expected = pupil.question.expected
        if question.zero_sum:
            assert expected == ("0", "", "")
        else:
            w, n, d = map(whole, expected)
            assert d >= 1 and abs(n) < d and math.gcd(n, d) == 1 and (w == 0 or n >= 0), expected
        if number < 5:
            pupil.go_on(yes=True)
    pupil.finish_with_no()

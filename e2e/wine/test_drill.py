# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drills of scripted questions under wine, answered right, wrong and not at all: the addends
that the boxes show, each verdict, the summary, and every box once the drill is over."""

import pytest

import facts
from pupil import ESCAPED, Cancelled, Question, Typed

WINE_DESKTOP = {"keys_needed": "два"}

ONE_AND_FIVE_TWELFTHS = Question("3/4+2/3", ("3", "4", "2", "3"), ("1", "5", "12"))
MINUS_A_HALF = Question("-5/6+1/3", ("-5", "6", "1", "3"), ("0", "-1", "2"))


def boxes(addends, pupil, expected):
    return dict(zip(facts.ADDENDS + facts.PUPIL + facts.EXPECTED, (*addends, *pupil, *expected)))


@pytest.mark.parametrize("question, replies, right, pupil_boxes, by_keys", [
    (ONE_AND_FIVE_TWELFTHS, [Typed("1"), Typed("5", click_ok=True), Typed("12")], True,
     ("1", "5", "12"), False),
    (MINUS_A_HALF, [Typed("0"), Typed("-1"), Typed("2", click_ok=True)], True,
     ("0", "-1", "2"), True),
    # A whole part one too big, with letters after it, which are not read; a numerator in
    # letters only, which reads as 0.
    (ONE_AND_FIVE_TWELFTHS, [Typed("2два"), Typed("два"), Typed("12")], False,
     ("2", "0", "12"), True),
    # Whatever was typed, a prompt left without OK gives the empty reply, which reads as 0.
    (MINUS_A_HALF, [Cancelled("button", "7"), Cancelled("escape", "8"),
                    Cancelled("close", "9")], False, ("0", "0", "0"), False),
], ids=["right", "right_negative", "wrong", "cancelled"])
def test_one_question(start, question, replies, right, pupil_boxes, by_keys):
    pupil = start([question])
    pupil.start_drill()
    pupil.check_addends(question)
    go_on = pupil.answer(replies)
    pupil.check_verdict(right)
    if right and not by_keys:
        pupil.backend.screenshot("wine_drill_in_progress.png")
    pupil.finish_with_no(go_on, by_keys=by_keys)
    pupil.check_boxes(boxes(question.addends, pupil_boxes, question.answer))


def test_questions_go_on_and_a_new_drill_prints_below(start):
    """Two questions, Yes between them, No after the second; a second drill asks the first
    question again and prints below the first drill's grade."""
    pupil = start([ONE_AND_FIVE_TWELFTHS, MINUS_A_HALF])
    pupil.start_drill()
    pupil.check_addends(ONE_AND_FIVE_TWELFTHS)
    go_on = pupil.answer(ESCAPED)
    pupil.check_verdict(False)
    pupil.go_on(True, go_on)
    pupil.check_addends(MINUS_A_HALF)
    go_on = pupil.answer([Typed("0"), Typed("-1"), Typed("2")])
    pupil.check_verdict(True)
    pupil.finish_with_no(go_on)
    first_drill = pupil.backend.printed_lines()

    pupil.start_drill()
    pupil.check_addends(ONE_AND_FIVE_TWELFTHS)
    go_on = pupil.answer([Typed("5")] * 3)
    pupil.check_verdict(False)
    assert pupil.backend.printed_lines()[:-1] == first_drill, "the new verdict below the grade"
    pupil.finish_with_no(go_on)
    pupil.check_boxes(boxes(ONE_AND_FIVE_TWELFTHS.addends, ("5", "5", "5"),
                            ONE_AND_FIVE_TWELFTHS.answer))

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drills of scripted questions under wine, answered right, wrong and not at all: the addends
that the boxes show, each verdict, the summary, and every box once the drill is over."""

from dataclasses import dataclass

import pytest

import facts
from pupil import Cancelled, Scripted, Typed

WINE_DESKTOP = {"keys_needed": "два"}

ONE_AND_FIVE_TWELFTHS = Scripted("3/4+2/3", ("3", "4", "2", "3"), ("1", "5", "12"))
MINUS_A_HALF = Scripted("-5/6+1/3", ("-5", "6", "1", "3"), ("0", "-1", "2"))
ESCAPED = [Cancelled("escape")] * 3


@dataclass(frozen=True)
class TypedThenCancelled(Cancelled):
    """Types a text, which leaving without OK then drops."""

    typed: str = ""

    def enter(self, pupil, read):
        return Typed(self.typed).enter(pupil, read)


@pytest.mark.parametrize("question, replies, right, boxes, by_keys", [
    (ONE_AND_FIVE_TWELFTHS, [Typed("1"), Typed("5", click_ok=True), Typed("12")], True,
     ["1", "5", "12"], False),
    (MINUS_A_HALF, [Typed("0"), Typed("-1"), Typed("2", click_ok=True)], True,
     ["0", "-1", "2"], True),
    # A whole part one too big, with letters after it, which are not read; a numerator in
    # letters only, which reads as 0.
    (ONE_AND_FIVE_TWELFTHS, [Typed("2два"), Typed("два"), Typed("12")], False,
     ["2", "0", "12"], True),
    # Whatever was typed, a prompt left without OK gives the empty reply, which reads as 0.
    (MINUS_A_HALF, [TypedThenCancelled("button", typed="7"),
                    TypedThenCancelled("escape", typed="8"),
                    TypedThenCancelled("close", typed="9")], False, ["0", "0", "0"], False),
], ids=["right", "right_negative", "wrong", "cancelled"])
def test_one_question(start, question, replies, right, boxes, by_keys):
    pupil = start([question])
    pupil.start_drill()
    pupil.answer(replies, right, boxes)
    if right and not by_keys:
        pupil.backend.screenshot("wine_drill_in_progress.png")
    if by_keys:
        pupil.backend.press("Tab", "Return")
        pupil.check_summary(after_yes=False)
    else:
        pupil.finish_with_no()
    assert pupil.boxes(facts.ADDENDS + facts.PUPIL + facts.EXPECTED) == [
        *question.shown, *boxes, *question.expected]


def test_questions_go_on_and_a_new_drill_prints_below(start):
    """Two questions, Yes between them, No after the second; a second drill asks the first
    question again and prints below the first drill's grade."""
    pupil = start([ONE_AND_FIVE_TWELFTHS, MINUS_A_HALF])
    pupil.start_drill()
    pupil.answer(ESCAPED, right=False)
    pupil.go_on(True)
    pupil.answer([Typed("0"), Typed("-1"), Typed("2")], right=True)
    pupil.finish_with_no()
    first_drill = pupil.backend.printed_lines()

    pupil.start_drill()
    pupil.answer([Typed("5")] * 3, right=False)
    assert pupil.backend.printed_lines()[:-1] == first_drill, "the new verdict below the grade"
    pupil.finish_with_no()

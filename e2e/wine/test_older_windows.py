# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped program, which draws its questions from the clock, on the older Windows that
schools still run, as wine plays them: Windows 7, which has no per-monitor density, and Windows
8.1, which has it per monitor only. The window opens, and a drill runs to its summary: questions
whose sum is zero ask nothing, the first that asks is left by Escape and judged wrong, and the
expected boxes show the sum of the addend boxes."""

import sys
from fractions import Fraction

import pytest

from pupil import Cancelled
from wine_backend import PROGRAM

pytestmark = pytest.mark.parametrize("backend, reported", [
    ({"windows_version": "win7"}, "6.1."),
    ({"windows_version": "win81"}, "6.3."),
], indirect=["backend"], ids=["win7", "win81"])


def test_window_opens_and_a_drill_runs(start, backend, reported):
    print(f"\n{backend.windows_says}", file=sys.stderr)
    assert reported in backend.windows_says, "wine plays that Windows"
    pupil = start(None, PROGRAM)
    pupil.start_drill()
    pupil.until_a_question_with_prompts()
    # Left without OK, each prompt reads as 0: wrong, since only a sum that is not zero asks.
    pupil.answer([Cancelled("escape")] * 3, right=False)
    pupil.finish_with_no()
    p1, q1, p2, q2 = map(int, pupil.question.shown)
    whole, numerator, denominator = pupil.question.expected
    # A whole part's sign holds for the fraction after it; without one the numerator has it.
    part = Fraction(int(numerator or 0), int(denominator or 1))
    assert Fraction(p1, q1) + Fraction(p2, q2) == int(whole) + (-part if int(whole) < 0 else part)

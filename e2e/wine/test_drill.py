# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drills under wine, answered right, wrong and not at all, each checked against the test's
own arithmetic: the addends as the boxes show them, the pupil's and the expected boxes as
the pupil copies them once the drill is over, and each verdict's ink."""

import unittest

import arithmetic
from wine_harness import ADDENDS, ESCAPED, EXPECTED, PUPIL, Cancelled, Typed, WineTestCase


class DrillTest(WineTestCase):
    keys_needed = "два"
    reads_addends = True

    def drill_of_one_question(self, replies_for, finish_by_keys=False, screenshot=None):
        """Starts a drill and answers its first question that asks, with the replies that
        replies_for gives for the addends and the expected answer; says No after it. Checks
        every box against the arithmetic. Returns whether the answer was right."""
        prompt = self.until_prompts(self.start_drill())
        addends = self.read_addends_from_pixels()
        expected = arithmetic.expected_answer(*map(int, addends))
        held, go_on = self.answer(prompt, replies_for(addends, expected))
        _, right = self.check_question(addends, held)
        if screenshot:
            self.desktop.screenshot(screenshot)
        self.finish_with_no(go_on, by_keys=finish_by_keys)
        # Once the drill is over the window takes clicks again, and the boxes can be copied.
        self.assertEqual(self.read_boxes(ADDENDS), addends, "the addends")
        self.assertEqual(self.read_boxes(PUPIL), [arithmetic.box_text_for(text) for text in held],
                         f"the pupil's boxes after replies {held}")
        self.assertEqual(self.read_boxes(EXPECTED), list(expected),
                         f"the expected answer to {addends}")
        return right

    def test_right_answer(self):
        def right_replies(_addends, expected):
            whole, numerator, denominator = expected
            return [Typed(whole), Typed(numerator, click_ok=True), Typed(denominator)]
        self.assertTrue(self.drill_of_one_question(right_replies,
                                                   screenshot="wine_drill_in_progress.png"))

    def test_wrong_answer(self):
        def wrong_replies(_addends, expected):
            whole, _numerator, denominator = expected
            # A whole part one too big, with letters after it, which are not read; a
            # numerator in letters only, which reads as 0.
            return [Typed(f"{int(whole) + 1}два"), Typed("два"), Typed(denominator)]
        self.assertFalse(self.drill_of_one_question(wrong_replies, finish_by_keys=True))

    def test_cancelled_prompts(self):
        """Whatever was typed, a prompt left without OK gives the empty reply, which reads as
        0: wrong for any question that asks, since its denominator is at least 1."""
        def cancelled(_addends, _expected):
            return [Cancelled("7", "Cancel"), Cancelled("8", "Escape"), Cancelled("9", "close")]
        self.assertFalse(self.drill_of_one_question(cancelled))
        self.assertEqual(self.pupil_boxes, ["0", "0", "0"])

    def question(self, dialog, replies):
        """Answers the first question from the dialog on that asks; returns «далее»."""
        prompt = self.until_prompts(dialog)
        addends = self.read_addends_from_pixels()
        held, go_on = self.answer(prompt, replies)
        self.check_question(addends, held)
        return go_on

    def test_questions_go_on_and_a_new_drill_prints_below(self):
        """Two questions that ask, Yes between them, No after the second: their verdicts
        (and those of any questions with a zero sum) and the summary. A second drill's
        verdict then comes below the grade."""
        go_on = self.question(self.start_drill(), ESCAPED)
        go_on = self.question(self.go_on_with_yes(go_on), ESCAPED)
        self.finish_with_no(go_on)
        first_drill = self.lines

        go_on = self.question(self.start_drill(), [Typed("5")] * 3)
        self.assertGreater(self.lines, first_drill, "the new verdict is below the grade")
        self.finish_with_no(go_on)

if __name__ == "__main__":
    unittest.main()

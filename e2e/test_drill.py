# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole drills as a pupil does them, with the questions the test lists for the scripted
program and their right answers written out here."""

import unittest

from facts import RIGHT, WRONG
from harness import (CANCEL_BUTTON, CLOSE_REQUEST, ESCAPE_KEY, EXPECTED, GO_ON, PROMPTS, PUPIL,
                     ProgramTestCase, Scripted, Typed, WINDOW_TITLE)
from screen_reader import wait_for

# Asked in this order, and again from the first after the last. The first addend is shown in
# lowest terms; the second question's sum is zero, so it asks nothing.
SCRIPT = [
    Scripted("2/4+1/3", (1, 2, 1, 3), ("0", "5", "6")),
    Scripted("1/2+-1/2", (1, 2, -1, 2), ("0", "", "")),
    Scripted("-5/3+-2/3", (-5, 3, -2, 3), ("-2", "1", "3")),
    Scripted("3/4+4/8", (3, 4, 1, 2), ("1", "1", "4")),
    Scripted("-1/10+1/9", (-1, 10, 1, 9), ("0", "1", "90")),
]

# Ways of answering a question, each used on a question whose sum is not zero.
WAYS = {
    # Enter, the OK button, and a reply that is read leniently: «d.0» shows as «d».
    "right": lambda q: [Typed(q.expected[0]), Typed(q.expected[1], click_ok=True),
                        Typed(q.expected[2] + ".0")],
    "wrong": lambda q: [Typed(str(int(q.expected[0]) + 1)), Typed(q.expected[1]),
                        Typed(q.expected[2])],
    # Every way of leaving a prompt without OK gives «0».
    "cancelled": lambda q: [CANCEL_BUTTON, ESCAPE_KEY, CLOSE_REQUEST],
}


class DrillTest(ProgramTestCase):
    script = SCRIPT

    def boxes(self, names):
        return [self.reader.box_text(name) for name in names]

    def check_nothing_happened(self, dialog_title, window):
        """Tab still moves the focus inside the dialog, which is still the one with the keyboard:
        whatever was sent before the Tab was handled and did nothing."""
        before = self.reader.focused(self.reader.dialog(dialog_title))
        self.press("Tab")
        wait_for(lambda: self.reader.focused(self.reader.dialog(dialog_title)) != before,
                 "Tab in the dialog")
        self.assertEqual(self.desktop.active_window().id, window.id, f"«{dialog_title}» is open")
        self.press("shift+Tab")
        wait_for(lambda: self.reader.focused(self.reader.dialog(dialog_title)) == before,
                 "shift+Tab in the dialog")
        self.assertIsNone(self.program.poll(), "the program is running")

    def test_right_wrong_and_cancelled_answers_then_no(self):
        def check(question, way):
            self.assertEqual(question.right, way == "right", f"answered {way}")

        question, go_on = self.ask_questions(["right", "wrong", "cancelled"],
                                             lambda question, way: WAYS[way](question), check)
        self.assertEqual(self.boxes(PUPIL), ["0", "0", "0"])

        # Escape and close requests on the continue question do nothing.
        dialog = self.desktop.active_window()
        self.press("Escape")
        self.desktop.send_delete_window(dialog)
        self.press("alt+F4")
        self.desktop.sync_with_window_manager(dialog)
        self.check_nothing_happened(GO_ON, dialog)

        # Nor does a close request to the window while the drill waits.
        form = self.form_window()
        self.desktop.send_delete_window(form)
        self.desktop.ask_window_manager_to_close(form)
        self.desktop.sync_with_window_manager(form)
        self.check_nothing_happened(GO_ON, dialog)
        self.assertEqual(len(self.windows(WINDOW_TITLE)), 1)

        self.finish_with_no(question, go_on)

        # Between drills the window closes on request, and the program ends.
        self.desktop.ask_window_manager_to_close(self.form_window())
        self.assertEqual(self.program.wait(timeout=20), 0)

    def test_close_request_during_a_prompt_is_refused(self):
        question = self.until_a_question_with_prompts(self.start_drill())
        prompt = self.desktop.active_window()
        form = self.form_window()
        self.desktop.send_delete_window(form)
        self.desktop.ask_window_manager_to_close(form)
        self.desktop.sync_with_window_manager(form)
        self.type("7")  # reaches the prompt only after the close requests were handled
        wait_for(lambda: self.field_text(PROMPTS[0][0]) == "7", "7 typed into the prompt")
        self.assertEqual(self.desktop.active_window().id, prompt.id)
        self.press("BackSpace")
        go_on = self.answer(question, WAYS["right"](question))
        self.assertTrue(question.right)
        self.finish_with_no(question, go_on)

    def test_stop_with_no_then_a_second_drill_starts_with_the_old_boxes(self):
        question = self.start_drill()
        go_on = self.answer(question, WAYS["wrong"](question))
        self.finish_with_no(question, go_on)
        self.assertEqual(self.boxes(PUPIL + EXPECTED), ["1", "5", "6", "0", "5", "6"])

        # The next drill's first question, whose sum is zero, is judged at once against the
        # old replies, which stay.
        question = self.start_drill()
        self.assertTrue(question.zero_sum)
        self.assertEqual(self.boxes(PUPIL + EXPECTED), ["1", "5", "6", "0", "", ""])
        go_on = self.answer(question, None, pupil_boxes_before=["1", "5", "6"])
        self.assertFalse(question.right)
        self.finish_with_no(question, go_on)

        # The drill after that asks again with prompts, over the old boxes.
        question = self.start_drill()
        self.assertEqual(self.boxes(PUPIL + EXPECTED), ["1", "5", "6", "0", "", ""])
        go_on = self.answer(question, WAYS["right"](question))
        self.assertTrue(question.right)
        self.finish_with_no(question, go_on)

    def test_twenty_questions_with_yes(self):
        question = self.start_drill()
        verdicts = []
        for number in range(1, 21):
            way = "wrong" if number in (2, 4) else "right"
            go_on = self.answer(question, None if question.zero_sum else WAYS[way](question),
                                pupil_boxes_before=["", "", ""] if number > 1 else None)
            if number == 5:  # for the README
                self.desktop.screenshot("drill_in_progress.png")
            verdicts.append(RIGHT if question.right else WRONG)
            self.go_on(go_on, yes=True)
            if number < 20:
                question = self.begin_question(leaving=go_on)
        self.check_summary(verdicts[-1], after_yes=True)
        self.assertEqual(self.questions_asked, 20)
        self.assertEqual(self.boxes(PUPIL + EXPECTED), [""] * 6)
        # Each Yes ended its verdict's line: twenty lines, one verdict each, in order.
        self.assertEqual(self.reader.printed_lines()[:20], verdicts)


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The information buttons, the clear button and the keyboard under wine: what each button
prints, the order in which Tab goes through the controls, Enter on a button and in a box."""

import unittest

from wine_harness import BOXES, ESCAPED, GO_ON, PROMPTS, PUPIL, WineTestCase


class InformationButtonsTest(WineTestCase):
    def test_rule_prints_its_two_lines_each_time(self):
        self.click("Command2")
        first = self.wait_for_lines(2, "the rule")
        self.assertEqual(first[0].right, self.print_area().width - 1,
                         "the rule's first line runs on beneath the controls")
        self.click("Command2")
        lines = self.wait_for_lines(4, "the rule twice")
        self.assertEqual(lines[:2], first, "the first two lines stay")
        self.assertEqual(self.line_pixels(2, 2), self.line_pixels(0, 2),
                         "the second pair is the first again, below it")

    def test_author_prints_two_lines_and_website_one(self):
        self.click("Command4")
        author = self.wait_for_lines(2, "the author")
        self.click("Command5")
        lines = self.wait_for_lines(3, "the author and the web site")
        self.assertEqual(lines[:2], author)
        for ink in lines:
            self.assertLess(ink.left, self.line_height, f"a line from the left edge: {ink}")

    def test_clear_empties_the_print_area_and_keeps_the_boxes(self):
        typed = {"Text1": "12", "Text7": "-3", "Text11": "4"}
        for box, text in typed.items():
            self.click(box)
            self.type(text)
        self.click("Command2")
        self.click("Command5")
        self.wait_for_lines(3, "the rule and the web site")
        self.click("Command3")
        self.wait_for_lines(0, "none after the clear")
        self.assertEqual(dict(zip(BOXES, self.read_boxes(BOXES))),
                         {box: typed.get(box, "") for box in BOXES}, "the boxes after the clear")
        self.click("Command5")
        self.wait_for_lines(1, "the web site, on the first line again")


class KeyboardTest(WineTestCase):
    def test_tab_goes_through_the_boxes_then_the_buttons(self):
        # «пуск» has the keyboard at the start, and Tab goes from it to Text1.
        texts = [str(11 * number) for number in range(1, len(BOXES) + 1)]
        for text in texts:
            self.press("Tab")
            self.type(text)
        self.assertEqual(self.read_boxes(BOXES), texts, "what was typed after each Tab")
        # A question with a zero sum judges the pupil's boxes as they stand.
        self.pupil_boxes = [texts[BOXES.index(box)] for box in PUPIL]
        self.click("Command2")
        self.wait_for_lines(2, "the rule")
        rule = self.line_pixels(0, 2)
        # From Text11 Tab goes to «очистка экрана», then to «правило ввода ответа», and back
        # with Shift+Tab; then on to «Автор программы» and «Адрес сайта». Each prints (or
        # clears) something of its own, so Enter on each shows which button has the keyboard.
        self.click("Text11")
        self.press("Tab", "Return")
        self.wait_for_lines(0, "none after the clear, by Enter on its button")
        self.press("Tab", "Return")
        self.wait_for_lines(2, "the rule, by Enter on its button")
        self.assertEqual(self.line_pixels(0, 2), rule, "the rule's lines")
        self.press("shift+Tab", "Return")
        self.wait_for_lines(0, "none after the clear, by Enter on its button")
        self.press("Tab", "Tab", "Return")
        self.wait_for_lines(2, "the author, by Enter on its button")
        self.assertNotEqual(self.line_pixels(0, 2), rule, "the author's lines")
        self.press("Tab", "Return")
        self.wait_for_lines(3, "the web site, by Enter on its button")
        self.lines = 3
        # From the last button Tab goes round to «пуск».
        self.press("Tab")
        self.run_a_drill_from(self.start_drill(press_enter=True))

    def test_enter_on_start_runs_a_drill(self):
        self.run_a_drill_from(self.start_drill(press_enter=True))

    def run_a_drill_from(self, dialog):
        prompt = self.until_prompts(dialog)
        _held, go_on = self.answer(prompt, ESCAPED)
        self.check_verdict(False)
        self.finish_with_no(go_on, by_keys=True)

    def test_enter_and_escape_in_a_box_do_nothing(self):
        self.click("Text1")
        self.type("5")
        self.press("Return", "Escape", "Tab")
        self.type("6")
        self.press("Return", "Escape")
        for title in [*PROMPTS, GO_ON]:
            self.assertEqual(self.windows(title), [], f"no «{title}»")
        self.assert_window_stays()
        self.assertEqual(self.printed_lines(), [], "nothing printed")
        self.assertEqual(self.read_boxes(["Text1", "Text2"]), ["5", "6"])


if __name__ == "__main__":
    unittest.main()

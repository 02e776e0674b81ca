# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a GNOME session on Wayland, as a pupil at a school computer meets it: its
window known to the shell by its desktop entry, dialogs over the window that cannot be lost,
close requests refused during a drill, and a drill to its summary."""

import unittest

import arithmetic
from desktop import wait_for
import facts
from facts import RIGHT, WRONG
from gnome_harness import DialogPlacementTests, GnomeProgramTestCase
from gnome_session import APP_ID
from harness import EXPECTED, GO_ON, PUPIL, WINDOW_TITLE

APP_NAME = "Сложение дробей"


class SessionTests:
    """What a GNOME session asks of the program whether it runs through XWayland or on
    Wayland itself."""

    def test_window_is_matched_to_its_desktop_entry(self):
        for window in [self.main, self.start_drill()[0]]:
            with self.subTest(window=window["title"]):
                self.assertEqual(
                    (window["app_id"], window["app_name"]), (f"{APP_ID}.desktop", APP_NAME),
                    f"the shell's application for «{window['title']}» "
                    f"(WM class or Wayland app id «{window['wm_class']}»)")
                self.assertIn(APP_ID, window["app_icon"], "the entry's icon")

    def check_go_on_comes_back(self, bring_back):
        """Minimises the continue question, brings the main window forward with bring_back,
        and checks that the question is shown again on top with the keyboard, and that the
        pupil can answer it."""
        dialog, _ = self.start_drill()
        go_on = dialog if dialog["title"] == GO_ON else self.answer(dialog, ["1", "1", "1"])
        self.session.minimize(go_on)
        bring_back(self.main_window())

        def back():
            now = self.session.window(go_on["id"])
            top = self.session.top_window()
            return (now and not now["minimized"] and now["focused"] and
                    top["id"] == go_on["id"])
        wait_for(back, f"«{GO_ON}» back on top with the keyboard",
                 show=lambda: [(w["title"], "minimised" if w["minimized"] else "shown",
                                "focused" if w["focused"] else "") for w in self.windows()])
        self.go_on_with_yes(go_on)

    def test_minimised_go_on_box_comes_back_when_the_shell_activates_the_window(self):
        # As choosing the window in the overview, the dash or Alt+Tab does.
        self.check_go_on_comes_back(self.session.activate)

    def test_minimised_go_on_box_comes_back_on_a_click_on_the_window(self):
        def click(main):
            x, y, width, height = self.client_area(main, self.reader.window())
            self.click_in(main, x + width // 4, y + height // 2)  # the empty band on the left
        self.check_go_on_comes_back(click)

    def test_close_request_is_refused_during_a_drill(self):
        prompt, addends = self.first_question_with_prompts()
        self.session.request_close(self.main_window())
        self.session.type("7")  # reaches the prompt after the close request
        wait_for(lambda: self.field_text(prompt["title"]) == "7", "7 typed into the prompt")
        self.assertIsNone(self.program.poll(), "the program is running")
        self.assertEqual(self.session.focus_window()["id"], prompt["id"], "the prompt is open")
        self.session.press("BackSpace")
        go_on = self.answer(prompt, list(arithmetic.expected_answer(*addends)))

        # Neither the window nor the continue question closes on request.
        self.session.request_close(self.main_window())
        self.session.request_close(go_on)
        self.answer_no()
        # A handful of right answers at most: the lowest grade.
        self.wait_for_printed(facts.grade_lines(1), "the grade")
        self.assertIsNone(self.program.poll(), "the program is running")
        self.assertEqual(len(self.windows(WINDOW_TITLE)), 1)

        # Between drills the window closes on request, and the program ends.
        self.session.request_close(self.main_window())
        self.assertEqual(self.program.wait(timeout=20), 0)

    def test_drill_to_the_summary(self):
        plans = ["right", "wrong", "right"]
        dialog, addends = self.start_drill()
        asked = correct = 0
        while True:
            asked += 1
            expected = arithmetic.expected_answer(*addends)
            if dialog["title"] == GO_ON:
                go_on, replies = dialog, None
            else:
                plan = plans.pop(0)
                # A wrong whole part typed with a minus: never the expected one.
                replies = (list(expected) if plan == "right" else
                           [str(-abs(int(expected[0])) - 1), expected[1], expected[2]])
                go_on = self.answer(dialog, replies)
                self.assertEqual(self.boxes(PUPIL), [arithmetic.box_text_for(reply)
                                                     for reply in replies])
            self.assertEqual(self.boxes(EXPECTED), list(expected), f"the sum of {addends}")
            right = arithmetic.is_right(expected, self.boxes(PUPIL))
            if replies is not None:
                self.assertEqual(right, plan == "right", f"{addends}, answered {replies}")
            correct += right
            verdict = RIGHT if right else WRONG
            self.assertEqual(self.reader.printed_lines()[-1], verdict)
            if not plans:
                break
            dialog, addends = self.go_on_with_yes(go_on)

        self.answer_no()
        self.wait_for_printed([f"{verdict} количество заданных вопросов {asked}",
                               f"количество правильных ответов {correct}",
                               *facts.grade_lines(correct)], "the summary")
        wait_for(lambda: not self.windows(GO_ON), f"«{GO_ON}» to close")


class GnomeSessionTest(DialogPlacementTests, SessionTests, GnomeProgramTestCase):
    screen_size = (1920, 1080)


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil's clicks on the window while a drill waits in a dialog: after a double-click on
«пуск», after any click on the blocked window, or after the dialog was minimised and the window
activated from a task bar, the dialog has the keyboard again, so that what the pupil types next
goes into it, and the click itself does nothing. Nor does a button pressed through its
accessible action, as a screen reader, voice control or switch access presses it."""

import unittest
from dataclasses import dataclass
from typing import Callable

import pyatspi

from facts import RIGHT
from harness import (ADDENDS, GO_ON, LAYOUT, PROMPTS, PUPIL, ProgramTestCase, Typed,
                     WINDOW_TITLE, right_replies)
from screen_reader import PRINT_AREA, extents_of, has_state, wait_for

# The time between the two clicks of a double-click, in milliseconds: as quick as a pupil's
# double-click gets, an ordinary one, and as slow as a desktop's double-click time allows.
DOUBLE_CLICK_GAPS_MS = (30, 120, 250)

# A place on the bare surface of the window, in its client area: in the band left of the
# controls, away from the middle where the dialogs open.
BARE_SURFACE = (40, 40)

DIALOGS = [title for title, _ in PROMPTS] + [GO_ON]
EMPTY = ["", "", ""]
# Every button of the window, «пуск» first.
BUTTONS = [name for name, role, _ in LAYOUT if role == pyatspi.ROLE_PUSH_BUTTON]


@dataclass(frozen=True)
class After:
    """A reply typed after the pupil did something else, once the prompt has the keyboard
    again."""

    what: str
    act: Callable  # called with the test
    reply: Typed

    def __call__(self, test, title):
        self.act(test)
        test.wait_for_keyboard(title, self.what)
        return self.reply(test, title)


def after_a_click(where, click, reply):
    return After(f"a click on {where}", click, reply)


def after_minimising(reply):
    return After("the dialog minimised and the window activated from a task bar",
                 PupilClicksTest.minimise_dialog_then_activate_window, reply)


class PupilClicksTest(ProgramTestCase):
    def click_bare_surface(self):
        client = self.desktop.client_rect(self.form_window())
        x, y = client.x + BARE_SURFACE[0], client.y + BARE_SURFACE[1]
        for title in DIALOGS:
            for dialog in self.windows(title):
                self.assertFalse(self.desktop.frame_rect(dialog).contains_point(x, y),
                                 f"«{title}» covers the place to click")
        for name, control in self.reader.controls().items():
            if name != PRINT_AREA:  # the surface itself
                self.assertFalse(extents_of(control).contains_point(x, y),
                                 f"«{name}» lies at the place to click")
        self.click_at(WINDOW_TITLE, *BARE_SURFACE)

    def minimise_dialog_then_activate_window(self):
        """Minimises the dialog that has the keyboard, checks that its window went with it, and
        activates the window as a task bar does."""
        dialog = self.desktop.active_window()
        window = self.form_window()
        self.desktop.minimise(dialog)
        wait_for(lambda: self.desktop.is_minimised(dialog) and self.desktop.is_minimised(window),
                 "the dialog and its window to be minimised",
                 show=lambda: [self.desktop.is_minimised(dialog),
                               self.desktop.is_minimised(window)])
        self.desktop.activate_as_task_bar(window)

    def wait_for_keyboard(self, title, after):
        """Waits until the window manager has handled all input so far, and then until the
        dialog with this title has the keyboard."""
        dialog = wait_for(lambda: self.windows(title), f"«{title}» to open")[0]
        self.desktop.sync_with_window_manager(dialog)
        self.desktop.wait_until_active(title, self.program.pid, after=f" after {after}")

    def press_by_accessible_action(self, name):
        """Presses the named button through its accessible action. Qt shows the button
        pressed at once and clicks it a moment later, in an event loop that answers the
        accessibility bus only after the click's handler has returned or opened a dialog: the
        button seen let go again is the round trip."""
        button = self.reader.control(name)
        actions = button.queryAction()
        press = next((index for index in range(actions.nActions)
                      if actions.getName(index) == "Press"), None)
        self.assertIsNotNone(press, f"«{name}» has a press action")
        self.assertTrue(actions.doAction(press), f"«{name}» pressed")
        wait_for(lambda: not has_state(button, pyatspi.STATE_PRESSED), f"«{name}» to be let go")

    def answer_right(self, question):
        return self.answer(question, None if question.zero_sum else right_replies(question),
                           pupil_boxes_before=EMPTY)

    def test_double_click_on_start_then_typing(self):
        for gap in DOUBLE_CLICK_GAPS_MS:
            after = f"a double-click on «пуск» with {gap} ms between the clicks"
            self.questions_asked = self.correct = 0
            x, y = self.centre_of("пуск")
            self.click_at(WINDOW_TITLE, x, y, repeat=2, gap_ms=gap)
            first = wait_for(lambda: next((title for title in (PROMPTS[0][0], GO_ON)
                                           if self.windows(title)), None),
                             "the first question")
            self.wait_for_keyboard(first, after)
            question = self.begin_question(leaving=None)
            if question.zero_sum:  # it asks nothing, and Enter answers Yes
                go_on = self.answer(question, None)
                self.press("Return")
                question = self.until_a_question_with_prompts(
                    self.begin_question(leaving=go_on))
            go_on = self.answer(question, right_replies(question))
            self.assertEqual(self.reader.box_text(PUPIL[0]), question.expected[0],
                             f"the whole part typed after {after}")
            self.finish_with_no(question, go_on)

    def test_clicks_on_the_window_while_a_prompt_waits(self):
        question = self.until_a_question_with_prompts(self.start_drill())
        # Questions with a zero sum before it printed their verdicts on lines of their own.
        printed_before = self.reader.printed_text()
        whole, numerator, denominator = right_replies(question)
        go_on = self.answer(question, [
            after_a_click("the bare surface", PupilClicksTest.click_bare_surface, whole),
            after_a_click("«Автор программы»", lambda test: test.click("Автор программы"),
                          numerator),
            after_a_click("«знаменатель твоего ответа»",
                          lambda test: test.click("знаменатель твоего ответа"), denominator),
        ])
        self.assertTrue(question.right)
        self.assertEqual(self.reader.printed_text(),
                         printed_before + ("\n" if printed_before else "") + RIGHT,
                         "only the verdict printed: the button clicked while a prompt waited did "
                         "nothing")
        self.finish_with_no(question, go_on)

    def test_a_minimised_dialog_comes_back_when_a_task_bar_activates_the_window(self):
        question = self.until_a_question_with_prompts(self.start_drill())
        whole, numerator, denominator = right_replies(question)
        go_on = self.answer(question, [after_minimising(whole), numerator,
                                       after_minimising(denominator)])
        self.assertTrue(question.right)
        self.minimise_dialog_then_activate_window()
        self.wait_for_keyboard(GO_ON, "the continue question minimised and the window activated")
        # Watched afresh: minimising hid it too, and only the hiding by Yes may count now.
        go_on = self.desktop.watch(self.windows(GO_ON)[0])
        self.press("Return")  # Yes, the default button
        question = self.begin_question(leaving=go_on)
        self.assertEqual([self.reader.box_text(name) for name in PUPIL], EMPTY,
                         "Enter after the continue question came back answered Yes")
        self.finish_with_no(question, self.answer_right(question))

    def test_clicks_on_the_window_while_the_continue_question_waits(self):
        clicks = [("the bare surface", PupilClicksTest.click_bare_surface),
                  ("«пуск»", lambda test: test.click("пуск")),
                  ("«очистка экрана»", lambda test: test.click("очистка экрана"))]
        question = self.start_drill()
        for where, click in clicks:
            go_on = self.answer_right(question)
            printed = self.reader.printed_lines()
            click(self)
            self.wait_for_keyboard(GO_ON, f"a click on {where}")
            self.press("Return")  # Yes, the default button
            question = self.begin_question(leaving=go_on)
            self.assertEqual(self.reader.printed_lines()[:len(printed)], printed,
                             f"the click on {where} changed nothing printed")
            self.assertEqual([self.reader.box_text(name) for name in PUPIL], EMPTY,
                             f"Enter after the click on {where} answered Yes")
        self.finish_with_no(question, self.answer_right(question))
        self.assertEqual(self.questions_asked, len(clicks) + 1, "one drill, asked on and on")

    def test_accessible_presses_while_a_drill_waits(self):
        question = self.until_a_question_with_prompts(self.start_drill())
        title = PROMPTS[0][0]
        addends = [self.reader.box_text(name) for name in ADDENDS]
        printed = self.reader.printed_lines()

        def seven_then_presses(test, title):
            held = Typed("7").enter(test, lambda: test.field_text(title))
            for name in BUTTONS:
                test.press_by_accessible_action(name)
            test.assertEqual(test.field_text(title), "7", "the prompt's field after the presses")
            test.assertEqual(len(test.windows(title)), 1, f"one «{title}»")
            test.assertEqual([test.reader.box_text(name) for name in ADDENDS], addends,
                             "the question on the screen")
            test.assertEqual(test.reader.printed_lines(), printed, "nothing printed or cleared")
            test.press("Return")
            return held

        _whole, numerator, denominator = right_replies(question)
        # Judged against the question on the screen, with «7» as the whole part.
        go_on = self.answer(question, [seven_then_presses, numerator, denominator])
        printed = self.reader.printed_lines()
        for name in BUTTONS:
            self.press_by_accessible_action(name)
        self.assertEqual(self.reader.printed_lines(), printed, "nothing printed or cleared")
        self.assertEqual(len(self.windows(GO_ON)), 1, f"one «{GO_ON}»")
        self.assertFalse(self.windows(title), f"no «{title}» over «{GO_ON}»")
        self.finish_with_no(question, go_on)


if __name__ == "__main__":
    unittest.main()

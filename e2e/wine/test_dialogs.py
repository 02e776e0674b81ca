# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill's dialogs and the main window's close button under wine: «далее» can be left
only by Yes or No, and the window cannot be closed while a drill waits in a dialog."""

import unittest

from desktop import wait_for
from wine_harness import ESCAPED, GO_ON, PROMPTS, WINDOW_TITLE, Typed, WineTestCase


class GoOnTest(WineTestCase):
    def first_go_on(self):
        """A drill's first «далее» box, after a question answered with Escape or one that
        asked nothing."""
        prompt = self.until_prompts(self.start_drill())
        _held, go_on = self.answer(prompt, ESCAPED)
        self.check_verdict(False)
        return go_on

    def test_escape_leaves_go_on_open(self):
        go_on = self.first_go_on()
        self.press("Escape")
        go_on = self.assert_dialog_stays(GO_ON)
        self.finish_with_no(go_on)  # the drill goes on to its summary

    def test_close_request_leaves_go_on_open(self):
        go_on = self.first_go_on()
        self.desktop.send_delete_window(go_on)
        go_on = self.assert_dialog_stays(GO_ON)
        title, window = self.go_on_with_yes(go_on)  # the drill goes on to its next question
        prompt = self.until_prompts((title, window))
        _held, go_on = self.answer(prompt, ESCAPED)
        self.check_verdict(False)
        self.finish_with_no(go_on)


class CloseWindowTest(WineTestCase):
    def test_close_refused_during_a_drill_and_accepted_after(self):
        prompt = self.until_prompts(self.start_drill())
        self.desktop.send_delete_window(self.form)
        prompt = self.assert_dialog_stays(PROMPTS[0])
        self.assertFalse(self.desktop.was_hidden(self.form), "the window after a close request")

        # The drill goes on: the prompt takes its reply and the next one comes.
        _held, go_on = self.answer(prompt, [Typed("1"), *ESCAPED[1:]])
        self.check_verdict(False)
        self.desktop.send_delete_window(self.form)
        go_on = self.assert_dialog_stays(GO_ON)
        self.assertFalse(self.desktop.was_hidden(self.form), "the window after a close request")
        self.finish_with_no(go_on)

        # No dialog is open: now the title bar's close button, through the window manager,
        # ends the program.
        self.desktop.ask_window_manager_to_close(self.form)
        wait_for(lambda: self.program.poll() is not None, "the program to end")
        self.assertEqual(self.program.returncode, 0)
        wait_for(lambda: not self.windows(WINDOW_TITLE), "the window to go")


if __name__ == "__main__":
    unittest.main()

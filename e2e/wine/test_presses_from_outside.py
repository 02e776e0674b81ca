# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every button pressed from another process under wine, as a screen reader's default action
presses it (BM_CLICK), while a drill waits in a prompt with «7» typed and while it waits in
«далее»: no press does anything, the window stays disabled, the prompt keeps what was typed,
and the one drill goes on to its summary."""

import os
import subprocess
import unittest

from wine_harness import ESCAPED, GO_ON, PROMPTS, WINE_RUN, WineTestCase

PRESS_BUTTONS = os.environ.get("FRACTION_DRILL_PRESS_BUTTONS", "")
# «пуск» first, then «очистка экрана», the rule, the author and the web site.
BUTTONS = ["Command1", "Command3", "Command2", "Command4", "Command5"]


class PressesFromOutsideTest(WineTestCase):
    def press_from_outside(self):
        """Presses every button from a process of its own; returns once the window has
        handled each press (the tool fails on one that does not come back)."""
        done = subprocess.run([WINE_RUN, PRESS_BUTTONS, *BUTTONS], env={
            **self.desktop.env,
            "FRACTION_DRILL_WINEPREFIX": self.prefix,
            "WINEDEBUG": "-all",
        }, stdin=subprocess.DEVNULL, capture_output=True, timeout=120, check=False)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertIsNone(self.program.poll(), "the program is running")

    def test_presses_while_a_prompt_and_go_on_wait(self):
        prompt = self.until_prompts(self.start_drill())

        def seven_then_presses(test, _prompt):
            test.type("7")
            test.press_from_outside()
            test.assertEqual(test.copy_text_with_keyboard(), "7", "the prompt's field")
            test.assertEqual(len(test.windows(PROMPTS[0])), 1, f"one «{PROMPTS[0]}»")
            test.assertFalse(test.windows(GO_ON), f"no «{GO_ON}»")
            test.press("Return")
            return "7"

        _held, go_on = self.answer(prompt, [seven_then_presses, *ESCAPED[1:]])
        # 7, then two prompts left by Escape: no right answer has the denominator 0.
        self.check_verdict(False)
        self.press_from_outside()
        self.assertEqual(len(self.windows(GO_ON)), 1, f"one «{GO_ON}»")
        self.assertFalse(self.windows(PROMPTS[0]), f"no «{PROMPTS[0]}»")
        # The presses printed and cleared nothing: the summary follows the one verdict.
        self.finish_with_no(go_on)
        self.assertEqual(self.asked, 1)


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed program answers a pupil: its window opens with the keyboard on the start
button, and one question is answered with real X input and read back through AT-SPI.

The questions are drawn from the clock, so the test answers 0, 0 and 0, which is wrong for every
question that asks anything (its right denominator is at least 1); the verdict is thus known
without solving, and the right answer that the window shows is checked against the addends.
Runs on the X server and session bus that it is started in (xvfb-run, dbus-run-session), under
a window manager of its own.

    one_question.py PROGRAM
"""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))

import arithmetic  # noqa: E402
import facts  # noqa: E402
import pyatspi  # noqa: E402
from desktop import wait_for, wait_for_window_manager  # noqa: E402
from Xlib import display  # noqa: E402
from screen_reader import (ScreenReader, extents_of, find, has_state, text_of)  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "/usr/bin/fraction-drill"
REPLY = "0"
START = facts.accessible_name("Command1")
FIRST_PROMPT = facts.PROMPTS[0][0]


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


class InstalledProgram(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        # A window manager gives the window the keyboard when it opens, as a desktop does.
        window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL)
        cls.addClassCleanup(window_manager.wait, timeout=20)
        cls.addClassCleanup(window_manager.terminate)
        wait_for_window_manager(display.Display())

    def setUp(self):
        self.program = subprocess.Popen([PROGRAM], stdin=subprocess.DEVNULL, env={
            **os.environ, "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.stop)
        self.reader = ScreenReader(self.program.pid)

    def stop(self):
        self.program.terminate()
        self.program.wait(timeout=20)

    def box_texts(self, boxes):
        return [self.reader.box_text(facts.accessible_name(box)) for box in boxes]

    def leave(self, title):
        """Waits until the dialog with this title is gone from the screen."""
        wait_for(lambda: self.reader.top_level(title) is None, f"«{title}» to close")

    def test_window_opens_and_one_question_is_answered(self):
        self.reader.window()
        start = wait_for(lambda: self.reader.controls().get(START), f"the button «{START}»")
        wait_for(lambda: has_state(start, pyatspi.STATE_FOCUSED), "the keyboard on «пуск»")
        x, y = extents_of(start).centre
        xdotool("mousemove", "--sync", int(x), int(y), "click", "1")

        # A question whose addends cancel asks nothing and is judged right at once against the
        # pupil's empty boxes; Yes goes on to the next.
        for _ in range(facts.QUESTIONS_PER_DRILL):
            title = wait_for(lambda: next((t for t in (FIRST_PROMPT, facts.GO_ON)
                                           if self.reader.top_level(t)), None),
                             "a prompt or the continue question")
            addends = [int(text) for text in self.box_texts(facts.ADDENDS)]
            expected = arithmetic.expected_answer(*addends)
            if title == FIRST_PROMPT:
                break
            self.assertEqual(expected, ("0", "", ""), f"{addends} asked nothing")
            self.assertEqual(self.reader.printed_lines()[-1], facts.RIGHT)
            xdotool("key", "Return")
            self.leave(facts.GO_ON)
        else:
            self.fail("no question asked anything")

        for title, prompt in facts.PROMPTS:
            dialog = self.reader.dialog(title)
            self.assertIsNotNone(find(dialog, pyatspi.ROLE_LABEL, prompt), f"the prompt «{prompt}»")
            field = find(dialog, pyatspi.ROLE_TEXT)
            wait_for(lambda: has_state(field, pyatspi.STATE_FOCUSED), f"the keyboard in «{title}»")
            xdotool("type", REPLY)
            wait_for(lambda: text_of(field) == REPLY, f"«{REPLY}» typed into «{title}»")
            xdotool("key", "Return")
            self.leave(title)

        self.reader.dialog(facts.GO_ON)
        self.assertEqual(self.box_texts(facts.PUPIL), [REPLY] * 3)
        self.assertEqual(self.box_texts(facts.EXPECTED), list(expected), f"the sum of {addends}")
        self.assertEqual(self.reader.printed_lines()[-1], facts.WRONG)
        self.assertIsNone(self.program.poll(), "the program runs on, asking whether to go on")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

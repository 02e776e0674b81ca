# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed program answers a pupil: its window opens with the keyboard on the start
button, and one question is answered with real X input and read back through AT-SPI.

The questions are drawn from the clock, so the pupil answers 0, 0 and 0, which is wrong for every
question that asks anything (its right denominator is at least 1): the verdict is known without
solving. Questions whose sum is zero ask nothing and are passed with Yes. Runs on the X server
and session bus that it is started in (xvfb-run, dbus-run-session), under a window manager of
its own.

    one_question.py PROGRAM
"""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))

import facts  # noqa: E402
from pupil import EMPTY, Pupil, typed, wait_for  # noqa: E402
from x11 import X11, Desktop  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "/usr/bin/fraction-drill"


class InstalledProgram(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        output_dir = os.environ.get("AUTOPKGTEST_ARTIFACTS", tempfile.gettempdir())
        cls.desktop = Desktop(output_dir, adopt=True)
        cls.addClassCleanup(cls.desktop.close)
        cls.x11 = X11(cls.desktop)

    def setUp(self):
        self.x11.start(PROGRAM)
        self.addCleanup(self.x11.stop)

    def test_window_opens_and_one_question_is_answered(self):
        start = facts.accessible_name(facts.START)
        wait_for(lambda: self.x11.focused() == start, f"the keyboard on «{start}»",
                 show=self.x11.focused)

        pupil = Pupil(self.x11)
        question = pupil.start_drill()
        while question.zero_sum:
            pupil.answer(None, right=True, boxes=EMPTY)
            question = pupil.go_on(yes=True)
            self.assertIsNotNone(question, "no question asked anything")

        pupil.answer(typed(["0", "0", "0"]), right=False)
        expected = pupil.question.expected
        self.assertTrue(all(re.fullmatch(r"-?[0-9]+", text) for text in expected),
                        f"the expected answer {expected} for {question.shown}")
        self.assertIsNone(self.x11.poll(), "the program runs on, asking whether to go on")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

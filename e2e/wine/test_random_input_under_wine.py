# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The random pupil of e2e/test_random_input.py at the Windows program under wine, with the same
invariants. FRACTION_DRILL_RANDOM_SEED replays a run; FRACTION_DRILL_RANDOM_SECONDS sets its
length. FRACTION_DRILL_PROGRAM is the scripted program."""

import random
import unittest

from test_random_input import QUESTIONS, RandomPupil, seed_and_seconds
from wine_harness import WineTestCase


class RandomInputTest(WineTestCase):
    reads_lines = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.desktop.env["FRACTION_DRILL_QUESTIONS"] = ";".join(QUESTIONS)

    def setUp(self):  # the pupil starts the program itself, and again after closing it
        self.program = None

    def start(self):
        if self.program is not None:
            self.stop_program()
        self.start_program()
        return self.program

    def test_random_input(self):
        seed, seconds = seed_and_seconds("under wine")
        pupil = RandomPupil(self.desktop, self.start, random.Random(seed))
        try:
            pupil.run(seconds)
        except BaseException:
            self.desktop.screenshot(f"wine_random_input_{seed}.failed.png")
            raise
        finally:
            pupil.report()
            if self.program is not None:
                self.stop_program()


if __name__ == "__main__":
    unittest.main()

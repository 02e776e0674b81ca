# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on the older Windows that schools still run, as wine plays them: Windows 7,
which has no per-monitor density, and Windows 8.1, which has it per monitor only. The window
opens, and a drill of one question runs to its summary."""

import sys
import unittest

import arithmetic
from wine_harness import ADDENDS, ESCAPED, EXPECTED, PUPIL, WineTestCase


class OlderWindowsTest(WineTestCase):
    reported_version = None  # the start of what «ver» says on that Windows

    def test_window_opens_and_a_drill_runs(self):
        print(f"\n{self.windows_version}: {self.windows_says}", file=sys.stderr)
        self.assertIn(self.reported_version, self.windows_says, "wine plays that Windows")
        prompt = self.until_prompts(self.start_drill())
        _, go_on = self.answer(prompt, ESCAPED)
        # Left without OK, each prompt reads as 0: wrong, since a question asks only for a
        # sum that is not zero.
        self.check_verdict(False)
        self.finish_with_no(go_on)
        addends = self.read_boxes(ADDENDS)
        self.assertEqual(self.read_boxes(PUPIL), ["0", "0", "0"])
        self.assertEqual(self.read_boxes(EXPECTED),
                         list(arithmetic.expected_answer(*map(int, addends))),
                         f"the expected answer to {addends}")


class Windows7(OlderWindowsTest):
    windows_version = "win7"
    reported_version = "6.1."


class Windows81(OlderWindowsTest):
    windows_version = "win81"
    reported_version = "6.3."


del OlderWindowsTest  # only its Windows are tests

if __name__ == "__main__":
    unittest.main()

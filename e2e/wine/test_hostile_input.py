# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A book pasted into a prompt under wine, on a desktop and in a wine prefix of its own: the
field cuts it to the longest reply, the program then answers at once, idles and gives its
memory back, and the reply reads as the cut text reads."""

import unittest

from desktop import wait_for
from hostile_paste import BOOK, BOOK_READS_AS, LONGEST_REPLY, check_bearing
from process_load import Pinger, memory_kib
from wine_harness import ESCAPED, PUPIL, WineTestCase


class BookPasteTest(WineTestCase):
    def test_a_book_pasted_into_a_prompt(self):
        pinger = Pinger(self.desktop.env["DISPLAY"])
        self.addCleanup(pinger.close)
        pid = self.windows_process()
        book = BOOK.encode()

        def paste_a_book(test, prompt):
            resident_before = memory_kib(pid)
            test.desktop.paste(BOOK)
            # The field's text, copied once the paste has arrived (the window answers an event
            # only after it): the copy replaces the book on the clipboard.
            test.assertIsNotNone(pinger.round_trip(prompt.id, 60), "the prompt answers")
            test.press("Home", "shift+End", "ctrl+c")

            def copied():
                text = test.desktop.clipboard()
                return text != book and text.decode()
            held = wait_for(copied, "the field's text copied", timeout=60)
            test.assertEqual(held, BOOK[:LONGEST_REPLY], "the paste is cut to the longest reply")
            check_bearing(test, pinger, prompt.id, pid, resident_before)
            test.press("Return")
            return held

        prompt = self.until_prompts(self.start_drill())
        _held, go_on = self.answer(prompt, [paste_a_book, *ESCAPED[1:]])
        self.check_verdict(False)  # the denominator's reply is empty
        self.finish_with_no(go_on)
        self.assertEqual(self.read_box(PUPIL[0]), BOOK_READS_AS, "the cut text's number")


if __name__ == "__main__":
    unittest.main()

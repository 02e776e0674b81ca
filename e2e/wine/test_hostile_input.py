# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A book pasted into a prompt under wine, on a desktop and in a wine prefix of its own: the
field cuts it to the longest reply, the program then answers at once, idles and gives its
memory back, and the reply reads as the cut text reads."""

import unittest
from dataclasses import dataclass

from hostile_paste import BOOK, BOOK_READS_AS, LONGEST_REPLY, check_bearing
from process_load import Pinger, memory_kib, process_named
from pupil import Cancelled, Pasted, wait_for


@dataclass(frozen=True)
class BookPasted(Pasted):
    """Pastes the book, sees the field cut it, and checks how the program bears it."""

    text: str = BOOK
    shows: str = BOOK_READS_AS

    def enter(self, pupil, read):
        backend = pupil.backend
        pid = wait_for(lambda: process_named(backend.program.pid, "fraction-drill"),
                       "the Windows program's process")
        resident_before = memory_kib(pid)
        super().enter(pupil, read)
        wait_for(lambda: read() == BOOK[:LONGEST_REPLY], "the field to hold the cut book")
        # The field's text copied, which takes the book's place on the clipboard: wine lets go
        # of its copy of the book.
        backend.press("Home", "shift+End", "ctrl+c")
        wait_for(lambda: backend.desktop.clipboard() == BOOK[:LONGEST_REPLY].encode(),
                 "the field's text on the clipboard")
        pinger = Pinger(backend.desktop.env["DISPLAY"])
        try:
            check_bearing(unittest.TestCase(), pinger, backend.keyboard_window().id, pid,
                          resident_before)
        finally:
            pinger.close()
        return read()


def test_a_book_pasted_into_a_prompt(start):
    pupil = start()
    pupil.start_drill()
    # The denominator's reply is empty: wrong.
    pupil.answer([BookPasted(), Cancelled("escape"), Cancelled("escape")], right=False)
    pupil.finish_with_no()

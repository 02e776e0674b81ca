# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A book pasted into a prompt under wine, on a desktop and in a wine prefix of its own: the
field cuts it to the longest reply, the program then answers at once, idles and gives its
memory back, and the reply reads as the cut text reads."""

import unittest

import facts
from desktop import wait_for
from hostile_paste import BOOK, BOOK_READS_AS, LONGEST_REPLY, check_bearing
from process_load import Pinger, memory_kib, process_named
from pupil import ESCAPED


def test_a_book_pasted_into_a_prompt(start):
    pupil = start()
    backend = pupil.backend
    pinger = Pinger(backend.desktop.env["DISPLAY"])
    pid = wait_for(lambda: process_named(backend.program.pid, "fraction-drill"),
                   "the Windows program's process")

    def paste_a_book(pupil, prompt):
        resident_before = memory_kib(pid)
        backend.paste(BOOK)
        pupil.wait_for_field(BOOK[:LONGEST_REPLY])  # cut to the longest reply
        # The field's text copied, which puts it in the book's place on the clipboard: wine
        # lets go of its copy of the book.
        backend.press("Home", "shift+End", "ctrl+c")
        wait_for(lambda: backend.desktop.clipboard() == BOOK[:LONGEST_REPLY].encode(),
                 "the field's text on the clipboard")
        check_bearing(unittest.TestCase(), pinger, prompt.id, pid, resident_before)
        backend.press("Return")

    try:
        pupil.start_drill()
        go_on = pupil.answer([paste_a_book, *ESCAPED[1:]])
    finally:
        pinger.close()
    pupil.check_verdict(False)  # the denominator's reply is empty
    pupil.finish_with_no(go_on)
    pupil.check_boxes({facts.PUPIL[0]: BOOK_READS_AS})

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A book pasted whole into a prompt, and what it may cost both programs once it has arrived. (The
processor time it takes while it waits afterwards, which only time passing can show, is the paste
benchmark's, against the same prompt empty.)"""

from facts import LONGEST_REPLY
from process_load import memory_kib

# 10 MB of digits after blanks that leave two of them within the longest reply, so that the cut
# text reads as 12 where the whole would read as the largest double.
BOOK = (" " * (LONGEST_REPLY - 2) + "1234567890" * (1 << 20))[:10 << 20]
BOOK_READS_AS = "12"

ANSWER_SECONDS = 0.1  # the median of several round trips of an X event
GROWTH_KIB = 4 << 10  # of resident memory


def check_bearing(pinger, window_id, pid, resident_before):
    """Once the book has arrived: the window answers at once, and the process holds no more
    memory than a few MiB over what it held before the paste."""
    answer = pinger.median_round_trip(window_id)
    assert answer is not None, "the prompt answers"
    assert answer < ANSWER_SECONDS, f"median seconds to answer an event: {answer}"
    growth = memory_kib(pid) - resident_before
    assert growth < GROWTH_KIB, f"KiB of resident memory taken by the paste: {growth}"

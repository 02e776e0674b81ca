# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whatever a pupil types or pastes, into the prompts or straight into the boxes, shows as a
plain finite number, is judged by its value, and leaves the program working."""

import sys

import pytest

import facts
from hostile_paste import BOOK, BOOK_READS_AS, LONGEST_REPLY, check_bearing
from process_load import Pinger, memory_kib
from pupil import EMPTY, Pasted, Scripted, Typed, typed, wait_for

LONG_PASTE = "-0." + "0" * 99996 + "1"  # 100 000 characters, too small to tell from zero

# What it is, how it is entered, and what its box then shows.
HOSTILE = [
    ("the empty text", Typed("", shows="0")),
    ("blanks only", Typed("   ", shows="0")),
    ("nan", Typed("nan", shows="0")),
    ("inf", Typed("inf", shows="0")),
    ("minus zero", Typed("-0", shows="0")),
    ("hexadecimal", Typed("0x1A", shows="0")),
    ("an exponent", Typed("1e5", shows="1")),
    ("a decimal point", Typed("2.5")),
    ("no whole part", Typed("-.5", shows="-0.5")),
    ("a decimal comma", Typed("2,5", shows="2.5")),
    ("400 nines", Typed("9" * 400, shows=str(int(sys.float_info.max)))),  # the largest double
    ("100 000 characters", Pasted(LONG_PASTE, shows="0", holds=LONG_PASTE[:LONGEST_REPLY])),
    ("Cyrillic letters", Typed("пять", shows="0")),
    ("an emoji", Typed("🙂", shows="0")),
    ("right-to-left text", Typed("שלוש ٣", shows="0")),
    ("control characters", Pasted("\x01\x02\x1b\x7f3", shows="0")),
    ("a tab and a line break", Pasted("\t4\n5", shows="4")),
]
KEYS = "".join(entry.text for _, entry in HOSTILE if isinstance(entry, Typed))
ONE_AND_A_THIRD = Scripted("2/3+2/3", ("2", "3", "2", "3"), ("1", "1", "3"))
ZERO = Scripted("1/2+-1/2", ("1", "2", "-1", "2"), ("0", "", ""))
SCRIPT = [ONE_AND_A_THIRD]
RULE_BUTTON = facts.BUTTONS["print_rule"]
RULE_LAST_LINE = facts.control(RULE_BUTTON)["prints"][-1]


def test_replies_in_the_prompts(pupil, x11):
    """Three at a time, the last three filled up with the right answer's texts: none is right."""
    pupil.start_drill()
    for at in range(0, len(HOSTILE), 3):
        replies = [entry for _, entry in HOSTILE[at:at + 3]]
        replies += typed(ONE_AND_A_THIRD.expected[len(replies):])
        pupil.answer(replies, right=False)
        if at + 3 < len(HOSTILE):
            pupil.go_on(yes=True)
    pupil.finish_with_no()

    # And it goes on working: the rule button prints.
    pupil.click(RULE_BUTTON)
    wait_for(lambda: x11.printed_lines()[-1] == RULE_LAST_LINE, "the rule printed after the drill")


class PastedBook:
    """The paste is cut to the longest reply; the program then answers at once, idles and
    holds no more memory than before, and reads the reply as the cut text reads."""

    shows = BOOK_READS_AS

    def __init__(self, pinger):
        self.pinger = pinger

    def enter(self, pupil, read):
        x11 = pupil.backend
        resident_before = memory_kib(x11.program.pid)
        held = Pasted(BOOK, holds=BOOK[:LONGEST_REPLY]).enter(pupil, read)
        check_bearing(self.pinger, x11.keyboard_window().id, x11.program.pid, resident_before)
        return held

    def leave(self, pupil, _title):
        pupil.backend.press("Return")


def test_a_book_pasted_into_a_prompt(pupil, x11):
    pinger = Pinger(x11.desktop.env["DISPLAY"])
    try:
        _, numerator, denominator = typed(pupil.start_drill().expected)
        pupil.answer([PastedBook(pinger), numerator, denominator], right=False)
        pupil.finish_with_no()
    finally:
        pinger.close()


def fill_box(pupil, name, entry):
    pupil.click(name)
    wait_for(lambda: pupil.backend.focused() == facts.accessible_name(name), f"«{name}» clicked")
    pupil.backend.press("ctrl+a", "BackSpace")
    wait_for(lambda: pupil.backend.box_text(name) == "", f"«{name}» emptied")
    return entry.enter(pupil, lambda: pupil.backend.box_text(name))


@pytest.mark.script([ZERO, ONE_AND_A_THIRD])
def test_texts_typed_into_the_boxes_before_a_drill(pupil, x11):
    """Each box keeps what was typed into it until a drill writes it. The first drill's
    question has a zero sum, so it asks nothing, empties the pupil's boxes and is right
    whatever they held; the second asks, and writes all but the addends' plain numbers."""
    boxes = facts.PUPIL + facts.ADDENDS + facts.EXPECTED
    for round_start, question in zip(range(0, len(HOSTILE), len(boxes)), [ZERO, ONE_AND_A_THIRD]):
        tried = HOSTILE[round_start:round_start + len(boxes)]
        held = {name: fill_box(pupil, name, entry) for name, (_, entry) in zip(boxes, tried)}
        # Enter and Escape in a box do nothing.
        x11.press("Return", "Escape")
        pupil.click(RULE_BUTTON)
        wait_for(lambda: x11.printed_lines()[-1] == RULE_LAST_LINE, "the rule printed")
        assert {name: x11.box_text(name) for name in held} == held, "every box keeps its text"

        pupil.start_drill()
        if question.zero_sum:
            pupil.answer(None, right=True, boxes=EMPTY)
        else:
            pupil.answer(typed(question.expected), right=True)
        assert pupil.boxes(facts.ADDENDS) == list(question.shown)
        pupil.finish_with_no()

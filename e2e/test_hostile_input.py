# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whatever a pupil types or pastes, into the prompts or straight into the boxes, shows as a
plain finite number, is judged by its value, and leaves the program working."""

import unittest

import arithmetic
from harness import (ADDENDS, EXPECTED, PROMPTS, PUPIL, Pasted, ProgramTestCase, Typed,
                     is_plain_number)
from hostile_paste import BOOK, BOOK_READS_AS, LONGEST_REPLY, check_bearing
from process_load import Pinger, memory_kib
from screen_reader import wait_for

LONG_PASTE = "-0." + "0" * 99996 + "1"  # 100 000 characters, too small to tell from zero

# (what it is, how it is entered)
HOSTILE = [
    ("the empty text", Typed("")),
    ("blanks only", Typed("   ")),
    ("nan", Typed("nan")),
    ("inf", Typed("inf")),
    ("minus zero", Typed("-0")),
    ("hexadecimal", Typed("0x1A")),
    ("an exponent", Typed("1e5")),
    ("a decimal point", Typed("2.5")),
    ("no whole part", Typed("-.5")),
    ("a decimal comma", Typed("2,5")),
    ("400 nines", Typed("9" * 400)),
    ("100 000 characters", Pasted(LONG_PASTE)),
    ("Cyrillic letters", Typed("пять")),
    ("an emoji", Typed("🙂")),
    ("right-to-left text", Typed("שלוש ٣")),
    ("control characters", Pasted("\x01\x02\x1b\x7f3")),
    ("a tab and a line break", Pasted("\t4\n5")),
]


class HostileInputTest(ProgramTestCase):
    keys_needed = "".join(entry.text for _, entry in HOSTILE if isinstance(entry, Typed))

    def test_replies_in_the_prompts(self):
        def replies_for(question, tried):
            replies = [entry for _, entry in tried]
            return replies + [Typed(part) for part in question.expected[len(replies):]]

        def check(question, tried):
            for (what, _), held in zip(tried, question.replies):
                if what == "100 000 characters":
                    self.assertEqual(held, LONG_PASTE[:LONGEST_REPLY], "the paste is cut")

        three_at_a_time = [HOSTILE[at:at + 3] for at in range(0, len(HOSTILE), 3)]
        question, go_on = self.ask_questions(three_at_a_time, replies_for, check)
        self.finish_with_no(question, go_on)

        # And it goes on working: the rule button prints.
        self.click("правило ввода ответа")
        wait_for(lambda: self.reader.printed_lines()[-1] == "результат ноль- ввести только 0",
                 "the rule printed after the drill")

    def test_a_book_pasted_into_a_prompt(self):
        """The paste is cut to the longest reply; the program then answers at once, idles and
        holds no more memory than before, and reads the reply as the cut text reads."""
        pinger = Pinger(self.desktop.env["DISPLAY"])
        self.addCleanup(pinger.close)

        def paste_a_book(test, title):
            resident_before = memory_kib(test.program.pid)
            held = Pasted(BOOK).enter(test, lambda: test.field_text(title))
            test.assertEqual(held, BOOK[:LONGEST_REPLY], "the paste is cut to the longest reply")
            check_bearing(test, pinger, test.windows(title)[0].id, test.program.pid,
                          resident_before)
            test.press("Return")
            return held

        question = self.until_a_question_with_prompts(self.start_drill())
        replies = [Typed(part) for part in question.expected[1:]]
        go_on = self.answer(question, [paste_a_book, *replies])
        self.assertEqual(self.reader.box_text(PUPIL[0]), BOOK_READS_AS, "the cut text's number")
        self.finish_with_no(question, go_on)

    def fill_box(self, name, entry):
        self.click(name)
        self.press("ctrl+a", "BackSpace")
        wait_for(lambda: self.reader.box_text(name) == "", f"«{name}» emptied")
        return entry.enter(self, lambda: self.reader.box_text(name))

    def test_texts_typed_into_the_boxes_before_a_drill(self):
        boxes = PUPIL + ADDENDS + EXPECTED
        for round_start in range(0, len(HOSTILE), len(boxes)):
            tried = HOSTILE[round_start:round_start + len(boxes)]
            held = {}
            for name, (what, entry) in zip(boxes, tried):
                held[name] = self.fill_box(name, entry)
                if what == "100 000 characters":
                    self.assertEqual(held[name], LONG_PASTE[:LONGEST_REPLY], "the paste is cut")
            # Enter and Escape in a box do nothing.
            self.press("Return", "Escape")
            self.click("правило ввода ответа")
            wait_for(lambda: self.reader.printed_lines()[-1] == "результат ноль- ввести только 0",
                     "the rule printed")
            for name, text in held.items():
                self.assertEqual(self.reader.box_text(name), text, f"«{name}» keeps its text")

            # The first question judges the pupil's boxes as they stand if its sum is zero;
            # otherwise its prompts replace them.
            pupil_before = [self.reader.box_text(name) for name in PUPIL]
            question = self.start_drill()
            if question.zero_sum:
                go_on = self.answer(question, None, pupil_boxes_before=pupil_before)
                self.assertEqual(question.right,
                                 arithmetic.is_right(("0", "", ""), pupil_before))
            else:
                go_on = self.answer(question, [Typed(part) for part in question.expected])
                self.assertTrue(question.right)
            # The drill wrote plain numbers into every box it filled; a zero sum fills the
            # expected whole part only and leaves the pupil's boxes as typed.
            for name in PUPIL + EXPECTED + ADDENDS:
                shown = self.reader.box_text(name)
                if name in PUPIL and question.zero_sum:
                    self.assertEqual(shown, held[name], f"«{name}» keeps what was typed")
                elif name in EXPECTED[1:] and question.zero_sum:
                    self.assertEqual(shown, "", f"«{name}» is empty for a zero sum")
                else:
                    self.assertTrue(is_plain_number(shown), f"«{name}» shows «{shown[:60]}»")
            self.finish_with_no(question, go_on)


if __name__ == "__main__":
    unittest.main()

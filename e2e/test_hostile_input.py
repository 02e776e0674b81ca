"""Whatever a pupil types or pastes, into the prompts or straight into the boxes, shows as a
plain finite number, is judged by its value, and leaves the program working."""

import unittest

import arithmetic
from arithmetic import RIGHT, WRONG
from harness import ADDENDS, EXPECTED, PUPIL, ProgramTestCase, is_plain_number
from screen_reader import wait_for

LONG_PASTE = "-0." + "0" * 99996 + "1"  # 100 000 characters, too small to tell from zero

# (what it is, how it is entered, the text)
HOSTILE = [
    ("the empty text", "type", ""),
    ("blanks only", "type", "   "),
    ("nan", "type", "nan"),
    ("inf", "type", "inf"),
    ("minus zero", "type", "-0"),
    ("hexadecimal", "type", "0x1A"),
    ("an exponent", "type", "1e5"),
    ("a decimal point", "type", "2.5"),
    ("no whole part", "type", "-.5"),
    ("a decimal comma", "type", "2,5"),
    ("400 nines", "type", "9" * 400),
    ("100 000 characters", "paste", LONG_PASTE),
    ("Cyrillic letters", "type", "пять"),
    ("an emoji", "type", "🙂"),
    ("right-to-left text", "type", "שלוש ٣"),
    ("control characters", "paste", "\x01\x02\x1b\x7f3"),
    ("a tab and a line break", "paste", "\t4\n5"),
]


class HostileInputTest(ProgramTestCase):
    keys_needed = "".join(text for _, how, text in HOSTILE if how == "type")
    def enter(self, how, text, where):
        """Types or pastes the text where the keyboard is; returns the text that arrived."""
        if how == "type" and text:
            self.type(text)
            wait_for(lambda: where() == text, f"«{text[:40]}» typed", show=where)
        elif how == "paste":
            self.paste(text)
            wait_for(where, "the paste to arrive")
        return where()

    def test_replies_in_the_prompts(self):
        def replies_for(question, tried):
            replies = [("hostile", entry) for entry in tried]
            return replies + [("type", part) for part in question.expected[len(replies):]]

        def check(question, tried):
            for (what, _, _), held in zip(tried, question.replies):
                if what == "100 000 characters":
                    self.assertEqual(len(held), len(LONG_PASTE), "the paste is not cut")

        three_at_a_time = [HOSTILE[at:at + 3] for at in range(0, len(HOSTILE), 3)]
        question, go_on = self.ask_questions(three_at_a_time, replies_for, check)
        self.go_on(go_on, yes=False)
        self.check_summary(RIGHT if question.right else WRONG, after_yes=False)

        # And it goes on working: the rule button prints.
        self.click("правило ввода ответа")
        wait_for(lambda: self.reader.printed_lines()[-1] == "результат ноль- ввести только 0",
                 "the rule printed after the drill")

    def reply(self, title, how, text=""):
        if how != "hostile":
            return super().reply(title, how, text)
        what, entered_how, entered = text
        dialog = self.desktop.active_window()
        held = self.enter(entered_how, entered, lambda: self.field_text(title))
        self.press("Return")
        return held, dialog.id

    def fill_box(self, name, how, text):
        self.click(name)
        self.press("ctrl+a", "BackSpace")
        wait_for(lambda: self.reader.box_text(name) == "", f"«{name}» emptied")
        return self.enter(how, text, lambda: self.reader.box_text(name))

    def test_texts_typed_into_the_boxes_before_a_drill(self):
        boxes = PUPIL + ADDENDS + EXPECTED
        for round_start in range(0, len(HOSTILE), len(boxes)):
            tried = HOSTILE[round_start:round_start + len(boxes)]
            held = {}
            for name, (what, how, text) in zip(boxes, tried):
                held[name] = self.fill_box(name, how, text)
                if what == "100 000 characters":
                    self.assertEqual(len(held[name]), len(LONG_PASTE), "the paste is not cut")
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
                go_on = self.answer(question, [("type", part) for part in question.expected])
                self.assertTrue(question.right)
            for name in PUPIL + EXPECTED + ADDENDS:
                shown = self.reader.box_text(name)
                self.assertTrue(shown == "" or is_plain_number(shown) or name in PUPIL,
                                f"«{name}» shows «{shown[:60]}»")
            self.go_on(go_on, yes=False)
            self.check_summary(RIGHT if question.right else WRONG, after_yes=False)


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the program driven by keyboard alone, as Debian's screen reader Orca
reads it in the same session, every step checked against what Orca speaks."""

import os
import re
import unittest
from fractions import Fraction

import arithmetic
import facts
from harness import ADDENDS, GO_ON, OUTPUT_DIR, PROMPTS, PUPIL, ProgramTestCase, Question
from harness import WINDOW_TITLE
from orca_session import Orca
from russian_words import fraction, mixed_number
from screen_reader import wait_for
from test_window import RULE

SPEECH_TIMEOUT = 30.0  # seconds; Orca on a shared, busy machine can lag well behind the keys

# The window's controls in tab order, with the role words Orca says after their names.
BUTTON, BOX = "нажимаемая кнопка", "текст"
TAB_ORDER = [("пуск", BUTTON), *((name, BOX) for name in ADDENDS),
             ("целая часть правильного ответа", BOX), ("числитель правильного ответа", BOX),
             ("знаменатель правильного ответа", BOX), *((name, BOX) for name in PUPIL),
             ("очистка экрана", BUTTON), ("правило ввода ответа", BUTTON),
             ("Автор программы", BUTTON), ("Адрес сайта", BUTTON)]


# --- what the program should say -----------------------------------------------------------

def addends_in_words(addends):
    p1, q1, p2, q2 = addends
    return f"{fraction(p1, q1)} плюс {fraction(p2, q2)}"


def question_message(number, question):
    message = f"Вопрос {number}. {addends_in_words(question.addends)}."
    if question.zero_sum:
        message += " Сумма равна нулю, ответ вводить не нужно."
    return message


def prompt_description(question):
    return f"{addends_in_words(question.addends)}."


def verdict_message(question):
    p1, q1, p2, q2 = question.addends
    answer = mixed_number(Fraction(p1, q1) + Fraction(p2, q2))
    if question.right:
        return f"Правильно, ответ {answer}."
    return f"Неправильно, правильный ответ {answer}."


def lines_message(lines):
    """Printed lines as one message: joined by «. », with a final full stop."""
    return ". ".join(lines) + "."


def summary_message(asked, correct):
    return lines_message([f"количество заданных вопросов {asked}",
                          f"количество правильных ответов {correct}",
                          *facts.grade_lines(correct)])


CLEARED = "экран очищен"


class Holding:
    """Matches an utterance that holds the text, and not the other: Orca may say more around a
    message, such as «уведомление» before it."""

    def __init__(self, text, without=None):
        self.text = text
        self.without = without

    def __call__(self, utterance):
        return self.text in utterance and (self.without is None or self.without not in utterance)

    def __repr__(self):
        return f"«…{self.text}…»" + (f" without «{self.without}»" if self.without else "")


def prompt_heard(utterances, title, description):
    """Whether the prompt's title was said, then the question as the prompt's description, in
    the same utterance or a later one; not the question's own message, which has its number."""
    for index, utterance in enumerate(utterances):
        if utterance.startswith(title + " "):
            after_title = [utterance[len(title):], *utterances[index + 1:]]
            return any(description in text and "Вопрос" not in text for text in after_title)
    return False


def landing_on(name, role):
    """Orca's words as the focus lands on a control: its name and role."""
    return rf"^{re.escape(name)} {role}\.?$"


class OrcaTest(ProgramTestCase):
    """One Orca for the class, in the desktop's session; a fresh program for every test."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.orca = Orca(cls.desktop, OUTPUT_DIR)

    @classmethod
    def tearDownClass(cls):
        cls.orca.close()
        super().tearDownClass()

    def setUp(self):
        self.orca.clear()
        super().setUp()
        self.heard_in_order(WINDOW_TITLE, landing_on("пуск", BUTTON))
        wait_for(lambda: self.reader.focused() == "пуск", "the focus on «пуск»")

    # --- listening ------------------------------------------------------------------------

    def heard(self, match, what=None, since=None):
        return self.orca.wait_until_spoken(match, what, SPEECH_TIMEOUT, since)

    def heard_in_order(self, *matches, since=None):
        return self.orca.wait_until_spoken_in_order(matches, SPEECH_TIMEOUT, since)

    # --- the pupil's keys -----------------------------------------------------------------

    def move_focus(self, key, name, times=1, role=None, where=WINDOW_TITLE):
        """Presses Tab or shift+Tab until the named control of the window or dialog has the
        focus, and waits until Orca has said where the focus landed."""
        role = role or dict(TAB_ORDER)[name]
        top_level = (lambda: self.reader.window()) if where == WINDOW_TITLE else (
            lambda: self.reader.dialog(where))
        mark = self.orca.mark()
        for _ in range(times):
            self.press(key)
        wait_for(lambda: self.reader.focused(top_level()) == name, f"the focus on «{name}»")
        self.heard(landing_on(name, role), f"Orca to say «{name} {role}»", since=mark)

    def press_return(self):
        """Presses Enter; returns where to listen for what follows."""
        mark = self.orca.mark()
        self.press("Return")
        return mark

    # --- a drill, spoken ------------------------------------------------------------------

    def begin_question(self, number, mark):
        """Hears the question, checked against the addends that the window shows for it.

        The question's number tells its message from the last question's; the dialogs are
        reused, so a window's title or id cannot tell a new showing from the last one."""
        self.heard(rf"Вопрос {number}\. ", f"Orca to say the question {number}", since=mark)
        question = Question([int(self.reader.box_text(name)) for name in ADDENDS])
        self.heard(Holding(question_message(number, question)), since=mark)
        self.wait_for_dialog([GO_ON if question.zero_sum else PROMPTS[0][0]])
        return question

    def answer(self, question, replies, mark):
        """Types the replies into the three prompts, hearing each prompt with the question from
        the mark on; returns where to listen for the verdict."""
        description = prompt_description(question)
        for (title, _), text in zip(PROMPTS, replies):
            self.wait_for_dialog([title])
            self.orca.wait_until(lambda utterances: prompt_heard(utterances, title, description),
                                 f"Orca to say «{title}», then «{description}»", SPEECH_TIMEOUT,
                                 since=mark)
            self.type(text)
            wait_for(lambda: self.field_text(title) == text, f"«{text}» typed into «{title}»")
            mark = self.press_return()
        self.wait_for_dialog([GO_ON])
        return mark

    def test_a_drill_heard_step_by_step(self):
        """Three questions, a right and a wrong answer among them, then No: the questions, each
        prompt with the question, each verdict with the right answer, and the tally and grade."""
        drill_start = mark = self.press_return()  # on «пуск»
        plans = ["right", "wrong", "right"]
        asked = correct = 0
        for number, plan in enumerate(plans, start=1):
            question = self.begin_question(number, mark)
            asked += 1
            if question.zero_sum:  # nothing is asked; the pupil's boxes are judged as they stand
                shown = [self.reader.box_text(name) for name in PUPIL]
            else:
                shown = list(question.expected)
                if plan == "wrong":
                    shown[0] = str(int(shown[0]) + 1)
                mark = self.answer(question, shown, mark)
            question.right = arithmetic.is_right(question.expected, shown)
            correct += question.right
            self.heard(Holding(verdict_message(question)), since=mark)
            self.heard("^продолжить", "the continue question", since=mark)
            if number < len(plans):
                mark = self.press_return()  # Yes, the default button
        self.move_focus("Tab", "Нет", role=BUTTON, where=GO_ON)
        mark = self.press_return()
        self.heard(Holding(summary_message(asked, correct)), since=mark)
        self.heard_in_order(WINDOW_TITLE, landing_on("пуск", BUTTON), since=mark)
        self.save_transcript("orca-drill.txt", self.orca.spoken(since=drill_start))

    def test_information_buttons_and_clearing(self):
        author = facts.control("Command4")["prints"]
        site = facts.control("Command5")["prints"]
        self.move_focus("shift+Tab", "правило ввода ответа", times=3)
        self.heard(Holding(lines_message(RULE)), since=self.press_return())
        self.move_focus("Tab", "Автор программы")
        self.heard(Holding(lines_message(author)), since=self.press_return())
        self.move_focus("Tab", "Адрес сайта")
        self.heard(Holding(lines_message(site)), since=self.press_return())
        self.move_focus("shift+Tab", "очистка экрана", times=3)
        self.heard(Holding(CLEARED), since=self.press_return())
        self.assertEqual(self.reader.printed_text(), "")

    def test_window_read_in_tab_order(self):
        for name, _ in TAB_ORDER[1:] + TAB_ORDER[:1]:
            self.move_focus("Tab", name)
        self.move_focus("shift+Tab", "Адрес сайта")

    def test_a_box_value_read_whole_when_tab_lands_on_it(self):
        """«-1» and «8», typed into the pupil's boxes, are read whole when Tab comes back to
        them, after the box's name."""
        whole, numerator, denominator = PUPIL
        values = {whole: "-1", numerator: "8"}
        tabs_to_whole = TAB_ORDER.index((whole, BOX))
        for name, tabs in ((whole, tabs_to_whole), (numerator, 1)):
            self.move_focus("Tab", name, times=tabs)
            self.type(values[name])
            wait_for(lambda: self.reader.box_text(name) == values[name], f"{values[name]} typed")
        self.move_focus("Tab", denominator)
        for name in (numerator, whole):
            mark = self.orca.mark()
            self.move_focus("shift+Tab", name)
            self.heard_in_order(landing_on(name, BOX), rf"^{re.escape(values[name])}(?![0-9])",
                                since=mark)

    # --- records ----------------------------------------------------------------------------

    def save_transcript(self, name, utterances):
        with open(os.path.join(self.orca.log_dir, name), "w", encoding="utf-8") as transcript:
            transcript.write("\n".join(f"«{utterance}»" for utterance in utterances) + "\n")


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the program driven by keyboard alone, as Debian's screen reader Orca
reads it in the same session, every step checked against what Orca speaks."""

import os
import re
from dataclasses import dataclass

import pytest

import facts
from orca import Orca
from pupil import Typed, wait_for
from test_drill import SCRIPT

SPEECH_TIMEOUT = 30.0  # seconds; Orca on a shared, busy machine can lag well behind the keys

# A drill of the script's first three questions, keys only: each question's replies (None: its
# sum is zero, so it asks nothing; the last one's whole part is one too large), whether the verdict is right, and what the program says of
# the question and of the verdict.
DRILL = [
    (SCRIPT[0].expected, True, "Вопрос 1. одна вторая плюс одна третья.",
     "Правильно, ответ пять шестых."),
    (None, True, "Вопрос 2. одна вторая плюс минус одна вторая. Сумма равна нулю, ответ вводить "
     "не нужно.", "Правильно, ответ ноль."),
    (("-1", "1", "3"), False, "Вопрос 3. минус пять третьих плюс минус две третьих.",
     "Неправильно, правильный ответ минус две целых одна третья."),
]
CLEARED = "экран очищен"

# The role words Orca says after a control's name; the controls in tab order.
ROLES = {"button": "нажимаемая кнопка", "box": "текст"}
TAB_ORDER = [(control["accessible_name"], ROLES[control["kind"]]) for control in facts.CONTROLS
             if control["kind"] in ROLES]
START = TAB_ORDER[0][0]
NO = "Нет"


def lines_message(lines):
    """Printed lines as one message: joined by «. », with a final full stop."""
    return ". ".join(lines) + "."


class Holding:
    """Matches an utterance that holds the text: Orca may say more around a message, such as
    «уведомление» before it."""

    def __init__(self, text):
        self.text = text

    def __call__(self, utterance):
        return self.text in utterance

    def __repr__(self):
        return f"«…{self.text}…»"


def landing_on(name, role):
    """Orca's words as the focus lands on a control: its name and role."""
    return rf"^{re.escape(name)} {role}\.?$"


@dataclass(frozen=True)
class AfterHearing(Typed):
    """Types the text once Orca has said, since the mark, the prompt's title and then the
    question as its description, in the same utterance or a later one: not the question's own
    message, which has its number."""

    orca: Orca = None
    title: str = ""
    question: str = ""
    since: int = 0

    def heard(self, said):
        for index, utterance in enumerate(said):
            if utterance.startswith(self.title + " "):
                after = [utterance[len(self.title):], *said[index + 1:]]
                return any(self.question in text and "Вопрос" not in text for text in after)
        return False

    def enter(self, pupil, read):
        self.orca.wait_until(self.heard, f"Orca to say «{self.title}», then «{self.question}»",
                             since=self.since)
        return super().enter(pupil, read)


@pytest.fixture(scope="module")
def orca(desktop):
    listening = Orca(desktop, os.environ.get("E2E_OUTPUT_DIR", os.getcwd()), SPEECH_TIMEOUT)
    yield listening
    listening.close()


@pytest.fixture
def ears(orca):
    """Orca, with what it said for the tests before forgotten."""
    orca.clear()
    return orca


@pytest.fixture
def pupil(ears, pupil):
    """The pupil at a fresh program, once Orca has said where the keyboard is."""
    ears.wait_until_spoken_in_order([facts.WINDOW_TITLE, landing_on(START, ROLES["button"])])
    wait_for(lambda: pupil.backend.focused() == START, f"the focus on «{START}»")
    return pupil


def move_focus(pupil, orca, key, name, times=1, role=None, where=facts.WINDOW_TITLE):
    """Presses Tab or shift+Tab until the named control of the window or dialog has the focus,
    and waits until Orca has said where the focus landed."""
    role = role or dict(TAB_ORDER)[name]
    mark = orca.mark()
    pupil.backend.press(*[key] * times)
    wait_for(lambda: pupil.backend.focused(where) == name, f"the focus on «{name}»")
    orca.wait_until_spoken(landing_on(name, role), f"Orca to say «{name} {role}»", since=mark)


def test_a_drill_heard_step_by_step(pupil, ears):
    """Three questions, a right and a wrong answer among them, then No: the questions, each
    prompt with the question, each verdict with the right answer, and the tally and grade."""
    drill_start = mark = ears.mark()
    pupil.start_drill(key="Return")  # on «пуск»
    for number, (texts, right, message, verdict) in enumerate(DRILL, start=1):
        if number > 1:
            mark = ears.mark()
            pupil.go_on(yes=True)  # Return, on Yes
        ears.wait_until_spoken(Holding(message), since=mark)
        question = message.removeprefix(f"Вопрос {number}. ").split(" Сумма")[0]
        replies = texts and [AfterHearing(text, orca=ears, title=title, question=question,
                                          since=mark)
                             for (title, _), text in zip(facts.PROMPTS, texts)]
        pupil.answer(replies, right)
        ears.wait_until_spoken(Holding(verdict), since=mark)
        ears.wait_until_spoken("^продолжить", "the continue question", since=mark)
    move_focus(pupil, ears, "Tab", NO, role=ROLES["button"], where=facts.GO_ON)
    mark = ears.mark()
    pupil.backend.press("Return")
    pupil.check_summary(after_yes=False)
    ears.wait_until_spoken(Holding(lines_message(facts.summary_lines(3, 2))), since=mark)
    ears.wait_until_spoken_in_order([facts.WINDOW_TITLE, landing_on(START, ROLES["button"])],
                                    since=mark)
    with open(os.path.join(ears.log_dir, "orca-drill.txt"), "w", encoding="utf-8") as transcript:
        transcript.writelines(f"«{said}»\n" for said in ears.spoken(since=drill_start))


def test_information_buttons_and_clearing(pupil, ears):
    """Each information button's lines, said as one message; and the clearing."""
    printed = {name: lines_message(facts.control(facts.BUTTONS[action])["prints"])
               for name, action in (("правило ввода ответа", "print_rule"),
                                    ("Автор программы", "print_author"),
                                    ("Адрес сайта", "print_website"))}
    for index, (name, message) in enumerate(printed.items()):
        move_focus(pupil, ears, "Tab" if index else "shift+Tab", name, times=1 if index else 3)
        mark = ears.mark()
        pupil.backend.press("Return")
        ears.wait_until_spoken(Holding(message), since=mark)
    move_focus(pupil, ears, "shift+Tab", "очистка экрана", times=3)
    mark = ears.mark()
    pupil.backend.press("Return")
    ears.wait_until_spoken(Holding(CLEARED), since=mark)
    assert pupil.backend.printed_lines() == [""]


def test_window_read_in_tab_order(pupil, ears):
    for name, _ in TAB_ORDER[1:] + TAB_ORDER[:1]:
        move_focus(pupil, ears, "Tab", name)
    move_focus(pupil, ears, "shift+Tab", TAB_ORDER[-1][0])


def test_a_box_value_read_whole_when_tab_lands_on_it(pupil, ears):
    """«-1» and «8», typed into the pupil's boxes, are read whole when Tab comes back to them,
    after the box's name."""
    (whole, numerator, denominator) = facts.PUPIL
    values = {whole: "-1", numerator: "8"}
    name = {box: facts.accessible_name(box) for box in facts.PUPIL}
    tabs = [name for name, _ in TAB_ORDER].index(name[whole])
    for box, times in ((whole, tabs), (numerator, 1)):
        move_focus(pupil, ears, "Tab", name[box], times=times)
        pupil.backend.type(values[box])
        wait_for(lambda: pupil.backend.box_text(box) == values[box], f"{values[box]} typed")
    move_focus(pupil, ears, "Tab", name[denominator])
    for box in (numerator, whole):
        mark = ears.mark()
        move_focus(pupil, ears, "shift+Tab", name[box])
        ears.wait_until_spoken_in_order([landing_on(name[box], ROLES["box"]),
                                         rf"^{re.escape(values[box])}(?![0-9])"], since=mark)

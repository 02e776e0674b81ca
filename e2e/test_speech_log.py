# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading Orca's debug log: the utterances, whole, as the log grows piece by piece."""

import pytest

from orca import SpeechLog, matcher

VOICE = "{'established': False}"
NESTED_VOICE = "{'family': {'name': 'ru', 'lang': 'ru'}, 'rate': 50}"
INDENT = " " * 18


def stamped(text, at="01:30:17.698828"):
    return f"{at} - {text}\n"


@pytest.fixture
def log(tmp_path):
    reader = SpeechLog(tmp_path / "orca-debug.log")
    yield reader
    reader.close()


def write(log, text):
    with open(log.path, "a", encoding="utf-8") as file:
        file.write(text)


def test_utterances_among_other_lines(log):
    assert log.read() == [], "no log yet"
    write(log, stamped("SPEECH GENERATOR: generating speech for push button")
          + stamped(f"SPEECH OUTPUT: 'пуск нажимаемая кнопка.'{VOICE}")
          + "ordinary line without a time\n"
          + stamped(f"SPEECH OUTPUT: 'табуляция ' {VOICE}")
          + stamped(f"SPEECH OUTPUT: 'ПУСК' voice=uppercase{NESTED_VOICE}")
          + stamped(f"SPEECH OUTPUT: 'Сложи: 'x' {{1}} плюс y.'{VOICE}")
          + stamped("EVENT MANAGER: object:text-changed:insert"))
    assert log.read() == ["пуск нажимаемая кнопка.", "табуляция ", "ПУСК",
                          "Сложи: 'x' {1} плюс y."]


def test_a_text_of_several_lines(log):
    write(log, stamped(f"SPEECH OUTPUT: 'количество заданных вопросов 3\n{INDENT}"
                       f"оценка 2'{VOICE}"))
    assert log.read() == ["количество заданных вопросов 3\nоценка 2"]


def test_a_growing_log(log):
    write(log, stamped(f"SPEECH OUTPUT: 'Вопрос 1.'{VOICE}") + "01:30:18.000001 - SPEECH OUT")
    assert log.read() == ["Вопрос 1."], "a line is taken only when whole"
    write(log, "PUT: 'первая строка\n")
    assert log.read() == ["Вопрос 1."], "nor an utterance before its voice"
    write(log, f"{INDENT}вторая строка'{VOICE}\n")
    assert log.read() == ["Вопрос 1.", "первая строка\nвторая строка"], \
        "an utterance is taken once its voice has closed it"
    write(log, stamped("SPEECH OUTPUT: 'конец'{'established': False}"))
    assert log.read()[2:] == ["конец"]


@pytest.mark.parametrize("match, utterance, matches", [
    (r"Сложи: одна вторая", "уведомление Сложи: одна вторая плюс", True),
    (r"^Сложи", "уведомление Сложи: одна вторая плюс", False),
    (lambda text: text.endswith("."), "далее.", True),
])
def test_matchers(match, utterance, matches):
    assert matcher(match)(utterance) == matches

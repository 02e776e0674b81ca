# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading Orca's debug log: the utterances, whole, as the log grows piece by piece."""

import os
import tempfile
import unittest

from orca_session import SpeechLog, matcher

VOICE = "{'established': False}"
NESTED_VOICE = "{'family': {'name': 'ru', 'lang': 'ru'}, 'rate': 50}"
INDENT = " " * 18


def stamped(text, at="01:30:17.698828"):
    return f"{at} - {text}\n"


class SpeechLogTest(unittest.TestCase):
    def setUp(self):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        self.path = os.path.join(directory.name, "orca-debug.log")
        self.log = SpeechLog(self.path)
        self.addCleanup(self.log.close)

    def write(self, text):
        with open(self.path, "a", encoding="utf-8") as log:
            log.write(text)

    def test_utterances_among_other_lines(self):
        self.assertEqual(self.log.read(), [], "no log yet")
        self.write(stamped("SPEECH GENERATOR: generating speech for push button")
                   + stamped(f"SPEECH OUTPUT: 'пуск нажимаемая кнопка.'{VOICE}")
                   + "ordinary line without a time\n"
                   + stamped(f"SPEECH OUTPUT: 'табуляция ' {VOICE}")
                   + stamped(f"SPEECH OUTPUT: 'ПУСК' voice=uppercase{NESTED_VOICE}")
                   + stamped(f"SPEECH OUTPUT: 'Сложи: 'x' {{1}} плюс y.'{VOICE}")
                   + stamped("EVENT MANAGER: object:text-changed:insert"))
        self.assertEqual(self.log.read(), ["пуск нажимаемая кнопка.", "табуляция ", "ПУСК",
                                           "Сложи: 'x' {1} плюс y."])

    def test_a_text_of_several_lines(self):
        self.write(stamped(f"SPEECH OUTPUT: 'количество заданных вопросов 3\n{INDENT}"
                           f"оценка 2'{VOICE}"))
        self.assertEqual(self.log.read(), ["количество заданных вопросов 3\nоценка 2"])

    def test_a_growing_log(self):
        self.write(stamped(f"SPEECH OUTPUT: 'Вопрос 1.'{VOICE}") + "01:30:18.000001 - SPEECH OUT")
        self.assertEqual(self.log.read(), ["Вопрос 1."], "a line is taken only when whole")
        self.write("PUT: 'первая строка\n")
        self.assertEqual(self.log.read(), ["Вопрос 1."], "nor an utterance before its voice")
        self.write(f"{INDENT}вторая строка'{VOICE}\n")
        self.assertEqual(self.log.read(), ["Вопрос 1.", "первая строка\nвторая строка"],
                         "an utterance is taken once its voice has closed it")
        self.write(stamped("SPEECH OUTPUT: 'конец'{'established': False}"))
        self.assertEqual(self.log.read()[2:], ["конец"])

    def test_matchers(self):
        self.assertTrue(matcher(r"Сложи: одна вторая")("уведомление Сложи: одна вторая плюс"))
        self.assertFalse(matcher(r"^Сложи")("уведомление Сложи: одна вторая плюс"))
        self.assertTrue(matcher(lambda text: text.endswith("."))("далее."))


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Russian words that the Orca suite expects, checked against texts written out by hand."""

import unittest
from fractions import Fraction

from russian_words import cardinal, fraction, mixed_number, ordinal


class RussianWordsTest(unittest.TestCase):
    def test_fractions_as_drawn(self):
        cases = [
            ((1, 2), "одна вторая"),
            ((-2, 3), "минус две третьих"),
            ((5, 6), "пять шестых"),
            ((3, 4), "три четвёртых"),
            ((1, 7), "одна седьмая"),
            ((5, 2), "пять вторых"),  # improper, as the boxes show it
            ((4, 1), "четыре"),
            ((-2, 1), "минус два"),
            ((1, 1), "один"),
            ((-1, 10), "минус одна десятая"),
            ((11, 12), "одиннадцать двенадцатых"),
            ((31, 36), "тридцать одна тридцать шестая"),
            ((21, 40), "двадцать одна сороковая"),
            ((-22, 45), "минус двадцать две сорок пятых"),
            ((13, 90), "тринадцать девяностых"),
            ((41, 90), "сорок одна девяностая"),
            ((1, 30), "одна тридцатая"),
            ((7, 63), "семь шестьдесят третьих"),
            ((1, 11), "одна одиннадцатая"),
            ((2, 19), "две девятнадцатых"),
        ]
        for (numerator, denominator), words in cases:
            with self.subTest(fraction=f"{numerator}/{denominator}"):
                self.assertEqual(fraction(numerator, denominator), words)

    def test_mixed_numbers(self):
        cases = [
            (Fraction(0), "ноль"),
            (Fraction(1), "один"),
            (Fraction(-2), "минус два"),
            (Fraction(10), "десять"),
            (Fraction(5, 6), "пять шестых"),
            (Fraction(-1, 3), "минус одна третья"),
            (Fraction(4, 3), "одна целая одна третья"),
            (Fraction(-7, 3), "минус две целых одна третья"),
            (Fraction(31, 6), "пять целых одна шестая"),
            (Fraction(67, 36), "одна целая тридцать одна тридцать шестая"),
            (Fraction(-85, 9), "минус девять целых четыре девятых"),
            (Fraction(23, 2), "одиннадцать целых одна вторая"),
            (Fraction(43, 2), "двадцать одна целая одна вторая"),
        ]
        for value, words in cases:
            with self.subTest(value=str(value)):
                self.assertEqual(mixed_number(value), words)

    def test_numbers_and_ordinals_at_their_edges(self):
        self.assertEqual([cardinal(n) for n in (0, 9, 10, 19, 20, 21, 99)],
                         ["ноль", "девять", "десять", "девятнадцать", "двадцать", "двадцать один",
                          "девяносто девять"])
        self.assertEqual([cardinal(n, feminine=True) for n in (1, 2, 3, 11, 12, 21, 32)],
                         ["одна", "две", "три", "одиннадцать", "двенадцать", "двадцать одна",
                          "тридцать две"])
        self.assertEqual([ordinal(n, singular=True) for n in (2, 3, 10, 20, 23, 99)],
                         ["вторая", "третья", "десятая", "двадцатая", "двадцать третья",
                          "девяносто девятая"])
        for wrong in (-1, 100):
            with self.assertRaises(ValueError):
                cardinal(wrong)
        for wrong in (1, 100):
            with self.assertRaises(ValueError):
                ordinal(wrong, singular=False)
        with self.assertRaises(ValueError):
            fraction(1, 0)


if __name__ == "__main__":
    unittest.main()

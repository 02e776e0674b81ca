# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numbers and fractions in Russian words, as the tests expect the program to say them: a
fraction as a feminine cardinal numerator and an ordinal denominator («две третьих»), a whole
number as a plain cardinal («четыре», «минус два»), a mixed number with «целая» or «целых»."""

from fractions import Fraction

UNITS = ["", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"]
TEENS = ["десять", "одиннадцать", "двенадцать", "тринадцать", "четырнадцать", "пятнадцать",
         "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"]
TENS = ["", "", "двадцать", "тридцать", "сорок", "пятьдесят", "шестьдесят", "семьдесят",
        "восемьдесят", "девяносто"]
FEMININE = {"один": "одна", "два": "две"}

# The stems of the ordinals; «-ая» makes the nominative singular, «-ых» the genitive plural.
UNIT_ORDINALS = ["", "перв", "втор", "трет", "четвёрт", "пят", "шест", "седьм", "восьм",
                 "девят"]
TEEN_ORDINALS = ["десят", "одиннадцат", "двенадцат", "тринадцат", "четырнадцат", "пятнадцат",
                 "шестнадцат", "семнадцат", "восемнадцат", "девятнадцат"]
TEN_ORDINALS = ["", "", "двадцат", "тридцат", "сороков", "пятидесят", "шестидесят",
                "семидесят", "восьмидесят", "девяност"]


def cardinal(number, feminine=False):
    """0 to 99 in words: «ноль», «двадцать один», or «двадцать одна» when feminine."""
    if not 0 <= number < 100:
        raise ValueError(f"{number} is outside 0..99")
    if number == 0:
        return "ноль"
    if 10 <= number < 20:
        return TEENS[number - 10]
    words = [TENS[number // 10], UNITS[number % 10]]
    if feminine:
        words[1] = FEMININE.get(words[1], words[1])
    return " ".join(word for word in words if word)


def takes_singular(number):
    """Whether a count agrees in the singular: it ends in 1 but not in 11."""
    return number % 10 == 1 and number % 100 != 11


def ordinal(number, singular):
    """2 to 99 as a feminine ordinal: «третья», «тридцать шестая»; «третьих» in the plural."""
    if not 2 <= number < 100:
        raise ValueError(f"{number} is outside 2..99")
    if 10 <= number < 20:
        stem, tens = TEEN_ORDINALS[number - 10], ""
    elif number % 10 == 0:
        stem, tens = TEN_ORDINALS[number // 10], ""
    else:
        stem, tens = UNIT_ORDINALS[number % 10], TENS[number // 10]
    if singular:
        ending = "ья" if stem == "трет" else "ая"
    else:
        ending = "ьих" if stem == "трет" else "ых"
    return " ".join(word for word in (tens, stem + ending) if word)


def signed(negative, words):
    return f"минус {words}" if negative else words


def proper_fraction(numerator, denominator):
    """A positive numerator over a denominator of 2 or more: «одна третья», «пять шестых»."""
    return (f"{cardinal(numerator, feminine=True)} "
            f"{ordinal(denominator, singular=takes_singular(numerator))}")


def fraction(numerator, denominator):
    """A fraction as written, improper ones too: «минус две третьих», «пять вторых»; over 1, the
    whole number: «четыре», «минус два»."""
    if denominator < 1:
        raise ValueError(f"denominator {denominator}")
    negative = numerator < 0
    if denominator == 1:
        return signed(negative, cardinal(abs(numerator)))
    return signed(negative, proper_fraction(abs(numerator), denominator))


def mixed_number(value):
    """A rational number as a mixed number: «ноль», «один», «минус одна третья»,
    «одна целая одна третья», «минус две целых одна третья»."""
    value = Fraction(value)
    magnitude = abs(value)
    whole = magnitude.numerator // magnitude.denominator
    remainder = magnitude - whole
    if remainder == 0:
        return signed(value < 0, cardinal(whole))
    rest = proper_fraction(remainder.numerator, remainder.denominator)
    if whole == 0:
        return signed(value < 0, rest)
    whole_part = "целая" if takes_singular(whole) else "целых"
    return signed(value < 0, f"{cardinal(whole, feminine=True)} {whole_part} {rest}")

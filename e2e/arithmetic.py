# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program should show, worked out by the tests on their own: the sum of two fractions
as a mixed number, and how a reply is read and written back into its box."""

import math
import sys
from decimal import Decimal
from fractions import Fraction

BLANKS = " \t\n\r\v\f"


def expected_answer(p1, q1, p2, q2):
    """The whole part, numerator and denominator texts of p1/q1 + p2/q2."""
    total = Fraction(p1, q1) + Fraction(p2, q2)
    if total == 0:
        return ("0", "", "")
    sign = 1 if total > 0 else -1
    whole = sign * (abs(total.numerator) // total.denominator)
    remainder = total.numerator - whole * total.denominator
    numerator = remainder if whole == 0 else abs(remainder)
    return (str(whole), str(numerator), str(total.denominator))


def number_from_text(text):
    """Blanks, a sign, digits and one separator ("." or ","); anything else ends the number."""
    at = 0
    while at < len(text) and text[at] in BLANKS:
        at += 1
    negative = False
    if at < len(text) and text[at] in "+-":
        negative = text[at] == "-"
        at += 1
    digits, separator = "", False
    while at < len(text):
        char = text[at]
        if char in "0123456789":
            digits += char
        elif char in ".," and not separator:
            separator = True
            digits += "."
        else:
            break
        at += 1
    if not any(char.isdigit() for char in digits):
        return 0.0
    value = float(digits)
    if math.isinf(value):
        value = sys.float_info.max
    if value == 0.0:
        return 0.0
    return -value if negative else value


def text_from_number(value):
    """Plain decimal digits, no exponent, never «-0»."""
    if value == 0.0:
        return "0"
    if value.is_integer():
        return str(int(value))
    return format(Decimal(repr(value)), "f")


def box_text_for(reply):
    return text_from_number(number_from_text(reply))


def is_right(expected_texts, reply_texts):
    """Whether the pupil's three box texts have the values of the expected three."""
    return all(number_from_text(expected) == number_from_text(reply)
               for expected, reply in zip(expected_texts, reply_texts))

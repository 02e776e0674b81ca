# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as it opens, with its icon; the Tab key, and the information and clear buttons."""

import os
import unittest

import pyatspi

import facts
from harness import FULL_SIZE, LAYOUT, ProgramTestCase, WINDOW_TITLE
from screen_reader import PRINT_AREA, place_of, wait_for

# The sizes at which the build draws the icon, smallest first.
ICON_SIZES = [int(size) for size in os.environ.get("FRACTION_DRILL_ICON_SIZES", "").split()]

RULE = facts.control("Command2")["prints"]


class WindowTest(ProgramTestCase):
    def test_start_state(self):
        window = self.reader.window()
        self.assertEqual(window.name, WINDOW_TITLE)
        self.assertEqual(place_of(window)[2:], FULL_SIZE)
        controls = self.reader.controls()
        for name, role, place in LAYOUT:
            with self.subTest(control=name):
                self.assertIn(name, controls)
                self.assertEqual(controls[name].getRole(), role)
                self.assertEqual(place_of(controls[name]), place)
                if role == pyatspi.ROLE_TEXT:
                    self.assertEqual(self.reader.box_text(name), "")
        self.assertEqual(place_of(controls[PRINT_AREA]), (0, 0, *FULL_SIZE))
        self.assertEqual(self.reader.printed_text(), "")
        self.assertEqual(len(controls), len(LAYOUT) + 1)

        # Focus on «пуск»; Tab visits the buttons and boxes in tab order, never a caption.
        wait_for(lambda: self.reader.focused() == "пуск", "the focus on «пуск»")
        in_tab_order = [name for name, role, _ in LAYOUT if role != pyatspi.ROLE_LABEL]
        for expected in in_tab_order[1:] + in_tab_order[:1]:
            self.press("Tab")
            wait_for(lambda: self.reader.focused() == expected, f"Tab to «{expected}»")
        self.press("shift+Tab")
        wait_for(lambda: self.reader.focused() == "Адрес сайта", "shift+Tab back")

    def test_window_carries_the_program_icon(self):
        """For the window manager and task lists, whether or not a desktop entry is installed:
        every size, each a picture, mostly opaque and in more than two colours."""
        self.assertTrue(ICON_SIZES, "FRACTION_DRILL_ICON_SIZES names the sizes")
        icons = self.desktop.window_icons(self.form_window())
        self.assertEqual(sorted(icons), [(size, size) for size in ICON_SIZES])
        for (width, height), pixels in icons.items():
            with self.subTest(size=width):
                self.assertEqual(len(pixels), width * height)
                opaque = [pixel for pixel in pixels if pixel >> 24 == 0xFF]
                self.assertGreater(len(opaque), len(pixels) // 2, "opaque pixels")
                self.assertGreater(len(set(opaque)), 2, "colours of the opaque pixels")

    def test_information_buttons_and_clearing(self):
        self.click("правило ввода ответа")
        self.click("правило ввода ответа")
        wait_for(lambda: self.reader.printed_lines() == RULE + RULE, "the rule printed twice",
                 show=self.reader.printed_lines)
        self.click("Автор программы")
        self.click("Адрес сайта")
        author = facts.control("Command4")["prints"]
        [site] = facts.control("Command5")["prints"]
        wait_for(lambda: self.reader.printed_lines() == RULE + RULE + author + [site],
                 "the author and the site printed", show=self.reader.printed_lines)
        inserted = [text for kind, text in self.notices.of(PRINT_AREA) if kind == "insert"]
        self.assertIn(RULE[0], inserted)
        self.assertIn("\n" + site, inserted)

        # A box typed into by hand keeps its text when the print area is cleared.
        self.click("целая часть твоего ответа")
        self.type("12")
        wait_for(lambda: self.reader.box_text("целая часть твоего ответа") == "12", "12 typed")
        self.notices.clear()
        self.click("очистка экрана")
        wait_for(lambda: self.reader.printed_text() == "", "the print area cleared")
        wait_for(lambda: ("delete", "\n".join(RULE + RULE + author + [site]))
                 in self.notices.of(PRINT_AREA), "a notice of the text removed")
        self.assertEqual(self.reader.box_text("целая часть твоего ответа"), "12")
        self.click("Адрес сайта")
        wait_for(lambda: self.reader.printed_lines() == [site], "the site printed at the top",
                 show=self.reader.printed_lines)


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a GNOME session on a 1366×768 screen, common on school laptops: the window
and every control wholly on the screen, and the dialogs over the window."""

import unittest

from desktop import wait_for
from gnome_harness import DialogPlacementTests, GnomeProgramTestCase, contains, rect_text
from harness import WINDOW_TITLE

SITE_BUTTON = "Адрес сайта"  # the lowest control


class SmallScreenTest(DialogPlacementTests, GnomeProgramTestCase):
    screen_size = (1366, 768)

    def test_window_and_every_control_are_on_the_screen(self):
        work_area = self.session.work_area()  # the screen less the top bar
        main = self.main_window()
        self.assertTrue(contains(work_area, main["visible"]),
                        f"«{WINDOW_TITLE}» {rect_text(main['visible'])} within the screen's "
                        f"free area {rect_text(work_area)}")
        window = self.reader.window()
        area = self.client_area(main, window)
        cut = {}
        for name in self.reader.controls():
            place = self.control_on_screen(name, main, window)
            if not (contains(area, place) and contains(work_area, place)):
                cut[name] = rect_text(place)
        self.assertEqual(cut, {}, f"controls not wholly shown in the client area "
                                  f"{rect_text(area)} on the screen {rect_text(work_area)}")

        # The lowest control can be clicked.
        self.click(SITE_BUTTON)
        wait_for(lambda: self.reader.printed_text() != "", "the site's address printed")


if __name__ == "__main__":
    unittest.main()

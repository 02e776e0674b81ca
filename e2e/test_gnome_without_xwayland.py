# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a GNOME session on Wayland without XWayland, where it can only run as a
Wayland client: everything the session asks of it but where its dialogs open, which only the
shell decides there."""

import unittest

from gnome_harness import GnomeProgramTestCase
from gnome_session import APP_ID
from test_gnome import SessionTests


class WithoutXWaylandTest(SessionTests, GnomeProgramTestCase):
    screen_size = (1920, 1080)
    xwayland = False

    # Qt 6.4 asks GNOME to activate the dialog with its last input serial, which the shell refuses
    # once the pointer has crossed a window since the last key; and a click on the blocked window
    # never reaches the program. Where XWayland runs, the program uses it and this cannot happen.
    NATIVE_LIMIT = "Qt 6.4 on Wayland cannot have GNOME bring back a minimised dialog"

    @unittest.skip(NATIVE_LIMIT)
    def test_minimised_go_on_box_comes_back_when_the_shell_activates_the_window(self):
        pass

    @unittest.skip(NATIVE_LIMIT)
    def test_minimised_go_on_box_comes_back_on_a_click_on_the_window(self):
        pass

    def test_program_runs_as_a_wayland_client_named_for_its_desktop_entry(self):
        self.assertTrue(self.main["wayland"], "the window is a Wayland client's")
        # Wayland's app id is the desktop entry's name, as docks other than GNOME's expect.
        self.assertEqual(self.main["wm_class"], APP_ID, "the window's Wayland app id")


if __name__ == "__main__":
    unittest.main()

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

    def test_program_runs_as_a_wayland_client_named_for_its_desktop_entry(self):
        self.assertTrue(self.main["wayland"], "the window is a Wayland client's")
        # Wayland's app id is the desktop entry's name, as docks other than GNOME's expect.
        self.assertEqual(self.main["wm_class"], APP_ID, "the window's Wayland app id")


if __name__ == "__main__":
    unittest.main()

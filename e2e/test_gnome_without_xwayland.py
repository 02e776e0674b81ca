"""The program in a GNOME session on Wayland without XWayland, where it can only run as a
Wayland client: everything the session asks of it but where its dialogs open, which only the
shell decides there."""

import unittest

from gnome_harness import GnomeProgramTestCase
from test_gnome import SessionTests


class WithoutXWaylandTest(SessionTests, GnomeProgramTestCase):
    screen_size = (1920, 1080)
    xwayland = False

    def test_program_runs_as_a_wayland_client(self):
        self.assertTrue(self.main["wayland"], "the window is a Wayland client's")


if __name__ == "__main__":
    unittest.main()

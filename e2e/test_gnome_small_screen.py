# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a GNOME session on a 1366×768 screen, common on school laptops: the window
and every control wholly on the screen, and the dialogs over the window."""

import facts
from gnome import gnome_session, pupil  # noqa: F401,F811 (a fixture)
from pupil import Rect, wait_for
from test_gnome import SCRIPT, test_dialogs_open_centred_over_the_window  # noqa: F401 (run here)
from x11 import PRINT_AREA

gnome = gnome_session((1366, 768))


def test_window_and_every_control_are_on_the_screen(gnome, pupil):
    work_area = gnome.work_area()  # the screen less the top bar
    [main] = gnome.shell_windows(facts.WINDOW_TITLE)
    assert work_area.contains(Rect(*main["visible"])), \
        f"«{facts.WINDOW_TITLE}» {main['visible']} within the free area {work_area}"
    area = gnome.main_window().rect
    places = {name: gnome.control_rect(name)
              for name in [control["name"] for control in facts.CONTROLS] + [PRINT_AREA]}
    assert {name: place for name, place in places.items()
            if not (area.contains(place) and work_area.contains(place))} == {}, \
        f"controls not wholly shown in the client area {area} on the screen {work_area}"

    # The lowest button can be clicked.
    site = max(facts.BUTTONS.values(), key=lambda name: places[name].bottom)
    lines = facts.control(site)["prints"]
    pupil.click(site)
    wait_for(lambda: gnome.printed_lines()[-len(lines):] == lines, "the site's address printed",
             show=gnome.printed_lines)

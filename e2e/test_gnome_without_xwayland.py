# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a GNOME session on Wayland without XWayland, where it can only run as a
Wayland client: everything the session asks of it but where its dialogs open, which only the
shell decides there."""

import pytest

from gnome import APP_ID, gnome_session, pupil  # noqa: F401,F811 (a fixture)
from test_gnome import (SCRIPT, test_close_request_is_refused_during_a_drill,  # noqa: F401
                        test_drill_to_the_summary, test_go_on_box_cannot_be_lost,
                        test_window_is_matched_to_its_desktop_entry)

gnome = gnome_session((1920, 1080), xwayland=False)


@pytest.mark.script(None)
def test_program_runs_as_a_wayland_client_named_for_its_desktop_entry(gnome, pupil):
    main = gnome.main
    assert main["wayland"], "the window is a Wayland client's"
    # Wayland's app id is the desktop entry's name, as docks other than GNOME's expect.
    assert main["wm_class"] == APP_ID, "the window's Wayland app id"

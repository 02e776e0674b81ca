# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The random pupil of the X11 suites (e2e/test_random_input.py) at the Windows program under
wine, with the same invariants. Every run prints its seed: FRACTION_DRILL_RANDOM_SEED replays it,
FRACTION_DRILL_RANDOM_SECONDS sets its length."""

from test_random_input import run_random_pupil
from wine_backend import SCRIPTED_PROGRAM


def test_random_input(backend):
    # Its clicks land anywhere, on a box that a dialog covers or a window on its way to the
    # task bar too, and its keys go wherever the keyboard is.
    backend.settled_clicks = False
    run_random_pupil(backend, SCRIPTED_PROGRAM, "under wine")

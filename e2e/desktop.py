# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The names that the GNOME and Orca sessions import from here, until they take them from pupil
and x11 themselves."""

from pupil import DEFAULT_TIMEOUT, Rect, WaitTimeout, wait_for  # noqa: F401
from x11 import Desktop  # noqa: F401

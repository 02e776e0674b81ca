# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window managers that school computers run, each started headless from Debian's packages
on a desktop's private X display and session bus, and known ready when it says on the root
window that it manages the screen (_NET_SUPPORTING_WM_CHECK).

KWin on Wayland runs nested on the desktop's X server, as a window that fills it, and starts
XWayland for the program: the program and the window manager's hints live on XWayland's display,
while real input goes to the X server underneath and passes through KWin as a pupil's does."""

import os
import shutil
from dataclasses import dataclass, field

# KWin and every program started under it must see a desktop that calls itself KDE, and KWin
# must reach its own X server by the xcb plugin whatever the caller's Qt set-up.
_KDE = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5", "KDE_FULL_SESSION": "true",
        "QT_QPA_PLATFORM": "xcb"}


@dataclass(frozen=True)
class WindowManager:
    name: str
    argv: tuple  # the command; "{width}" and "{height}" are the screen's size
    env: dict = field(default_factory=dict)  # added to the desktop's environment
    nested: bool = False  # a Wayland compositor that brings XWayland for the program
    # Whether it answers _NET_REQUEST_FRAME_EXTENTS for a window it does not manage (a barrier
    # that needs no state of the program's window).
    frame_request_answered: bool = False


WINDOW_MANAGERS = {wm.name: wm for wm in (
    WindowManager("openbox", ("openbox", "--sm-disable")),
    WindowManager("kwin_x11", ("kwin_x11", "--replace"), _KDE),
    WindowManager("kwin_wayland",
                  ("kwin_wayland", "--x11-display", "{display}", "--xwayland",
                   "--socket", "wayland-e2e", "--width", "{width}", "--height", "{height}",
                   "--no-lockscreen", "--no-kactivities"),
                  {**_KDE, "QT_QPA_PLATFORM": "wayland-org.kde.kwin.qpa"}, nested=True),
    WindowManager("xfwm4", ("xfwm4", "--compositor=off", "--sm-client-disable"),
                  {"XDG_CURRENT_DESKTOP": "XFCE"}, frame_request_answered=True),
    WindowManager("marco", ("marco", "--no-composite", "--sm-disable"),
                  {"XDG_CURRENT_DESKTOP": "MATE"}, frame_request_answered=True),
    WindowManager("muffin", ("muffin", "--x11", "--sm-disable"),
                  {"XDG_CURRENT_DESKTOP": "X-Cinnamon"},
                  frame_request_answered=True),
    WindowManager("metacity", ("metacity", "--no-composite", "--sm-disable"),
                  {"XDG_CURRENT_DESKTOP": "GNOME-Flashback:GNOME"},
                  frame_request_answered=True),
)}


def command(name, home, display, screen_size):
    """The window manager's command line for a desktop with this home, on this X display.

    kwin_wayland carries a file capability (to raise its own limits) that a container may refuse
    to grant, so that it cannot even start; an unprivileged copy of it runs."""
    wm = WINDOW_MANAGERS[name]
    width, height = screen_size
    argv = [part.format(display=display, width=width, height=height) for part in wm.argv]
    if wm.nested:
        copy = os.path.join(home, argv[0])
        shutil.copyfile(shutil.which(argv[0]), copy)
        os.chmod(copy, 0o700)
        argv[0] = copy
    return argv


def nested_display_reporter(home):
    """A script for a nested compositor to start once XWayland runs: it writes XWayland's display
    name to a file and stays until the compositor ends. Returns the script's path and the file's.
    (KWin takes the program to start as a single word.)"""
    script, report = os.path.join(home, "report-display"), os.path.join(home, "xwayland-display")
    with open(script, "w", encoding="utf-8") as file:
        file.write(f'#!/bin/sh\nprintf %s "$DISPLAY" > "{report}.part"\n'
                   f'mv "{report}.part" "{report}"\nexec sleep infinity\n')
    os.chmod(script, 0o700)
    return script, report


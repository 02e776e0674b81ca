# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader sees it, through AT-SPI: names, roles, places, texts, focus,
and the notices of printed and cleared text.

connect() must come before anything here is used.
"""

import os

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

from desktop import Rect, wait_for  # noqa: E402

PRINT_AREA = "напечатанный текст"

_BUS_ADDRESS = "AT_SPI_BUS_ADDRESS"


def connect(bus_address):
    """Points this process's AT-SPI library at the desktop's accessibility bus.

    The library takes no address from its caller: on first use it reads AT_SPI_BUS_ADDRESS from
    the process's environment (failing that, the X root window of DISPLAY, then the session bus
    of DBUS_SESSION_BUS_ADDRESS), connects once, and cannot connect again to another bus in the
    same process. So the address goes into the environment here, once, and nothing else of the
    desktop's does: its programs get their environment from the desktop itself."""
    current = os.environ.get(_BUS_ADDRESS)
    if current is not None and current != bus_address:
        raise RuntimeError("this process already reads another desktop's accessibility bus; "
                           "run each desktop's tests in a process of their own")
    os.environ[_BUS_ADDRESS] = bus_address


def pump():
    """Lets AT-SPI deliver the events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def top_level_of(accessible):
    while accessible.parent is not None and accessible.parent.getRole() != pyatspi.ROLE_APPLICATION:
        accessible = accessible.parent
    return accessible


def extents_of(accessible):
    """The place and size on the screen."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Rect(box.x, box.y, box.width, box.height)


def place_of(accessible):
    """The place and size within the client area of its window or dialog."""
    # Qt gives screen coordinates whatever is asked for, so they are taken relative to the
    # top level's own.
    box = extents_of(accessible)
    origin = extents_of(top_level_of(accessible))
    return (box.x - origin.x, box.y - origin.y, box.width, box.height)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(accessible, role, name=None):
    """The first descendant of the role (a pyatspi ROLE_ constant) and, if given, the name."""
    for child in descendants(accessible):
        if child.getRole() == role and (name is None or child.name == name):
            return child
    return None


class TextNotices:
    """Collects the text-changed notices that the program sends."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self._on_event, "object:text-changed:insert",
                                               "object:text-changed:delete")

    def _on_event(self, event):
        try:
            source = event.source.name
        except Exception:
            source = None
        self.seen.append((event.type.minor, source, event.any_data))

    def clear(self):
        pump()
        self.seen.clear()

    def of(self, source):
        pump()
        return [(kind, text) for kind, name, text in self.seen if name == source]


class ScreenReader:
    """Reads one running program."""

    def __init__(self, pid):
        self.pid = pid
        self.app = wait_for(self._find_application, "the program on the accessibility bus")
        # Every read asks the program itself, never a copy kept from an earlier notice.
        self.app.setCacheMask(0)

    def _find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def top_level(self, name):
        for index in range(self.app.childCount):
            child = self.app.getChildAtIndex(index)
            if child is not None and child.name == name and has_state(child, pyatspi.STATE_SHOWING):
                return child
        return None

    def window(self):
        return wait_for(lambda: self.top_level("сложение дробей"), "the window «сложение дробей»")

    def controls(self):
        """The window's children by name, in the order the program made them, but for the
        notifications: unseen, and named by the last message that they announced."""
        window = self.window()
        children = (window.getChildAtIndex(i) for i in range(window.childCount))
        return {child.name: child for child in children
                if child and child.getRole() != pyatspi.ROLE_NOTIFICATION}

    def control(self, name):
        control = self.controls().get(name)
        if control is None:
            raise AssertionError(f"no control named «{name}» in the window")
        return control

    def box_text(self, name):
        return text_of(self.control(name))

    def printed_lines(self):
        return text_of(self.control(PRINT_AREA)).split("\n")

    def printed_text(self):
        return text_of(self.control(PRINT_AREA))

    def focused(self, top_level=None):
        """The name of the control that has the keyboard focus, within the given top level."""
        for child in descendants(top_level or self.window()):
            if has_state(child, pyatspi.STATE_FOCUSED):
                return child.name
        return None

    def dialog(self, title):
        return wait_for(lambda: self.top_level(title), f"the dialog «{title}» to be read")

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as it opens, with its icon; the Tab key, and the information and clear buttons."""

import os

import pyatspi

import facts
from pupil import wait_for
from x11 import PRINT_AREA, extents_of

# The sizes at which the build draws the icon, smallest first.
ICON_SIZES = [int(size) for size in os.environ.get("FRACTION_DRILL_ICON_SIZES", "").split()]
ROLES = {"button": pyatspi.ROLE_PUSH_BUTTON, "box": pyatspi.ROLE_TEXT,
         "caption": pyatspi.ROLE_LABEL}
RULE, AUTHOR, [SITE] = (facts.control(facts.BUTTONS[action])["prints"]
                        for action in ("print_rule", "print_author", "print_website"))
RULE_BUTTON, AUTHOR_BUTTON, SITE_BUTTON, CLEAR_BUTTON = (
    facts.BUTTONS[action] for action in ("print_rule", "print_author", "print_website",
                                         "clear_print_area"))
WHOLE_PART = facts.PUPIL[0]


def place_in(window, control):
    """The control's place in the window's client area."""
    box, origin = extents_of(control), extents_of(window)
    return (box.x - origin.x, box.y - origin.y, box.width, box.height)


def test_start_state(pupil, x11):
    window = x11.top_level(facts.WINDOW_TITLE)
    assert tuple(extents_of(window)[2:]) == facts.FULL_SIZE
    controls = x11.controls()
    for control in facts.CONTROLS:
        found = controls.get(control["accessible_name"])
        assert found is not None, control["name"]
        assert found.getRole() == ROLES[control["kind"]], control["name"]
        assert place_in(window, found) == tuple(control["place"]), control["name"]
    assert pupil.boxes(facts.BOXES) == [""] * len(facts.BOXES)
    assert place_in(window, controls[PRINT_AREA]) == (0, 0, *facts.FULL_SIZE)
    assert x11.printed_lines() == [""]
    assert len(controls) == len(facts.CONTROLS) + 1

    # Focus on «пуск»; Tab visits the buttons and boxes in tab order, never a caption.
    wait_for(lambda: x11.focused() == facts.accessible_name(facts.START), "the focus on «пуск»")
    in_tab_order = [control["accessible_name"] for control in
                    sorted((c for c in facts.CONTROLS if c["tab_order"] is not None),
                           key=lambda c: c["tab_order"])]
    for expected in in_tab_order[1:] + in_tab_order[:1]:
        x11.press("Tab")
        wait_for(lambda: x11.focused() == expected, f"Tab to «{expected}»")
    x11.press("shift+Tab")
    wait_for(lambda: x11.focused() == in_tab_order[-1], "shift+Tab back")


def test_window_carries_the_program_icon(pupil, x11):
    """For the window manager and task lists, whether or not a desktop entry is installed:
    every size, each a picture, mostly opaque and in more than two colours."""
    assert ICON_SIZES, "FRACTION_DRILL_ICON_SIZES names the sizes"
    data = list(x11.desktop.property(x11.desktop.window(x11.main_window().id), "_NET_WM_ICON"))
    icons = {}  # by (width, height): the pixels as ARGB, row by row
    while data:
        width, height, *data = data
        icons[(width, height)], data = data[:width * height], data[width * height:]
    assert sorted(icons) == [(size, size) for size in ICON_SIZES]
    for (width, height), pixels in icons.items():
        assert len(pixels) == width * height
        opaque = [pixel for pixel in pixels if pixel >> 24 == 0xFF]
        assert len(opaque) > len(pixels) // 2, f"opaque pixels at {width}"
        assert len(set(opaque)) > 2, f"colours of the opaque pixels at {width}"


def test_information_buttons_and_clearing(pupil, x11):
    pupil.click(RULE_BUTTON)
    pupil.click(RULE_BUTTON)
    wait_for(lambda: x11.printed_lines() == RULE + RULE, "the rule printed twice",
             show=x11.printed_lines)
    pupil.click(AUTHOR_BUTTON)
    pupil.click(SITE_BUTTON)
    wait_for(lambda: x11.printed_lines() == RULE + RULE + AUTHOR + [SITE],
             "the author and the site printed", show=x11.printed_lines)
    inserted = [text for kind, text in x11.notices_of(PRINT_AREA) if kind == "insert"]
    assert RULE[0] in inserted
    assert "\n" + SITE in inserted

    # A box typed into by hand keeps its text when the print area is cleared.
    pupil.click(WHOLE_PART)
    x11.type("12")
    wait_for(lambda: x11.box_text(WHOLE_PART) == "12", "12 typed")
    x11.clear_notices()
    pupil.click(CLEAR_BUTTON)
    wait_for(lambda: x11.printed_lines() == [""], "the print area cleared")
    wait_for(lambda: ("delete", "\n".join(RULE + RULE + AUTHOR + [SITE]))
             in x11.notices_of(PRINT_AREA), "a notice of the text removed")
    assert x11.box_text(WHOLE_PART) == "12"
    pupil.click(SITE_BUTTON)
    wait_for(lambda: x11.printed_lines() == [SITE], "the site printed at the top",
             show=x11.printed_lines)

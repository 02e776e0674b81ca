# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window under wine on screens of two sizes: at 1280x1024 at full size, and on a
1024x768 screen scaled down by the program itself so that it lies wholly on the screen with
its frame, its controls at their scaled places, where the boxes take clicks and keys. On the
screens of the schools' computers, a whole drill of twenty questions, printed from the top,
shows its summary down to the call for the teacher at the window's own size.

Select one screen with -k (-k 1366x768), as CTest does."""

import sys

import pytest

import facts
from in_view import check_summary_in_view, run_whole_drill
from pupil import Rect, Scripted, wait_for

SCREENS = {name: {"screen_size": tuple(map(int, name.split("x")))}
           for name in ("1280x1024", "1920x1080", "1366x768", "1280x720", "1024x768")}


def on_screens(*names):
    return pytest.mark.parametrize("backend", [SCREENS[name] for name in names], ids=names,
                                   indirect=True)


# The first question asks, the second does not.
SCRIPT = [Scripted("-2/3+1/3", ("-2", "3", "1", "3"), ("0", "-1", "3")),
          Scripted("1/2+-1/2", ("1", "2", "-1", "2"), ("0", "", ""))]


@on_screens("1280x1024", "1024x768")
def test_window_wholly_on_screen_with_its_frame(start, backend):
    start()
    window = backend.windows(facts.WINDOW_TITLE)[0]
    frame = backend.desktop.frame_rect(backend.desktop.window(window.id))
    width, height = backend.desktop.screen_size
    print(f"\n{width}x{height}: client area {window.rect}, frame {frame}", file=sys.stderr)
    assert Rect(0, 0, width, height).contains(frame), f"{frame} on the screen"
    scaled = facts.scale_of((window.rect.width, window.rect.height))
    assert scaled is not None, f"a client area that no scale of the window's gives: {window.rect}"
    scale, _places = scaled
    assert (scale == 1) == (width >= facts.FULL_SIZE[0]), f"the scale {scale} on {width}x{height}"


@on_screens("1280x1024", "1024x768")
def test_controls_at_their_places_and_boxes_take_clicks(start, backend):
    pupil = start()
    window = backend.windows(facts.WINDOW_TITLE)[0]
    _scale, places = facts.scale_of((window.rect.width, window.rect.height))
    for control in facts.CONTROLS:
        x, y, width, height = places[control["name"]]
        assert backend.control_rect(control["name"]) == Rect(window.rect.x + x, window.rect.y + y,
                                                             width, height), control["name"]
    texts = {box: str(number) for number, box in enumerate(facts.BOXES, start=1)}
    for box, text in texts.items():
        x, y, width, height = places[box]
        backend.click(window.rect.x + x + width / 2, window.rect.y + y + height / 2)
        backend.type(text)
    wait_for(lambda: {box: backend.box_text(box) for box in facts.BOXES} == texts,
             "each box to hold what was typed after a click at its place")


@on_screens("1920x1080", "1366x768", "1280x720", "1024x768")
def test_a_whole_drills_summary_lies_in_view(start, backend):
    """Twenty questions answered right from an empty print area: every summary line, down to
    «пригласи учителя», starts inside the window's client area, where the print area says it
    does, and its pixels are drawn whole above the client area's bottom edge."""
    pupil = start(SCRIPT)
    run_whole_drill(pupil)
    window = backend.windows(facts.WINDOW_TITLE)[0]
    size = (window.rect.width, window.rect.height)
    _, places = facts.scale_of(size)
    check_summary_in_view(backend.desktop, window.rect, min(left for left, *_ in places.values()),
                          backend.printed_line_tops(), facts.print_line_pitch(size))
    width, height = backend.desktop.screen_size
    backend.screenshot(f"summary_{width}x{height}.png")

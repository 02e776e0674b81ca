# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window under wine on screens of two sizes: at 1280x1024 at full size, and on a
1024x768 screen scaled down by the program itself so that it lies wholly on the screen with
its frame, its controls at their scaled places, where the boxes take clicks and keys."""

import sys

import pytest

import facts
from pupil import Rect, wait_for

pytestmark = pytest.mark.parametrize("backend", [{"screen_size": (1280, 1024)},
                                                {"screen_size": (1024, 768)}],
                                     indirect=True, ids=["1280x1024", "1024x768"])


def test_window_wholly_on_screen_with_its_frame(start, backend):
    start()
    window = backend.windows(facts.WINDOW_TITLE)[0]
    frame = backend.desktop.frame_rect(backend.x_window(window))
    width, height = backend.desktop.screen_size
    print(f"\n{width}x{height}: client area {window.rect}, frame {frame}", file=sys.stderr)
    assert Rect(0, 0, width, height).contains(frame), f"{frame} on the screen"
    scaled = facts.scale_of((window.rect.width, window.rect.height))
    assert scaled is not None, f"a client area that no scale of the window's gives: {window.rect}"
    scale, _places = scaled
    assert (scale == 1) == (width >= facts.FULL_SIZE[0]), f"the scale {scale} on {width}x{height}"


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

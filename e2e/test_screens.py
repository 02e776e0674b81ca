# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on screens of several sizes. Where the screen has room for it, the window opens at
its full size; on a smaller screen the whole window scales down alike, so that it shows whole
with its frame and every control shows whole inside it, where the window's scale puts it. On
every screen the prompts and the continue question open over the middle of the window, and a
drill runs. A window moved to a monitor of another size is fitted to it again, keeping what it
printed. A whole drill of twenty questions, printed from the top, shows its summary down to the
call for the teacher at the window's own size.

Each screen is a desktop of its own, and a process reads one desktop only: select one with -k
(python3 -m pytest test_screens.py -k 1366x768), as CTest does.
"""

import pytest

import facts
from in_view import check_summary_in_view, run_whole_drill
from pupil import Rect, Scripted, Typed, wait_for
from x11 import PRINT_AREA, extents_of

SCREENS = {  # each a desktop's settings
    "1280x1024": {},
    "1920x1080": {"screen_size": (1920, 1080)},  # wide: the window is never scaled up
    "1366x768": {"screen_size": (1366, 768)},  # a common laptop screen, too low for the window
    "1280x720": {"screen_size": (1280, 720)},
    "1024x768": {"screen_size": (1024, 768)},  # too narrow and too low
}
# One X screen on two monitors side by side, as a school computer drives a projector or a board
# beside its own screen.
WIDE, SMALL = Rect(0, 0, 1920, 1080), Rect(1920, 0, 1024, 768)
TWO_MONITORS = {"screen_size": (WIDE.width + SMALL.width, WIDE.height),
                "monitors": (WIDE, SMALL)}
on_each_screen = pytest.mark.parametrize("desktop", SCREENS.values(), ids=SCREENS.keys(),
                                         indirect=True)

# The first question asks, the second does not.
SCRIPT = [Scripted("-2/3+1/3", ("-2", "3", "1", "3"), ("0", "-1", "3")),
          Scripted("1/2+-1/2", ("1", "2", "-1", "2"), ("0", "", ""))]

# How far the middle of a dialog may lie from the middle of the window, both with their frames,
# in pixels. Qt places a dialog before it is first mapped, guessing its frame from the window's,
# and openbox keeps that place rather than placing the dialog itself. Across, that is the middle
# to a pixel; down, the dialog may stand higher by its title bar's height (measured on every
# screen here: 1 pixel left; 20 pixels higher for a prompt and 22 for the continue question,
# under a 20-pixel title bar).
CENTRE_ACROSS_TOLERANCE = 2
CENTRE_DOWN_SLACK = 4  # beyond the title bar's height


def window_rects(x11):
    """The window's client area and its frame on the screen, as the window manager has it."""
    window = x11.desktop.window(x11.main_window().id)
    return x11.desktop.client_rect(window), x11.desktop.frame_rect(window)


def check_places(x11, client):
    """Every control where the window's scale puts it, for the client area's size."""
    scaled = facts.scale_of((client.width, client.height))
    assert scaled is not None, f"a client area of {client.width}×{client.height} at some scale"
    _, places = scaled
    controls = x11.controls()
    for name, place in places.items():
        box = extents_of(controls[facts.accessible_name(name)])
        assert (box.x - client.x, box.y - client.y, box.width, box.height) == place, name
    return scaled[0]


@on_each_screen
def test_window_and_every_control_lie_whole_on_the_screen(pupil, x11, desktop):
    screen = Rect(0, 0, *desktop.screen_size)
    client, frame = window_rects(x11)
    assert screen.contains(frame), f"the window with its frame, {frame}, on the screen, {screen}"
    assert extents_of(x11.top_level(facts.WINDOW_TITLE)) == client, \
        "the window where a screen reader finds it"

    controls = x11.controls()
    assert sorted(controls) == sorted([c["accessible_name"] for c in facts.CONTROLS] +
                                      [PRINT_AREA])
    for name, control in controls.items():
        box = extents_of(control)
        assert client.contains(box), f"«{name}» {box} inside the client area {client}"

    room = (screen.width - (frame.width - client.width),
            screen.height - (frame.height - client.height))
    scale = check_places(x11, client)
    if facts.FULL_SIZE[0] <= room[0] and facts.FULL_SIZE[1] <= room[1]:
        assert scale == 1.0, f"full size where there is room for it ({room[0]}×{room[1]})"
    else:
        assert scale < 1.0, f"scaled down on a screen with room for {room}"


def check_centred(x11, title):
    """The dialog with this title, which has the keyboard, lies over the middle of the window,
    wholly on the screen."""
    dialog = x11.keyboard_window()
    assert dialog.title == title
    _, window = window_rects(x11)
    box = x11.desktop.frame_rect(x11.desktop.window(dialog.id))
    title_bar = dialog.rect.y - box.y
    assert Rect(0, 0, *x11.desktop.screen_size).contains(box), f"«{title}» {box} on the screen"
    assert window.contains(box), f"«{title}» {box} over the window {window}"
    across = box.x + box.width / 2 - (window.x + window.width / 2)
    down = box.y + box.height / 2 - (window.y + window.height / 2)
    where = f"«{title}» {box} is off the middle of the window {window} by {across}, {down}"
    assert abs(across) <= CENTRE_ACROSS_TOLERANCE, where
    assert -title_bar - CENTRE_DOWN_SLACK <= down <= CENTRE_DOWN_SLACK, where


class Centred(Typed):
    """Checks that the prompt is over the middle of the window, then types."""

    def enter(self, pupil, read):
        check_centred(pupil.backend, pupil.keyboard_title())
        return super().enter(pupil, read)


@on_each_screen
def test_a_question_with_every_dialog_over_the_window(pupil, x11):
    pupil.start_drill()
    pupil.answer([Centred("0"), Centred("-1"), Centred("3")], right=True)
    check_centred(x11, facts.GO_ON)
    pupil.go_on(yes=True)
    check_centred(x11, facts.GO_ON)  # a question that asks nothing
    pupil.answer(None, right=True, boxes=["", "", ""])
    pupil.finish_with_no()
    assert len(x11.windows(facts.WINDOW_TITLE)) == 1
    assert [title for title, _ in facts.PROMPTS if x11.windows(title)] == [], "no prompt open"


# The screens of the schools' computers and projectors, from the widest to the smallest.
SUMMARY_SCREENS = ["1920x1080", "1366x768", "1280x720", "1024x768"]


@pytest.mark.parametrize("desktop", [SCREENS[name] for name in SUMMARY_SCREENS],
                         ids=SUMMARY_SCREENS, indirect=True)
def test_a_whole_drills_summary_lies_in_view(pupil, x11, desktop):
    """Twenty questions answered right from an empty print area: every summary line, down to
    «пригласи учителя», lies wholly inside the window's client area on the screen, where a
    screen reader finds it and where its pixels are drawn."""
    lines = run_whole_drill(pupil)
    client, _ = window_rects(x11)
    size = (client.width, client.height)
    _, places = facts.scale_of(size)
    rects = x11.printed_line_rects()
    assert len(rects) == len(lines)
    for line, rect in zip(lines[-4:], rects[-4:]):
        assert client.contains(rect), f"«{line}» at {rect}, outside the client area {client}"
    check_summary_in_view(x11.desktop, client, min(left for left, *_ in places.values()),
                          [rect.y for rect in rects], facts.print_line_pitch(size))
    width, height = desktop.screen_size
    x11.screenshot(f"summary_{width}x{height}.png")


@pytest.mark.parametrize("desktop", [TWO_MONITORS], ids=["two_monitors"], indirect=True)
def test_window_is_fitted_again_on_each_monitor_it_is_moved_to(pupil, x11):
    """Opened on the wide monitor, and moved by the window manager to the small one and back."""
    window = x11.desktop.window(x11.main_window().id)
    check_fitted_to(x11, WIDE, full_size=True)
    pupil.click(facts.BUTTONS["print_rule"])
    printed = wait_for(lambda: len(lines := x11.printed_lines()) == 2 and lines,
                       "the rule's two lines printed")

    # Placed where its frame reaches past the small monitor's right and bottom edges even once
    # it is scaled down; the window is moved back onto it.
    for monitor, place, full_size in ((SMALL, (SMALL.x + 380, 300), False),
                                      (WIDE, (100, 100), True)):
        x11.desktop.xdotool("windowmove", window.id, *place)
        wait_for(lambda: (x11.desktop.client_rect(window).width == facts.FULL_SIZE[0])
                 == full_size and monitor.contains(x11.desktop.frame_rect(window)),
                 f"the window fitted to {monitor}", show=lambda: x11.desktop.frame_rect(window))
        check_fitted_to(x11, monitor, full_size)
        assert x11.printed_lines() == printed, "what was printed"


def check_fitted_to(x11, monitor, full_size):
    """The window with its frame wholly on the monitor, at full size or scaled down, with every
    control where the scale puts it."""
    client, frame = window_rects(x11)
    assert monitor.contains(frame), f"the window {frame} on the monitor {monitor}"
    scale = check_places(x11, client)
    assert scale == 1.0 if full_size else scale < 1.0, f"at {scale}"

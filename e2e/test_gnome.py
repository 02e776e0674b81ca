# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a GNOME session on Wayland, as a pupil at a school computer meets it: its
window known to the shell by its desktop entry, dialogs over the window that cannot be lost,
close requests refused during a drill, and a drill to its summary."""

import pytest

import facts
from gnome import APP_ID, APP_NAME, gnome_session, pupil  # noqa: F401,F811 (a fixture)
from pupil import PROMPT_TITLES, Rect, Typed, typed, wait_for
from test_drill import SCRIPT  # the second question's sum is zero

RIGHT_FIRST = typed(SCRIPT[0].expected)
# Qt 6.4 asks GNOME to activate a dialog with its last input serial, which the shell refuses once
# the pointer has crossed a window since the last key; and a click on the blocked window never
# reaches the program. Where XWayland runs, the program uses it and this cannot happen.
NATIVE_LIMIT = "Qt 6.4 on Wayland cannot have GNOME bring back a minimised dialog"

gnome = gnome_session((1920, 1080))


def placed(gnome, title):
    """The dialog as the shell has it once it stays where it is: the shell may move a new
    window as it maps it."""
    seen = []

    def same_twice():
        [shown] = gnome.shell_windows(title)
        seen.append(shown)
        return len(seen) > 1 and seen[-2]["visible"] == shown["visible"] and shown
    return wait_for(same_twice, f"«{title}» to stay in place", show=lambda: seen[-2:])


def check_centred_over_the_window(gnome, title):
    """The dialog lies wholly over the main window, its centre on the window's centre line,
    and in the window's middle third from top to bottom."""
    dialog, [main] = placed(gnome, title), gnome.shell_windows(facts.WINDOW_TITLE)
    where = f"«{title}» {dialog['visible']} over {main['visible']}"
    assert dialog["parent"] == main["id"], f"«{title}» belongs to the window"
    outer, inner = Rect(*main["visible"]), Rect(*dialog["visible"])
    assert outer.contains(inner), where
    # The shell centres a dialog on its parent's frame, give or take the invisible border that
    # it keeps round an X window for resizing.
    assert abs(inner.centre[0] - outer.centre[0]) <= 16, f"{where}: not centred across it"
    assert abs(inner.centre[1] - outer.centre[1]) <= outer.height / 6, \
        f"{where}: not in its middle from top to bottom"


def test_dialogs_open_centred_over_the_window(gnome, pupil):
    pupil.start_drill()
    for title in PROMPT_TITLES:
        pupil.wait_for_dialog([title])
        check_centred_over_the_window(gnome, title)
        gnome.press("1", "Return")
    pupil.wait_for_dialog([facts.GO_ON])
    check_centred_over_the_window(gnome, facts.GO_ON)


@pytest.mark.script(None)  # the shipped program, as the entry starts it
def test_window_is_matched_to_its_desktop_entry(gnome, pupil):
    pupil.start_drill()
    for window in gnome.windows():
        app_id, name, icon = gnome.application(window)
        assert (app_id, name) == (f"{APP_ID}.desktop", APP_NAME), \
            f"the shell's application for «{window.title}» (WM class or app id " \
            f"«{gnome.shell_window(window)['wm_class']}»)"
        assert APP_ID in icon, "the entry's icon"


@pytest.mark.parametrize("bring_back", ["activate", "click"])
def test_go_on_box_cannot_be_lost(gnome, pupil, bring_back):
    """The shell minimises no dialog of the program alone. Minimised with its window, the
    continue question comes back on top with the keyboard when the shell activates the window,
    as the overview, the dash or Alt+Tab do; a click on the window leaves it there."""
    if not gnome.session.xwayland:
        pytest.skip(NATIVE_LIMIT)
    pupil.start_drill()
    pupil.answer(RIGHT_FIRST, right=True)
    go_on, main = gnome.keyboard_window(), gnome.main_window()
    gnome.minimise(go_on)  # the shell's answer is at once
    assert not gnome.shell_window(go_on)["minimized"], "the continue question minimised alone"
    if bring_back == "activate":
        gnome.minimise(main)
        wait_for(lambda: not gnome.shell_window(go_on)["shown"],
                 "the continue question hidden with the window")
        gnome.activate(main)
    else:  # on the empty band on the left
        gnome.click(main.rect.x + main.rect.width // 4, main.rect.y + main.rect.height // 2)
    wait_for(lambda: (shown := gnome.shell_window(go_on)) and shown["shown"] and
             shown["focused"] and gnome.shell_windows()[-1]["id"] == go_on.id,
             f"«{facts.GO_ON}» on top with the keyboard",
             show=lambda: [(w["title"], w["minimized"], w["shown"], w["focused"])
                           for w in gnome.shell_windows()])
    assert pupil.go_on(yes=True).listed == SCRIPT[1].listed


def test_close_request_is_refused_during_a_drill(gnome, pupil):
    pupil.start_drill()
    gnome.request_close(gnome.main_window())
    gnome.type("7")  # reaches the prompt after the close request
    wait_for(lambda: gnome.field_text() == "7", "7 typed into the prompt")
    assert gnome.poll() is None, "the program is running"
    assert gnome.keyboard_window().title == PROMPT_TITLES[0], "the prompt is open"
    gnome.press("BackSpace")
    wait_for(lambda: gnome.field_text() == "", "7 rubbed out")
    pupil.answer(RIGHT_FIRST, right=True)

    # Neither the window nor the continue question closes on request.
    gnome.request_close(gnome.main_window())
    gnome.request_close(gnome.keyboard_window())
    gnome.round_trip()
    pupil.finish_with_no()
    assert gnome.poll() is None, "the program is running"
    assert len(gnome.windows(facts.WINDOW_TITLE)) == 1

    # Between drills the window closes on request, and the program ends.
    gnome.request_close(gnome.main_window())
    assert gnome.program.wait(timeout=20) == 0


def test_drill_to_the_summary(gnome, pupil):
    pupil.start_drill()
    pupil.answer(RIGHT_FIRST, right=True)
    pupil.go_on(yes=True)
    pupil.answer(None, right=True)  # the zero sum, judged on the boxes that Yes emptied
    pupil.go_on(yes=True)
    # A wrong whole part typed with a minus.
    pupil.answer([Typed("-3"), Typed("1"), Typed("3")], right=False)
    pupil.go_on(yes=True)
    pupil.answer(typed(SCRIPT[3].expected), right=True)
    pupil.finish_with_no()
    wait_for(lambda: not gnome.windows(facts.GO_ON), f"«{facts.GO_ON}» to close")

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil at the real program in a GNOME session: the program started as the session starts
it, the window and dialogs seen through the shell, input through the shell's virtual devices,
and the boxes and printed text read through the accessibility bus."""

import os
import re
import unittest

import arithmetic
import pyatspi
from desktop import DEFAULT_TIMEOUT, wait_for
from gnome_session import GnomeSession, center_of, contains
from harness import ADDENDS, GO_ON, OUTPUT_DIR, PROGRAM, PROMPTS, WINDOW_TITLE
from screen_reader import ScreenReader, descendants, find, has_state, place_of, text_of

START = "пуск"
NO = "Нет"
HOVER = 1.0  # seconds that the pointer rests in a window it has entered, before it clicks


def rect_text(rect):
    x, y, width, height = rect
    return f"{width}×{height} at ({x}, {y})"


class GnomeProgramTestCase(unittest.TestCase):
    """One GNOME session per test class, on a virtual monitor of screen_size; one fresh
    program per test, started with no QT_QPA_PLATFORM, so that Qt chooses as it does in a
    user's session."""

    screen_size = (1920, 1080)
    xwayland = True  # whether the session has XWayland, and so an X display for programs

    sessions_started = 0

    @classmethod
    def setUpClass(cls):
        if not os.access(PROGRAM, os.X_OK):
            raise RuntimeError(f"FRACTION_DRILL_PROGRAM is not a program: «{PROGRAM}»")
        # AT-SPI keeps to the first accessibility bus that a process finds.
        if GnomeProgramTestCase.sessions_started:
            raise RuntimeError("one GNOME session per process: run each module on its own")
        GnomeProgramTestCase.sessions_started += 1
        cls.session = GnomeSession.open(OUTPUT_DIR, *cls.screen_size, program=PROGRAM,
                                        xwayland=cls.xwayland)
        # This process reads the program through the session's accessibility bus.
        for key in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = cls.session.env[key]

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.program = self.session.start([PROGRAM], {"LANG": "ru_RU.UTF-8"})
        self._pointer_in = None
        self.reader = ScreenReader(self.program.pid)
        self.main = self.wait_until_settled()

    def tearDown(self):
        result = self._outcome.result
        if any(getattr(test, "test_case", test) is self
               for test, _ in result.failures + result.errors):
            name = re.sub(r"[^A-Za-z0-9_.]", "_", self.id()) + ".failed.png"
            print(f"\nScreenshot of the failure: {self.session.screenshot(name)}", flush=True)
        if self.program.poll() is None:
            self.session.stop(self.program)

    # --- windows, as the shell has them -----------------------------------------------

    def windows(self, title=None):
        return self.session.windows(title, self.program.pid)

    def main_window(self):
        windows = self.windows(WINDOW_TITLE)
        self.assertEqual(len(windows), 1, f"one window «{WINDOW_TITLE}»")
        return windows[0]

    def wait_until_settled(self):
        """Waits until the shell has placed and sized the main window and the program has
        drawn it at that size; gives the window."""
        window = self.reader.window()
        seen = []

        def settled():
            shown = self.main_window()
            size = window.queryComponent().getSize()
            now = (shown["visible"], shown["client"], size, shown["maximized"], shown["shown"])
            same = seen and seen[-1] == now
            seen.append(now)
            fits = shown["visible"][2] >= size[0] and shown["visible"][3] >= size[1]
            # A maximised window takes a while to grow to the whole free area.
            filled = not shown["maximized"] or shown["visible"] == shown["work_area"]
            return shown if same and fits and filled and shown["shown"] else None

        return wait_for(settled, f"the window «{WINDOW_TITLE}» to settle", interval=0.25,
                        show=lambda: seen[-2:])

    def client_area(self, shown, top_level):
        """Where the client area of a window lies on the screen: (x, y, width, height). The
        shell knows it for an X window; on Wayland, Qt draws its frame itself, with borders of
        one width on the left, the right and the bottom, and the title bar on top."""
        width, height = top_level.queryComponent().getSize()
        if shown["client"] is not None:
            return (shown["client"][0], shown["client"][1], width, height)
        x, y, outer_width, outer_height = shown["visible"]
        border = (outer_width - width) // 2
        return (x + border, y + outer_height - border - height, width, height)

    def control_on_screen(self, name, shown, top_level):
        """The named control's rectangle on the screen."""
        control = next((child for child in descendants(top_level) if child.name == name), None)
        self.assertIsNotNone(control, f"«{name}» in «{top_level.name}»")
        x, y, width, height = place_of(control)
        area = self.client_area(shown, top_level)
        return (area[0] + x, area[1] + y, width, height)

    def click(self, name):
        """A left click in the middle of the named control of the main window."""
        shown = self.main_window()
        self.click_in(shown, *center_of(self.control_on_screen(name, shown, self.reader.window())))

    def click_in(self, shown, x, y):
        """A left click at the point on the screen, in the window shown there. The pointer
        rests a moment first in a window that it has just entered, as a pupil's hand does: in
        a headless shell on a busy machine, Qt on Wayland often drops a click that follows the
        entry at once (3 in 6), seldom after a second's rest; through XWayland none of 6 was."""
        entering = shown["id"] != self._pointer_in
        self._pointer_in = shown["id"]
        self.session.click(x, y, hover=HOVER if entering else 0.0)

    # --- dialogs --------------------------------------------------------------------------

    def wait_for_dialog(self, titles, leaving=None):
        """Waits until a dialog with one of the titles, other than the one being left, is on
        the screen and has the keyboard, as a pupil who types into it needs; gives it."""
        seen = []

        def ready():
            window = self.session.focus_window()
            if (window is None or window["pid"] != self.program.pid or
                    window["title"] not in titles or window["id"] == leaving or
                    not all(window["visible"][2:])):
                return None
            # Placed where it stays: the shell may move a new window as it maps it.
            seen.append((window["id"], window["visible"]))
            return window if seen[-2:] == [seen[-1]] * 2 else None
        return wait_for(ready, f"one of the dialogs {titles} to have the keyboard", interval=0.1,
                        show=lambda: [(w["title"], rect_text(w["visible"]), w["focused"])
                                      for w in self.windows()])

    def assert_centred_over_main(self, dialog):
        """The dialog lies wholly over the main window, its centre on the window's centre line,
        and in the window's middle third from top to bottom."""
        main = self.main_window()
        where = (f"«{dialog['title']}» {rect_text(dialog['visible'])} over «{WINDOW_TITLE}» "
                 f"{rect_text(main['visible'])}")
        self.assertEqual(dialog["parent"], main["id"],
                         f"«{dialog['title']}» belongs to the window")
        self.assertTrue(contains(main["visible"], dialog["visible"]), f"{where}: not within it")
        (dialog_x, dialog_y), (main_x, main_y) = (center_of(dialog["visible"]),
                                                  center_of(main["visible"]))
        # The shell centres a dialog on its parent's frame, give or take the width of the
        # invisible border that it keeps around an X window for resizing.
        self.assertLessEqual(abs(dialog_x - main_x), 16, f"{where}: not centred across it")
        self.assertLessEqual(abs(dialog_y - main_y), main["visible"][3] / 6,
                             f"{where}: not in its middle from top to bottom")

    # --- a drill --------------------------------------------------------------------------

    def begin_question(self, leaving=None):
        """Waits for the next question; gives its first dialog and its addends."""
        dialog = self.wait_for_dialog([PROMPTS[0][0], GO_ON], leaving)
        addends = [int(self.reader.box_text(name)) for name in ADDENDS]
        expected = arithmetic.expected_answer(*addends)
        self.assertEqual(dialog["title"] == GO_ON, expected == ("0", "", ""),
                         f"{addends}: prompts are asked unless the sum is zero")
        return dialog, addends

    def answer(self, first_dialog, replies):
        """Types each reply into its prompt and presses Return; gives the continue question."""
        dialog = first_dialog
        for index, reply in enumerate(replies):
            if index:
                dialog = self.wait_for_dialog([PROMPTS[index][0]], leaving=dialog["id"])
            self.session.type(reply)
            wait_for(lambda: self.field_text(PROMPTS[index][0]) == reply,
                     f"«{reply}» typed into «{PROMPTS[index][0]}»")
            self.session.press("Return")
        return self.wait_for_dialog([GO_ON], leaving=dialog["id"])

    def field_text(self, title):
        field = find(self.reader.dialog(title), pyatspi.ROLE_TEXT)
        self.assertIsNotNone(field, f"the entry field of «{title}»")
        return text_of(field)

    def boxes(self, names):
        return [self.reader.box_text(name) for name in names]

    def start_drill(self):
        """Starts a drill with the keyboard, which is on «пуск» when the program starts: the
        keys are what the pupil uses throughout a drill, and a click right after the pointer
        enters a window is not always taken on Wayland (see click_in)."""
        wait_for(lambda: self.reader.focused() == START, f"the keyboard on «{START}»")
        self.session.press(" ")
        return self.begin_question()

    def answer_no(self):
        """Tab from Yes, the default button, to No, and Space on it."""
        self.session.press("Tab")
        wait_for(lambda: any(control.name == NO and has_state(control, pyatspi.STATE_FOCUSED)
                             for control in descendants(self.reader.dialog(GO_ON))),
                 f"the keyboard on «{NO}»")
        self.session.press(" ")

    def go_on_with_yes(self, go_on):
        self.session.press("Return")  # Yes is the default button
        return self.begin_question(leaving=go_on["id"])

    def first_question_with_prompts(self):
        """Starts a drill and goes on with Yes past questions whose sum is zero; gives the
        first prompt and the addends."""
        dialog, addends = self.start_drill()
        while dialog["title"] == GO_ON:
            dialog, addends = self.go_on_with_yes(dialog)
        return dialog, addends

    def wait_for_printed(self, lines, what):
        wait_for(lambda: self.reader.printed_lines()[-len(lines):] == lines, what,
                 timeout=DEFAULT_TIMEOUT, show=lambda: self.reader.printed_lines()[-len(lines):])


class DialogPlacementTests:
    """Tests of where the dialogs open, for a test case of any screen size."""

    def test_dialogs_open_centred_over_the_window(self):
        dialog, _ = self.start_drill()
        while dialog["title"] == GO_ON:  # a question whose sum is zero asks nothing
            self.assert_centred_over_main(dialog)
            dialog, _ = self.go_on_with_yes(dialog)
        for index, (title, _) in enumerate(PROMPTS):
            if index:
                dialog = self.wait_for_dialog([title], leaving=dialog["id"])
            with self.subTest(dialog=title):
                self.assert_centred_over_main(dialog)
            self.session.press("1", "Return")
        go_on = self.wait_for_dialog([GO_ON], leaving=dialog["id"])
        self.assert_centred_over_main(go_on)

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on screens of several sizes. Where the screen has room for it, the window opens at
its full size; on a smaller screen the whole window scales down alike, so that it shows whole
with its frame and every control shows whole inside it. On every screen the prompts and the
continue question open over the middle of the window, and a drill runs. A window moved to a
monitor of another size is fitted to it again, keeping what it printed.

Each class has a desktop of its own and so needs a process of its own: name the class when
running it (python3 -m unittest test_screens.Screen1366x768), as CTest does.
"""

import unittest

from desktop import Rect, wait_for
from harness import (FULL_SIZE, GO_ON, LAYOUT, PROMPTS, ProgramTestCase, WINDOW_TITLE,
                     right_replies)
from screen_reader import PRINT_AREA, extents_of, place_of

# How far a scaled control may lie from its full-size place times the window's scale, in pixels:
# each of its edges is rounded on its own.
SCALED_PLACE_TOLERANCE = 2

# How far the middle of a dialog may lie from the middle of the window, both with their frames,
# in pixels. Qt places a dialog before it is first mapped, guessing its frame from the window's,
# and openbox keeps that place rather than placing the dialog itself. Across, that is the middle
# to a pixel; down, the dialog may stand higher by its title bar's height (measured on every
# screen here: 1 pixel left; 20 pixels higher for a prompt and 22 for the continue question,
# under a 20-pixel title bar).
CENTRE_ACROSS_TOLERANCE = 2
CENTRE_DOWN_SLACK = 4  # beyond the title bar's height


class ScaledPlaces:
    """For a test case of the window: the places of its controls at the window's scale."""

    def check_places_scaled_by(self, scale, controls):
        """Every control in its full-size place, and of its full size, times the scale."""
        for name, _, (x, y, width, height) in LAYOUT:
            with self.subTest(control=name, scale=round(scale, 3)):
                expected = (x * scale, y * scale, width * scale, height * scale)
                found = place_of(controls[name])
                if scale == 1.0:
                    self.assertEqual(found, (x, y, width, height))
                else:
                    for what, found_part, expected_part in zip(("x", "y", "width", "height"),
                                                               found, expected):
                        self.assertAlmostEqual(found_part, expected_part,
                                               delta=SCALED_PLACE_TOLERANCE,
                                               msg=f"{what} of {found}, scaled by {scale:.3f}")


class ScreenTest(ScaledPlaces, ProgramTestCase):
    """On the default screen, where the window has room."""

    def window_rects(self):
        """The window's client area and its frame on the screen, as the window manager has it."""
        form = self.form_window()
        return self.desktop.client_rect(form), self.desktop.frame_rect(form)

    def test_window_and_every_control_lie_whole_on_the_screen(self):
        screen = self.desktop.screen_rect()
        client, frame = self.window_rects()
        self.assertTrue(screen.contains(frame),
                        f"the window with its frame, {frame}, on the screen, {screen}")
        self.assertEqual(extents_of(self.reader.window()), client,
                         "the window where a screen reader finds it")

        controls = self.reader.controls()
        self.assertEqual(sorted(controls), sorted([name for name, _, _ in LAYOUT] + [PRINT_AREA]))
        for name, control in controls.items():
            with self.subTest(control=name):
                box = extents_of(control)
                self.assertTrue(client.contains(box), f"{box} inside the client area {client}")
                self.assertTrue(screen.contains(box), f"{box} on the screen {screen}")

        room = (screen.width - (frame.width - client.width),
                screen.height - (frame.height - client.height))
        if FULL_SIZE[0] <= room[0] and FULL_SIZE[1] <= room[1]:
            self.assertEqual((client.width, client.height), FULL_SIZE,
                             f"full size where there is room for it ({room[0]}×{room[1]})")
            scale = 1.0
        else:
            scale = client.width / FULL_SIZE[0]
            self.assertLess(scale, 1.0, f"scaled down on a screen with room for {room}")
            self.assertAlmostEqual(client.height, FULL_SIZE[1] * scale,
                                   delta=SCALED_PLACE_TOLERANCE,
                                   msg=f"height and width scaled alike, by {scale:.3f}")
        self.check_places_scaled_by(scale, controls)

    def check_centred(self, title):
        """The dialog with this title, which has the keyboard, lies over the middle of the
        window, wholly on the screen."""
        dialog = self.desktop.active_window()
        self.assertEqual(self.desktop.window_title(dialog), title)
        _, window = self.window_rects()
        box = self.desktop.frame_rect(dialog)
        title_bar = self.desktop.client_rect(dialog).y - box.y
        self.assertTrue(self.desktop.screen_rect().contains(box), f"«{title}» {box} on the screen")
        self.assertTrue(window.contains(box), f"«{title}» {box} over the window {window}")
        across = box.centre[0] - window.centre[0]
        down = box.centre[1] - window.centre[1]
        where = f"«{title}» {box} is off the middle of the window {window} by {across}, {down}"
        self.assertLessEqual(abs(across), CENTRE_ACROSS_TOLERANCE, where)
        self.assertLessEqual(-down, title_bar + CENTRE_DOWN_SLACK, where)
        self.assertLessEqual(down, CENTRE_DOWN_SLACK, where)

    def test_a_question_with_every_dialog_over_the_window(self):
        def centred_then(reply):
            def check_and_reply(test, title):
                self.check_centred(title)
                return reply(test, title)
            return check_and_reply

        question = self.start_drill()
        while question.zero_sum:  # asks nothing: its continue question is checked instead
            self.check_centred(GO_ON)
            go_on = self.answer(question, None)
            self.go_on(go_on, yes=True)
            question = self.begin_question(leaving=go_on)
        go_on = self.answer(question, [centred_then(reply) for reply in right_replies(question)])
        self.check_centred(GO_ON)
        self.assertTrue(question.right)
        self.finish_with_no(question, go_on)
        self.assertEqual(len(self.windows(WINDOW_TITLE)), 1)
        self.assertEqual([title for title, _ in PROMPTS if self.windows(title)], [],
                         "no prompt left open")


class Screen1920x1080(ScreenTest):
    """A wide screen: the window stays at its full size, never scaled up."""

    screen_size = (1920, 1080)


class Screen1366x768(ScreenTest):
    """A common laptop screen, too low for the window."""

    screen_size = (1366, 768)


class Screen1280x720(ScreenTest):
    screen_size = (1280, 720)


class Screen1024x768(ScreenTest):
    """Too narrow and too low."""

    screen_size = (1024, 768)



class TwoMonitors(ScaledPlaces, ProgramTestCase):
    """One X screen on two monitors side by side, as a school computer drives a projector or a
    board beside its own screen: the window opens on the wide one, and is moved by the window
    manager to the small one and back."""

    WIDE = Rect(0, 0, 1920, 1080)
    SMALL = Rect(1920, 0, 1024, 768)
    screen_size = (WIDE.width + SMALL.width, WIDE.height)
    monitors = (WIDE, SMALL)

    def test_window_is_fitted_again_on_each_monitor_it_is_moved_to(self):
        form = self.form_window()
        self.check_fitted_to(self.WIDE, form, full_size=True)
        self.click("правило ввода ответа")
        printed = wait_for(lambda: (lines := self.reader.printed_lines()) and len(lines) == 2
                           and lines, "the rule's two lines printed")

        # Placed where its frame reaches past the small monitor's right and bottom edges even
        # once it is scaled down; the window is moved back onto it.
        for monitor, place, full_size in ((self.SMALL, (self.SMALL.x + 380, 300), False),
                                          (self.WIDE, (100, 100), True)):
            with self.subTest(monitor=monitor):
                self.desktop.xdotool("windowmove", form.id, *place)
                wait_for(lambda: (self.desktop.client_rect(form).width == FULL_SIZE[0])
                         == full_size and monitor.contains(self.desktop.frame_rect(form)),
                         f"the window fitted to {monitor}",
                         show=lambda: self.desktop.frame_rect(form))
                self.check_fitted_to(monitor, form, full_size)
                self.assertEqual(self.reader.printed_lines(), printed, "what was printed")

    def check_fitted_to(self, monitor, form, full_size):
        """The window with its frame wholly on the monitor, at full size or scaled down, with
        every control where the scale puts it."""
        client, frame = self.desktop.client_rect(form), self.desktop.frame_rect(form)
        self.assertTrue(monitor.contains(frame), f"the window {frame} on the monitor {monitor}")
        scale = client.width / FULL_SIZE[0]
        if full_size:
            self.assertEqual((client.width, client.height), FULL_SIZE)
        else:
            self.assertLess(scale, 1.0)
            self.assertAlmostEqual(client.height, FULL_SIZE[1] * scale,
                                   delta=SCALED_PLACE_TOLERANCE)
        self.check_places_scaled_by(1.0 if full_size else scale, self.reader.controls())


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window under wine on screens of two sizes: at 1280x1024 at full size, and on a
1024x768 screen scaled down by the program itself so that it lies wholly on the screen with
its frame, its controls at their scaled places."""

import sys
import unittest

import screen
from desktop import Rect
from wine_harness import BOXES, FULL_SIZE, WineTestCase


class ScreenTest(WineTestCase):
    reads_lines = False

    def test_window_wholly_on_screen_with_its_frame(self):
        frame = self.desktop.frame_rect(self.form)
        width, height = self.screen_size
        print(f"\n{width}x{height}: client area {self.client.width}x{self.client.height}, "
              f"frame {frame}", file=sys.stderr)
        self.assertTrue(Rect(0, 0, width, height).contains(frame), f"{frame} on the screen")
        # One scale across and down, as the rounding of each side allows.
        self.assertAlmostEqual(self.client.height, FULL_SIZE[1] * self.scale, delta=1)

    def test_boxes_at_their_places(self):
        texts = {box: str(number) for number, box in enumerate(BOXES, start=1)}
        for box, text in texts.items():
            self.click(box)
            self.type(text)
        self.assertEqual(self.read_boxes(BOXES), list(texts.values()))

    def test_captions_show_on_one_line(self):
        for label in ("Label1", "Label2"):
            # Accents lie a row or two above their letters; a second line lies further down.
            rows = screen.dark_rows(screen.grab(self.desktop.x, self.place(label)), gap=4)
            self.assertEqual(len(rows), 1, f"{label}: one line of text, not {rows}")


class Screen1280x1024(ScreenTest):
    screen_size = (1280, 1024)

    def test_window_wholly_on_screen_with_its_frame(self):
        super().test_window_wholly_on_screen_with_its_frame()
        self.assertEqual((self.client.width, self.client.height), FULL_SIZE, "at full size")


class Screen1024x768(ScreenTest):
    screen_size = (1024, 768)

    def test_window_wholly_on_screen_with_its_frame(self):
        super().test_window_wholly_on_screen_with_its_frame()
        self.assertLess(self.client.width, FULL_SIZE[0], "scaled down")


del ScreenTest  # only its sizes are tests

if __name__ == "__main__":
    unittest.main()

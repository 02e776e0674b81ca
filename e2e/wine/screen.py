# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the pupil sees, read from the X server's pixels: the ink of the printed lines and the
numbers in the boxes.

Printed text is black on the window's yellow, and every printed line lies in its own band of
rows as high as the window font's line, so the ink in each band tells whether a line was
printed there and where its text starts. Box texts are told apart by their pixels, against
pictures of each text taken from the same boxes with the same font."""

from typing import NamedTuple

from Xlib import X

from desktop import Rect

SURFACE = (255, 255, 192)  # the print area's yellow


class Image(NamedTuple):
    """A rectangle of the screen, 32 bits per pixel in the X server's order (blue, green,
    red, unused), as Xvfb's 24-bit screen gives it."""

    width: int
    height: int
    data: bytes

    def row(self, y, left=0, right=None):
        right = self.width if right is None else right
        start = 4 * (y * self.width)
        return self.data[start + 4 * left:start + 4 * right]

    def pixel(self, x, y):
        blue, green, red = self.row(y, x, x + 1)[:3]
        return (red, green, blue)

    def crop(self, rect):
        rows = (self.row(y, rect.x, rect.right) for y in range(rect.y, rect.bottom))
        return Image(rect.width, rect.height, b"".join(rows))


def grab(x_display, rect):
    """The pixels of the screen rectangle."""
    image = x_display.screen().root.get_image(rect.x, rect.y, rect.width, rect.height,
                                              X.ZPixmap, 0xFFFFFFFF)
    if len(image.data) != 4 * rect.width * rect.height:
        raise RuntimeError(f"expected a 32-bit image of {rect}, got {len(image.data)} bytes")
    return Image(rect.width, rect.height, bytes(image.data))


def _filled(colour, width):
    red, green, blue = colour
    return bytes((blue, green, red, 0)) * width


def _common_prefix(first, second):
    """How many leading bytes the two byte strings share."""
    low, high = 0, min(len(first), len(second))
    while low < high:  # the longest equal prefix, by halving
        middle = (low + high + 1) // 2
        if first[:middle] == second[:middle]:
            low = middle
        else:
            high = middle - 1
    return low


class Ink(NamedTuple):
    """The columns from the first to the last pixel of ink in one printed line's band."""

    left: int
    right: int


def ink_by_line(image, line_height, hidden=(), background=SURFACE):
    """For each band of line_height rows from the top of the image, the columns that hold ink
    (any colour but the background), or None for a band without any; the list ends with the
    last band that has ink. Pixels in the hidden rectangles (other windows lying over the
    area) count as background."""
    blank = _filled(background, image.width)
    lines = []
    for top in range(0, image.height - line_height + 1, line_height):
        left, right = None, None
        for y in range(top, top + line_height):
            row = image.row(y)
            for rect in hidden:
                if rect.y <= y < rect.bottom:
                    start, end = max(0, rect.x), min(image.width, rect.right)
                    if start < end:
                        row = row[:4 * start] + blank[:4 * (end - start)] + row[4 * end:]
            if row == blank:
                continue
            first = _common_prefix(row, blank) // 4
            last = image.width - 1 - _common_prefix(row[::-1], blank[::-1]) // 4
            left = first if left is None else min(left, first)
            right = last if right is None else max(right, last)
        lines.append(Ink(left, right) if left is not None else None)
    while lines and lines[-1] is None:
        lines.pop()
    return lines


def ink_rows(image, background=SURFACE):
    """The runs of rows that hold ink, as [first, last] pairs, top to bottom."""
    blank = _filled(background, image.width)
    return _runs(y for y in range(image.height) if image.row(y) != blank)


def _runs(indices, gap=1):
    """Sorted indices grouped into runs whose neighbours lie no more than gap apart, as
    [first, last] pairs."""
    runs = []
    for index in indices:
        if runs and index - runs[-1][1] <= gap:
            runs[-1][1] = index
        else:
            runs.append([index, index])
    return runs


def dark_rows(image, darkest=64, gap=1):
    """The runs of rows that hold a pixel darker than darkest in every channel, with no more
    than gap - 1 rows without one inside a run: lines of black text on a light face, top to
    bottom, as [first, last] pairs."""
    def dark_in(y):
        return any(max(image.pixel(x, y)) < darkest for x in range(image.width))

    return _runs((y for y in range(image.height) if dark_in(y)), gap)


def dark_clusters(image, darkest=64, gap=6):
    """The dark pixels of the lowest run of rows that holds any, grouped into runs of columns
    no more than gap apart: the captions of a row of buttons at the bottom of a message box.
    Returns the clusters as rectangles, left to right."""
    rows = dark_rows(image, darkest)
    if not rows:
        return []
    top, bottom = rows[-1]
    columns = (x for x in range(image.width)
               if any(max(image.pixel(x, y)) < darkest for y in range(top, bottom + 1)))
    return [Rect(left, top, right - left + 1, bottom - top + 1)
            for left, right in _runs(columns, gap)]


class BoxTexts:
    """Tells the text of a box from its pixels, against pictures of known texts in boxes of
    the same font. The picture is the box's inside from its top-left corner, so that every
    box of the window shows one text alike."""

    SIZE = (75, 75)  # fits inside the smallest box, 81 by 81, within its border
    INSET = 3  # the sunken border

    def __init__(self):
        self._texts = {}  # picture bytes → text

    @classmethod
    def picture_rect(cls, box):
        """The part of the box (a screen rectangle) whose pixels stand for its text."""
        return Rect(box.x + cls.INSET, box.y + cls.INSET, *cls.SIZE)

    def learn(self, picture, text):
        known = self._texts.setdefault(picture.data, text)
        if known != text:
            raise AssertionError(f"«{text}» looks the same as «{known}»")

    def __len__(self):
        return len(self._texts)

    def read(self, picture):
        """The text that the picture shows, or None for a picture of no known text."""
        return self._texts.get(picture.data)

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole drill to «пригласи учителя» from an empty print area, and whether what it printed
lies in view: shared by the X11 and the wine suites, whose backends say where each printed line
starts (printed_line_tops) and whose desktop shows the screen's pixels."""

from Xlib import X

import facts
from pupil import EMPTY, Rect, typed

SUMMARY_LINES = 4  # the two counts, the grade and the call for the teacher


def run_whole_drill(pupil):
    """Twenty questions, each answered right, with Yes after each: the summary ends with the
    call for the teacher."""
    assert pupil.backend.printed_lines() in ([], [""]), "an empty print area"
    pupil.start_drill()
    for number in range(1, facts.QUESTIONS_PER_DRILL + 1):
        question = pupil.question
        if question.zero_sum:
            pupil.answer(None, right=True, boxes=EMPTY)
        else:
            pupil.answer(typed(question.expected), right=True)
        pupil.go_on(yes=True)  # after the last, the summary
        if number < facts.QUESTIONS_PER_DRILL:
            assert pupil.question.shown, "the next question"
    lines = pupil.backend.printed_lines()
    assert len(lines) == facts.QUESTIONS_PER_DRILL + SUMMARY_LINES, lines
    assert lines[-SUMMARY_LINES:] == facts.summary_lines(facts.QUESTIONS_PER_DRILL,
                                                         facts.QUESTIONS_PER_DRILL)
    return lines


def ink_rows(desktop, rect):
    """The rows of the rectangle on the screen, top first, each true where it holds a dark
    pixel: printed text is black on light yellow."""
    image = desktop.root.get_image(rect.x, rect.y, rect.width, rect.height, X.ZPixmap,
                                   0xFFFFFFFF)
    data = image.data
    pixel_bytes = len(data) // (rect.width * rect.height)
    assert pixel_bytes == 4, f"a 32-bit image, not {pixel_bytes} bytes a pixel"
    stride = rect.width * 4
    rows = []
    for row in range(rect.height):
        line = data[row * stride:(row + 1) * stride]
        rows.append(any(max(line[i], line[i + 1], line[i + 2]) < 96
                        for i in range(0, stride, 4)))
    return rows


def check_summary_in_view(desktop, client, band_width, tops, line_pitch):
    """Each summary line starts inside the client area, a line apart, and the last one's text
    is drawn whole above the client area's bottom edge: its lowest ink stands clear of it. The
    band is the print area left of the controls, where nothing covers the text."""
    screen_bottom = desktop.screen_size[1]
    visible_bottom = min(client.bottom, screen_bottom)
    summary = tops[-SUMMARY_LINES:]
    for number, top in enumerate(summary):
        assert client.y <= top and top + line_pitch <= visible_bottom, \
            f"summary line {number + 1} starts at {top}, outside {client.y}–{visible_bottom}"
    assert [b - a for a, b in zip(summary, summary[1:])] == [line_pitch] * (SUMMARY_LINES - 1)
    last = Rect(client.x, summary[-1], band_width, visible_bottom - summary[-1])
    rows = ink_rows(desktop, last)
    assert any(rows), f"the last line drawn in {last}"
    lowest = max(row for row, ink in enumerate(rows) if ink)
    assert lowest < len(rows) - 1, \
        f"the last line's text reaches the bottom edge at {last.y + lowest}: cut off"
    return last.y + lowest

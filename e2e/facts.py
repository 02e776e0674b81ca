# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's facts as the program's own description and drill give them. The build writes
them (form/tools/window_facts.cpp) into the file that FRACTION_DRILL_FACTS names, so that no
suite writes a control's place, a dialog's title or a printed text again.

Controls are named as the description names them ("Command1", "Text1", "Label1", ...)."""

import json
import os


def _load():
    path = os.environ.get("FRACTION_DRILL_FACTS", "")
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except OSError as error:
        raise RuntimeError(f"FRACTION_DRILL_FACTS names no file of the window's facts: «{path}»"
                           ) from error


_FACTS = _load()

WINDOW_TITLE = _FACTS["title"]
FULL_SIZE = tuple(_FACTS["client_size"])  # the client area at full size, in pixels
CONTROLS = _FACTS["controls"]  # every control, in tab order
_BY_NAME = {control["name"]: control for control in CONTROLS}
# The buttons by what they do: "run_drill", "clear_print_area", "print_rule", ...
BUTTONS = {control["action"]: control["name"] for control in CONTROLS if control["action"]}
START = BUTTONS["run_drill"]
BOXES = [control["name"] for control in CONTROLS if control["kind"] == "box"]  # in tab order
ADDENDS = _FACTS["addend_boxes"]  # p1, q1, p2, q2
PUPIL = [prompt["box"] for prompt in _FACTS["prompts"]]  # whole part, numerator, denominator
EXPECTED = _FACTS["expected_boxes"]  # likewise, the right answer
PRINT_OVERHANG = _FACTS["print_overhang"]
LONGEST_REPLY = _FACTS["longest_reply"]  # in characters, of a prompt's field or a box

PROMPTS = [(prompt["title"], prompt["prompt"]) for prompt in _FACTS["prompts"]]  # in order asked
GO_ON = _FACTS["go_on"]["title"]
RIGHT = _FACTS["verdicts"]["right"]
WRONG = _FACTS["verdicts"]["wrong"]
QUESTIONS_PER_DRILL = _FACTS["questions_per_drill"]
ASKED_LABEL, RIGHT_ANSWERS_LABEL = _FACTS["summary_labels"]

# The Windows prompt's template in dialog units: "dialog" (width, height); "prompt", "field",
# "ok" and "cancel" (left, top, width, height).
PROMPT_LAYOUT = _FACTS["prompt_layout"]


def control(name):
    """The control's facts: "kind" (button, box or caption), "caption", "accessible_name",
    "place" at full size, "font", "tab_order", "box", "action" and the lines it "prints"."""
    return _BY_NAME[name]


def accessible_name(name):
    return _BY_NAME[name]["accessible_name"]


def print_line_pitch(client_size):
    """How far apart printed lines lie in a client area of that size."""
    return next(entry["print_line_pitch"] for entry in _FACTS["scales"]
                if tuple(entry["client_size"]) == tuple(client_size))


def grade_lines(correct):
    """What the summary prints after its counts: the grade, and for a 4 or a 5 the call for the
    teacher."""
    return list(_FACTS["grades"][correct])


def summary_lines(asked, correct):
    return [f"{ASKED_LABEL} {asked}", f"{RIGHT_ANSWERS_LABEL} {correct}", *grade_lines(correct)]


def scale_of(client_size):
    """The scale that gives a client area of that size, and every control's place at it; None
    for a size that no scale of the window's gives."""
    for entry in _FACTS["scales"]:
        if tuple(entry["client_size"]) == tuple(client_size):
            return entry["scale"], {name: tuple(place) for name, place in entry["places"].items()}
    return None

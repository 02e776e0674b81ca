# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil who does anything at all, for a fixed time: clicks, mostly on the window and its
dialogs, digits, minus, comma, Enter, Escape, Tab, Alt+F4 and minimise requests, drawn at random.
Every few seconds the program must still run (unless it was closed while no drill ran), show at
most one dialog, and a waiting dialog must have the keyboard again once its window is activated
as a task bar activates it: at once, or, where the window manager minimised the window after the
activation, at a second activation, as a pupil clicks the task bar's button again.

Every run prints its seed: FRACTION_DRILL_RANDOM_SEED replays it, FRACTION_DRILL_RANDOM_SECONDS
sets its length; --window-manager picks the desktop's window manager. RandomPupil drives any
backend of the pupil API (the wine suite's too)."""

import collections
import os
import random
import time

import facts
from pupil import DEFAULT_TIMEOUT, Rect, WaitTimeout, wait_for

DIALOGS = [title for title, _ in facts.PROMPTS] + [facts.GO_ON]
# Questions for the scripted program, the second with a zero sum, which asks nothing.
QUESTIONS = ["2/4+1/3", "1/2+-1/2", "-5/3+-2/3", "3/4+4/8"]
CHECK_EVERY = 3.0  # seconds of input between checks
SECOND_CLICK_AFTER = 3.0  # seconds that a pupil waits for the dialog before clicking again
SETTLE_WITHIN = 1.0  # seconds for the keyboard to be in a dialog before an Alt+F4
# Keys by weight: Alt+F4 seldom, since it closes the program between drills.
PUPIL_KEYS = {**dict.fromkeys("0123456789", 1), "minus": 1, "comma": 1, "Return": 2, "Escape": 1,
        "Tab": 1, "alt+F4": 0.3}
# What the pupil does, by weight.
ACTIONS = {"click on a dialog": 30, "click on a control": 16, "click on «пуск»": 4,
           "click on the window": 8, "click beside the window": 2, "key": 36, "minimise": 4}
BESIDE = 80  # pixels round the window where a click lands beside it


class RandomPupil:
    """Sends random input to the program that backend.start(program, env) starts; checks the
    invariants, and starts the program again when the pupil closed it between drills."""

    def __init__(self, backend, program, rng):
        self.backend = backend
        self.program = program
        self.rng = rng
        self.sent = collections.Counter()
        self.found = collections.Counter()
        # An Alt+F4 went while no dialog was open, and no dialog was seen since.
        self.closed_while_idle = False

    def start(self):
        self.backend.start(self.program, {"FRACTION_DRILL_QUESTIONS": listed_questions()})
        self.closed_while_idle = False
        self.found["programs started"] += 1

    def run(self, seconds):
        """Input for the given time, with the invariants checked every few seconds."""
        self.start()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            next_check = min(end, time.monotonic() + CHECK_EVERY)
            while time.monotonic() < next_check:
                self.act()
            self.check()

    def report(self):
        print(f"sent: {dict(sorted(self.sent.items()))}")
        print(f"found: {dict(sorted(self.found.items()))}")

    def windows(self):
        """The program's windows, looked at again if one went while they were looked at."""
        return wait_for(lambda: (self.backend.windows(),), "the program's windows")[0]

    def click_in(self, rect):
        self.backend.click(rect.x + self.rng.randrange(max(rect.width, 1)),
                           rect.y + self.rng.randrange(max(rect.height, 1)))

    def act(self):
        action = self.rng.choices(list(ACTIONS), weights=list(ACTIONS.values()))[0]
        key = self.rng.choices(list(PUPIL_KEYS), weights=list(PUPIL_KEYS.values()))[0]
        windows = self.windows()
        dialogs = [window for window in windows if window.title in DIALOGS]
        main = next((window for window in windows if window.title == facts.WINDOW_TITLE), None)
        if dialogs:
            self.closed_while_idle = False
        if action == "click on a dialog" and not dialogs:
            action = "click on a control"
        if main is None and action != "key":
            return  # the program is going: the check will see
        self.sent[f"key {key}" if action == "key" else action] += 1
        if action == "key":
            if key == "alt+F4" and dialogs:
                dialogs = self.settled_dialogs()
            self.closed_while_idle |= key == "alt+F4" and not dialogs
            self.backend.press(key)
        elif action == "click on a dialog":
            self.click_in(self.rng.choice(dialogs).rect)
        elif action in ("click on a control", "click on «пуск»"):
            scaled = facts.scale_of((main.rect.width, main.rect.height))
            if scaled:  # else the window is being fitted to the screen
                places = scaled[1]
                x, y, width, height = (places[facts.START] if action == "click on «пуск»"
                                       else self.rng.choice(list(places.values())))
                self.click_in(Rect(main.rect.x + x, main.rect.y + y, width, height))
        elif action == "click on the window":
            self.click_in(main.rect)
        elif action == "click beside the window":
            self.click_in(Rect(max(main.rect.x - BESIDE, 0), max(main.rect.y - BESIDE, 0),
                               main.rect.width + 2 * BESIDE, main.rect.height + 2 * BESIDE))
        elif action == "minimise":
            self.backend.minimise(self.rng.choice(dialogs + [main]))

    def settled_dialogs(self):
        """The open dialogs once the keyboard is in one of them, or once none is open, or else
        after a second: input on its way may be closing the last dialog of a drill, and an
        Alt+F4 that follows it then closes the program rightly."""
        def settled():
            dialogs = [window for window in self.windows() if window.title in DIALOGS]
            keyboard = self.backend.keyboard_window()
            return (not dialogs or (keyboard and keyboard.title in DIALOGS)) and (dialogs,)
        try:
            return wait_for(settled, "the keyboard in the dialog", SETTLE_WITHIN)[0]
        except WaitTimeout:
            return [window for window in self.windows() if window.title in DIALOGS]

    def check(self):
        self.found["checks"] += 1
        if self.backend.poll() is not None:
            assert self.closed_while_idle, "the program ended, not closed between drills"
            self.found["closed between drills"] += 1
            self.start()
            return
        windows = self.windows()
        dialogs = [window for window in windows if window.title in DIALOGS]
        assert len(dialogs) <= 1, f"at most one dialog open: {[d.title for d in dialogs]}"
        main = [window for window in windows if window.title == facts.WINDOW_TITLE]
        assert len(main) == 1, f"the window, once: {windows}"
        self.backend.activate(main[0])
        if not dialogs:
            self.found["no dialog"] += 1
            return
        [dialog] = dialogs
        self.found[f"dialog waiting: {dialog.title}"] += 1
        if self.comes_back(dialog, SECOND_CLICK_AFTER):
            return
        # A window manager may take the activation before the window could follow its dialog
        # being minimised, and minimise the window after it: the task bar then shows the window
        # minimised, and the pupil clicks it again. A window left on the screen while its dialog
        # stays away would strand the pupil.
        if self.backend.is_minimised(main[0]):
            self.found["activated again, minimised after the activation"] += 1
            self.backend.activate(main[0])
        if not self.comes_back(dialog, DEFAULT_TIMEOUT):
            raise AssertionError(f"«{dialog.title}» back with the keyboard after its window's "
                                 f"activation")

    def comes_back(self, dialog, timeout):
        """Whether the dialog has the keyboard within the timeout, or was answered meanwhile by
        input still on its way."""
        try:
            wait_for(lambda: (window := self.backend.keyboard_window()) and
                     window.title == dialog.title, f"«{dialog.title}» to have the keyboard",
                     timeout)
            return True
        except WaitTimeout:
            if any(window.id == dialog.id for window in self.windows()):
                return False
            self.found["dialog answered meanwhile"] += 1
            return True


def listed_questions():
    return ";".join(QUESTIONS)


def run_random_pupil(backend, program, where):
    """Runs the random pupil for FRACTION_DRILL_RANDOM_SECONDS (40 unless set) from the seed in
    FRACTION_DRILL_RANDOM_SEED, or a new one; prints the seed, and what was sent and found."""
    seed = int(os.environ.get("FRACTION_DRILL_RANDOM_SEED") or random.randrange(2**32))
    seconds = float(os.environ.get("FRACTION_DRILL_RANDOM_SECONDS", "40"))
    print(f"\nrandom input {where} for {seconds:.0f} s: FRACTION_DRILL_RANDOM_SEED={seed}")
    pupil = RandomPupil(backend, program, random.Random(seed))
    try:
        pupil.run(seconds)
    finally:
        pupil.report()
        print(f"replay: FRACTION_DRILL_RANDOM_SEED={seed}")


def test_random_input(x11, desktop):
    run_random_pupil(x11, os.environ["FRACTION_DRILL_SCRIPTED_PROGRAM"],
                     f"on {desktop.window_manager}")

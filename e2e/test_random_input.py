# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil who does anything at all, for a fixed time: clicks, mostly on the window and its
dialogs, digits, minus, comma, Enter, Escape, Tab, Alt+F4 and minimise requests, drawn at random.
Every few seconds the program must still run (unless it was closed while no drill ran), show at
most one dialog, and a waiting dialog must have the keyboard again within 2 seconds of its window
being activated as a task bar activates it.

FRACTION_DRILL_RANDOM_SEED replays a run (every run prints its seed);
FRACTION_DRILL_RANDOM_SECONDS sets its length; FRACTION_DRILL_E2E_WM picks the window manager."""

import collections
import os
import random
import time

import pytest

import facts
from desktop import Desktop, Rect, WaitTimeout, wait_for

DIALOGS = [title for title, _ in facts.PROMPTS] + [facts.GO_ON]
# Questions for the scripted program: a zero sum among them, which asks nothing.
QUESTIONS = ["2/4+1/3", "1/2+-1/2", "-5/3+-2/3", "3/4+4/8"]
CHECK_EVERY = 3.0  # seconds of input between checks
COMES_BACK_WITHIN = 2.0  # seconds, after a task bar's activation
# Keys by weight: Alt+F4 seldom, since it closes the program between drills.
KEYS = {**dict.fromkeys("0123456789", 1), "minus": 1, "comma": 1, "Return": 2, "Escape": 1,
        "Tab": 1, "alt+F4": 0.3}
START = next(control["name"] for control in facts.CONTROLS if control["caption"] == "пуск")

# What the pupil does, by weight.
ACTIONS = {"click on a dialog": 30, "click on a control": 16, "click on «пуск»": 4,
           "click on the window": 8, "click elsewhere": 2, "key": 36, "minimise": 4}


def _environment():
    return {"FRACTION_DRILL_QUESTIONS": ";".join(QUESTIONS), "QT_QPA_PLATFORM": "xcb",
            "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}


class RandomPupil:
    """Sends random input to the program that start() starts, and returns once it has the
    keyboard; checks the invariants, and starts the program again when it was closed between
    drills."""

    def __init__(self, desktop, start, rng):
        self.desktop = desktop
        self.start = start
        self.rng = rng
        self.sent = collections.Counter()
        self.found = collections.Counter()
        self.program = None
        # An Alt+F4 went while no dialog was open, and no dialog was seen since.
        self.closed_while_idle = False

    def start_program(self):
        self.program = self.start()
        self.found["programs started"] += 1

    def run(self, seconds):
        """Input for the given time, with the invariants checked every few seconds."""
        self.start_program()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            next_check = min(end, time.monotonic() + CHECK_EVERY)
            while time.monotonic() < next_check:
                self.act()
            self.check()

    def report(self):
        print(f"sent: {dict(sorted(self.sent.items()))}")
        print(f"found: {dict(sorted(self.found.items()))}")

    def windows(self, title):
        return self.desktop.windows_titled(title, self.program.pid)

    def dialogs(self):
        return [window for title in DIALOGS for window in self.windows(title)]

    def client(self, window):
        try:
            return self.desktop.client_rect(window)
        except Exception:  # gone a moment ago
            return None

    def click_in(self, rect):
        x = rect.x + self.rng.randrange(max(rect.width, 1))
        y = rect.y + self.rng.randrange(max(rect.height, 1))
        self.desktop.click(x, y)

    def act(self):
        action = self.rng.choices(list(ACTIONS), weights=list(ACTIONS.values()))[0]
        dialogs = self.dialogs()
        windows = self.windows(facts.WINDOW_TITLE)
        if dialogs:
            self.closed_while_idle = False
        if action == "click on a dialog" and not dialogs:
            action = "click on a control"
        if action == "key":
            key = self.rng.choices(list(KEYS), weights=list(KEYS.values()))[0]
        self.sent[action if action != "key" else f"key {key}"] += 1
        if action == "key":
            if key == "alt+F4" and dialogs:  # the dialog may be going: look again once it went
                self.desktop.sync_with_window_manager(windows[0] if windows else dialogs[0])
                dialogs = self.dialogs()
            self.closed_while_idle |= key == "alt+F4" and not dialogs
            self.desktop.xdotool("key", key)
        elif action == "click on a dialog":
            rect = self.client(self.rng.choice(dialogs))
            if rect:
                self.click_in(rect)
        elif action.startswith("click on ") and action != "click on the window" and windows:
            rect = self.client(windows[0])
            found = rect and facts.scale_of((rect.width, rect.height))
            if found:
                places = found[1]
                x, y, width, height = (places[START] if action == "click on «пуск»"
                                       else self.rng.choice(list(places.values())))
                self.click_in(Rect(rect.x + x, rect.y + y, width, height))
        elif action == "click on the window" and windows:
            rect = self.client(windows[0])
            if rect:
                self.click_in(rect)
        elif action == "click elsewhere":
            self.click_in(self.desktop.screen_rect())
        elif action == "minimise" and (dialogs or windows):
            self.desktop.minimise(self.rng.choice(dialogs + windows))

    def check(self):
        """The invariants; starts the program again if the pupil closed it between drills."""
        self.found["checks"] += 1
        if self.program.poll() is not None:
            assert self.program.returncode == 0 and self.closed_while_idle, (
                f"the program ended with {self.program.returncode}"
                f"{'' if self.closed_while_idle else ', not closed between drills'}")
            self.found["closed between drills"] += 1
            self.start_program()
            return
        dialogs = [(title, window) for title in DIALOGS for window in self.windows(title)]
        assert len(dialogs) <= 1, f"at most one dialog open: {[t for t, _ in dialogs]}"
        windows = self.windows(facts.WINDOW_TITLE)
        assert len(windows) == 1, "the window is there"
        self.desktop.activate_as_task_bar(windows[0])
        if dialogs:
            title = dialogs[0][0]
            self.found[f"dialog waiting: {title}"] += 1
            try:
                self.desktop.wait_until_active(title, self.program.pid,
                                               timeout=COMES_BACK_WITHIN)
            except WaitTimeout as error:
                # Only a dialog that was closed in the meantime, by input still on its way,
                # may miss it.
                if any(window.id == dialogs[0][1].id for window in self.windows(title)):
                    raise AssertionError(f"«{title}» back with the keyboard within "
                                         f"{COMES_BACK_WITHIN:.0f} s of the window's "
                                         f"activation") from error
        else:
            self.found["no dialog"] += 1
            wait_for(lambda: self.desktop.window_with_keyboard(facts.WINDOW_TITLE,
                                                               self.program.pid),
                     "the window to have the keyboard after its activation",
                     timeout=COMES_BACK_WITHIN)


@pytest.fixture(scope="module")
def desktop():
    output_dir = os.environ.get("E2E_OUTPUT_DIR", os.getcwd())
    name = os.environ.get("FRACTION_DRILL_E2E_WM", "openbox")
    desktop = Desktop(output_dir, window_manager=name)
    yield desktop
    desktop.close()


def seed_and_seconds(where):
    """The run's seed and length, from the environment or else drawn; prints both."""
    seed = int(os.environ.get("FRACTION_DRILL_RANDOM_SEED") or random.randrange(2**32))
    seconds = float(os.environ.get("FRACTION_DRILL_RANDOM_SECONDS", "40"))
    print(f"\nrandom input {where} for {seconds:.0f} s: FRACTION_DRILL_RANDOM_SEED={seed}")
    return seed, seconds


def test_random_input(desktop):
    seed, seconds = seed_and_seconds(f"on {desktop.window_manager}")
    program_path = os.environ["FRACTION_DRILL_SCRIPTED_PROGRAM"]

    def start():
        desktop.wait_until_bare()
        program = desktop.start([program_path], _environment())
        desktop.wait_until_active(facts.WINDOW_TITLE, program.pid)
        return program

    pupil = RandomPupil(desktop, start, random.Random(seed))
    try:
        pupil.run(seconds)
    except BaseException:
        desktop.screenshot(f"random_input_{desktop.window_manager}_{seed}.failed.png")
        raise
    finally:
        pupil.report()
        if pupil.program is not None:
            desktop.stop(pupil.program)

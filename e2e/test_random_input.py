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
KEYS = [*"0123456789", "minus", "comma", "Return", "Escape", "Tab", "alt+F4"]

# What the pupil does, by weight.
ACTIONS = {"click on a dialog": 30, "click on a control": 20, "click on the window": 8,
           "click elsewhere": 2, "key": 36, "minimise": 4}


def _environment():
    return {"FRACTION_DRILL_QUESTIONS": ";".join(QUESTIONS), "QT_QPA_PLATFORM": "xcb",
            "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}


class RandomPupil:
    def __init__(self, desktop, program_path, rng):
        self.desktop = desktop
        self.program_path = program_path
        self.rng = rng
        self.sent = collections.Counter()
        self.found = collections.Counter()
        self.program = None
        # An Alt+F4 went while no dialog was open, and no dialog was seen since.
        self.closed_while_idle = False

    def start_program(self):
        self.desktop.wait_until_bare()
        self.program = self.desktop.start([self.program_path], _environment())
        self.desktop.wait_until_active(facts.WINDOW_TITLE, self.program.pid)
        self.found["programs started"] += 1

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
        self.sent[action if action != "key" else "key " + (key := self.rng.choice(KEYS))] += 1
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
        elif action == "click on a control" and windows:
            rect = self.client(windows[0])
            found = rect and facts.scale_of((rect.width, rect.height))
            if found:
                x, y, width, height = self.rng.choice(list(found[1].values()))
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


def test_random_input(desktop):
    seed = int(os.environ.get("FRACTION_DRILL_RANDOM_SEED") or random.randrange(2**32))
    seconds = float(os.environ.get("FRACTION_DRILL_RANDOM_SECONDS", "40"))
    print(f"\nrandom input on {desktop.window_manager} for {seconds:.0f} s: "
          f"FRACTION_DRILL_RANDOM_SEED={seed}")
    pupil = RandomPupil(desktop, os.environ["FRACTION_DRILL_SCRIPTED_PROGRAM"],
                        random.Random(seed))
    pupil.start_program()
    try:
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            next_check = min(end, time.monotonic() + CHECK_EVERY)
            while time.monotonic() < next_check:
                pupil.act()
            pupil.check()
    except BaseException:
        desktop.screenshot(f"random_input_{desktop.window_manager}_{seed}.failed.png")
        raise
    finally:
        print(f"sent: {dict(sorted(pupil.sent.items()))}")
        print(f"found: {dict(sorted(pupil.found.items()))}")
        desktop.stop(pupil.program)

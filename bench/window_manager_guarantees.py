#!/usr/bin/python3
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures, on each window manager, how often a waiting prompt comes back with the keyboard by
each of a pupil's ways back: a task bar's activation of the window after the prompt was
minimised, Alt+Tab after the same, a task bar's activation at once after the minimise request,
faster than the window can follow its prompt, and a click on the window; and whether the window carries its
icon. Prints a table of successes out of tries.

    FRACTION_DRILL_FACTS=... FRACTION_DRILL_SCRIPTED_PROGRAM=... \\
        bench/window_manager_guarantees.py [tries] [window manager...]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import facts  # noqa: E402
import window_managers  # noqa: E402
from pupil import WaitTimeout, wait_for  # noqa: E402
from x11 import X11, Desktop  # noqa: E402

BACK_WITHIN = 5.0  # seconds
REFUSED_AFTER = 3.0  # seconds for a minimise request to take effect
BARE_SURFACE = (40, 40)  # in the client area, away from the controls and the dialogs


def measure(name, tries, program_path):
    desktop = Desktop(tempfile.mkdtemp(prefix="wm-guarantees-"), (1366, 768),
                      window_manager=name)
    backend = X11(desktop)
    title = facts.PROMPTS[0][0]
    results = {"tries": tries}

    def note(what, detail=None):
        if detail is None:
            results[what] = results.get(what, 0) + 1
        else:
            results.setdefault(what, []).append(detail)

    def keyboard_on_prompt(timeout=BACK_WITHIN):
        wait_for(lambda: (window := backend.keyboard_window()) and window.title == title,
                 f"«{title}» to have the keyboard", timeout)

    def back(way, act):
        try:
            act()
            keyboard_on_prompt()
            note(way)
        except WaitTimeout as error:
            window = backend.keyboard_window()
            note(f"{way}: failed", f"{str(error)[:60]}; keyboard: {window and window.title}")
            backend.activate(backend.windows(title)[0])  # as a pupil would find it at last
            keyboard_on_prompt()

    def minimised_then(way, then):
        """Minimises the prompt, waits at a pupil's pace for it and its window to be minimised
        (noting when they were not: some window managers keep a minimised window mapped, so
        the state tells, not the hiding), and then does what brings it back."""
        def act():
            [prompt] = backend.windows(title)
            backend.minimise(prompt)
            for window, what in ((prompt, "prompt"), (backend.main_window(), "window")):
                try:
                    wait_for(lambda: desktop.is_minimised(desktop.window(window.id)),
                             f"the {what} minimised", REFUSED_AFTER)
                except WaitTimeout:
                    note(f"{way}: {what} not left minimised")
            then()
        return act

    def minimised_at_once():
        """A task bar faster than the program: the window is activated before it could follow
        its minimised prompt."""
        [prompt] = backend.windows(title)
        backend.minimise(prompt)
        backend.activate(backend.main_window())
        backend.round_trip()  # judged once the window manager has handled both

    try:
        backend.start(program_path, {"FRACTION_DRILL_QUESTIONS": "2/4+1/3"})
        main = backend.main_window()
        results["icon"] = bool(desktop.property(desktop.window(main.id), "_NET_WM_ICON"))
        backend.click(*backend.control_rect(facts.START).centre)
        keyboard_on_prompt(20)
        for _ in range(tries):
            back("task bar", minimised_then("task bar", lambda: backend.activate(main)))
            back("Alt+Tab", minimised_then("Alt+Tab", lambda: backend.press("alt+Tab")))
            back("task bar at once", minimised_at_once)
            back("click on the window", lambda: backend.click(main.rect.x + BARE_SURFACE[0],
                                                              main.rect.y + BARE_SURFACE[1]))
        results["alive"] = backend.poll() is None
        return results
    finally:
        backend.stop()
        desktop.close()


def main():
    tries = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    names = sys.argv[2:] or list(window_managers.WINDOW_MANAGERS)
    if len(names) > 1:
        # One process each: python-xlib keeps one table of extension events for every display
        # it opens, which XWayland's and Xvfb's extensions would mix up.
        for name in names:
            subprocess.run([sys.executable, __file__, str(tries), name], check=False)
        return
    print(names[0], measure(names[0], tries, os.environ["FRACTION_DRILL_SCRIPTED_PROGRAM"]),
          flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures, on each window manager, how often a waiting prompt comes back with the keyboard by
each of a pupil's ways back: a task bar's activation of the window after the prompt was
minimised, Alt+Tab after the same, and a click on the window; and whether the window carries its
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
from desktop import Desktop, WaitTimeout, wait_for  # noqa: E402

BACK_WITHIN = 5.0  # seconds
REFUSED_AFTER = 3.0  # seconds without the prompt hidden after a minimise request
BARE_SURFACE = (40, 40)  # in the client area, away from the controls and the dialogs


def measure(name, tries, program_path):
    desktop = Desktop(tempfile.mkdtemp(prefix="wm-guarantees-"), (1366, 768),
                      window_manager=name)
    try:
        program = desktop.start([program_path], {
            "FRACTION_DRILL_QUESTIONS": "2/4+1/3", "QT_QPA_PLATFORM": "xcb",
            "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"})
        title = facts.PROMPTS[0][0]
        window = desktop.wait_until_active(facts.WINDOW_TITLE, program.pid)
        client = desktop.client_rect(window)
        _, places = facts.scale_of((client.width, client.height))
        x, y, width, height = places[next(c["name"] for c in facts.CONTROLS
                                          if c["caption"] == "пуск")]
        desktop.click(client.x + x + width // 2, client.y + y + height // 2)
        dialog = desktop.wait_until_active(title, program.pid)
        results = {"icon": int(bool(desktop.window_icons(window))), "tries": tries}

        def back(way, act):
            try:
                act()
                desktop.wait_until_active(title, program.pid, timeout=BACK_WITHIN)
                results[way] = results.get(way, 0) + 1
            except WaitTimeout as error:
                results.setdefault(way, 0)
                results.setdefault(f"{way}: failed", []).append(
                    f"{str(error).split(';')[0][:60]}; active: {desktop.active_title()}")
                desktop.activate_as_task_bar(dialog)  # as a pupil would find it at last
                desktop.wait_until_active(title, program.pid)

        def minimised_then(way, then):
            """Minimises the prompt, notes whether the window manager hid it and whether it
            stayed hidden, and then does what brings it back."""
            def act():
                desktop.watch(dialog)
                desktop.minimise(dialog)
                try:
                    wait_for(lambda: desktop.was_hidden(dialog), "the prompt hidden", REFUSED_AFTER)
                except WaitTimeout:
                    note(f"{way}: minimise refused")
                else:
                    try:
                        wait_for(lambda: desktop.is_minimised(dialog), "the prompt minimised",
                                 REFUSED_AFTER)
                    except WaitTimeout:
                        note(f"{way}: hidden, but not left minimised")
                then()
            return act

        def note(what):
            results[what] = results.get(what, 0) + 1

        for _ in range(tries):
            back("task bar", minimised_then(
                "task bar", lambda: desktop.activate_as_task_bar(window)))
            back("Alt+Tab", minimised_then("Alt+Tab", lambda: desktop.xdotool("key", "alt+Tab")))
            back("click on the window", lambda: desktop.click(client.x + BARE_SURFACE[0],
                                                              client.y + BARE_SURFACE[1]))
        results["alive"] = program.poll() is None
        return results
    finally:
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

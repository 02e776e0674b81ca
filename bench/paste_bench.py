# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A book pasted into a prompt against the same prompt empty, in the same run: how soon the
window answers an X event, how much memory the program ever held, and how much processor time
it takes while it waits. Runs the Linux program, or the Windows one under wine.

    paste_bench.py [--raw FILE] PROGRAM       the Linux program
    paste_bench.py [--raw FILE] --wine EXE    the Windows program, through the Windows tree's
                                              wine-run.sh, which FRACTION_DRILL_WINE_RUN names
                                              in the prefix $FRACTION_DRILL_WINEPREFIX

Prints the raw figures on one line to the file given by --raw FILE, if any: the empty prompt's
and then the book's answer (ms, the median of 5 round trips), peak resident memory (KiB, VmHWM)
and processor time over 3 s of waiting (ms), then the time from Ctrl+V to the first event
answered (ms); "-" for what was not answered in a minute. Prints the benchmark table's rows,
the book against the empty prompt. Needs e2e/ on PYTHONPATH."""

import os
import subprocess
import sys
import time

import facts
from pupil import wait_for
from x11 import Desktop
from hostile_paste import BOOK
from process_load import Pinger, cpu_while_waiting, memory_kib, process_named

PROMPT = facts.PROMPTS[0][0]
GO_ON = facts.GO_ON
PATIENCE = 60.0  # seconds for the first answer after the paste


def start(desktop, argv, wine):
    env = {"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}
    if wine:
        argv = [os.environ["FRACTION_DRILL_WINE_RUN"], *argv]
        env["WINEDEBUG"] = "-all"
    program = desktop.start(argv, env)
    name = "fraction-drill" if wine else os.path.basename(argv[0])[:15]
    pid = wait_for(lambda: process_named(program.pid, name), "the program's process", 60)
    wait_for(lambda: with_keyboard(desktop, facts.WINDOW_TITLE), "the window", 60)
    return program, pid


def with_keyboard(desktop, title):
    """The window with this title if it has the keyboard."""
    window = desktop.with_keyboard()
    return window if window is not None and desktop.title(window) == title else None


def open_prompt(desktop):
    """Starts a drill from the keyboard (the start button has it) and goes on past questions
    whose sum is zero; returns the first prompt's window."""
    desktop.xdotool("key", "space")
    while True:
        def either():
            return next((title for title in (PROMPT, GO_ON)
                         if with_keyboard(desktop, title)), None)
        if wait_for(either, f"a prompt or «{GO_ON}»") == PROMPT:
            return with_keyboard(desktop, PROMPT)
        go_on = with_keyboard(desktop, GO_ON)
        desktop.watch(go_on)
        hidden = desktop.hidden[go_on.id]
        desktop.xdotool("key", "Return")
        wait_for(lambda: desktop.watch(go_on) or desktop.hidden[go_on.id] > hidden,
                 f"«{GO_ON}» to close")


def figures(pinger, window, pid, answers=True):
    """The answer's round trip, if the window answers at all, peak memory and idle time."""
    answer = pinger.median_round_trip(window.id, timeout=PATIENCE) if answers else None
    return [answer and answer * 1000, memory_kib(pid, "VmHWM"),
            cpu_while_waiting(pid, 3.0) * 1000]


def ratio(book, empty):
    return "—" if book is None or not empty else f"{book / empty:.2f}"


def shown(value, unit):
    return f"> {PATIENCE:.0f} s" if value is None else f"{value:.1f} {unit}"


def table_rows(empty, book, first):
    answer, memory, idle = zip(empty, book)
    mib = [value / 1024 for value in memory]
    rows = [
        ("A 10 MB book pasted into a prompt: an X event answered once it is there / with "
         "the prompt empty (median of 5)", *answer, "ms", "≤ 100 ms"),
        ("Peak resident memory, the book pasted / the prompt empty", *mib, "MiB", "—"),
        ("Processor time over 3 s of waiting, the book pasted / the prompt empty", *idle, "ms",
         "—"),
    ]
    for measure, of_empty, of_book, unit, goal in rows:
        print(f"| {measure} | {shown(of_book, unit)} | {shown(of_empty, unit)} | "
              f"{ratio(of_book, of_empty)} | {goal} |")
    print(f"| Ctrl+V with the book to the first X event answered | {shown(first, 'ms')} | — | "
          f"— | — |")


def main():
    arguments = sys.argv[1:]
    raw = None
    if arguments[0] == "--raw":
        raw, arguments = arguments[1], arguments[2:]
    wine = arguments[0] == "--wine"
    desktop = Desktop(os.environ.get("TMPDIR", "/tmp"))
    try:
        program, pid = start(desktop, arguments[1:] if wine else arguments, wine)
        pinger = Pinger(desktop.env["DISPLAY"])
        prompt = open_prompt(desktop)
        time.sleep(1.0)  # settled
        empty = figures(pinger, prompt, pid)

        desktop.set_clipboard(BOOK)
        start_time = time.monotonic()
        desktop.xdotool("key", "ctrl+v")
        first = pinger.round_trip(prompt.id, PATIENCE)
        first = first and (time.monotonic() - start_time) * 1000
        book = figures(pinger, prompt, pid, answers=first is not None)
        pinger.close()
        desktop.stop(program)
        if wine:  # wine's own processes, which hold the X server, end with its server
            subprocess.run(["wineserver", "-k"], check=False, env={
                **desktop.env, "WINEPREFIX": os.environ["FRACTION_DRILL_WINEPREFIX"]})
    finally:
        desktop.close()
    if raw:
        with open(raw, "w") as out:
            print(" ".join("-" if value is None else f"{value:.1f}"
                           for value in [*empty, *book, first]), file=out)
    table_rows(empty, book, first)


if __name__ == "__main__":
    main()

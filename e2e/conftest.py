# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fixtures of the X11 suites: a desktop per module, or per parameter of `desktop` (a dict of
Desktop's settings), shared by modules of one process that ask for the same settings; and a fresh
program with its Pupil for every test. --window-manager and --screen-size give the window
manager and the default screen. A module may
set SCRIPT (the scripted program's questions; without it the shipped program runs, drawing from
the clock), DESKTOP (Desktop's settings) and KEYS (every character its tests type). A failure
names a screenshot, taken while the program still runs."""

import os
import re

import pytest

from pupil import Pupil, listed
from x11 import X11, Desktop

OUTPUT_DIR = os.environ.get("E2E_OUTPUT_DIR", os.getcwd())


def pytest_addoption(parser):
    parser.addoption("--window-manager", default="openbox",
                     help="the X window manager of the desktops, by its name in window_managers.py")
    parser.addoption("--screen-size", default=None, metavar="WIDTHxHEIGHT",
                     help="the screen of desktops whose module or parameter names none")


@pytest.fixture(scope="session")
def _desktops():
    """The desktops of this process by their settings: modules that ask for the same share one,
    since a process reads one desktop's accessibility bus only."""
    desktops = {}
    yield desktops
    for session in desktops.values():
        session.close()


@pytest.fixture(scope="module")
def desktop(request, _desktops):
    size = request.config.getoption("--screen-size")
    settings = {**({"screen_size": tuple(map(int, size.split("x")))} if size else {}),
                **getattr(request.module, "DESKTOP", {}), **getattr(request, "param", {})}
    key = repr(sorted(settings.items()))
    if key not in _desktops:
        _desktops[key] = Desktop(OUTPUT_DIR, **settings,
                                 window_manager=request.config.getoption("--window-manager"))
    session = _desktops[key]
    session.map_keys(getattr(request.module, "KEYS", ""))
    return session


@pytest.fixture(scope="module")
def x11(desktop):
    return X11(desktop)


@pytest.fixture
def script(request):
    """The questions of the test's program: the module's SCRIPT, unless the test is marked
    @pytest.mark.script(...)."""
    marker = request.node.get_closest_marker("script")
    return marker.args[0] if marker else getattr(request.module, "SCRIPT", None)


@pytest.fixture
def pupil(x11, script):
    program = os.environ["FRACTION_DRILL_SCRIPTED_PROGRAM" if script else "FRACTION_DRILL_PROGRAM"]
    # A program that fails to start is left for the screenshot; the next start stops it.
    x11.start(program, listed(script) if script else {})
    yield Pupil(x11, script)
    x11.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    funcargs = getattr(item, "funcargs", {})
    desktop = funcargs.get("desktop") or funcargs.get("gnome")  # GNOME's: gnome.py
    if report.failed and desktop is not None:
        name = re.sub(r"[^A-Za-z0-9_.]", "_", item.name) + f".{report.when}.png"
        report.sections.append(("Screenshot of the failure", desktop.screenshot(name)))

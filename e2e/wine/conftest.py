# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fixtures of the wine suites: a desktop with a wine prefix of its own per module, made with
the module's WINE_DESKTOP (WineBackend's arguments: screen size, characters typed outside
ASCII, the Windows that wine plays) or the test's indirect parameter; a fresh program per
test."""

import re

import pytest

from pupil import Pupil, Scripted, listed
from wine_backend import SCRIPTED_PROGRAM, WineBackend

# What a test that runs no drill gives the scripted program to ask.
ANY_QUESTION = [Scripted("1/2+1/3", ("1", "2", "1", "3"), ("0", "5", "6"))]


@pytest.fixture(scope="module")
def backend(request):
    backend = WineBackend(**getattr(request, "param", getattr(request.module, "WINE_DESKTOP",
                                                              {})))
    yield backend
    backend.close()


@pytest.fixture
def start(backend, request):
    """Starts the scripted program with the script's questions, or another program; gives
    the pupil at it. The program stops after the test, and a failure leaves a screenshot."""
    def started(script=ANY_QUESTION, program=SCRIPTED_PROGRAM):
        backend.start(program, listed(script) if script else {})
        return Pupil(backend, script)
    yield started
    report = getattr(request.node, "report_call", None)
    if report is not None and report.failed and backend.program is not None:
        name = re.sub(r"[^A-Za-z0-9_.]", "_", request.node.nodeid) + ".failed.png"
        print(f"Screenshot of the failure: {backend.screenshot(name)}")
    backend.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    if call.when == "call":
        item.report_call = outcome.get_result()

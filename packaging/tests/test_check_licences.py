# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""check_licences.sh: every source file licensed, build output left out, with or without git."""
import pathlib
import shutil
import subprocess

import pytest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE / "check_licences.sh"
PROJECT = HERE.parent.parent
# Split, so that reuse does not take these lines for this file's own.
HEADER = ("# SPDX" "-FileCopyrightText: The fraction-drill authors\n"
          "# SPDX" "-License-Identifier: GPL-3.0-or-later\n")


@pytest.fixture
def tree(tmp_path):
    """A small project with no .git whose build tree holds a file without a licence."""
    root = tmp_path / "project"
    (root / "LICENSES").mkdir(parents=True)
    shutil.copy(PROJECT / "LICENSES" / "GPL-3.0-or-later.txt", root / "LICENSES")
    (root / ".gitignore").write_text(HEADER + "/build*/\n")
    (root / "run.sh").write_text("#!/bin/sh\n" + HEADER)
    (root / "build" / "test").mkdir(parents=True)
    (root / "build" / "test" / "CMakeCache.txt").write_text("no licence here\n")
    return root


def check(root, tmp_path):
    return subprocess.run([str(CHECK), str(root), str(tmp_path / "work")], capture_output=True,
                          text=True)


def test_build_output_is_not_linted(tree, tmp_path):
    result = check(tree, tmp_path)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "Files with license information: 2 / 2" in result.stdout


def test_a_source_file_without_a_licence_fails(tree, tmp_path):
    (tree / "notes.txt").write_text("no licence here either\n")
    result = check(tree, tmp_path)
    assert result.returncode != 0
    assert "notes.txt" in result.stdout


def test_the_copy_inside_a_checkout_is_still_linted(tree, tmp_path):
    """Its copy lies in the build tree; git must not take the whole copy for ignored."""
    if shutil.which("git") is None:
        pytest.skip("git is not installed")
    subprocess.run(["git", "init", "-q", str(tree)], check=True)
    (tree / "notes.txt").write_text("no licence here either\n")
    result = subprocess.run([str(CHECK), str(tree), str(tree / "build" / "licences")],
                            capture_output=True, text=True)
    assert result.returncode != 0
    assert "notes.txt" in result.stdout

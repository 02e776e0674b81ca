# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/list-sources.py: the source files of a tree, read from the tree alone."""
import os
import pathlib
import shutil
import subprocess

import pytest

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent
LISTER = SCRIPTS / "list-sources.py"
PROJECT_GITIGNORE = SCRIPTS.parent / ".gitignore"


def make_tree(root, gitignore, files):
    (root / ".gitignore").write_text(gitignore)
    for name in files:
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(name)


def list_sources(root):
    result = subprocess.run([str(LISTER), str(root)], capture_output=True, check=True)
    return [name.decode() for name in result.stdout.split(b"\0")[:-1]]


SOURCES = ["CMakeLists.txt", "debian/changelog", "debian/tests/control", "e2e/test_drill.py",
           "docs/build/notes.md", "new-file-not-yet-added.cpp"]
# What building by hand and dpkg-buildpackage leave in the tree.
BUILD_OUTPUT = ["build/test/CMakeCache.txt", "build-debug/app/fraction-drill",
                "build/windows/e2e/wine/log.txt", "e2e/__pycache__/conftest.cpython-311.pyc",
                "compile_commands.json", "obj-x86_64-linux-gnu/Makefile",
                "debian/.debhelper/generated/x", "debian/fraction-drill/usr/bin/fraction-drill",
                "debian/files", "debian/fraction-drill.substvars", "debian/fraction-drill.debhelper.log",
                "debian/debhelper-build-stamp", ".cache/clangd/index/a.idx"]


def test_the_projects_own_rules_leave_out_every_build_tree_and_keep_every_source(tmp_path):
    make_tree(tmp_path, PROJECT_GITIGNORE.read_text(), SOURCES + BUILD_OUTPUT)
    assert list_sources(tmp_path) == sorted(SOURCES + [".gitignore"])


RULES = "/build*/\n__pycache__/\n/debian/*.log\n*.o\n# a comment\n\nnotes.txt   \n"


@pytest.mark.parametrize("path, listed", [
    ("build/a.txt", False),
    ("build2/a.txt", False),
    ("src/build/a.txt", True),       # a rule with a leading slash holds at the root only
    ("build.txt", True),             # a rule with a trailing slash names folders only
    ("src/__pycache__/m.pyc", False),  # a rule without a slash holds at any depth
    ("__pycache__", True),
    ("debian/x.log", False),
    ("debian/tests/x.log", True),    # a wildcard never crosses a slash
    ("deep/down/x.o", False),
    ("notes.txt", False),            # trailing blanks are not part of a rule
    ("README.md", True),
], ids=lambda value: str(value))
def test_a_rule_holds_where_git_holds_it(tmp_path, path, listed):
    make_tree(tmp_path, RULES, [path])
    assert (path in list_sources(tmp_path)) == listed


def test_git_s_own_files_are_never_listed(tmp_path):
    make_tree(tmp_path, "", ["a.txt", ".git/config", "sub/.git"])
    assert list_sources(tmp_path) == [".gitignore", "a.txt"]


def test_a_link_to_a_folder_is_listed_as_a_link_and_not_followed(tmp_path):
    make_tree(tmp_path, "", ["real/a.txt"])
    os.symlink("real", tmp_path / "link")
    assert list_sources(tmp_path) == [".gitignore", "link", "real/a.txt"]


@pytest.mark.parametrize("gitignore, files", [
    ("*.log\n!keep.log\n", []),
    ("/build/**/x\n", []),
    ("\\#name\n", []),
    ("", ["sub/.gitignore"]),
], ids=["negation", "double star", "escape", "a second .gitignore"])
def test_a_rule_it_cannot_read_as_git_does_stops_it(tmp_path, gitignore, files):
    make_tree(tmp_path, gitignore, files)
    result = subprocess.run([str(LISTER), str(tmp_path)], capture_output=True)
    assert result.returncode != 0
    assert result.stdout == b""
    assert b"cannot read this .gitignore rule" in result.stderr


@pytest.mark.skipif(shutil.which("git") is None, reason="git is not installed")
def test_it_lists_what_git_lists_in_a_checkout(tmp_path):
    make_tree(tmp_path, PROJECT_GITIGNORE.read_text(), SOURCES + BUILD_OUTPUT)
    subprocess.run(["git", "init", "-q", str(tmp_path)], check=True)
    by_git = subprocess.run(["git", "-C", str(tmp_path), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True).stdout
    assert list_sources(tmp_path) == sorted(name.decode() for name in by_git.split(b"\0")[:-1])

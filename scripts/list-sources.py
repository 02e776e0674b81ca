#!/usr/bin/env python3
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the source files of a tree, NUL-separated and sorted: every file but what the root's
.gitignore names and .git itself. It reads the tree alone, so a copy with no .git and a machine
with no git list the same files as a checkout; it stops on any .gitignore rule it cannot read
exactly as git does, rather than list build output as sources.

    list-sources.py [SOURCE_DIR]
"""
import fnmatch
import os
import sys


class UnsupportedRule(Exception):
    pass


class Rule:
    """One line of a .gitignore: a name or an anchored path, of a directory or of anything."""

    def __init__(self, line):
        if line.startswith("!") or "\\" in line or "**" in line:
            raise UnsupportedRule(line)
        self.directory_only = line.endswith("/")
        line = line.rstrip("/")
        # A slash at the start or in the middle ties the rule to the .gitignore's folder.
        self.anchored = "/" in line
        self.patterns = line.lstrip("/").split("/")

    def matches(self, components, is_directory):
        if self.directory_only and not is_directory:
            return False
        if not self.anchored:
            return fnmatch.fnmatchcase(components[-1], self.patterns[0])
        # Component by component, so that a wildcard never crosses a slash, as in git.
        return len(components) == len(self.patterns) and all(
            fnmatch.fnmatchcase(component, pattern)
            for component, pattern in zip(components, self.patterns))


def read_rules(path):
    rules = []
    try:
        with open(path, encoding="utf-8") as rules_file:
            for line in rules_file:
                line = line.rstrip("\n").rstrip(" ")
                if line and not line.startswith("#"):
                    rules.append(Rule(line))
    except FileNotFoundError:
        pass
    return rules


def list_sources(root):
    rules = read_rules(os.path.join(root, ".gitignore"))

    def ignored(relative, is_directory):
        components = relative.split("/")
        return any(rule.matches(components, is_directory) for rule in rules)

    found = []
    for folder, directories, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root)
        prefix = "" if relative_folder == "." else relative_folder + "/"
        kept = []
        for name in directories:
            path = os.path.join(folder, name)
            if name == ".git":
                continue
            if os.path.islink(path):  # git keeps a link as a file, never follows it
                if not ignored(prefix + name, False):
                    found.append(prefix + name)
            elif not ignored(prefix + name, True):
                kept.append(name)
        directories[:] = kept
        for name in files:
            if name == ".git":  # a worktree's pointer to its repository
                continue
            if prefix and name == ".gitignore":
                raise UnsupportedRule(f"{prefix}{name}: only the root's .gitignore is read")
            if not ignored(prefix + name, False):
                found.append(prefix + name)
    return sorted(found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    try:
        files = list_sources(root)
    except UnsupportedRule as rule:
        print(f"list-sources.py: cannot read this .gitignore rule as git does: {rule}",
              file=sys.stderr)
        return 1
    sys.stdout.buffer.write(b"".join(os.fsencode(name) + b"\0" for name in files))
    return 0


if __name__ == "__main__":
    sys.exit(main())

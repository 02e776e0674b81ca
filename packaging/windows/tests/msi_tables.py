# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Windows Installer package read from Linux with msitools: its tables, as msiinfo exports
them (in UTF-8, whatever the database's code page), and its summary information, as the package
holds it (in its own code page)."""

import subprocess


def table(msi, name):
    """The rows of a table, each a dict by column."""
    exported = subprocess.run(["msiinfo", "export", msi, name], check=True,
                              capture_output=True).stdout.decode("utf-8")
    lines = exported.split("\r\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(msi):
    return {row["Property"]: row["Value"] for row in table(msi, "Property")}


def summary(msi):
    """The summary information's entries by msiinfo's names, their texts as bytes."""
    printed = subprocess.run(["msiinfo", "suminfo", msi], check=True,
                             capture_output=True).stdout
    entries = {}
    for line in printed.splitlines():
        name, _, value = line.partition(b": ")
        entries[name.decode("ascii")] = value
    return entries

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A test's own wine prefix, made by its own wineboot so that what an uninstall leaves is all
that a check can find, and what the installers' tests read in it: files by their Windows
paths, and the list of installed programs.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from windows_build import ARCHITECTURE, PRODUCT_NAME

WINE_RUN = os.environ.get("FRACTION_DRILL_WINE_RUN", "")
WORK_DIR = os.environ.get("FRACTION_DRILL_WORK_DIR", "")
# The Windows that the prefix is, as WINEARCH names it: "win32", or "win64", which runs a
# 32-bit program in its 32-bit half as 64-bit Windows does; by default, as the build tree's
# wine-run.sh makes it, of the program's own width.
PREFIX_ARCH = (os.environ.get("FRACTION_DRILL_PREFIX_ARCH")
               or {"x86": "win32", "amd64": "win64"}[ARCHITECTURE])


def program_places(architecture, prefix_arch):
    """Where Windows keeps a program of that architecture: its folder of programs and its
    registry's Software key, and the arguments that make reg.exe read that key whatever its
    own width. A 64-bit Windows keeps a 32-bit program's in «Program Files (x86)» and under
    Wow6432Node, where its 32-bit programs see them as the plain ones."""
    if prefix_arch == "win32":
        if architecture != "x86":
            raise ValueError("a 32-bit Windows runs only 32-bit programs")
        return r"C:\Program Files", r"HKLM\Software", []
    if prefix_arch != "win64":
        raise ValueError(f"no Windows is «{prefix_arch}»")
    if architecture == "x86":
        return r"C:\Program Files (x86)", r"HKLM\Software\Wow6432Node", ["/reg:64"]
    return r"C:\Program Files", r"HKLM\Software", ["/reg:64"]


PROGRAM_FILES, SOFTWARE_KEY, REGISTRY_VIEW = program_places(ARCHITECTURE, PREFIX_ARCH)
INSTALL_DIR = PROGRAM_FILES + r"\FractionDrill"
PROGRAM = INSTALL_DIR + r"\fraction-drill.exe"
UNINSTALL_PARENT = SOFTWARE_KEY + r"\Microsoft\Windows\CurrentVersion\Uninstall"
# The all-users Start menu, where wine keeps it as Windows does.
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs"
SHORTCUT = START_MENU + "\\" + PRODUCT_NAME + ".lnk"

WINE_TIMEOUT = 120
# Where wine reads which Windows it plays.
WINE_SETTINGS = r"HKCU\Software\Wine"


def parse_reg_export(text):
    """The values of the one key in a .reg file that `reg export` wrote: strings as str,
    DWORDs as int."""
    values = {}
    for line in text.splitlines():
        if not line.startswith('"'):
            continue
        name, _, value = line.partition('"=')
        name = name[1:]
        if value.startswith("dword:"):
            values[name] = int(value[len("dword:"):], 16)
        elif value.startswith('"') and value.endswith('"'):
            values[name] = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
        else:
            values[name] = value
    return values


class WinePrefixTest(unittest.TestCase):
    def setUp(self):
        self.prefix = os.path.join(WORK_DIR, "wineprefix")
        shutil.rmtree(self.prefix, ignore_errors=True)
        os.makedirs(WORK_DIR, exist_ok=True)
        self.env = dict(os.environ, FRACTION_DRILL_WINEPREFIX=self.prefix, WINEPREFIX=self.prefix,
                        WINEARCH=PREFIX_ARCH,
                        # No desktop entries on the host for the Start-menu shortcut.
                        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=")
        self.addCleanup(self.stop_wine)
        self.wine("wineboot", "--init")

    def stop_wine(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)

    def remove_prefix(self):
        """Nothing is left worth looking at: the prefix goes."""
        self.stop_wine()
        shutil.rmtree(self.prefix)

    def wine(self, *args):
        return subprocess.run([WINE_RUN, *args], env=self.env, check=True, capture_output=True,
                              text=True, timeout=WINE_TIMEOUT)

    def reg(self, *args, check=True):
        """reg.exe on the registry's view where Windows keeps the program's keys."""
        return subprocess.run([WINE_RUN, "reg", *args, *REGISTRY_VIEW], env=self.env,
                              check=check, capture_output=True, text=True, timeout=WINE_TIMEOUT)

    def wait_for_wine(self):
        """Until every program in the prefix has ended, the uninstaller's copy of itself too."""
        subprocess.run(["wineserver", "-w"], env=self.env, check=True, timeout=WINE_TIMEOUT)

    def play_windows(self, version):
        """Which Windows wine plays in the prefix; Debian's wine 8 plays Windows 7 unless told."""
        self.wine("reg", "add", WINE_SETTINGS, "/v", "Version", "/d", version, "/f")

    def host_path(self, windows_path):
        drive, _, rest = windows_path.partition(":\\")
        self.assertEqual("C", drive)
        return os.path.join(self.prefix, "drive_c", *rest.split("\\"))

    def registered_programs(self):
        """The names of the keys in the list of installed programs."""
        listing = self.reg("query", UNINSTALL_PARENT).stdout
        parent = ("HKEY_LOCAL_MACHINE" + UNINSTALL_PARENT.removeprefix("HKLM")).lower() + "\\"
        return {line.strip()[len(parent):] for line in listing.splitlines()
                if line.strip().lower().startswith(parent)}

    def uninstall_entry(self, name):
        with tempfile.TemporaryDirectory(dir=WORK_DIR) as directory:
            exported = os.path.join(directory, "entry.reg")
            self.reg("export", UNINSTALL_PARENT + "\\" + name,
                     "Z:" + exported.replace("/", "\\"), "/y")
            with open(exported, encoding="utf-16") as reg_file:
                return parse_reg_export(reg_file.read())

    def check_shortcut(self, path=None):
        """The Start menu's shortcut with the product's name, in every user's unless another
        path on the host is given, leads to the installed program."""
        with open(path or self.host_path(SHORTCUT), "rb") as link:
            data = link.read()
        # A shell link starts with its header's size and class id; it names its target in the
        # ANSI code page or in UTF-16.
        self.assertEqual(b"\x4c\x00\x00\x00\x01\x14\x02\x00", data[:8])
        target = "FractionDrill\\fraction-drill.exe"
        self.assertTrue(target.encode("ascii") in data or target.encode("utf-16-le") in data,
                        "the shortcut does not lead to the installed program")

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer on Windows as wine makes it, in a prefix of the test's own: its Russian pages
cancelled install nothing; a silent install puts the program, its Start-menu shortcut and its
entry in the list of installed programs in place; the installed program opens its window with
its icon; a silent uninstall leaves none of them behind.
"""

import filecmp
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from Xlib import Xatom, display

import authenticode
import pe_resources
from pe_resources import RT_GROUP_ICON
from facts import WINDOW_TITLE
from pupil import wait_for
from windows_build import ARCHITECTURE, EXE, INSTALLER, PRODUCT_NAME, RESOURCES_H, VERSION
from wine_prefix import (INSTALL_DIR, PROGRAM, SHORTCUT, WINE_RUN, WINE_TIMEOUT, WORK_DIR,
                         WinePrefixTest)

UNINSTALLER = INSTALL_DIR + r"\uninstall.exe"
UNINSTALL_NAME = "FractionDrill"

# An NSIS installer's exit codes when the user cancels it and when it gives up by itself.
NSIS_CANCELLED = 1
NSIS_ABORTED = 2


class InstallerTest(WinePrefixTest):
    def test_silent_install_runs_and_uninstalls_without_trace(self):
        self.refuses_old_windows()
        self.play_windows("win7")
        self.cancel_interactive_install()

        self.wine(INSTALLER, "/S")
        self.wait_for_wine()

        program = self.host_path(PROGRAM)
        # The installer and what it installs are of the build's architecture.
        self.assertEqual(ARCHITECTURE, pe_resources.architecture(INSTALLER))
        self.assertEqual(ARCHITECTURE, pe_resources.architecture(program))
        self.assertTrue(filecmp.cmp(EXE, program, shallow=False),
                        "the installed program differs from the built one")
        self.assertTrue(os.path.isfile(self.host_path(UNINSTALLER)))
        if authenticode.signing():
            self.check_uninstaller_signed()
        self.assertEqual(sorted(["fraction-drill.exe", "uninstall.exe"]),
                         sorted(os.listdir(self.host_path(INSTALL_DIR))))
        self.check_shortcut()
        self.assertIn(UNINSTALL_NAME, self.registered_programs())
        entry = self.check_uninstall_entry()

        self.run_installed_program()

        # What an administrator's script runs.
        quiet = entry["QuietUninstallString"]
        uninstaller, _, arguments = quiet[1:].partition('" ')
        self.wine(uninstaller, *arguments.split())
        self.wait_for_wine()
        self.check_uninstalled()

        self.wine(INSTALLER, "/S")
        self.wait_for_wine()
        self.uninstall_before_the_first_uninstaller_ends()
        self.check_uninstalled()
        self.remove_prefix()

    def check_uninstalled(self):
        install_dir = self.host_path(INSTALL_DIR)
        self.assertFalse(os.path.exists(install_dir),
                         f"left in the program's folder: {os.listdir(install_dir)}"
                         if os.path.isdir(install_dir) else "")
        self.assertFalse(os.path.exists(self.host_path(SHORTCUT)))
        self.assertNotIn(UNINSTALL_NAME, self.registered_programs())

    def uninstall_before_the_first_uninstaller_ends(self):
        """The uninstaller starts a copy of itself from another folder, which does the work, and
        ends; the copy may come to the uninstaller's own file before it has ended, while
        Windows still keeps the file. Here the first one is held running: one started in its
        folder, as the copy is started, shows its first page and waits."""
        held = self.start(UNINSTALLER, *f"_?={INSTALL_DIR}".split())
        wait_for(lambda: self.find_windows(f".*{PRODUCT_NAME}.*"), "the uninstaller's page", 60,
                 0.2)
        copy = r"C:\uninstaller-copy\uninstall.exe"
        os.makedirs(os.path.dirname(self.host_path(copy)))
        shutil.copyfile(self.host_path(UNINSTALLER), self.host_path(copy))
        self.start(copy, "/S", *f"_?={INSTALL_DIR}".split())
        # The copy has come to the uninstaller's file once it has deleted the program before it.
        wait_for(lambda: not os.path.exists(self.host_path(PROGRAM)),
                 "the program's file deleted", 60, 0.1)
        time.sleep(1)
        self.assertTrue(os.path.exists(self.host_path(UNINSTALLER)))
        held.kill()
        held.wait()
        self.wait_for_wine()

    def check_uninstaller_signed(self):
        """A signed build signs the uninstaller that the installer writes, as it signs the
        installer and the program."""
        with tempfile.TemporaryDirectory(dir=WORK_DIR) as directory:
            holds, said = authenticode.verify(self.host_path(UNINSTALLER),
                                              authenticode.certificate(directory))
        self.assertTrue(holds, said)

    def check_uninstall_entry(self):
        entry = self.uninstall_entry(UNINSTALL_NAME)
        self.assertEqual(PRODUCT_NAME, entry.get("DisplayName"))
        self.assertEqual(VERSION, entry.get("DisplayVersion"))
        self.assertTrue(entry.get("Publisher"))
        self.assertEqual(PROGRAM + ",0", entry.get("DisplayIcon"))
        self.assertEqual(INSTALL_DIR, entry.get("InstallLocation"))
        self.assertEqual(f'"{UNINSTALLER}"', entry.get("UninstallString"))
        self.assertEqual(f'"{UNINSTALLER}" /S', entry.get("QuietUninstallString"))
        self.assertEqual(1, entry.get("NoModify"))
        self.assertEqual(1, entry.get("NoRepair"))
        installed = sum(os.path.getsize(os.path.join(self.host_path(INSTALL_DIR), name))
                        for name in os.listdir(self.host_path(INSTALL_DIR)))
        self.assertEqual(installed // 1024, entry.get("EstimatedSize"))
        return entry

    def start(self, *command):
        process = subprocess.Popen([WINE_RUN, *command], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        return process

    def find_windows(self, title):
        """The windows of this title that are on the screen: focus fails on one not yet mapped."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               env=self.env, capture_output=True, text=True)
        return [int(window) for window in found.stdout.split()] if found.returncode == 0 else []

    def press(self, window, key):
        """A key pressed on the real keyboard, with the window focused."""
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=self.env,
                       check=True, timeout=30)
        subprocess.run(["xdotool", "key", key], env=self.env, check=True, timeout=30)

    def refuses_old_windows(self):
        """On a Windows older than 7, which cannot start the program, it installs nothing, and
        says why on an exit code of its own."""
        self.play_windows("vista")
        refused = subprocess.run([WINE_RUN, INSTALLER, "/S"], env=self.env, timeout=WINE_TIMEOUT)
        self.assertEqual(NSIS_ABORTED, refused.returncode)
        self.wait_for_wine()
        self.assertFalse(os.path.exists(self.host_path(INSTALL_DIR)))

    def cancel_interactive_install(self):
        """The installer's pages are in Russian; cancelled, it installs nothing."""
        installer = self.start(INSTALLER)
        title = f"Установка «{PRODUCT_NAME}»"
        window = wait_for(lambda: self.find_windows(title), "the installer's window", 60, 0.2)[0]
        self.press(window, "Escape")
        # It asks whether to give up, in a message box of the same title; Yes is the default.
        question = wait_for(lambda: [other for other in self.find_windows(title)
                                     if other != window], "the question on cancelling", 30, 0.2)
        self.press(question[0], "Return")
        self.assertEqual(NSIS_CANCELLED, installer.wait(timeout=30))
        self.wait_for_wine()
        self.assertFalse(os.path.exists(self.host_path(INSTALL_DIR)))

    def run_installed_program(self):
        program = self.start(PROGRAM)
        window = wait_for(lambda: self.find_windows(WINDOW_TITLE), "the program's window", 60,
                          0.2)[0]
        self.check_window_icon(window)
        # Closed as a pupil closes it.
        self.press(window, "alt+F4")
        self.assertEqual(0, program.wait(timeout=30))

    def check_window_icon(self, window):
        """The window shows the program's own icon at 32 pixels, as the resource holds it."""
        icon = pe_resources.resource(EXE, RT_GROUP_ICON, pe_resources.icon_id(RESOURCES_H),
                                     raw=False)
        expected = next(image for image in pe_resources.icon_images(icon) if image.width == 32)
        connection = display.Display(self.env["DISPLAY"])
        self.addCleanup(connection.close)
        net_wm_icon = connection.intern_atom("_NET_WM_ICON")
        x_window = connection.create_resource_object("window", window)
        icons = wait_for(lambda: x_window.get_full_property(net_wm_icon, Xatom.CARDINAL),
                         "the window's icon", 30)
        values = list(icons.value)
        shown = {}
        while values:
            width, height = values[0], values[1]
            shown[width] = [values[2 + y * width:2 + (y + 1) * width] for y in range(height)]
            values = values[2 + width * height:]
        self.assertIn(32, shown, f"icons of {sorted(shown)} pixels")
        self.assertEqual(expected.argb_rows(), shown[32])


if __name__ == "__main__":
    unittest.main()

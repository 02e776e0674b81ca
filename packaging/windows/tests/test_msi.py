# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows Installer package: its tables as Windows reads them, for the build's
architecture; and under wine, in a prefix of the test's own, a silent install that refuses a
Windows older than 7 and otherwise puts the program, its Start-menu shortcut and its entry in
the list of installed programs in place, an upgrade over an older version, the refusal of that
older version afterwards, and a silent uninstall that leaves none of them behind.
"""

import filecmp
import glob
import os
import subprocess
import sys
import unittest
import uuid
import xml.etree.ElementTree as ElementTree

import msi_tables
from windows_build import ARCHITECTURE, EXE, MSI, MSI_PLATFORM, PRODUCT_NAME, VERSION, WXS
from wine_prefix import (INSTALL_DIR, PROGRAM, SHORTCUT, SOFTWARE_KEY, WINE_RUN, WORK_DIR,
                         WinePrefixTest)

MAKE_MSI = os.environ.get("FRACTION_DRILL_MAKE_MSI", "")
ICON = os.environ.get("FRACTION_DRILL_ICON", "")

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
# Windows Installer's component attribute of a 64-bit component.
COMPONENT_64BIT = 256
# msiexec's exit code when the installation fails, as a launch condition makes it, in the
# eight bits of it that a Linux process's exit status keeps.
ERROR_INSTALL_FAILURE = 1603 % 256
PROGRAM_REGISTRY_KEY = SOFTWARE_KEY + r"\FractionDrill"


def older_version(version):
    """A version that Windows Installer takes for older: one less in the last number above
    zero of the three it compares."""
    numbers = [int(part) for part in version.split(".")[:3]]
    last = max(index for index, number in enumerate(numbers) if number)
    numbers[last] -= 1
    return ".".join(str(number) for number in numbers)


class TablesTest(unittest.TestCase):
    """What Windows reads from the package, whatever the build machine can run."""

    @classmethod
    def setUpClass(cls):
        cls.properties = msi_tables.properties(MSI)

    def test_names_in_cyrillic(self):
        self.assertEqual(PRODUCT_NAME, self.properties["ProductName"])
        # Why Windows Installer refuses: an older Windows, or a newer version installed.
        refusals = [row["Description"] for row in msi_tables.table(MSI, "LaunchCondition")]
        self.assertEqual(2, len(refusals))
        for refusal in refusals:
            self.assertIn("«[ProductName]»", refusal)
            self.assertRegex(refusal, "[а-яё]{3}")
        shortcuts = msi_tables.table(MSI, "Shortcut")
        self.assertEqual([PRODUCT_NAME], [row["Name"] for row in shortcuts])
        self.assertEqual(["[#program]"], [row["Target"] for row in shortcuts])
        self.assertEqual(["program.ico"], [row["Icon_"] for row in shortcuts])

    def test_summary_in_its_code_page(self):
        summary = msi_tables.summary(MSI)
        # The texts are bytes of the code page that the summary declares, as Windows reads them.
        self.assertEqual(PRODUCT_NAME, summary["Subject"].decode("cp1251"))
        template = {"amd64": b"x64;1049", "x86": b"Intel;1049"}[ARCHITECTURE]
        self.assertEqual(template, summary["Template"])
        self.assertEqual(f"{{{uuid.UUID(self.package_code())}}}".upper(),
                         summary["Revision number (UUID)"].decode("ascii"))

    def package_code(self):
        return ElementTree.parse(WXS).getroot().find(f"{WIX}Product/{WIX}Package").get("Id")

    def test_for_the_whole_computer_and_the_build_architecture(self):
        self.assertEqual("1", self.properties["ALLUSERS"])
        self.assertEqual(VERSION, self.properties["ProductVersion"])
        directories = {row["Directory"]: row for row in msi_tables.table(MSI, "Directory")}
        program_files = {"amd64": "ProgramFiles64Folder", "x86": "ProgramFilesFolder"}
        self.assertEqual(program_files[ARCHITECTURE], directories["INSTALLDIR"]["Directory_Parent"])
        self.assertEqual("FractionDrill", directories["INSTALLDIR"]["DefaultDir"])
        for component in msi_tables.table(MSI, "Component"):
            with self.subTest(component=component["Component"]):
                is_64bit = bool(int(component["Attributes"]) & COMPONENT_64BIT)
                self.assertEqual(ARCHITECTURE == "amd64", is_64bit)

    def test_newer_replaces_older_and_never_the_reverse(self):
        upgrade_code = self.properties["UpgradeCode"]
        rows = {row["ActionProperty"]: row for row in msi_tables.table(MSI, "Upgrade")}
        self.assertEqual({"WIX_UPGRADE_DETECTED", "WIX_DOWNGRADE_DETECTED"}, set(rows))
        for row in rows.values():
            self.assertEqual(upgrade_code, row["UpgradeCode"])
        self.assertEqual(VERSION, rows["WIX_UPGRADE_DETECTED"]["VersionMax"])
        self.assertEqual(VERSION, rows["WIX_DOWNGRADE_DETECTED"]["VersionMin"])
        sequence = {row["Action"]: int(row["Sequence"])
                    for row in msi_tables.table(MSI, "InstallExecuteSequence")}
        self.assertLess(sequence["FindRelatedProducts"], sequence["RemoveExistingProducts"])


class UnderWineTest(WinePrefixTest):
    def msiexec(self, *args):
        return subprocess.run([WINE_RUN, "msiexec", *args, "/qn"],
                              env=self.env, capture_output=True, text=True, timeout=300)

    def windows_path(self, path):
        return "Z:" + path.replace("/", "\\")

    def make_older_package(self):
        """The same program in a package of an older version: a product of its own, of the
        same upgrade code."""
        source = ElementTree.parse(WXS)
        product = source.getroot().find(f"{WIX}Product")
        version = older_version(VERSION)
        product.set("Version", version)
        product.set("Id", str(uuid.uuid5(uuid.UUID(product.get("Id")), version)).upper())
        package = product.find(f"{WIX}Package")
        package.set("Id", str(uuid.uuid5(uuid.UUID(package.get("Id")), version)).upper())
        wxs = os.path.join(WORK_DIR, "older.wxs")
        source.write(wxs, encoding="utf-8", xml_declaration=True)
        older = os.path.join(WORK_DIR, "older.msi")
        subprocess.run([sys.executable, MAKE_MSI, wxs, MSI_PLATFORM, older, EXE, ICON], check=True,
                       capture_output=True)
        return older, version, msi_tables.properties(older)["ProductCode"]

    def shortcuts(self):
        """The program's shortcuts in every user's Start menu and in each user's own.
        Windows puts a per-machine package's into every user's; wine 8 puts it into the
        installing user's, as it takes the Start menu's folder from the user alone."""
        each_user = glob.glob(os.path.join(glob.escape(self.prefix), "drive_c", "users", "*",
                                           "AppData", "Roaming", "Microsoft", "Windows",
                                           "Start Menu", "Programs", PRODUCT_NAME + ".lnk"))
        every_user = self.host_path(SHORTCUT)
        return each_user + ([every_user] if os.path.exists(every_user) else [])

    def check_installed(self, product_code, version):
        self.assertTrue(filecmp.cmp(EXE, self.host_path(PROGRAM), shallow=False),
                        "the installed program differs from the built one")
        self.assertEqual(["fraction-drill.exe"], os.listdir(self.host_path(INSTALL_DIR)))
        shortcuts = self.shortcuts()
        self.assertEqual(1, len(shortcuts), shortcuts)
        self.check_shortcut(shortcuts[0])
        entry = self.uninstall_entry(product_code)
        self.assertEqual(PRODUCT_NAME, entry.get("DisplayName"))
        self.assertEqual(version, entry.get("DisplayVersion"))

    def test_installs_upgrades_and_uninstalls_silently(self):
        older, older_version_text, older_code = self.make_older_package()
        product_code = msi_tables.properties(MSI)["ProductCode"]
        self.assertNotEqual(older_code, product_code)

        self.play_windows("vista")
        refused = self.msiexec("/i", self.windows_path(MSI))
        self.assertEqual(ERROR_INSTALL_FAILURE, refused.returncode)
        self.assertFalse(os.path.exists(self.host_path(INSTALL_DIR)))
        self.assertNotIn(product_code, self.registered_programs())
        self.play_windows("win7")

        installed = self.msiexec("/i", self.windows_path(older))
        self.assertEqual(0, installed.returncode, installed.stderr)
        self.check_installed(older_code, older_version_text)

        upgraded = self.msiexec("/i", self.windows_path(MSI))
        self.assertEqual(0, upgraded.returncode, upgraded.stderr)
        self.check_installed(product_code, VERSION)
        programs = self.registered_programs()
        self.assertIn(product_code, programs)
        self.assertNotIn(older_code, programs)

        # The older package now refuses to go over the newer one, and changes nothing.
        refused = self.msiexec("/i", self.windows_path(older))
        self.assertEqual(ERROR_INSTALL_FAILURE, refused.returncode)
        self.check_installed(product_code, VERSION)

        removed = self.msiexec("/x", self.windows_path(MSI))
        self.assertEqual(0, removed.returncode, removed.stderr)
        self.assertFalse(os.path.exists(self.host_path(INSTALL_DIR)))
        self.assertEqual([], self.shortcuts())
        self.assertNotIn(product_code, self.registered_programs())
        self.assertNotEqual(0, self.reg("query", PROGRAM_REGISTRY_KEY, check=False).returncode)
        self.remove_prefix()


if __name__ == "__main__":
    unittest.main()

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows executable as built: a GUI program for the build's architecture that runs from
any folder on a bare Windows, carrying its icon, its manifest and its version.
"""

import os
import re
import struct
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

import pe_resources
from pe_resources import RT_GROUP_ICON, RT_MANIFEST, RT_VERSION

from windows_build import ARCHITECTURE, EXE, PRODUCT_NAME, RESOURCES_H, VERSION

OBJDUMP = os.environ.get("FRACTION_DRILL_OBJDUMP", "x86_64-w64-mingw32-objdump")

# Windows' own DLLs, which every Windows 7 to 11 has; the compiler's runtimes (libstdc++,
# libgcc, libwinpthread) are not among them and must be linked in.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll",
}
# Smallest first, as the build draws them.
ICON_SIZES = [int(size) for size in os.environ.get("FRACTION_DRILL_ICON_SIZES", "").split()]

SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # Windows 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # Windows 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def windows_version(version):
    numbers = [int(part) for part in version.split(".")]
    return tuple(numbers + [0] * (4 - len(numbers)))


class StandsAloneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = subprocess.run([OBJDUMP, "-p", EXE], check=True, capture_output=True,
                                     text=True).stdout

    def header(self, name):
        match = re.search(rf"(?m)^{name}\s+(.*)$", self.headers)
        self.assertIsNotNone(match, f"objdump shows no {name}")
        return " ".join(match.group(1).split())

    def test_is_a_gui_program_for_the_build_architecture(self):
        self.assertEqual(ARCHITECTURE, pe_resources.architecture(EXE))
        magic = {"x86": "010b (PE32)", "amd64": "020b (PE32+)"}[ARCHITECTURE]
        self.assertEqual(magic, self.header("Magic"))
        self.assertEqual("00000002 (Windows GUI)", self.header("Subsystem"))

    def test_imports_only_windows_own_dlls(self):
        imported = [name.lower() for name in re.findall(r"DLL Name: (\S+)", self.headers)]
        self.assertEqual([], [name for name in imported if name not in SYSTEM_DLLS])
        # The program cannot do without these two; finding them shows the listing was read.
        self.assertIn("kernel32.dll", imported)
        self.assertIn("user32.dll", imported)


class ResourcesTest(unittest.TestCase):
    def test_icon_has_every_size_at_full_colour(self):
        self.assertTrue(ICON_SIZES, "FRACTION_DRILL_ICON_SIZES names the sizes")
        images = pe_resources.icon_images(
            pe_resources.resource(EXE, RT_GROUP_ICON, pe_resources.icon_id(RESOURCES_H), raw=False))
        self.assertEqual(ICON_SIZES, sorted(image.width for image in images))
        for image in images:
            with self.subTest(size=image.width):
                self.assertEqual(image.width, image.height)
                self.assertEqual(32, image.bit_count)
                # Only the largest is PNG: Windows before Vista, and some tools, read BMP only.
                self.assertEqual(image.width == ICON_SIZES[-1], image.is_png)

    def test_manifest(self):
        manifest = ElementTree.fromstring(pe_resources.resource(EXE, RT_MANIFEST, 1))
        self.assertEqual(f"{ASM_V1}assembly", manifest.tag)

        settings = manifest.find(f"{ASM_V3}application/{ASM_V3}windowsSettings")
        self.assertIsNotNone(settings)
        awareness = settings.findtext(f"{SETTINGS_2016}dpiAwareness", "")
        self.assertEqual("PerMonitorV2", awareness.split(",")[0].strip())
        self.assertEqual("true/pm", settings.findtext(f"{SETTINGS_2005}dpiAware"))

        # Windows refuses to start a program whose manifest names another architecture.
        program = manifest.find(f"{ASM_V1}assemblyIdentity")
        self.assertIsNotNone(program)
        self.assertEqual(ARCHITECTURE, program.get("processorArchitecture"))

        controls = [identity.attrib for identity in manifest.iter(f"{ASM_V1}assemblyIdentity")
                    if identity.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(1, len(controls))
        self.assertEqual("6.0.0.0", controls[0]["version"])
        self.assertEqual("6595b64144ccf1df", controls[0]["publicKeyToken"])

        level = manifest.find(f".//{ASM_V3}requestedExecutionLevel")
        self.assertIsNotNone(level)
        self.assertEqual("asInvoker", level.get("level"))

        supported = {os_entry.get("Id") for os_entry in
                     manifest.iter(f"{COMPATIBILITY}supportedOS")}
        self.assertEqual(SUPPORTED_OS, supported)

    def test_version_in_russian(self):
        root = pe_resources.version_tree(pe_resources.resource(EXE, RT_VERSION, 1))
        self.assertEqual("VS_VERSION_INFO", root.key)
        file_version, product_version = pe_resources.fixed_file_version(root)
        self.assertEqual(windows_version(VERSION), file_version)
        self.assertEqual(windows_version(VERSION), product_version)

        strings = {node.key: node.value for node in
                   root.child("StringFileInfo").child("041904B0").children}
        # Read as UTF-16, so a script read in the wrong code page shows here as other letters.
        self.assertEqual(PRODUCT_NAME, strings.get("ProductName"))
        self.assertEqual(PRODUCT_NAME, strings.get("FileDescription"))
        self.assertEqual("fraction-drill.exe", strings.get("OriginalFilename"))
        self.assertEqual(VERSION, strings.get("FileVersion"))
        self.assertEqual(VERSION, strings.get("ProductVersion"))

        translation = root.child("VarFileInfo").child("Translation").value
        self.assertEqual(struct.pack("<HH", 0x0419, 0x04B0), translation)


if __name__ == "__main__":
    unittest.main()

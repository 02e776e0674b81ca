# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the build tells the Windows package tests through their environment (CMakeLists.txt
beside this file): the files it made, their version and architecture, and the product's name
as Windows shows it, so that no test writes them again.
"""

import os


def _given(variable):
    value = os.environ.get(variable, "")
    if not value:
        raise RuntimeError(f"the build gives no {variable}: run the test through CTest")
    return value


EXE = _given("FRACTION_DRILL_EXE")
VERSION = _given("FRACTION_DRILL_VERSION")
RESOURCES_H = _given("FRACTION_DRILL_RESOURCES_H")
# "x86" or "amd64", as the manifest names it.
ARCHITECTURE = _given("FRACTION_DRILL_ARCHITECTURE")
# "x86" or "x64", as wixl and the package's file name name it.
MSI_PLATFORM = _given("FRACTION_DRILL_MSI_PLATFORM")
# The name in the version resource, both installers, the Start menu and installed programs.
PRODUCT_NAME = _given("FRACTION_DRILL_PRODUCT_NAME")
MSI = _given("FRACTION_DRILL_MSI")
WXS = _given("FRACTION_DRILL_WXS")
# Only the tests that install or sign are given the installer.
INSTALLER = os.environ.get("FRACTION_DRILL_INSTALLER", "")

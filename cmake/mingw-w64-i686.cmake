# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building the Windows program on Debian with mingw-w64, for 32-bit Windows, which many
# schools' older computers still run.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(triplet i686-w64-mingw32)
# Its programs run under wine's 32-bit loader (wine32), in a 32-bit prefix unless a test asks
# for a 64-bit one.
set(FRACTION_DRILL_WINE_LOADER /usr/lib/wine/wine)
set(FRACTION_DRILL_WINE_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)


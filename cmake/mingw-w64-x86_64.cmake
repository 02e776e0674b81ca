# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building the Windows program on Debian with mingw-w64, for 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
# Its programs run under wine's 64-bit loader, in a 64-bit prefix.
set(FRACTION_DRILL_WINE_LOADER /usr/lib/wine/wine64)
set(FRACTION_DRILL_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

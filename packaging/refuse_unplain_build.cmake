# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack before it builds a package: only a plain Release build may be shipped, never one
# with the sanitizers, live asserts or a debug build's flags.
if(NOT CPACK_FRACTION_DRILL_BUILD_TYPE STREQUAL "Release" OR CPACK_FRACTION_DRILL_SANITIZE
   OR CPACK_FRACTION_DRILL_ASSERTS)
  message(FATAL_ERROR
    "Packages are made only from a plain Release build "
    "(-DCMAKE_BUILD_TYPE=Release, without FRACTION_DRILL_SANITIZE or FRACTION_DRILL_ASSERTS); "
    "this build is '${CPACK_FRACTION_DRILL_BUILD_TYPE}', sanitizers "
    "'${CPACK_FRACTION_DRILL_SANITIZE}', asserts '${CPACK_FRACTION_DRILL_ASSERTS}'.")
endif()

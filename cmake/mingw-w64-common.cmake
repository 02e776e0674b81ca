# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the mingw-w64 toolchain files share: Debian's POSIX-threads variant of mingw-w64 (whose
# libstdc++ has std::thread and friends) for the triplet that the including file sets, a
# statically linked runtime, and wine to run what the build makes.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and other programs built here run under wine, through the loader that the including
# file names, in a prefix of the build tree's own: the tree's wine-run.sh, which the project
# configures from cmake/wine-run.sh.in.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# Every program links the C++ and GCC runtimes and winpthread in, and needs no DLL beside
# Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest for the unit tests: Debian's build of it natively; built here from Debian's sources
# when cross-building, for Windows, whose tests then run one program per test under wine, or for
# WebAssembly, whose tests run one program per test under node.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt OFF)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    # The page's build has no threads.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  # Its own CMake defines GTest::gtest and GTest::gtest_main.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

  if(WIN32)
    # Wine makes its prefix on first use; made once here, before any test can race for it.
    add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

function(fraction_drill_add_unit_tests target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE ${FRACTION_DRILL_NODE_LINK_OPTIONS})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS wasm)
  elseif(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_prefix LABELS wine)
  else()
    # Each row of a parameterised test is named by its case (a name generator), not by its bytes.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

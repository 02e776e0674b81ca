# Run by CPack before it builds a package: only a plain Release build may be shipped, never one
# with the sanitizers or a debug build's flags.
if(NOT CPACK_FRACTION_DRILL_BUILD_TYPE STREQUAL "Release" OR CPACK_FRACTION_DRILL_SANITIZE)
  message(FATAL_ERROR
    "Packages are made only from a plain Release build "
    "(-DCMAKE_BUILD_TYPE=Release, without FRACTION_DRILL_SANITIZE); this build is "
    "'${CPACK_FRACTION_DRILL_BUILD_TYPE}', sanitizers '${CPACK_FRACTION_DRILL_SANITIZE}'.")
endif()

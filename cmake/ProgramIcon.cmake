# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon, drawn at build time from the scalable one at each size that the desktops
# pick from: the X11 window carries them all, and the Windows program's icon holds them all.
find_program(FRACTION_DRILL_RSVG_CONVERT rsvg-convert REQUIRED)

# Smallest first.
set(FRACTION_DRILL_ICON_SIZES 16 24 32 48 64 128 256)
# The same, for a test's environment.
list(JOIN FRACTION_DRILL_ICON_SIZES " " FRACTION_DRILL_ICON_SIZES_TEXT)
set(FRACTION_DRILL_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/${FRACTION_DRILL_APP_ID}.svg)

# Adds the commands that draw the icon as <directory>/<size>.png, one file a size, and sets
# <images> to the files in the order of FRACTION_DRILL_ICON_SIZES. A target in the same folder
# must use the files for them to be drawn.
function(fraction_drill_draw_icon directory images)
  file(MAKE_DIRECTORY ${directory})
  set(drawn)
  foreach(size IN LISTS FRACTION_DRILL_ICON_SIZES)
    set(png ${directory}/${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${FRACTION_DRILL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${FRACTION_DRILL_ICON_SVG}
      DEPENDS ${FRACTION_DRILL_ICON_SVG}
      COMMENT "Drawing the icon at ${size}×${size}"
      VERBATIM)
    list(APPEND drawn ${png})
  endforeach()
  set(${images} ${drawn} PARENT_SCOPE)
endfunction()

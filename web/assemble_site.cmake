# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the page's files into SITE: FILES (a list) copied as they are, PROGRAM_DIR's fraction-drill.js
# and .wasm, and the service worker, which lists them all and is named after their contents.
# Run with cmake -P; everything it writes depends on its inputs alone, so two builds agree.
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/fonts")
foreach(entry IN LISTS FILES)
  # Each entry is source=destination, the destination relative to the site.
  string(REPLACE "=" ";" source_and_destination "${entry}")
  list(GET source_and_destination 0 source)
  list(GET source_and_destination 1 destination)
  configure_file("${source}" "${SITE}/${destination}" COPYONLY)
endforeach()
foreach(name fraction-drill.js fraction-drill.wasm)
  configure_file("${PROGRAM_DIR}/${name}" "${SITE}/${name}" COPYONLY)
endforeach()

file(GLOB_RECURSE page_files RELATIVE "${SITE}" "${SITE}/*")
list(SORT page_files)
set(listed "\"./\"")
set(contents "")
foreach(page_file IN LISTS page_files)
  file(SHA256 "${SITE}/${page_file}" digest)
  string(APPEND contents "${page_file} ${digest}\n")
  string(APPEND listed ", \"${page_file}\"")
endforeach()
string(SHA256 all "${contents}")
string(SUBSTRING "${all}" 0 16 PAGE_HASH)
set(PAGE_FILES "${listed}")
configure_file("${WORKER_TEMPLATE}" "${SITE}/service-worker.js" @ONLY)

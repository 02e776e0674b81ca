# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Authenticode signing of the Windows files, with a school's or a distributor's own
# certificate: either a PKCS#12 file, or a certificate and its key. A key's passphrase comes
# from a file or from an environment variable of the build, both named here; neither the tree
# nor the build holds a secret. Given either, FRACTION_DRILL_SIGN_COMMAND is a script that signs
# the file named after it in place, which app/ runs on the program and packaging/windows/ on the
# installers; unset, nothing is signed.
set(FRACTION_DRILL_SIGN_PKCS12 "" CACHE FILEPATH
    "A PKCS#12 file (.p12, .pfx) whose certificate and key sign the Windows files")
set(FRACTION_DRILL_SIGN_CERTIFICATE "" CACHE FILEPATH
    "A certificate (PEM or DER) that signs the Windows files, with FRACTION_DRILL_SIGN_KEY")
set(FRACTION_DRILL_SIGN_KEY "" CACHE FILEPATH "The private key of FRACTION_DRILL_SIGN_CERTIFICATE")
set(FRACTION_DRILL_SIGN_PASSWORD_FILE "" CACHE FILEPATH
    "A file that holds the signing key's passphrase, if it has one")
set(FRACTION_DRILL_SIGN_PASSWORD_ENV "" CACHE STRING
    "The environment variable that holds the signing key's passphrase at build time")
set(FRACTION_DRILL_SIGN_TIMESTAMP_URL "" CACHE STRING
    "An RFC 3161 time-stamping server that countersigns each signature; none if empty")

set(FRACTION_DRILL_SIGN_COMMAND "")
set(FRACTION_DRILL_SIGN_FILES "")
if(NOT FRACTION_DRILL_SIGN_PKCS12 AND NOT FRACTION_DRILL_SIGN_CERTIFICATE)
  return()
endif()
if(FRACTION_DRILL_SIGN_PKCS12 AND FRACTION_DRILL_SIGN_CERTIFICATE)
  message(FATAL_ERROR "Give FRACTION_DRILL_SIGN_PKCS12 or FRACTION_DRILL_SIGN_CERTIFICATE, not both")
endif()
if(FRACTION_DRILL_SIGN_CERTIFICATE AND NOT FRACTION_DRILL_SIGN_KEY)
  message(FATAL_ERROR "FRACTION_DRILL_SIGN_CERTIFICATE needs FRACTION_DRILL_SIGN_KEY")
endif()
if(FRACTION_DRILL_SIGN_PASSWORD_FILE AND FRACTION_DRILL_SIGN_PASSWORD_ENV)
  message(FATAL_ERROR
          "Give FRACTION_DRILL_SIGN_PASSWORD_FILE or FRACTION_DRILL_SIGN_PASSWORD_ENV, not both")
endif()
find_program(FRACTION_DRILL_OSSLSIGNCODE osslsigncode REQUIRED)

# Each value as one word for the shell, in single quotes.
function(fraction_drill_shell_word variable value)
  string(REPLACE "'" "'\\''" value "${value}")
  set(${variable} "'${value}'" PARENT_SCOPE)
endfunction()
# The files that sign, on which the signed files depend.
set(FRACTION_DRILL_SIGN_FILES ${FRACTION_DRILL_SIGN_PKCS12} ${FRACTION_DRILL_SIGN_CERTIFICATE}
    ${FRACTION_DRILL_SIGN_KEY})
if(FRACTION_DRILL_SIGN_PKCS12)
  fraction_drill_shell_word(file "${FRACTION_DRILL_SIGN_PKCS12}")
  set(sign_identity "-pkcs12 ${file}")
else()
  fraction_drill_shell_word(certificate "${FRACTION_DRILL_SIGN_CERTIFICATE}")
  fraction_drill_shell_word(key "${FRACTION_DRILL_SIGN_KEY}")
  set(sign_identity "-certs ${certificate} -key ${key}")
endif()
fraction_drill_shell_word(sign_password_file "${FRACTION_DRILL_SIGN_PASSWORD_FILE}")
fraction_drill_shell_word(sign_password_variable "${FRACTION_DRILL_SIGN_PASSWORD_ENV}")
fraction_drill_shell_word(sign_timestamp_url "${FRACTION_DRILL_SIGN_TIMESTAMP_URL}")
fraction_drill_shell_word(sign_tool "${FRACTION_DRILL_OSSLSIGNCODE}")
# Windows shows it, as the program's name, where it asks an administrator to run a signed file.
fraction_drill_shell_word(sign_description "${FRACTION_DRILL_WINDOWS_NAME}")
set(FRACTION_DRILL_SIGN_COMMAND ${PROJECT_BINARY_DIR}/sign.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sign.sh.in ${FRACTION_DRILL_SIGN_COMMAND} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

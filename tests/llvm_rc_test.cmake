# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# Compiles the version resource with llvm-rc, which follows the syntax of
# Visual Studio's resource compiler rather than that of windres, and checks
# that the compiled resource holds the version and the description.
#
#   cmake -DLLVM_RC=... -DRC_FILE=... -DINCLUDE_DIR=... -DRES_FILE=...
#         -DVERSION=... -DDESCRIPTION=... -P llvm_rc_test.cmake
# llvm-rc reads any argument that starts with a slash as an option, so an
# absolute path such as /check/... would be taken for /C (code page) without
# the "--" that ends the options.
execute_process(COMMAND ${LLVM_RC} /I ${INCLUDE_DIR} /FO ${RES_FILE} -- ${RC_FILE}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "llvm-rc could not compile ${RC_FILE}")
endif()
file(READ ${RES_FILE} compiled HEX)
foreach(text FileVersion ProductVersion "${VERSION}" "${DESCRIPTION}")
    # Resource strings are UTF-16, little-endian: ASCII with a zero byte after each.
    string(HEX "${text}" ascii)
    string(REGEX REPLACE "(..)" "\\100" utf16 "${ascii}")
    string(FIND "${compiled}" "${utf16}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the resource that llvm-rc compiled has no \"${text}\"")
    endif()
endforeach()
message(STATUS "llvm-rc compiled the version resource of ${VERSION}")

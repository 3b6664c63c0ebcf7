# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# The qemu-user emulator that runs a Linux machine's programs here, named
# after the first word of the machine's GNU triplet (aarch64-linux-gnu,
# i686-linux-gnu, powerpc64le-linux-gnu...): qemu calls the 32-bit x86 i386
# and POWER ppc, and every other processor as GNU does.
function(exchange_menu_emulator triplet result)
    string(REGEX REPLACE "-.*" "" processor "${triplet}")
    if(processor MATCHES "^i[3-6]86$")
        set(processor i386)
    endif()
    string(REGEX REPLACE "^powerpc" "ppc" processor "${processor}")
    set(${result} qemu-${processor} PARENT_SCOPE)
endfunction()

# As a script, for the shell: cmake -DTRIPLET=aarch64-linux-gnu -P cmake/emulator.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    exchange_menu_emulator("${TRIPLET}" emulator)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${emulator})
endif()

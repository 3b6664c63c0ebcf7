# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# Cross-builds programs for one of the Linux machines in packaging/machines,
# named by its Debian architecture in EXCHANGE_MENU_MACHINE, with Debian's
# cross-compiler for it, g++-TRIPLET. The machine has one C library here, the
# one that Debian ships for it, installed beside this machine's own by
# multiarch (libc6-dev:ARCH, libstdc++6:ARCH): the programs link its start-up
# files and libc.a, and run, under the emulator that the list names, with its
# loader and libc.so.6. Only the headers, libstdc++ and libgcc come from the
# cross-compiler's packages.
if(NOT EXCHANGE_MENU_MACHINE)
    set(EXCHANGE_MENU_MACHINE "$ENV{EXCHANGE_MENU_MACHINE}")
endif()
set(EXCHANGE_MENU_MACHINE "${EXCHANGE_MENU_MACHINE}" CACHE STRING
    "The machine to build for, by its Debian architecture in packaging/machines")
# The checks that CMake compiles are configured with this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EXCHANGE_MENU_MACHINE)

set(machines_file ${CMAKE_CURRENT_LIST_DIR}/../packaging/machines)
file(STRINGS ${machines_file} machine_line REGEX "^${EXCHANGE_MENU_MACHINE} ")
if(NOT EXCHANGE_MENU_MACHINE OR NOT machine_line)
    file(STRINGS ${machines_file} listed REGEX "^[a-z]")
    list(TRANSFORM listed REPLACE " .*" "")
    list(JOIN listed ", " listed)
    message(FATAL_ERROR "Name the machine to build for in EXCHANGE_MENU_MACHINE, one of: ${listed}")
endif()
separate_arguments(machine_line UNIX_COMMAND "${machine_line}")
list(GET machine_line 2 emulator)

foreach(variable GNU_TYPE GNU_CPU MULTIARCH)
    execute_process(
        COMMAND dpkg-architecture -a ${EXCHANGE_MENU_MACHINE} -qDEB_HOST_${variable}
        OUTPUT_VARIABLE ${variable} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-architecture (Debian package dpkg-dev) does not know "
            "${EXCHANGE_MENU_MACHINE}")
    endif()
endforeach()
set(triplet ${GNU_TYPE})
# The machine's folder of libraries, which is not always named by its
# triplet (i386's is i386-linux-gnu, its compiler i686-linux-gnu-g++).
set(libraries /usr/lib/${MULTIARCH})
foreach(library libc.a libstdc++.so.6)
    if(NOT EXISTS ${libraries}/${library})
        message(FATAL_ERROR "${libraries}/${library} is missing: install the machine's "
            "libraries from Debian, libc6-dev:${EXCHANGE_MENU_MACHINE} and "
            "libstdc++6:${EXCHANGE_MENU_MACHINE} (after dpkg --add-architecture "
            "${EXCHANGE_MENU_MACHINE})")
    endif()
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GNU_CPU})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
# -B puts the machine's own C library before the cross-compiler's copy.
set(CMAKE_EXE_LINKER_FLAGS_INIT -B${libraries}/)
if(NOT emulator STREQUAL "-")
    # By its path: the tests start it without searching the PATH.
    find_program(EXCHANGE_MENU_EMULATOR_PROGRAM ${emulator} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${EXCHANGE_MENU_EMULATOR_PROGRAM})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

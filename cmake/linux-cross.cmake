# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# Cross-builds for another Linux machine, named by its Debian architecture in
# EXCHANGE_MENU_MACHINE (arm64, armhf, i386...), with Debian's cross-compiler
# for it, g++-TRIPLET. The machine has one C library here, the one that Debian
# ships for it, installed beside this machine's own by multiarch
# (libc6-dev:ARCH, libstdc++6:ARCH): the programs link its start-up files and
# libc.a, and its loader and libc.so.6 run them under qemu. Only the headers,
# libstdc++ and libgcc come from the cross-compiler's packages. The emulator
# is the tests' business (tests/CMakeLists.txt).
if(NOT EXCHANGE_MENU_MACHINE)
    set(EXCHANGE_MENU_MACHINE "$ENV{EXCHANGE_MENU_MACHINE}")
endif()
set(EXCHANGE_MENU_MACHINE "${EXCHANGE_MENU_MACHINE}" CACHE STRING
    "The machine to build for, by its Debian architecture")
# The checks that CMake compiles are configured with this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EXCHANGE_MENU_MACHINE)
if(NOT EXCHANGE_MENU_MACHINE)
    message(FATAL_ERROR "Name the machine to build for by its Debian architecture, as in "
        "EXCHANGE_MENU_MACHINE=armhf (dpkg-architecture -L lists them)")
endif()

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
# What the machine needs here, each named by the package that brings it. Its
# folder of libraries is not always named by its triplet (i386's is
# i386-linux-gnu, its compiler i686-linux-gnu-g++).
set(libraries /usr/lib/${MULTIARCH})
find_program(EXCHANGE_MENU_CROSS_COMPILER ${triplet}-g++)
set(missing "")
if(NOT EXCHANGE_MENU_CROSS_COMPILER)
    list(APPEND missing g++-${triplet})
endif()
if(NOT EXISTS ${libraries}/libc.a)
    list(APPEND missing libc6-dev:${EXCHANGE_MENU_MACHINE})
endif()
if(NOT EXISTS ${libraries}/libstdc++.so.6)
    list(APPEND missing libstdc++6:${EXCHANGE_MENU_MACHINE})
endif()
if(missing)
    list(JOIN missing " " missing)
    message(FATAL_ERROR "Building for ${EXCHANGE_MENU_MACHINE} needs Debian's ${missing}: "
        "apt install ${missing} (the machine's libraries after "
        "dpkg --add-architecture ${EXCHANGE_MENU_MACHINE})")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GNU_CPU})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${EXCHANGE_MENU_CROSS_COMPILER})
# -B puts the machine's own C library before the cross-compiler's copy.
set(CMAKE_EXE_LINKER_FLAGS_INIT -B${libraries}/)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

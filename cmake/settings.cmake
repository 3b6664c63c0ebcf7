# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

option(EXCHANGE_MENU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Settings that every target of this project shares: the language level, high
# warnings and, on request, the sanitizers. Warnings become errors through
# CMAKE_COMPILE_WARNING_AS_ERROR, which the CI presets turn on.
add_library(exchange_menu_settings INTERFACE)
target_compile_features(exchange_menu_settings INTERFACE cxx_std_17)
if(MSVC)
    target_compile_options(exchange_menu_settings INTERFACE /W4 /permissive-)
else()
    target_compile_options(exchange_menu_settings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
endif()
if(EXCHANGE_MENU_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "EXCHANGE_MENU_SANITIZE needs GCC or Clang")
    endif()
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(exchange_menu_settings INTERFACE ${sanitizer_flags})
    target_link_options(exchange_menu_settings INTERFACE ${sanitizer_flags})
endif()

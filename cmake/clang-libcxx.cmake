# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# Builds with clang and LLVM's C++ standard library, libc++: the library of
# macOS and FreeBSD, which, like Visual Studio's, reads standard input through
# the C stream rather than a file descriptor of its own.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)

# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# The packages, named from the project's version: a zip for Windows, and a
# tarball and a .deb elsewhere. `cpack` in a build folder, or the package and
# mingw workflows, make them for oneself; packaging/release makes a release,
# with the same bytes whoever makes it.
set(CPACK_PACKAGE_CONTACT "${EXCHANGE_MENU_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "exchange-menu maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "\
exchange-menu shows a menu of six options at a text console: help, the
exchange's statistics, an offer, a bid, the wallet, and the next time frame.
It reads the number of an option from standard input, echoes it, answers it
with one fixed line of text, and shows the menu again. It keeps no market,
order or wallet data.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ DEB)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    # Its library dependencies are read off the built binary by dpkg-shlibdeps.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)

# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# What a .deb says of itself, written into the build folder's debian/, where
# packaging/release reads it: the control data for dpkg-gencontrol to
# complete, and the copyright file in Debian's machine-readable format, which
# the .deb carries in place of LICENSE. Both take their facts from the files
# that state them: the licence and its copyright line from LICENSE.
configure_file(packaging/debian/control.in debian/control @ONLY)

set(licence_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
file(STRINGS ${licence_file} copyright REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright " "" copyright "${copyright}")
file(READ ${licence_file} licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
# A licence's text is indented by a space, and an empty line in it is a ".".
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright.new "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${EXCHANGE_MENU_MAINTAINER}

Files: *
Copyright: ${copyright}
License: MIT

License: MIT
${licence}
")
# Rewritten only when it changes, so that a configure alone rebuilds nothing.
configure_file(${CMAKE_CURRENT_BINARY_DIR}/debian/copyright.new debian/copyright COPYONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT debian EXCLUDE_FROM_ALL)

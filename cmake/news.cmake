# SPDX-FileCopyrightText: 2026 The exchange-menu authors
# SPDX-License-Identifier: MIT

# NEWS says what each version brought, and when. From it come this version's
# release date (EXCHANGE_MENU_RELEASE_DATE, as YYYY-MM-DD, and
# EXCHANGE_MENU_RELEASE_EPOCH, that time in seconds since 1970) and
# NEWS_CHANGELOG, the file rendered as the Debian changelog that a native
# package carries. An entry reads, its time of day (UTC) being optional:
#
#   * VERSION, YYYY-MM-DD HH:MM
#
#   - what changed, on as many lines
#     as it needs
#
# A version still at work reads "* VERSION, unreleased": its date is
# "unreleased", and in the changelog it is UNRELEASED, at the time of the
# version below it, so that a build of it is the same at any time.
# Each changelog entry is signed by the Maintainer of debian/control. Run as a
# script, `cmake -P cmake/news.cmake` writes the changelog into
# debian/changelog, which dpkg-buildpackage reads before anything is built;
# the gate fails when that file is not what NEWS makes of it.

# Days from 1970-01-01 to a date, by the usual count for the civil calendar
# (years taken to begin in March, so that leap days come last).
function(days_since_1970 year month day out)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
        + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    set(${out} ${days} PARENT_SCOPE)
endfunction()

set(top ${CMAKE_CURRENT_LIST_DIR}/..)
set(news_file ${top}/NEWS)
set(control_file ${top}/debian/control)
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news_file} ${control_file})
endif()
file(STRINGS ${control_file} maintainer REGEX "^Maintainer: ")
string(REGEX REPLACE "^Maintainer: " "" EXCHANGE_MENU_MAINTAINER "${maintainer}")
file(STRINGS ${news_file} news_lines)
set(weekdays Thu Fri Sat Sun Mon Tue Wed)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(changelog "")
set(signature "")
foreach(line IN LISTS news_lines)
    if(line MATCHES "^\\* ([0-9.]+), unreleased$")
        if(CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
            set(EXCHANGE_MENU_RELEASE_DATE unreleased)
        endif()
        string(APPEND changelog "${signature}exchange-menu (${CMAKE_MATCH_1}) UNRELEASED; urgency=medium\n\n")
        set(signature "\n -- ${EXCHANGE_MENU_MAINTAINER}  %TIME%\n\n")
    elseif(line MATCHES "^\\* ([0-9.]+), ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])( ([0-9][0-9]):([0-9][0-9]))?$")
        set(version ${CMAKE_MATCH_1})
        set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
        set(day_of_month ${CMAKE_MATCH_4})
        set(hour 00)
        set(minute 00)
        if(CMAKE_MATCH_5)
            set(hour ${CMAKE_MATCH_6})
            set(minute ${CMAKE_MATCH_7})
        endif()
        math(EXPR year "${CMAKE_MATCH_2}")
        math(EXPR month "${CMAKE_MATCH_3}")
        math(EXPR day "${CMAKE_MATCH_4}")
        days_since_1970(${year} ${month} ${day} days)
        if(version STREQUAL PROJECT_VERSION)
            set(EXCHANGE_MENU_RELEASE_DATE ${date})
            math(EXPR EXCHANGE_MENU_RELEASE_EPOCH "${days} * 86400 + ${hour} * 3600 + ${minute} * 60")
        endif()
        math(EXPR weekday "${days} % 7")
        list(GET weekdays ${weekday} weekday)
        math(EXPR month_index "${month} - 1")
        list(GET months ${month_index} month_name)
        set(time "${weekday}, ${day_of_month} ${month_name} ${year} ${hour}:${minute}:00 +0000")
        string(REPLACE %TIME% "${time}" signature "${signature}")
        string(APPEND changelog "${signature}exchange-menu (${version}) unstable; urgency=medium\n\n")
        set(signature "\n -- ${EXCHANGE_MENU_MAINTAINER}  ${time}\n\n")
    elseif(signature AND line MATCHES "^- (.*)")
        string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(signature AND line MATCHES "^  (.*)")
        string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
string(REGEX REPLACE "\n\n$" "\n" NEWS_CHANGELOG "${changelog}${signature}")
if(CMAKE_SCRIPT_MODE_FILE)
    file(WRITE ${top}/debian/changelog "${NEWS_CHANGELOG}")
    return()
endif()
if(NOT EXCHANGE_MENU_RELEASE_DATE)
    message(FATAL_ERROR "NEWS has no entry \"* ${PROJECT_VERSION}, YYYY-MM-DD\" "
        "(or \"* ${PROJECT_VERSION}, unreleased\") for this version")
endif()

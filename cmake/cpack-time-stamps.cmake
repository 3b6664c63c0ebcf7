# Loaded by CPack before it packs. Every time stamp in a package comes from
# SOURCE_DATE_EPOCH, so that the same commit packs the same bytes at any time
# and in any folder: the last commit's date, or outside a git checkout of this
# project (an unpacked source tarball, say) this version's date in NEWS. A
# SOURCE_DATE_EPOCH given from outside is kept.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source_dir "${CPACK_EXCHANGE_MENU_SOURCE_DIR}")
    execute_process(COMMAND git -C "${source_dir}" rev-parse --show-toplevel
        OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(epoch "${CPACK_EXCHANGE_MENU_RELEASE_EPOCH}")
    if(top_level AND top_level STREQUAL source_dir)
        execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
            OUTPUT_VARIABLE commit_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(commit_epoch MATCHES "^[0-9]+$")
            set(epoch ${commit_epoch})
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
# A zip stores its times as the local time of whoever packs it: pack in UTC.
set(ENV{TZ} UTC0)

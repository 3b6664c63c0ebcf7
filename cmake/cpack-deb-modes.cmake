# Run by CPack after each generator, before the checksums are taken. A .deb
# is an ar archive, and each member's header carries the file mode of the
# temporary file that CPack packed into it, made through the umask of whoever
# builds. Those modes are written as 644, what the usual umask of 022 gives,
# so that the package is the same bytes whoever builds it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    set(header_offset 8) # past the archive's magic line, "!<arch>"
    while(header_offset LESS size)
        # A header: name (16 bytes), time (12), owner (6), group (6), mode (8),
        # size (10), and an end mark (2); the member follows, padded to even.
        file(READ "${package}" header OFFSET ${header_offset} LIMIT 60)
        string(SUBSTRING "${header}" 40 8 mode)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT mode STREQUAL "100644  ")
            math(EXPR mode_offset "${header_offset} + 40")
            execute_process(
                COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
                    sh "${package}" ${mode_offset}
                RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "could not write the member modes of ${package}")
            endif()
        endif()
        math(EXPR header_offset "${header_offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()

# Run by CPack once the files are staged and before they are packed: makes
# every directory 755. Installing creates directories through the umask of
# whoever builds, which under a umask such as 077 would pack them as 700.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}"
    DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

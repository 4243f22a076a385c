# Run by CPack after it has written the packages (CPACK_PACKAGE_FILES): each
# archive's entries get the time SOURCE_DATE_EPOCH and lose the
# access and change times the archiver takes from the staged files, with
# Debian's strip-nondeterminism, so that every build of a commit gives the
# same bytes.
find_program(strip_nondeterminism strip-nondeterminism REQUIRED)
foreach(package ${CPACK_PACKAGE_FILES})
  execute_process(COMMAND ${strip_nondeterminism} --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

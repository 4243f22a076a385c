# The shipped DLL (SHIPPED) carries neither debugging information nor a
# symbol table, but names its debug file (DEBUG), which holds the debugging
# information; its image version is the project's major and minor (VERSION).

# Fails unless what objdump's OPTION shows of FILE matches (or with NOT, does
# not match) PATTERN.
function(expect_objdump file option match pattern problem)
  execute_process(COMMAND ${OBJDUMP} ${option} ${file} OUTPUT_VARIABLE shown COMMAND_ERROR_IS_FATAL ANY)
  if(match STREQUAL NOT AND shown MATCHES "${pattern}" OR match STREQUAL MATCHES AND NOT shown MATCHES "${pattern}")
    message(FATAL_ERROR "${file} ${problem}")
  endif()
  set(shown "${shown}" PARENT_SCOPE)
endfunction()

expect_objdump(${SHIPPED} -h NOT "\\.debug_" "still holds debugging information")
expect_objdump(${SHIPPED} -h MATCHES "\\.gnu_debuglink" "does not name its debug file")
expect_objdump(${SHIPPED} -t MATCHES "SYMBOL TABLE:\nno symbols" "still holds a symbol table")
expect_objdump(${DEBUG} -h MATCHES "\\.debug_info" "holds no debugging information")
expect_objdump(${SHIPPED} -p MATCHES "MajorImageVersion" "has no image version")
string(REGEX MATCH "MajorImageVersion[ \t]+([0-9]+)\nMinorImageVersion[ \t]+([0-9]+)" image "${shown}")
if(NOT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" STREQUAL VERSION)
  message(FATAL_ERROR "${SHIPPED} has image version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}, not ${VERSION}")
endif()

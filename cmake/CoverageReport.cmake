# Runs the tests of the coverage build (BUILD) from fresh counters and writes
# BUILD/coverage/index.html with a page per file of SOURCE/src/, also when a
# test failed; fails then, after the report.
#   cmake -DBUILD=... -DSOURCE=... -DGCOVR=... -DCTEST=... -P CoverageReport.cmake
# Fresh counters are empty files that any user may write, since some tests run
# the tool as another user, whose counts are taken too (an empty file counts
# as none yet).
file(GLOB_RECURSE notes ${BUILD}/*.gcno)
foreach(note ${notes})
  string(REGEX REPLACE "\\.gcno$" ".gcda" counters ${note})
  file(WRITE ${counters} "")
  file(CHMOD ${counters} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE WORLD_READ WORLD_WRITE)
endforeach()
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --output-on-failure --output-junit junit.xml
  RESULT_VARIABLE tests_failed)
# Code that no test ran leaves its file empty, which gcov would not read.
foreach(note ${notes})
  string(REGEX REPLACE "\\.gcno$" ".gcda" counters ${note})
  file(SIZE ${counters} size)
  if(size EQUAL 0)
    file(REMOVE ${counters})
  endif()
endforeach()
file(REMOVE_RECURSE ${BUILD}/coverage)
file(MAKE_DIRECTORY ${BUILD}/coverage)
execute_process(COMMAND ${GCOVR} --root . --filter src/ --html-details ${BUILD}/coverage/index.html
                        --html-title "velmorSdk: lines of src/ the tests run" --print-summary ${BUILD}
  WORKING_DIRECTORY ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Coverage report: ${BUILD}/coverage/index.html")
if(tests_failed)
  message(FATAL_ERROR "Tests failed; the report shows what the tests ran")
endif()

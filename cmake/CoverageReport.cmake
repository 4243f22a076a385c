# Runs the tests of the coverage build (BUILD) from fresh counters and writes
# BUILD/coverage/index.html with a page per file of SOURCE/src/, also when a
# test failed; fails then, after the report.
#   cmake -DBUILD=... -DSOURCE=... -DGCOVR=... -DCTEST=... -P CoverageReport.cmake
file(GLOB_RECURSE counters ${BUILD}/*.gcda)
if(counters)
  file(REMOVE ${counters})
endif()
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --output-on-failure --output-junit junit.xml
  RESULT_VARIABLE tests_failed)
file(REMOVE_RECURSE ${BUILD}/coverage)
file(MAKE_DIRECTORY ${BUILD}/coverage)
execute_process(COMMAND ${GCOVR} --root . --filter src/ --html-details ${BUILD}/coverage/index.html
                        --html-title "velmorSdk: lines of src/ the tests run" --print-summary ${BUILD}
  WORKING_DIRECTORY ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Coverage report: ${BUILD}/coverage/index.html")
if(tests_failed)
  message(FATAL_ERROR "Tests failed; the report shows what the tests ran")
endif()

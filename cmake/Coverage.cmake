# Line coverage with gcc: every object is built to count its lines, and the
# coverage target runs the tests from fresh counters, then writes an HTML
# report of which lines of src/ they ran (coverage/index.html in the build).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "VELMOR_COVERAGE needs gcc, e.g. -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc")
endif()
add_compile_options(--coverage)
add_link_options(--coverage)
find_program(VELMOR_GCOVR gcovr REQUIRED)
add_custom_target(coverage
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR} -DGCOVR=${VELMOR_GCOVR}
          -DCTEST=${CMAKE_CTEST_COMMAND} -P ${CMAKE_SOURCE_DIR}/cmake/CoverageReport.cmake
  USES_TERMINAL)

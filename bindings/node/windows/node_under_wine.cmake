# The Node module's tests on Windows: under Wine, on Windows' Node of the
# build's width (the 32-bit one for i686), over the distribution's
# velmorSdk.dll with nothing else named. The module finds the simulated
# keyboard's hidapi.dll in dist-simulated-keyboard/ beside dist/, and the
# run-time DLLs beside the library; nothing is put on WINEPATH.
# npm installs Windows' Node (the lock of this folder) and koffi, whose
# package holds its Windows binaries, and runs nothing of either on Linux.
# The npm pack and tsc tests are the module's packaging, tested on Linux.
find_program(VELMOR_NPM npm)
if(NOT VELMOR_NPM)
  message(STATUS "npm not found: the Node module is not tested under Wine")
  return()
endif()
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(node_cpu x86)
else()
  set(node_cpu x64)
endif()

set(windows_node_root ${CMAKE_CURRENT_BINARY_DIR}/windows-node)
configure_file(node/windows/package.json ${windows_node_root}/package.json COPYONLY)
configure_file(node/windows/package-lock.json ${windows_node_root}/package-lock.json COPYONLY)
add_test(NAME node_windows_node
  COMMAND ${VELMOR_NPM} ci --no-audit --no-fund --ignore-scripts --os=win32 --cpu=${node_cpu}
          --prefix ${windows_node_root})
set(node_modules_root ${CMAKE_CURRENT_BINARY_DIR}/node)
configure_file(node/package.json ${node_modules_root}/package.json COPYONLY)
configure_file(node/package-lock.json ${node_modules_root}/package-lock.json COPYONLY)
add_test(NAME node_module_dependencies
  COMMAND ${VELMOR_NPM} ci --no-audit --no-fund --ignore-scripts --omit=dev --prefix ${node_modules_root})
set_tests_properties(node_windows_node node_module_dependencies PROPERTIES FIXTURES_SETUP velmor_node_modules)

# Node writes nothing to a pipe under Wine (its standard output fails to
# open, EBADF): the launcher gives it a file and prints that.
set(node_exe ${windows_node_root}/node_modules/node-win-${node_cpu}/bin/node.exe)
file(GLOB node_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/node/test/*.test.js)
list(FILTER node_tests EXCLUDE REGEX "/(package|types)\\.test\\.js$")
foreach(test_file ${node_tests})
  get_filename_component(test_name ${test_file} NAME_WE)
  add_test(NAME node_${test_name}
    COMMAND env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine NODE_SKIP_PLATFORM_CHECK=1
            VELMOR_LIBRARY=${VELMOR_DISTRIBUTION_DIR}/velmorSdk.dll VELMOR_RECORD_LAYOUTS=${record_layouts_file}
            NODE_PATH=${node_modules_root}/node_modules
            ${CMAKE_SOURCE_DIR}/cmake/run_under_wine.sh ${node_exe} --test ${test_file})
  set_tests_properties(node_${test_name} PROPERTIES FIXTURES_REQUIRED "velmor_node_modules;velmor_record_layouts")
endforeach()

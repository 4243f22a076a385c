# velmor.exe: linked statically with its C++ run time, giflib and cJSON, so
# that it adds only itself to what the application's folder ships. It loads
# velmorSdk.dll and hidapi.dll at their first call (delay-loaded): with
# --simulate the simulator's hidapi.dll is loaded from its own folder first,
# and the shipped velmorSdk.dll then takes it for hidapi as it stands.
find_path(VELMOR_CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
find_path(VELMOR_FMT_INCLUDE_DIR fmt/core.h REQUIRED)
find_program(VELMOR_MINGW_DLLTOOL ${VELMOR_WINDOWS_HOST}-dlltool REQUIRED)
target_include_directories(velmor PRIVATE ${CMAKE_SOURCE_DIR}/include ${VELMOR_CLI11_INCLUDE_DIR}
  ${VELMOR_FMT_INCLUDE_DIR} ${HIDAPI_INCLUDE_DIRS})
target_compile_definitions(velmor PRIVATE FMT_HEADER_ONLY)

# The delay-load import libraries, from the library's module-definition file
# and from the hidapi functions the tool asks itself.
set(delay_dir ${CMAKE_CURRENT_BINARY_DIR}/delay-load)
set(library_delay ${delay_dir}/libvelmorSdk.delay.a)
set(hidapi_delay ${delay_dir}/libhidapi.delay.a)
file(WRITE ${delay_dir}/hidapi.def "LIBRARY hidapi.dll\nEXPORTS\n    hid_enumerate\n    hid_free_enumeration\n")
set(delay_stubs ${delay_dir}/stubs.ld)
# Symbols of C functions carry a leading underscore on 32-bit Windows only.
if(VELMOR_WINDOWS_ARCH STREQUAL i686)
  set(symbol_prefix _)
else()
  set(symbol_prefix "")
endif()
add_custom_command(OUTPUT ${library_delay} ${hidapi_delay} ${delay_stubs}
  COMMAND ${VELMOR_MINGW_DLLTOOL} -d ${VELMOR_VERSION_SCRIPT} -D velmorSdk.dll -y ${library_delay}
  COMMAND ${VELMOR_MINGW_DLLTOOL} -d ${delay_dir}/hidapi.def -D hidapi.dll -y ${hidapi_delay}
  COMMAND ${CMAKE_COMMAND} -DOUT=${delay_stubs} -DPREFIX=${symbol_prefix}
          "-DDEFS=${VELMOR_VERSION_SCRIPT}\;${delay_dir}/hidapi.def" -P ${CMAKE_CURRENT_SOURCE_DIR}/delay_load_stubs.cmake
  DEPENDS ${VELMOR_VERSION_SCRIPT} ${delay_dir}/hidapi.def ${CMAKE_CURRENT_SOURCE_DIR}/delay_load_stubs.cmake
  COMMENT "Making the delay-load import libraries of velmorSdk.dll and hidapi.dll")
add_custom_target(velmor_delay_load DEPENDS ${library_delay} ${hidapi_delay} ${delay_stubs})
add_dependencies(velmor_delay_load velmorSdk_version_script)
add_dependencies(velmor velmor_delay_load velmorSdk simhid)
# The stubs' names first, so that the import libraries after them define them.
target_link_libraries(velmor PRIVATE ${delay_stubs} ${library_delay} ${hidapi_delay})
target_link_options(velmor PRIVATE -static)

# Its version resource, from the template the DLL's is made from.
velmor_version_resource(velmor VFT_APP velmor.exe
  "velmor: keyboards, firmware upgrades and lighting previews with velmorSdk")

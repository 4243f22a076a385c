# What a Windows application ships, assembled in dist/ by every build:
# velmorSdk.dll, the velmor tool (velmor.exe), the DLL's import libraries for mingw-w64 (libvelmorSdk.dll.a) and
# for MSVC (velmorSdk.lib, written by llvm-dlltool from the same
# module-definition file), the header, the real hidapi.dll, the mingw-w64 run
# time DLLs velmorSdk.dll loads, and the licence texts of all of it. `cpack`
# (or the package target) zips it. The simulated keyboard's hidapi.dll goes
# to dist-simulated-keyboard/ only, for trying an application without a
# keyboard.
# The DLL's version where Windows looks for it: the image version in its
# header (major and minor only) and a version resource, both from the
# project's version; the copyright line is the licence's.
enable_language(RC)
set_target_properties(velmorSdk PROPERTIES VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
# The compiler's run time (libstdc++, libgcc, winpthread) is linked into the
# DLL, so that it imports only Windows' own DLLs and hidapi.dll: an MSVC,
# Electron or .NET application ships no copy of a compiler's run time, and
# none clashes with another copy in its folder. No exception leaves an export.
target_link_options(velmorSdk PRIVATE -static)
velmor_version_resource(velmorSdk VFT_DLL velmorSdk.dll "velmorSdk: RGB and Hall-effect keyboards over USB HID")

find_program(VELMOR_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(VELMOR_DLLTOOL_MACHINE i386:x86-64)
else()
  set(VELMOR_DLLTOOL_MACHINE i386)
endif()
set(VELMOR_MSVC_IMPORT_LIBRARY ${CMAKE_BINARY_DIR}/velmorSdk.lib)
add_custom_command(OUTPUT ${VELMOR_MSVC_IMPORT_LIBRARY}
  COMMAND ${VELMOR_DLLTOOL} -m ${VELMOR_DLLTOOL_MACHINE} -d ${VELMOR_VERSION_SCRIPT} -D velmorSdk.dll
          -l ${VELMOR_MSVC_IMPORT_LIBRARY}
  DEPENDS ${VELMOR_VERSION_SCRIPT})
add_custom_target(velmorSdk_msvc_import_library ALL DEPENDS ${VELMOR_MSVC_IMPORT_LIBRARY})

# Licence texts, as "<name in licenses/>=<file>": the library's own, those of
# the libraries built from Debian's sources (cJSON and TinyXML are inside
# velmorSdk.dll), and Debian's copyright files of the compiler's run time
# (libstdc++, libgcc) and of mingw-w64 (its start-up code in every DLL,
# libwinpthread).
set(licences_of_deps ${VELMOR_WINDOWS_PREFIX}/share/licenses)
file(GLOB hidapi_licences ${licences_of_deps}/hidapi/*)
set(VELMOR_DISTRIBUTION_LICENCES
  velmorSdk.txt=${CMAKE_SOURCE_DIR}/LICENSE
  giflib.txt=${licences_of_deps}/giflib/COPYING
  fmt.txt=${licences_of_deps}/fmt/LICENSE.rst
  CLI11.txt=${licences_of_deps}/CLI11/LICENSE
  cJSON.txt=${licences_of_deps}/cjson/LICENSE
  TinyXML.txt=${licences_of_deps}/tinyxml/copyright
  mingw-w64-gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright
  mingw-w64.txt=/usr/share/doc/mingw-w64-common/copyright)
foreach(licence ${hidapi_licences})
  get_filename_component(name ${licence} NAME)
  list(APPEND VELMOR_DISTRIBUTION_LICENCES hidapi-${name}=${licence})
endforeach()

set(VELMOR_DISTRIBUTION_DIR ${CMAKE_BINARY_DIR}/dist)
set(VELMOR_DEBUG_DISTRIBUTION_DIR ${CMAKE_BINARY_DIR}/dist-debug)
set(VELMOR_SIMULATED_KEYBOARD_DIR ${CMAKE_BINARY_DIR}/dist-simulated-keyboard)
add_custom_target(velmorSdk_distribution ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${VELMOR_DISTRIBUTION_DIR} -DSIMULATED_OUT=${VELMOR_SIMULATED_KEYBOARD_DIR}
          -DDEBUG_OUT=${VELMOR_DEBUG_DISTRIBUTION_DIR} -DEPOCH=${VELMOR_SOURCE_DATE_EPOCH}
          -DOBJDUMP=${CMAKE_OBJDUMP} -DSTRIP=${CMAKE_STRIP} -DOBJCOPY=${CMAKE_OBJCOPY}
          "-DFILES=$<TARGET_FILE:velmorSdk>;$<TARGET_FILE:velmor>;$<TARGET_LINKER_FILE:velmorSdk>;${VELMOR_MSVC_IMPORT_LIBRARY};${CMAKE_SOURCE_DIR}/include/velmorSdk.h;${VELMOR_HIDAPI_DLL}"
          "-DRUNTIME=${VELMOR_RUNTIME_DLLS}" "-DLICENCES=${VELMOR_DISTRIBUTION_LICENCES}"
          -DSIMULATED=$<TARGET_FILE:simhid>
          -P ${CMAKE_SOURCE_DIR}/cmake/AssembleDistribution.cmake
  DEPENDS velmorSdk velmor velmorSdk_msvc_import_library simhid ${CMAKE_SOURCE_DIR}/cmake/AssembleDistribution.cmake
  VERBATIM)

# Two ZIPs: what the application ships, and apart from it the DLL's
# debugging information, for reading a crash.
install(DIRECTORY ${VELMOR_DISTRIBUTION_DIR}/ DESTINATION . COMPONENT distribution)
install(DIRECTORY ${VELMOR_DEBUG_DISTRIBUTION_DIR}/ DESTINATION . COMPONENT debug)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velmorSdk)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL distribution debug)
set(CPACK_ARCHIVE_DISTRIBUTION_FILE_NAME velmorSdk-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_ARCHIVE_DEBUG_FILE_NAME velmorSdk-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}-debug)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/NormalizeArchives.cmake)
include(CPack)

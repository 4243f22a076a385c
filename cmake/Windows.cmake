# The Windows build's run-time layout: velmorSdk.dll, hidapi.dll and the
# mingw-w64 run-time DLLs all in bin/, with the programs that use the real
# hidapi. Programs on the simulated HID layer live in folders of their own
# below bin/, with the simulator's hidapi.dll (velmor_program), and find the
# rest through WINEPATH. Tests run under Wine, in a Wine prefix of the build.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_SHARED_LIBRARY_PREFIX "")  # velmorSdk.dll, as applications name it
# No link time in the images: two builds of one commit give the same bytes.
add_link_options(-Wl,--no-insert-timestamp)
# The run-time DLLs of this toolchain: libgcc's is libgcc_s_dw2-1.dll on
# i686 and libgcc_s_seh-1.dll on x86_64.
set(VELMOR_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_dw2-1.dll libgcc_s_seh-1.dll libgcc_s_sjlj-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}")
    file(COPY ${found} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    list(APPEND VELMOR_RUNTIME_DLLS ${found})
  endif()
endforeach()
find_file(VELMOR_HIDAPI_DLL hidapi.dll PATH_SUFFIXES bin REQUIRED)
file(COPY ${VELMOR_HIDAPI_DLL} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine
      WINEPATH=${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${CMAKE_SOURCE_DIR}/cmake/run_under_wine.sh)
endif()

# cJSON is linked into the DLL statically: its header must neither import
# nor export its functions.
add_compile_definitions(CJSON_HIDE_SYMBOLS)

# The copyright line of the version resources (the DLL's and the tool's).
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE VELMOR_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

# velmor_version_resource(<target> <VFT_DLL|VFT_APP> <file name> <description>):
# the target's version resource, from the project's version and the template.
function(velmor_version_resource target file_type file_name description)
  set(VELMOR_RESOURCE_FILE_TYPE ${file_type})
  set(VELMOR_RESOURCE_NAME ${target})
  set(VELMOR_RESOURCE_FILE ${file_name})
  set(VELMOR_RESOURCE_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionResource.rc.in ${CMAKE_BINARY_DIR}/generated/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/${target}.rc)
endfunction()

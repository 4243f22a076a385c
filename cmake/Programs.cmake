# velmor_program(<name> <framework> SOURCES <file>... [LIBS <lib>...]): a test
# or benchmark executable. By default it links the shipped libvelmorSdk.so;
# LIBS replaces that list, and libraries placed ahead of velmorSdk (a
# simulated HID layer, say) take precedence over its own dependencies.
function(velmor_program name framework)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  if(NOT P_LIBS)
    set(P_LIBS velmorSdk)
  endif()
  target_link_libraries(${name} PRIVATE ${P_LIBS} ${framework} Threads::Threads ${VELMOR_PLATFORM_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
  # Windows: the simulator's hidapi.dll goes beside the program, in a folder
  # of its own, as the loader looks there first (cmake/Windows.cmake).
  if(WIN32 AND simhid IN_LIST P_LIBS)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:simhid> $<TARGET_FILE_DIR:${name}>)
  endif()
endfunction()

# Adds the CMakeLists.txt of every folder below the current one.
macro(velmor_add_area_folders)
  file(GLOB area_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(area ${area_lists})
    get_filename_component(dir ${area} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endmacro()

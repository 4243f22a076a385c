# embed_files(<var> <generated.cpp> <file>...): turns each file into a
# NUL-terminated char array named after the file's stem, in namespace
# velmor::embedded, and returns the generated source in <var>.
function(embed_files var out)
  set(body "// Generated from the data files of the source tree; do not edit.\nnamespace velmor::embedded {\n")
  foreach(file ${ARGN})
    get_filename_component(stem ${file} NAME_WE)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "extern const char ${stem}[] = {${bytes}0x00};\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endforeach()
  string(APPEND body "}\n")
  file(WRITE ${out}.tmp "${body}")
  configure_file(${out}.tmp ${out} COPYONLY)
  set(${var} ${out} PARENT_SCOPE)
endfunction()

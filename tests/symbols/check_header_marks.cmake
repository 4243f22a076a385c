# The functions HEADER marks for export (VELMOR_API, or another VELMOR_*API
# mark) are exactly those the export lists LISTS name. A C++ name of the lists
# (_Z<length><name>...) stands for its plain name; aliases are the DLL's alone.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExportLists.cmake)
read_export_lists(listed aliases ${LISTS})
set(expected "")
foreach(name ${listed})
  if(name MATCHES "^_Z([0-9]+)(.*)$")
    string(SUBSTRING "${CMAKE_MATCH_2}" 0 ${CMAKE_MATCH_1} name)
  endif()
  list(APPEND expected ${name})
endforeach()

file(STRINGS ${HEADER} lines)
list(FILTER lines EXCLUDE REGEX "^[ \t]*#")
list(TRANSFORM lines REPLACE "//.*" "")
string(JOIN "\n" text ${lines})
string(REGEX MATCHALL "VELMOR_[A-Z_]*API[^(;]*\\(" declarations "${text}")
set(marked "")
foreach(declaration ${declarations})
  string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t\n]*\\($" name "${declaration}")
  list(APPEND marked ${CMAKE_MATCH_1})
endforeach()

check_listed(marked expected "marked for export" functions)

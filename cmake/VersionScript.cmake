# Writes the linker version script from the export lists.
include(${CMAKE_CURRENT_LIST_DIR}/ExportLists.cmake)
separate_arguments(lists UNIX_COMMAND "${LISTS}")
read_export_lists(symbols ${lists})
set(body "")
foreach(symbol ${symbols})
  string(APPEND body "    ${symbol};\n")
endforeach()
file(WRITE ${OUT} "{\n  global:\n${body}  local:\n    *;\n};\n")

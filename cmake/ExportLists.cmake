# read_export_lists(<names-var> <aliases-var> <list-file>...): the export
# lists, one name a line, '#' starting a comment. A line "<alias> = <name>"
# exports name once more under alias; only a module-definition file can do
# that, so only the DLL has aliases (Windows' own decorated C++ names). The
# aliases come back as "<alias>=<name>" items.
function(read_export_lists names_var aliases_var)
  set(names "")
  set(aliases "")
  foreach(list ${ARGN})
    file(STRINGS ${list} lines)
    foreach(line ${lines})
      string(REGEX REPLACE "#.*" "" line "${line}")
      string(STRIP "${line}" line)
      if(line MATCHES "^([^ =]+) *= *([^ =]+)$")
        list(APPEND aliases "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
      elseif(line MATCHES "^[^ =]+$")
        list(APPEND names ${line})
      elseif(line)
        message(FATAL_ERROR "${list}: not a name nor an alias: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
  set(${aliases_var} ${aliases} PARENT_SCOPE)
endfunction()

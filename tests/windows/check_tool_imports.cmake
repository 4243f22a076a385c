# cmake -DOBJDUMP=<objdump> -DTOOL=<velmor.exe> -P check_tool_imports.cmake
# The tool's imports at load time are system DLLs alone (its C++ run time is
# linked in); velmorSdk.dll and hidapi.dll are delay-loaded: named in the
# image for the loader helper, absent from the import table.
execute_process(COMMAND ${OBJDUMP} -p ${TOOL} OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${table}")
foreach(import ${imports})
  string(REGEX REPLACE "DLL Name: " "" import "${import}")
  string(TOLOWER ${import} import)
  if(NOT import MATCHES "^(kernel32|msvcrt)\\.dll$")
    message(FATAL_ERROR "${TOOL} loads ${import} at start; only system DLLs may be")
  endif()
endforeach()
foreach(library velmorSdk.dll hidapi.dll)
  file(STRINGS ${TOOL} named REGEX "^${library}$")
  if(NOT named)
    message(FATAL_ERROR "${TOOL} does not delay-load ${library}")
  endif()
endforeach()
message(STATUS "${TOOL} imports ${imports} and delay-loads velmorSdk.dll and hidapi.dll")

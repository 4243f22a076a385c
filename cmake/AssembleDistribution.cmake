# Writes the distribution folder OUT: FILES as they are, the DLLs of RUNTIME
# that the DLLs and programs in it load (followed through their imports, read with
# OBJDUMP), LICENCES ("<name>=<file>") into licenses/; and SIMULATED_OUT with
# the simulated keyboard's hidapi.dll SIMULATED. The DLLs are shipped without
# their debugging information (STRIP); velmorSdk.dll without its symbol table
# either, its debugging information kept in DEBUG_OUT/velmorSdk.dll.debug,
# which the DLL names (a debug link), so that a debugger given both reads an
# application's crash in it (OBJCOPY); velmor.exe, linked statically with its
# run time, is fully stripped too. hidapi.dll, installed stripped by the
# set-up, ships exactly as built. Every file and folder gets the time EPOCH,
# also the time the tools write into the images, so that the ZIPs are the same
# bytes for every build of a commit.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
file(REMOVE_RECURSE ${OUT} ${SIMULATED_OUT} ${DEBUG_OUT})
file(COPY ${FILES} DESTINATION ${OUT})

set(runtime_names "")
foreach(dll ${RUNTIME})
  get_filename_component(name ${dll} NAME)
  string(TOLOWER ${name} name)
  list(APPEND runtime_names ${name})
endforeach()
file(GLOB pending ${OUT}/*.dll ${OUT}/*.exe)
while(pending)
  list(POP_FRONT pending dll)
  execute_process(COMMAND ${OBJDUMP} -p ${dll} OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${table}")
  foreach(import ${imports})
    string(REGEX REPLACE "DLL Name: " "" import "${import}")
    string(TOLOWER ${import} import)
    list(FIND runtime_names ${import} at)
    if(at GREATER -1 AND NOT EXISTS ${OUT}/${import})
      list(GET RUNTIME ${at} found)
      file(COPY ${found} DESTINATION ${OUT})
      list(APPEND pending ${OUT}/${import})
    endif()
  endforeach()
endwhile()

file(MAKE_DIRECTORY ${DEBUG_OUT})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${OUT}/velmorSdk.dll ${DEBUG_OUT}/velmorSdk.dll.debug
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${STRIP} --strip-all ${OUT}/velmorSdk.dll ${OUT}/velmor.exe COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=${DEBUG_OUT}/velmorSdk.dll.debug ${OUT}/velmorSdk.dll
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB shipped_dlls ${OUT}/*.dll)
list(FILTER shipped_dlls EXCLUDE REGEX "/(hidapi|velmorSdk).dll$")
foreach(dll ${shipped_dlls})
  execute_process(COMMAND ${STRIP} --strip-debug ${dll} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

foreach(licence ${LICENCES})
  string(REGEX MATCH "^([^=]+)=(.+)$" pair "${licence}")
  configure_file(${CMAKE_MATCH_2} ${OUT}/licenses/${CMAKE_MATCH_1} COPYONLY)
endforeach()

file(COPY ${SIMULATED} DESTINATION ${SIMULATED_OUT})
file(WRITE ${SIMULATED_OUT}/README.txt
"This hidapi.dll is the simulated keyboard of velmorSdk's tests, not hidapi.
Put it beside an application instead of the real hidapi.dll to try the
application without a keyboard: with VELMOR_SIMULATED_KEYBOARDS=1 in the
environment it plugs two demonstration keyboards before the program starts.
Never ship it: the application's distribution is the dist folder, with the
real hidapi.dll.
")

file(GLOB_RECURSE assembled LIST_DIRECTORIES true ${OUT}/* ${DEBUG_OUT}/* ${SIMULATED_OUT}/*)
execute_process(COMMAND touch -h -d @${EPOCH} ${OUT} ${DEBUG_OUT} ${SIMULATED_OUT} ${assembled}
  COMMAND_ERROR_IS_FATAL ANY)

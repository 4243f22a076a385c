# cmake -DOUT=<linker script> -DPREFIX=<symbol prefix> -DDEFS="<a.def;b.def>" -P delay_load_stubs.cmake
# Names every function of the module-definition files by its plain symbol
# (EXTERN), so that the linker keeps each one's delay-load stub: the tool
# calls the library through its __imp_ slots (the header's dllimport), and
# 32-bit GNU ld drops the stub of an import that nothing calls by its plain
# name, though the delay-load slot starts out pointing into it; the first
# call would then jump to address 0.
set(symbols "")
foreach(def ${DEFS})
  file(STRINGS ${def} lines)
  foreach(line ${lines})
    if(line MATCHES "^[ \t]+([A-Za-z_?@$][^ \t=]*)[ \t]*$")
      string(APPEND symbols "  ${PREFIX}${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
endforeach()
file(WRITE ${OUT} "EXTERN(\n${symbols})\n")

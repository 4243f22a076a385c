# cmake -DSCDOC=<scdoc> -DIN=<page.scd> -DOUT=<page> -P manpage.cmake
# scdoc reads its source on standard input and writes the page to standard output.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "scdoc could not make ${OUT} from ${IN}")
endif()

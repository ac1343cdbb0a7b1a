# Sets a troff document as an A4 PDF:
#   cmake -DGROFF=<groff> -DPS2PDF=<ps2pdf> -DSOURCE=<document> -DPDF=<pdf> -P set_guide.cmake
# groff reads the document as UTF-8 (preconv, -k). Any warning fails the
# setting: a character that the fonts lack would otherwise be left out of
# the text without a word. The PDF appears only when every step succeeded,
# so a failed setting never leaves a half-made guide in its place.
foreach(variable GROFF PS2PDF SOURCE PDF)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "set_guide.cmake needs -D${variable}=...")
  endif()
endforeach()

set(postscript ${PDF}.ps)
set(partial ${PDF}.part)
file(REMOVE ${postscript} ${partial})
execute_process(COMMAND ${GROFF} -k -ww -Tps -P-pa4 ${SOURCE}
                OUTPUT_FILE ${postscript} ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  file(REMOVE ${postscript})
  message(FATAL_ERROR "groff could not set ${SOURCE} (${result}):\n${warnings}")
endif()
execute_process(COMMAND ${PS2PDF} -sPAPERSIZE=a4 ${postscript} ${partial}
                ERROR_VARIABLE errors RESULT_VARIABLE result)
file(REMOVE ${postscript})
if(NOT result EQUAL 0)
  file(REMOVE ${partial})
  message(FATAL_ERROR "ps2pdf could not make ${PDF} (${result}):\n${errors}")
endif()
file(RENAME ${partial} ${PDF})

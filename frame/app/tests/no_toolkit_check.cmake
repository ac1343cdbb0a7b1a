# Fails when the application core reaches the toolkit: a source or header
# of the core (its test support included, its tests not) that includes a wx
# header, or a wx library among those that a program of the core alone
# loads.
# cmake -DCORE_DIR=<frame/app> -DCORE_PROGRAM=<program> -P no_toolkit_check.cmake
file(GLOB_RECURSE sources RELATIVE ${CORE_DIR} ${CORE_DIR}/*.h ${CORE_DIR}/*.cpp)
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "^tests/")
    continue()
  endif()
  file(STRINGS ${CORE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]wx/")
  foreach(line IN LISTS lines)
    string(APPEND found "${source}: ${line}\n")
  endforeach()
endforeach()

execute_process(COMMAND ldd ${CORE_PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd cannot read ${CORE_PROGRAM}")
endif()
string(REGEX MATCHALL "libwx_[^ \t\n]*" toolkit "${loaded}")
foreach(library IN LISTS toolkit)
  string(APPEND found "${CORE_PROGRAM} loads ${library}\n")
endforeach()

if(found)
  message(FATAL_ERROR "The application core reaches the toolkit:\n${found}")
endif()

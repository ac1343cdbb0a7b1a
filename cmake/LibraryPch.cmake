# The precompiled header of the library and program units (those of the
# test programs have their own, kelo_use_test_pch).

option(KELO_LIBRARY_PCH "Precompile the standard library once for the library and program units" ON)

# Every target that the CMake files of `dir` and below it add, in `out`.
function(kelo_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kelo_collect_targets(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# True in `out` when the units of `target` have flags that a host can
# stand for: position independent code, compile options only from its
# folder, kelo_ui or packages whose options the host has too, and either the
# toolkit's windows or no toolkit at all. A header precompiled with other
# flags cannot serve a unit (the compiler refuses it, or worse, reads
# declarations made for other options), so the others keep parsing their
# headers.
function(kelo_library_pch_fits target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
  get_target_property(reused_pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  if(NOT pic OR own_pch OR reused_pch)
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_property(directory_options DIRECTORY ${source_dir} PROPERTY COMPILE_OPTIONS)
  if(NOT options)
    set(options "")
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  if(NOT "${options}" STREQUAL "${directory_options}" OR NOT sources)
    return()
  endif()
  kelo_links_ui(${target} toolkit)
  kelo_links_ui(${target} ui WINDOWS)
  # kelo_ui hands the toolkit's flags to the ui host, which so comes after it.
  if((toolkit AND NOT ui) OR target STREQUAL "kelo_ui")
    return()
  endif()
  kelo_takes_foreign_options(${target} ${ui} foreign)
  if(NOT foreign)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The host of the precompiled header for the units of `target`, made once
# per set of flags, in `out`: a library or a program (their code is position
# independent in different ways), of the target's visibility, with the
# toolkit's windows or not (their definitions, include folders and -pthread,
# taken from kelo_ui as the units take them).
function(kelo_library_pch_host target out)
  get_target_property(type ${target} TYPE)
  kelo_links_ui(${target} ui WINDOWS)
  set(host kelo_library_pch_host)
  if(type STREQUAL "EXECUTABLE")
    string(APPEND host _program)
  endif()
  if(ui)
    string(APPEND host _ui)
  endif()
  kelo_visibility(${target} visibility inlines)
  string(APPEND host _${visibility})
  if(inlines)
    string(APPEND host _inlines_hidden)
  endif()
  if(NOT TARGET ${host})
    if(type STREQUAL "EXECUTABLE")
      add_executable(${host} ${KELO_CMAKE_DIR}/library_pch_program_host.cpp)
    else()
      add_library(${host} STATIC ${KELO_CMAKE_DIR}/library_pch_host.cpp)
    endif()
    set(headers ${KELO_CMAKE_DIR}/library_pch.h)
    if(ui)
      target_link_libraries(${host} PRIVATE kelo_ui)
      list(APPEND headers "<wx/wx.h>")
    endif()
    set_target_properties(${host} PROPERTIES CXX_VISIBILITY_PRESET ${visibility}
                                             VISIBILITY_INLINES_HIDDEN ${inlines})
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# True in `out` when a library that `target` links hands it compile options
# (such as -pthread from a package's flags) that the host would not have, or
# may: of a package imported by a folder for itself alone, only pkg-config's
# flags are known here. With `ui`, the host has those of kelo_ui and of what
# it links.
function(kelo_takes_foreign_options target ui out)
  kelo_link_closure(${target} linked HIDDEN hidden)
  set(shared "")
  set(shared_hidden "")
  set(host_options "")
  if(ui)
    kelo_link_closure(kelo_ui shared HIDDEN shared_hidden)
    get_target_property(host_options kelo_ui INTERFACE_COMPILE_OPTIONS)
  endif()
  list(REMOVE_ITEM hidden ${shared_hidden})
  set(taken "")
  foreach(current IN LISTS linked)
    if(NOT current STREQUAL target AND NOT current IN_LIST shared)
      get_target_property(options ${current} INTERFACE_COMPILE_OPTIONS)
      if(options)
        list(APPEND taken ${options})
      endif()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
  foreach(package IN LISTS hidden)
    # pkg-config's flags other than search folders stay in the cache, where
    # every folder sees them.
    if(NOT package MATCHES "^PkgConfig::(.*)$")
      return()
    endif()
    set(other_flags ${CMAKE_MATCH_1}_CFLAGS_OTHER)
    if(NOT DEFINED CACHE{${other_flags}})
      return()
    endif()
    list(APPEND taken $CACHE{${other_flags}})
  endforeach()
  foreach(option IN LISTS taken)
    if(NOT option IN_LIST host_options)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Gives every library, program and fuzz target of the tree, outside the
# test programs, the precompiled header of its set of flags.
function(kelo_use_library_pch)
  if(NOT KELO_LIBRARY_PCH)
    return()
  endif()
  kelo_collect_targets(${CMAKE_SOURCE_DIR} targets)
  get_property(tests GLOBAL PROPERTY KELO_TESTS)
  foreach(target IN LISTS targets)
    if(target IN_LIST tests OR target MATCHES "^kelo_(test|library)_pch_host")
      continue()
    endif()
    kelo_library_pch_fits(${target} fits)
    if(fits)
      kelo_library_pch_host(${target} host)
      target_precompile_headers(${target} REUSE_FROM ${host})
    endif()
  endforeach()
endfunction()

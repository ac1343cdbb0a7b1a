# Helpers shared by every folder of the build.
set(KELO_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# kelo_add_library(<target> SHARED|STATIC SOURCES ... [LIBS ...])
# A shared subsystem or a platform library. Headers are included by their
# path from the repository root, the one include root of the tree.
function(kelo_add_library target kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} ${kind} ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# kelo_add_part(<target> <source>...): a part of a library with a target of
# its own, an object library: its objects go into what links it directly
# (appframe, a companion program, a test), so that a program holds each
# part, and each static library under it, once; several shared libraries
# would each keep a copy of the static libraries' state.
function(kelo_add_part target)
  add_library(${target} OBJECT ${ARGN})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET default
                                             VISIBILITY_INLINES_HIDDEN OFF)
endfunction()

# kelo_add_plugin(<target> [NO_REGISTER] [FOR_TESTS] SOURCES ... [LIBS ...])
# A component module: a shared library that exports only its C entry points
# and is registered into the build tree's registry once it is built
# (NO_REGISTER: tests load it by its path). FOR_TESTS: only tests load it,
# so the program's target leaves it out.
function(kelo_add_plugin target)
  cmake_parse_arguments(ARG "NO_REGISTER;FOR_TESTS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE kelo_com ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY KELO_PLUGINS ${target})
  # clang puts the sanitizer runtimes into programs only; a module built
  # with them leaves those symbols to the program that loads it.
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (KELO_SANITIZE OR KELO_LIBFUZZER OR KELO_TSAN)))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  if(NOT ARG_NO_REGISTER AND NOT ARG_FOR_TESTS)
    set_property(GLOBAL APPEND PROPERTY KELO_PROGRAM_PLUGINS ${target})
  endif()
  if(NOT ARG_NO_REGISTER)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E env KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY}
              $<TARGET_FILE:kelo_regsvr> $<TARGET_FILE:${target}>
      COMMENT "Registering ${target}"
      VERBATIM)
    add_dependencies(${target} kelo_regsvr)
  endif()
endfunction()

# kelo_add_test(<target> [SERIAL] [GUI] [DISPLAY] SOURCES ... [LIBS ...])
# SERIAL: the cases run alone, for tests against real servers whose timing a
# fully loaded machine would disturb.
# GUI: a window test program: its main (kelo_ui_testing) runs GoogleTest on
# the GUI thread, and each case runs under a virtual display of its own
# inside a D-Bus session, with a temporary home and XDG folders
# (cmake/run_gui_test.sh); screenshots land in the build tree's
# "screenshots" folder.
# DISPLAY: the program draws through the system's window libraries (GTK,
# pango, fontconfig) on a display of its own. GUI and DISPLAY programs carry
# the label "display".
# A GoogleTest program; its cases run under CTest with the build registry in
# KELO_REGISTRY_DIR and the named objects of the build's runtime folder (so
# that no lock file of a test is left in the user's one).
function(kelo_add_test target)
  cmake_parse_arguments(ARG "SERIAL;GUI;DISPLAY" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} kelo_ui_testing GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${KELO_CMAKE_DIR}/run_gui_test.sh)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${target} ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KELO_TESTS ${target})
  # Paths reach the tests as compile definitions: CTest carries only one
  # environment entry through test discovery.
  kelo_test_definitions(${target})
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  set(labels "none")
  if(ARG_GUI OR ARG_DISPLAY)
    set(labels "display")
  else()
    set_property(GLOBAL APPEND PROPERTY KELO_HEADLESS_TESTS ${target} ${ARG_DEPENDS})
    target_sources(${target} PRIVATE ${KELO_CMAKE_DIR}/headless_test_leaks.cpp)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=__lsan_default_suppressions)
  endif()
  # The cases are listed when the program is linked, on the build's cores,
  # rather than one program after the other when the tests start.
  gtest_discover_tests(${target}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY}"
               ENVIRONMENT_MODIFICATION "XDG_RUNTIME_DIR=set:${KELO_BUILD_RUNTIME}" RUN_SERIAL ${serial}
               LABELS ${labels})
endfunction()

include(GoogleTest)

# kelo_add_window_manager_test(<target> <gtest filter>)
# Cases of a window test program that must also pass on a managed display,
# where a window manager decides the focus and the placement of windows:
# run once more, together, under openbox (run_gui_test.sh). The filter goes
# by the environment, so the runner does not take this for the program's
# cases and run them all once more.
function(kelo_add_window_manager_test target filter)
  kelo_add_gui_cases_test(${target}.with_window_manager ${target} ${filter} display KELO_GUI_TEST_WM=openbox)
endfunction()

# kelo_add_gui_cases_test(<name> <target> <gtest filter> <label> [<variable>=<value> ...])
# The test <name>: the cases of the window test program <target> that the
# filter selects, together in one process under a virtual display
# (run_gui_test.sh), with the build's registry and runtime folder and the
# environment entries given.
function(kelo_add_gui_cases_test name target filter label)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ${ARGN} GTEST_FILTER=${filter}
                   ${KELO_CMAKE_DIR}/run_gui_test.sh $<TARGET_FILE:${target}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY}"
    ENVIRONMENT_MODIFICATION "XDG_RUNTIME_DIR=set:${KELO_BUILD_RUNTIME}" LABELS ${label})
endfunction()

# kelo_add_gui_thread_test(<target> <gtest filter>)
# Cases of a window test program in which other threads meet the GUI thread.
# The ThreadSanitizer build makes the program (target kelo_gui_thread_tests)
# and runs these cases once more, together, under a virtual display
# (run_gui_test.sh), with the label "gui_threads"; its other cases run under
# the other builds only. Elsewhere these cases run with the rest of the
# program, so no test is added there.
function(kelo_add_gui_thread_test target filter)
  if(NOT KELO_TSAN)
    return()
  endif()
  kelo_add_gui_cases_test(${target}.gui_threads ${target} ${filter} gui_threads)
  set_property(GLOBAL APPEND PROPERTY KELO_GUI_THREAD_TESTS ${target})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/CompanionGuiThreadTests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LibraryPch.cmake)

# Fixtures that the build makes once for all tests land below this folder.
set(KELO_TEST_FIXTURE_DIR ${CMAKE_BINARY_DIR}/test-fixtures)

function(kelo_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    KELO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KELO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    KELO_BUILD_REGISTRY_DIR="${KELO_BUILD_REGISTRY}" KELO_TEST_FIXTURE_DIR="${KELO_TEST_FIXTURE_DIR}")
endfunction()

# kelo_add_test_fixture(<target>)
# A target that makes files tests read (below KELO_TEST_FIXTURE_DIR), once
# per build rather than in every test process: every test program is built
# after it.
function(kelo_add_test_fixture target)
  set_property(GLOBAL APPEND PROPERTY KELO_TEST_FIXTURES ${target})
endfunction()

option(KELO_TEST_PCH "Precompile the test framework and the standard library once for all test programs" ON)

# True in `out` when `target` links the window toolkit layer (kelo_ui), or
# a library marked KELO_TOOLKIT_FLAGS that hands on the toolkit's flags
# itself, directly or through the libraries it links: its sources are
# compiled with the toolkit's flags (-pthread among them), which a header
# precompiled without them cannot serve.
# With WINDOWS, only kelo_ui itself counts: the program then links the
# toolkit's window library, not only its base.
function(kelo_links_ui target out)
  cmake_parse_arguments(ARG "WINDOWS" "" "" ${ARGN})
  kelo_link_closure(${target} linked)
  set(found FALSE)
  foreach(current IN LISTS linked)
    get_target_property(toolkit ${current} KELO_TOOLKIT_FLAGS)
    if(ARG_WINDOWS)
      set(toolkit FALSE)
    endif()
    if(current STREQUAL "kelo_ui" OR toolkit)
      set(found TRUE)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# `target` and every target it links, directly or through the libraries it
# links, in `out`. HIDDEN <var>: the imported targets among them that this
# folder cannot see (those a folder below imported for itself alone).
function(kelo_link_closure target out)
  cmake_parse_arguments(ARG "" "HIDDEN" "" ${ARGN})
  set(hidden "")
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # Generator expressions such as $<LINK_ONLY:x> name their target inside;
      # "::@..." marks where a link was added from another folder.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link})
        list(APPEND queue ${link})
      elseif(link MATCHES "::" AND NOT link MATCHES "^::@")
        list(APPEND hidden ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
  if(ARG_HIDDEN)
    set(${ARG_HIDDEN} ${hidden} PARENT_SCOPE)
  endif()
endfunction()

# The visibility that `target` compiles with, in `visibility` (default when
# it sets none), and whether inline functions are hidden, in `inlines` (ON or
# OFF): a header precompiled with another visibility cannot serve it.
function(kelo_visibility target visibility inlines)
  get_target_property(preset ${target} CXX_VISIBILITY_PRESET)
  get_target_property(hidden ${target} VISIBILITY_INLINES_HIDDEN)
  if(NOT preset)
    set(preset default)
  endif()
  if(NOT hidden)
    set(hidden OFF)
  endif()
  set(${visibility} ${preset} PARENT_SCOPE)
  set(${inlines} ${hidden} PARENT_SCOPE)
endfunction()

# Gives every test program the precompiled header made by a program of its
# own with the same flags: cmake/test_pch.h for those compiled with the
# plain flags, and the toolkit's headers beside it for those that link its
# windows; one of each for the programs of the platform
# layer, compiled with default visibility, one for those above it
# (compilers refuse a header precompiled with another visibility).
function(kelo_use_test_pch)
  if(NOT KELO_TEST_PCH)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY KELO_TESTS)
  foreach(test IN LISTS tests)
    kelo_links_ui(${test} toolkit)
    kelo_links_ui(${test} ui WINDOWS)
    # A program on the toolkit's base alone gets neither: the window headers
    # would turn its wxApp into the windowed one.
    if(toolkit AND NOT ui)
      continue()
    endif()
    kelo_visibility(${test} visibility inlines)
    set(host kelo_test_pch_host_${visibility})
    set(headers ${KELO_CMAKE_DIR}/test_pch.h)
    if(ui)
      set(host kelo_test_pch_host_ui_${visibility})
      list(APPEND headers "<wx/wx.h>")
    endif()
    if(inlines)
      string(APPEND host _inlines_hidden)
    endif()
    if(NOT TARGET ${host})
      add_executable(${host} ${KELO_CMAKE_DIR}/test_pch_host.cpp)
      target_link_libraries(${host} PRIVATE GTest::gtest GTest::gtest_main)
      if(ui)
        # The toolkit's flags (its definitions, -pthread) come with it.
        target_link_libraries(${host} PRIVATE kelo_ui)
      endif()
      kelo_test_definitions(${host})
      # The host is made where the visibility of the upper layers is the
      # default, so it takes the test's own, set or not.
      set_target_properties(${host} PROPERTIES CXX_VISIBILITY_PRESET ${visibility}
                                               VISIBILITY_INLINES_HIDDEN ${inlines})
      target_precompile_headers(${host} PRIVATE ${headers})
    endif()
    target_precompile_headers(${test} REUSE_FROM ${host})
  endforeach()
endfunction()

option(KELO_FUZZ_DRIVER_TESTS
  "Build the fuzz targets without libFuzzer as tests that run their seeds and byte mutations" ON)

# kelo_add_fuzzer(<target> SOURCES ... [LIBS ...] CORPUS <seed folder> [RUNS <n>]
#                 [DRIVER <source>] [DEPENDS <plug-ins> ...])
# A fuzz target (LLVMFuzzerTestOneInput). With clang and KELO_FUZZ a real
# libFuzzer program (scripts/fuzz.sh); otherwise linked with a driver that
# runs the seeds and RUNS (default 3000) mutations of them as a test: the
# byte mutations of cmake/fuzz, or a DRIVER that knows the format; with
# KELO_FUZZ_DRIVER_TESTS off, only those with a DRIVER of their own. DEPENDS
# names the plug-ins the target loads, built (and so registered) with it in
# either form. Every fuzz target is listed in the global property
# KELO_FUZZ_TARGETS with its seed folder, as "<target>=<folder>".
function(kelo_add_fuzzer target)
  cmake_parse_arguments(ARG "" "CORPUS;RUNS;DRIVER" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 3000)
  endif()
  if(NOT ARG_DRIVER)
    set(ARG_DRIVER ${KELO_CMAKE_DIR}/fuzz/fuzz_driver_main.cpp)
  endif()
  set_property(GLOBAL APPEND PROPERTY KELO_FUZZ_TARGETS "${target}=${ARG_CORPUS}")
  set(own_driver FALSE)
  if(NOT ARG_DRIVER STREQUAL "${KELO_CMAKE_DIR}/fuzz/fuzz_driver_main.cpp")
    set(own_driver TRUE)
  endif()
  if(KELO_LIBFUZZER)
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    # A driver that knows its format finds what byte mutations seldom reach,
    # so it stays a test beside the libFuzzer program.
    if(own_driver)
      kelo_add_fuzz_driver_test(${target}_driver "${ARG_SOURCES}" ${ARG_DRIVER} ${ARG_CORPUS} ${ARG_RUNS}
                                "${ARG_LIBS}" "${ARG_DEPENDS}")
    endif()
  elseif(NOT KELO_FUZZ_DRIVER_TESTS AND NOT own_driver)
    # The run that fuzzes every target with libFuzzer anyway (scripts/test.sh)
    # leaves the byte-mutation form out of its other trees; a target with a
    # driver of its own, which knows its format, stays a test.
    add_executable(${target} EXCLUDE_FROM_ALL ${ARG_SOURCES} ${ARG_DRIVER})
  else()
    kelo_add_fuzz_driver_test(${target} "${ARG_SOURCES}" ${ARG_DRIVER} ${ARG_CORPUS} ${ARG_RUNS}
                              "${ARG_LIBS}" "${ARG_DEPENDS}")
    return()
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  if(ARG_DEPENDS)
    add_dependencies(${target} ${ARG_DEPENDS})
  endif()
endfunction()

# The form of a fuzz target that runs as a test: its sources linked with a
# driver that feeds it the seeds and `runs` mutations of them.
function(kelo_add_fuzz_driver_test test sources driver corpus runs libs depends)
  add_executable(${test} ${sources} ${driver})
  add_test(NAME ${test} COMMAND ${test} ${corpus} ${runs})
  set_property(GLOBAL APPEND PROPERTY KELO_HEADLESS_TESTS ${test})
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY};XDG_RUNTIME_DIR=${KELO_BUILD_RUNTIME}")
  target_link_libraries(${test} PRIVATE ${libs})
  if(depends)
    add_dependencies(${test} ${depends})
  endif()
endfunction()

# A target that builds what the tests without a display run: those test
# programs and whatever they name, every plug-in and the registration tool,
# and the programs the tests start (declared with kelo_add_test_helper).
function(kelo_add_headless_tests_target target)
  get_property(tests GLOBAL PROPERTY KELO_HEADLESS_TESTS)
  get_property(plugins GLOBAL PROPERTY KELO_PLUGINS)
  get_property(helpers GLOBAL PROPERTY KELO_TEST_HELPERS)
  add_custom_target(${target})
  add_dependencies(${target} kelo_regsvr ${tests} ${plugins} ${helpers})
endfunction()

# kelo_add_program_target(<target> <program>)
# What a user's start of the program needs and nothing else: the program,
# every plug-in that registers itself and is not for tests only, and the
# registration tool. Called once, after every folder has added its targets.
function(kelo_add_program_target target program)
  get_property(plugins GLOBAL PROPERTY KELO_PROGRAM_PLUGINS)
  add_custom_target(${target})
  add_dependencies(${target} ${program} kelo_regsvr ${plugins})
endfunction()

# kelo_finish_tests()
# What needs every test of the tree: the targets kelo_headless_tests and
# kelo_gui_thread_tests (what the ThreadSanitizer build runs), the shared
# precompiled header, and the fixtures built before the tests. Called once,
# after every folder has added its targets.
function(kelo_finish_tests)
  kelo_add_headless_tests_target(kelo_headless_tests)
  kelo_add_companion_gui_thread_tests()
  get_property(gui_thread_tests GLOBAL PROPERTY KELO_GUI_THREAD_TESTS)
  add_custom_target(kelo_gui_thread_tests)
  if(gui_thread_tests)
    add_dependencies(kelo_gui_thread_tests ${gui_thread_tests})
  endif()
  kelo_use_test_pch()
  get_property(fixtures GLOBAL PROPERTY KELO_TEST_FIXTURES)
  get_property(tests GLOBAL PROPERTY KELO_TESTS)
  if(fixtures)
    foreach(test IN LISTS tests)
      add_dependencies(${test} ${fixtures})
    endforeach()
  endif()
endfunction()

# kelo_add_test_helper(<target> ...)
# Programs that tests start (peers, writers, loops): built with the tests
# without a display.
function(kelo_add_test_helper)
  set_property(GLOBAL APPEND PROPERTY KELO_TEST_HELPERS ${ARGN})
endfunction()

# kelo_install_catalog(<resources target> <compiled catalog>)
# A companion program's German catalog, compiled by the target into the
# program's own "lang" folder, is also put into the build tree's program
# folder's lang/de, where a program started from the tree looks next, and
# installed beside kelo's bundles (share/kelo/lang/de), where an installed
# program looks.
function(kelo_install_catalog resources compiled)
  get_filename_component(name ${compiled} NAME)
  set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lang/de/${name})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lang/de
    COMMAND ${CMAKE_COMMAND} -E copy ${compiled} ${copy}
    DEPENDS ${compiled})
  string(MAKE_C_IDENTIFIER "${name}" id)
  add_custom_target(${resources}_${id} DEPENDS ${copy})
  add_dependencies(${resources} ${resources}_${id})
  install(FILES ${compiled} DESTINATION share/kelo/lang/de)
endfunction()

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

# kelo_add_plugin(<target> SOURCES ... [LIBS ...])
# A component module: a shared library that exports only its C entry points
# and is registered into the build tree's registry once it is built.
function(kelo_add_plugin target)
  cmake_parse_arguments(ARG "NO_REGISTER" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE kelo_com ${ARG_LIBS})
  # clang puts the sanitizer runtimes into programs only; a module built
  # with them leaves those symbols to the program that loads it.
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (KELO_SANITIZE OR KELO_LIBFUZZER OR KELO_TSAN)))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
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
  # Paths reach the tests as compile definitions: CTest carries only one
  # environment entry through test discovery.
  target_compile_definitions(${target} PRIVATE
    KELO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KELO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    KELO_BUILD_REGISTRY_DIR="${KELO_BUILD_REGISTRY}")
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  set(labels "none")
  if(ARG_GUI OR ARG_DISPLAY)
    set(labels "display")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY}"
               ENVIRONMENT_MODIFICATION "XDG_RUNTIME_DIR=set:${KELO_BUILD_RUNTIME}" RUN_SERIAL ${serial}
               LABELS ${labels})
endfunction()

include(GoogleTest)

# kelo_add_fuzzer(<target> SOURCES ... [LIBS ...] CORPUS <seed folder> [RUNS <n>]
#                 [DRIVER <source>])
# A fuzz target (LLVMFuzzerTestOneInput). With clang and KELO_FUZZ a real
# libFuzzer program for long runs by hand (scripts/fuzz.sh); otherwise linked
# with a driver that runs the seeds and RUNS (default 3000) mutations of them
# as a test: the byte mutations of cmake/fuzz, or a DRIVER that knows the
# format. Every fuzz target is listed in the global property KELO_FUZZ_TARGETS
# with its seed folder, as "<target>=<folder>".
function(kelo_add_fuzzer target)
  cmake_parse_arguments(ARG "" "CORPUS;RUNS;DRIVER" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 3000)
  endif()
  if(NOT ARG_DRIVER)
    set(ARG_DRIVER ${KELO_CMAKE_DIR}/fuzz/fuzz_driver_main.cpp)
  endif()
  set_property(GLOBAL APPEND PROPERTY KELO_FUZZ_TARGETS "${target}=${ARG_CORPUS}")
  if(KELO_LIBFUZZER)
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCES} ${ARG_DRIVER})
    add_test(NAME ${target} COMMAND ${target} ${ARG_CORPUS} ${ARG_RUNS})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY};XDG_RUNTIME_DIR=${KELO_BUILD_RUNTIME}")
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
endfunction()

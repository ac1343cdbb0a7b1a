# Helpers shared by every folder of the build.

# kelo_add_library(<target> SHARED|STATIC SOURCES ... [LIBS ...])
# A shared subsystem or a platform library. Include paths are the folder's
# parent, so headers are included as "<folder>/<header>.h".
function(kelo_add_library target kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} ${kind} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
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
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  if(NOT ARG_NO_REGISTER)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E env KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY}
              $<TARGET_FILE:kelo_regsvr> $<TARGET_FILE:${target}>
      COMMENT "Registering ${target}"
      VERBATIM)
    add_dependencies(${target} kelo_regsvr)
  endif()
endfunction()

# kelo_add_test(<target> [SERIAL] SOURCES ... [LIBS ...])
# SERIAL: the cases run alone, for tests against real servers whose timing a
# fully loaded machine would disturb.
# A GoogleTest program; its cases run under CTest with the build registry in
# KELO_REGISTRY_DIR.
function(kelo_add_test target)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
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
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KELO_REGISTRY_DIR=${KELO_BUILD_REGISTRY}" RUN_SERIAL ${serial})
endfunction()

include(GoogleTest)

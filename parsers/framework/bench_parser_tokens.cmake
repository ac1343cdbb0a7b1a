# The token-assembly benchmark (bench/bench_parser_tokens.cpp), included by
# bench/CMakeLists.txt.
add_executable(bench_parser_tokens ${CMAKE_SOURCE_DIR}/bench/bench_parser_tokens.cpp)
target_link_libraries(bench_parser_tokens PRIVATE parser_framework benchmark::benchmark)

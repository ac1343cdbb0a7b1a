# The storage objects' record benchmark, beside the raw layer's.
add_executable(bench_storage_generic ${CMAKE_SOURCE_DIR}/bench/bench_storage_generic.cpp)
target_link_libraries(bench_storage_generic PRIVATE kelo_contracts kelo_atl kelo_com kelo_oleaut
                      benchmark::benchmark)
target_compile_definitions(bench_storage_generic PRIVATE KELO_BUILD_REGISTRY_DIR="${KELO_BUILD_REGISTRY}")
add_dependencies(bench_storage_generic storage_generic)

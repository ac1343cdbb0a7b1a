# The audit trail's append and find benchmark.
add_executable(bench_audit_trail ${CMAKE_SOURCE_DIR}/bench/bench_audit_trail.cpp)
target_link_libraries(bench_audit_trail PRIVATE engine_protocol_objects benchmark::benchmark)
target_compile_definitions(bench_audit_trail PRIVATE KELO_BUILD_REGISTRY_DIR="${KELO_BUILD_REGISTRY}")
add_dependencies(bench_audit_trail storage_generic)

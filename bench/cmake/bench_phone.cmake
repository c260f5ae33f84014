# What the phone's timeline benchmarks share: the phone they run as and the section's feed.
add_library(tessary_phone_bench_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/PhoneTimelineBenchSetup.cpp)
target_link_libraries(tessary_phone_bench_support PUBLIC ts_phone_timeline Qt6::Core)
target_include_directories(tessary_phone_bench_support PUBLIC ${PROJECT_SOURCE_DIR}/bench)
tessary_warnings(tessary_phone_bench_support)
tessary_compile_only(tessary_phone_bench_support)

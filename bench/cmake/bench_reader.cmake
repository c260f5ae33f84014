# The running reader measured whole: its start, a turn of its pages and its memory, each against the
# demo service (started in the same process, or as a program of its own for the memory).
add_library(tessary_reader_bench_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/ReaderBenchSession.cpp)
target_link_libraries(tessary_reader_bench_support PUBLIC ts_pad_parts ts_pad_root ts_social ts_app tessary_demo_service
  tessary_test_support)
target_include_directories(tessary_reader_bench_support PUBLIC ${PROJECT_SOURCE_DIR}/bench)
target_compile_definitions(tessary_reader_bench_support PRIVATE
  TESSARY_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
tessary_warnings(tessary_reader_bench_support)
tessary_compile_only(tessary_reader_bench_support)

tessary_benchmark(bench_reader_start ReaderStartBench.cpp LINKS tessary_reader_bench_support Qt6::Gui Qt6::Network)
tessary_benchmark(bench_reader_turn ReaderTurnBench.cpp LINKS tessary_reader_bench_support Qt6::Gui)
tessary_benchmark(bench_reader_memory ReaderMemoryBench.cpp LINKS tessary_reader_bench_support Qt6::Gui)
# The memory benchmark runs the service as a program of its own.
target_compile_definitions(tessary_reader_bench_support PRIVATE
  TESSARY_DEMO_SERVICE_PROGRAM="$<TARGET_FILE:tessary-demo-service>")
add_dependencies(bench_reader_memory tessary-demo-service)
# The start from the cache and the memory with 10, 50 and 200 followed sections.
tessary_benchmark(bench_reader_sections ReaderSectionsBench.cpp LINKS tessary_reader_bench_support Qt6::Gui Qt6::Network)
add_dependencies(bench_reader_sections tessary-demo-service)

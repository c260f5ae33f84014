tessary_benchmark(bench_pad_header PageHeaderBench.cpp LINKS ts_pad_items Qt6::Gui)
target_compile_definitions(bench_pad_header PRIVATE TESSARY_BENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

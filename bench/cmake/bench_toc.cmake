tessary_benchmark(bench_toc TOCBench.cpp LINKS ts_toc Qt6::Gui)
target_compile_definitions(bench_toc PRIVATE TESSARY_BENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

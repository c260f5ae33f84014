tessary_benchmark(bench_toc_grid TocGridDragBench.cpp LINKS ts_toc Qt6::Gui)
target_compile_definitions(bench_toc_grid PRIVATE TESSARY_BENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

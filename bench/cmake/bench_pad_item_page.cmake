tessary_benchmark(bench_pad_item_page ItemPageBench.cpp LINKS ts_pad_items Qt6::Gui)
target_compile_definitions(bench_pad_item_page PRIVATE TESSARY_BENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

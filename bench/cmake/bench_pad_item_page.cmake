tessary_benchmark(bench_pad_item_page ItemPageBench.cpp LINKS ts_pad_items tessary_test_support Qt6::Gui)
target_include_directories(bench_pad_item_page PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_pad_item_page PRIVATE TESSARY_BENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

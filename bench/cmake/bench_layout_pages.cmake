tessary_benchmark(bench_layout_pages LayoutPagesBench.cpp LINKS ts_layout Qt6::Gui)
target_include_directories(bench_layout_pages PRIVATE ${PROJECT_SOURCE_DIR}/tests)

tessary_benchmark(bench_ui_kit UIKitBench.cpp LINKS ts_ui Qt6::Gui)
target_compile_definitions(bench_ui_kit PRIVATE TESSARY_BENCH_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

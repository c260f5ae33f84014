tessary_benchmark(bench_ui_table_scroll TableScrollBench.cpp LINKS ts_platform_ui Qt6::Gui)

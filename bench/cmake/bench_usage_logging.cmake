tessary_benchmark(bench_usage_logging UsageLoggingBench.cpp LINKS ts_usage Qt6::Gui)

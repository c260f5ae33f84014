tessary_benchmark(bench_delayed_perform DelayedPerformBench.cpp LINKS ts_platform_base Qt6::Core)

tessary_benchmark(bench_guide_quick_search QuickSearchBench.cpp LINKS ts_guide Qt6::Core)

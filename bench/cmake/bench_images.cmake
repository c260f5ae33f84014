tessary_benchmark(bench_images ImagesBench.cpp LINKS ts_images tessary_test_support Qt6::Gui)

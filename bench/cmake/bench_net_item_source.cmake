tessary_benchmark(bench_net_item_source ItemSourceCacheBench.cpp LINKS ts_net Qt6::Gui)

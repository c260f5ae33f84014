tessary_benchmark(bench_net_stream NetStreamBench.cpp LINKS ts_net tessary_test_support Qt6::Gui z)

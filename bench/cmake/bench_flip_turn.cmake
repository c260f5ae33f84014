tessary_benchmark(bench_flip_turn FlipTurnBench.cpp LINKS ts_flip tessary_test_support Qt6::Gui)

# The phone's start to its first page drawn against the tablet's, in the same run.
tessary_benchmark(bench_phone_start PhoneStartBench.cpp LINKS tessary_reader_bench_support ts_phone_shell Qt6::Gui)

tessary_benchmark(bench_phone_detail PhoneDetailBench.cpp LINKS ts_phone_shell tessary_ui_test_support Qt6::Gui)
target_include_directories(bench_phone_detail PRIVATE ${PROJECT_SOURCE_DIR}/tests)

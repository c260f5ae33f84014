tessary_benchmark(bench_net_device_photos DevicePhotosBench.cpp LINKS ts_net Qt6::Gui)

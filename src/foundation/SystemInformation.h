#pragma once

#include "platform/base/Value.h"

#include <cstdint>

// How much memory the device has, as a coarse class that sizes caches and preloading, and how the
// process and the device use memory and processors. Any thread.

// 1 when the physical memory shifted right by 20 bits is at most 257, 2 when at most 513, else 3.
std::uint32_t TSDeviceMemoryClass();
std::uint32_t TSMemoryClassForPhysicalMemory(std::uint64_t bytes);

// "RSIZE" (the process's resident size), "System" (memory in use on the device) and "Free", as
// doubles in bytes, when they can be read; with includePrivate also "RPRVT" (the process's private
// resident bytes) as an unsigned integer.
platform::Value TSMemoryStatistics(bool includePrivate);
// The same keys with each value as a byte-count text ("1.5 MB").
platform::Value TSFormattedMemoryStatistics(bool includePrivate);
// The process's processor use in percent (above 100 with several busy cores).
double TSCPUUsage();
std::int32_t TSThreadCount();

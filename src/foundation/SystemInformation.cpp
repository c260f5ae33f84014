/*
 * Turns readings from platform::DeviceInfo into a coarse memory class, a dictionary of memory
 * figures and process counters. Nothing is cached here: a call asks the current device object
 * again, so two calls may give different figures. The formatted statistics are built from the raw
 * ones and carry the same keys.
 */
#include "foundation/SystemInformation.h"

#include "foundation/StringFormatting.h"
#include "platform/base/DeviceInfo.h"

std::uint32_t TSMemoryClassForPhysicalMemory(std::uint64_t bytes)
{
    // The shift drops the part below 2^20 bytes, so 257.9 such units count as 257 and stay in
    // class 1; 258 gives class 2 and 514 gives class 3.
    const double megabytes = static_cast<double>(bytes >> 20);
    if (megabytes <= 257)
        return 1;
    if (megabytes <= 513)
        return 2;
    return 3;
}

std::uint32_t TSDeviceMemoryClass()
{
    return TSMemoryClassForPhysicalMemory(platform::DeviceInfo::current()->physicalMemory());
}

platform::Value TSMemoryStatistics(bool includePrivate)
{
    const auto device = platform::DeviceInfo::current();
    platform::Value::Dictionary statistics;
    const std::uint64_t resident = device->residentMemory();
    const std::uint64_t pageSize = device->pageSize();
    // Like the kernel calls these stand for, all three or none.
    if (resident != 0 && pageSize != 0) {
        statistics.set(QStringLiteral("RSIZE"), platform::Value(static_cast<double>(resident)));
        statistics.set(QStringLiteral("System"), platform::Value(static_cast<double>(device->usedMemory())));
        statistics.set(QStringLiteral("Free"), platform::Value(static_cast<double>(device->freeMemory())));
    }
    // Set whether or not the three figures above could be read, so this may be the sole entry.
    if (includePrivate)
        statistics.set(QStringLiteral("RPRVT"), platform::Value(device->privateResidentMemory()));
    return std::move(statistics).build();
}

platform::Value TSFormattedMemoryStatistics(bool includePrivate)
{
    platform::Value::Dictionary formatted;
    const platform::Value statistics = TSMemoryStatistics(includePrivate);
    for (const auto& [key, value] : statistics.entries())
        formatted.set(key, platform::Value(stringFromNumberOfBytes(value.toUInt64())));
    return std::move(formatted).build();
}

double TSCPUUsage()
{
    return platform::DeviceInfo::current()->cpuUsage();
}

std::int32_t TSThreadCount()
{
    return platform::DeviceInfo::current()->threadCount();
}

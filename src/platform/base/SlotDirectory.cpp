#include "platform/base/SlotDirectory.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

struct SlotDirectoryEntry {
    QString name;
    std::function<bool()> filled;
    std::function<bool()> touched;
};

std::atomic<unsigned> slotEpoch { 1 };

struct SlotDirectoryEntries {
    std::mutex mutex;
    std::vector<SlotDirectoryEntry> entries;
};

// Made once and never destroyed: slots made while the process exits still find it.
SlotDirectoryEntries& slotDirectory()
{
    static auto* directory = new SlotDirectoryEntries;
    return *directory;
}

QString slotTypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

} // namespace

void registerSlot(const std::type_info& held, const std::type_info& tag, std::function<bool()> filled,
    std::function<bool()> touchedSinceMark)
{
    QString name = slotTypeName(held);
    if (tag != typeid(void*)) {
        QString tagName = slotTypeName(tag);
        tagName.chop(1); // the tag is named through a pointer, since it may be incomplete
        name += QLatin1Char(' ') + tagName;
    }
    auto& directory = slotDirectory();
    std::lock_guard lock(directory.mutex);
    directory.entries.push_back({ std::move(name), std::move(filled), std::move(touchedSinceMark) });
}

std::vector<SlotState> madeSlots()
{
    auto& directory = slotDirectory();
    std::vector<SlotDirectoryEntry> entries;
    {
        std::lock_guard lock(directory.mutex);
        entries = directory.entries;
    }
    // Asked outside the directory's lock: each answer takes its slot's own.
    std::vector<SlotState> states;
    states.reserve(entries.size());
    for (const auto& entry : entries)
        states.push_back({ entry.name, entry.filled(), entry.touched() });
    return states;
}

void markSlots()
{
    slotEpoch.fetch_add(1, std::memory_order_relaxed);
}

unsigned slotDirectoryEpoch()
{
    return slotEpoch.load(std::memory_order_relaxed);
}

} // namespace platform

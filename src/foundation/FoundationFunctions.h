#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

// Process-wide helpers that the whole program calls.

// low + (high − low) × r / (2^31 − 1), r from the C library's random(), seeded once per process on
// the first call; both ends can occur. Main thread.
double TSRandomDoubleInRange(double low, double high);
// Every value from low to high inclusive.
std::uint32_t TSRandomIntegerInRange(std::uint32_t low, std::uint32_t high);

// How many ":" the message name holds ("reload" 0, "setObject:forKey:" 2).
std::uint32_t TSNumberOfArgumentsForSelector(std::string_view selector);
std::uint32_t TSNumberOfArgumentsForSelector(const QString& selector);
inline std::uint32_t TSNumberOfArgumentsForSelector(const char* selector)
{
    return TSNumberOfArgumentsForSelector(std::string_view(selector));
}

// Nil-safe equality: the same object (two nils included), else the first one's isEqual.
bool TSObjectsEqual(const platform::Object* a, const platform::Object* b);
template <typename T, typename U>
requires std::is_base_of_v<platform::Object, T> && std::is_base_of_v<platform::Object, U>
bool TSObjectsEqual(const std::shared_ptr<T>& a, const std::shared_ptr<U>& b)
{
    return TSObjectsEqual(
        static_cast<const platform::Object*>(a.get()), static_cast<const platform::Object*>(b.get()));
}
// Values: two invalid (nil) values are equal, nil and a value are not, else deep equality.
bool TSObjectsEqual(const platform::Value& a, const platform::Value& b);
// Strings: two null strings are equal, a null and a non-null one are not (an empty one included).
bool TSObjectsEqual(const QString& a, const QString& b);

// The application's folders, worked out once per process on first use. Any thread.
QString TSDocumentsDirectory();
QString TSLibraryDirectory();
QString TSCachesDirectory();

// Two lowercase hexadecimal digits per byte, in order; "" for no bytes.
QString TSHexStringFromBytes(const void* bytes, std::size_t length);
QString TSHexStringFromBytes(const QByteArray& bytes);

// Runs the block on the main thread: at once when called there, otherwise waiting until it ran.
void TSPerformBlockOnMainThreadSync(const std::function<void()>& block);

// A plain-text listing of the application's home for the debug screens: each folder by name, its
// contents one tab deeper (files with date, size and name), then a summary line of how many entries
// it directly holds and how many bytes lie beneath it.
QString TSApplicationDirectoryReport();
// The same report for any folder, which stands for the home.
QString TSDirectoryReport(const QString& folder);
// The text a byte count is shown as in the report ("2 KB"). The string-formatting helpers install
// theirs at start-up; until then a plain "<n> B" is used.
using TSByteCountTextFunction = QString (*)(std::uint64_t bytes);
void TSSetByteCountTextFunction(TSByteCountTextFunction function);

#pragma once

#include <QtCore/QChar>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// The hash that dictionary values index their keys by: the key's UTF-16 bytes eight at a time, the
// last (up to sixteen) as two overlapping words. Cheaper than qHash for the short keys of feed
// dictionaries. Only its low 32 bits are used, which is what the lasting keys keep of it.
inline std::uint32_t dictionaryKeyHash(const QChar* text, qsizetype size)
{
    const auto load = [](const char* p, std::size_t n) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        return w;
    };
    const char* p = reinterpret_cast<const char*>(text);
    const std::size_t n = static_cast<std::size_t>(size) * 2;
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0xc4ceb9fe1a85ec53ULL);
    std::size_t i = 0;
    for (; i + 16 < n; i += 8)
        h = (h ^ load(p + i, 8)) * 0xff51afd7ed558ccdULL;
    const std::size_t rest = n - i;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (rest >= 8) {
        a = load(p + i, 8);
        b = load(p + n - 8, 8);
    } else if (rest >= 4) {
        a = load(p + i, 4);
        b = load(p + n - 4, 4);
    } else if (rest > 0) {
        a = load(p + i, 2);
    }
    h = (h ^ a) * 0xc4ceb9fe1a85ec53ULL;
    h = (h ^ b) * 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

} // namespace platform

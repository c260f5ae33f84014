/*
 * Keeps painted images in two tables under one mutex: a strong one that keeps them alive and a
 * weak one that only remembers them. A caller builds a key, asks for the image and, on null,
 * paints it and stores it under that key. Lookup tries the strong table first and revives from the
 * weak one.
 */
#include "foundation/TSMaskImageCache.h"

#include "foundation/ColorUtility.h"
#include "platform/base/NotificationCenter.h"

#include <iterator>

namespace {

// Eight upper-case hex digits of the colour (0 for none), written at `out`. Written by hand into one
// buffer: keys are made for every button image asked for, and formatting through arg(), or even
// appending the digits one by one, was a noticeable part of laying out a page.
char16_t* writeHexPart(char16_t* out, const std::optional<platform::Color>& color)
{
    const std::uint32_t value = color ? hexUnsignedIntegerFromColorIncludingAlpha(*color, true) : 0;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Highest digit first with leading zeros kept, so each colour takes exactly eight characters.
    for (int shift = 28; shift >= 0; shift -= 4)
        *out++ = char16_t(kDigits[(value >> shift) & 0xf]);
    return out;
}

} // namespace

TSMaskImageCache& TSMaskImageCache::shared()
{
    static TSMaskImageCache cache;
    return cache;
}

TSMaskImageCache::TSMaskImageCache()
{
    memoryToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidReceiveMemoryWarningNotification, {},
        [this](const platform::Notification&) { removeAllObjects(); });
}

QString TSMaskImageCache::keyFor(const QString& name, const platform::Color& color,
    const std::optional<platform::Color>& shadowColor, const std::optional<platform::Color>& backgroundColor)
{
    // Three parts of a dash and eight digits fill the 27 units exactly; another part needs a
    // larger buffer.
    char16_t colours[3 * 9];
    char16_t* out = colours;
    *out++ = u'-';
    out = writeHexPart(out, color);
    *out++ = u'-';
    out = writeHexPart(out, shadowColor);
    *out++ = u'-';
    out = writeHexPart(out, backgroundColor);
    QString key;
    key.reserve(name.size() + qsizetype(std::size(colours)));
    key.append(name);
    key.append(QStringView(colours, out - colours));
    return key;
}

std::shared_ptr<platform::Image> TSMaskImageCache::imageForKey(const QString& key)
{
    platform::MutexLock lock(mutex_);
    if (const auto found = cache_.constFind(key); found != cache_.constEnd())
        return found->image;
    if (const auto found = weak_.constFind(key); found != weak_.constEnd()) {
        if (auto image = found->lock()) {
            // The weak table records no cost, so a revived image adds 0 to totalCost until it is
            // set again.
            cache_.insert(key, Entry { image, 0 });
            return image;
        }
        weak_.erase(found);
    }
    return nullptr;
}

void TSMaskImageCache::setImage(
    const QString& key, const std::shared_ptr<platform::Image>& image, std::size_t cost)
{
    // A null image is ignored and leaves an existing entry in place.
    if (!image)
        return;
    platform::MutexLock lock(mutex_);
    cache_.insert(key, Entry { image, cost });
    weak_.insert(key, image);
}

void TSMaskImageCache::removeAllObjects()
{
    platform::MutexLock lock(mutex_);
    cache_.clear();
    // Must follow the clear: images held only by the cache have expired by now, so their weak
    // entries go too.
    weak_.removeIf([](const auto& entry) { return entry.value().expired(); });
}

std::size_t TSMaskImageCache::count() const
{
    platform::MutexLock lock(mutex_);
    return std::size_t(cache_.size());
}

std::size_t TSMaskImageCache::totalCost() const
{
    platform::MutexLock lock(mutex_);
    std::size_t total = 0;
    for (const Entry& entry : cache_)
        total += entry.cost;
    return total;
}

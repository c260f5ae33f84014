#pragma once

#include "platform/base/Mutex.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstddef>
#include <memory>
#include <optional>

// The process-wide cache of painted mask icons, so that the same icon in the same colours is
// painted once. Entries stay until memory runs short (a memory warning empties the cache); an
// image that something still holds is found again by its key even after that, through a table of
// weak references, and goes back into the cache.
class TSMaskImageCache {
public:
    static TSMaskImageCache& shared();

    // "<name>-AARRGGBB-AARRGGBB-AARRGGBB" of the colour, shadow and background; an absent colour
    // gives 00000000.
    static QString keyFor(const QString& name, const platform::Color& color,
        const std::optional<platform::Color>& shadowColor,
        const std::optional<platform::Color>& backgroundColor);

    // From the cache, else from the weak table (put back into the cache without a cost); null when
    // neither has it.
    std::shared_ptr<platform::Image> imageForKey(const QString& key);
    void setImage(const QString& key, const std::shared_ptr<platform::Image>& image, std::size_t cost);
    // What a memory warning does: the cache lets go of everything (the weak table keeps finding what
    // others hold).
    void removeAllObjects();

    std::size_t count() const;
    std::size_t totalCost() const;

    TSMaskImageCache(const TSMaskImageCache&) = delete;
    TSMaskImageCache& operator=(const TSMaskImageCache&) = delete;

private:
    TSMaskImageCache();

    struct Entry {
        std::shared_ptr<platform::Image> image;
        std::size_t cost = 0;
    };
    mutable platform::Mutex mutex_;
    QHash<QString, Entry> cache_ TS_GUARDED_BY(mutex_);
    QHash<QString, std::weak_ptr<platform::Image>> weak_ TS_GUARDED_BY(mutex_);
    platform::ObservationToken memoryToken_;
};

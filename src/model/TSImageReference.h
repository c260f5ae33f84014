#pragma once

#include "model/TSModelObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

// What sections and authors need of an image reference (the picture of a section, an avatar, a
// brick). The full remote-image record derives from this and installs its factory at start-up;
// until then, images are kept as their dictionary form (TSStoredImageReference), which is also what
// every written form and archive stores.
class TSImageReference : public TSModelObject {
public:
    // The URL of the 1024-pixel rendition; may be null.
    virtual QString largeURLString() const = 0;
    virtual void setLargeURLString(const QString& urlString) = 0;
    // The URL serving a wanted pixel size best (100, 240, 500 or 1024 size classes); null when the
    // image has no URL.
    virtual QString bestAvailableURLStringForImageSize(std::uint32_t size) const = 0;

    // How images are made; each function may be empty, and then the stored form serves.
    struct Factory {
        // Null when the dictionary names no URL.
        std::function<std::shared_ptr<TSImageReference>(const platform::Value& dictionary)> fromDictionary;
        // Null for an empty string; else an image whose thumbnail URL is the string.
        std::function<std::shared_ptr<TSImageReference>(const QString& urlString)> avatarForURLString;
        // A new image without URLs, labelled with its use ("brick").
        std::function<std::shared_ptr<TSImageReference>(const QString& cacheHint)> withCacheHint;
    };
    // Installed once at start-up, before records are read; an empty factory goes back to the
    // stored form.
    static void setFactory(Factory factory);

    static std::shared_ptr<TSImageReference> remoteImageFromDictionary(const platform::Value& dictionary);
    static std::shared_ptr<TSImageReference> remoteAvatarImageForURLString(const QString& urlString);
    static std::shared_ptr<TSImageReference> remoteImageWithCacheHint(const QString& cacheHint);

    // The dictionary form of a possibly null image (invalid for null).
    static platform::Value dictionaryOf(const std::shared_ptr<TSImageReference>& image);
};

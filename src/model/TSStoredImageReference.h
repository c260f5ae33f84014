#pragma once

#include "model/TSImageReference.h"

#include "platform/base/Value.h"

// An image reference kept as its dictionary form: the four rendition URLs ("thumbnailURL",
// "smallURL", "mediumURL", "largeURL", read with their "image…URL" fallbacks) and the original
// size, hints and features, written back unchanged.
class TSStoredImageReference : public TSImageReference {
public:
    TSStoredImageReference() = default;
    explicit TSStoredImageReference(const QString& cacheHint)
        : cacheHint_(cacheHint)
    {
    }

    // Whether the dictionary names any rendition URL.
    static bool shouldCreateImageFromDictionary(const platform::Value& dictionary);

    void updateWithDictionary(const platform::Value& dictionary) override;
    platform::Value dictionaryValue() const override;

    QString thumbnailURLString() const { return thumbnail_; }
    void setThumbnailURLString(const QString& url) { thumbnail_ = url; }
    QString largeURLString() const override { return large_; }
    void setLargeURLString(const QString& url) override { large_ = url; }
    QString bestAvailableURLStringForImageSize(std::uint32_t size) const override;
    QString cacheHint() const { return cacheHint_; }

private:
    QString thumbnail_;
    QString small_;
    QString medium_;
    QString large_;
    // The original size, hints and features, as they came.
    platform::Value::Dictionary original_;
    QString cacheHint_ = QStringLiteral("default");
};

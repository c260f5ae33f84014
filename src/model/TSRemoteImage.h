#pragma once

#include "model/TSImageReference.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/device/ContactsBook.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TSItem;

// One picture on the content-delivery host (or a contact's picture): up to four URLs of the same
// picture at 100, 240, 500 and 1024 pixels, the original size, and the server's analysis of it
// (flags, focus point, faces, main colour, feature outline). The image pipeline asks it which URL
// serves a wanted size, keys its cache by uniqueIdentifier and crops around focalPoint; the image
// does no loading itself.
//
// Threads: an image is made and read from its dictionary wherever its item is being built (the
// feed-parsing queue included) and from then on is used on the main thread only. The lazily
// computed values (identifier, focal point, colour, feature points) are not guarded.
class TSRemoteImage : public TSImageReference {
public:
    // A contact as the device's contacts book gives it: who, how to write to them, their picture.
    using AddressBookRecord = platform::Contact;

    // The rendition sizes, in pixels.
    static constexpr std::uint32_t kThumbnailSize = 100;
    static constexpr std::uint32_t kSmallSize = 240;
    static constexpr std::uint32_t kMediumSize = 500;
    static constexpr std::uint32_t kLargeSize = 1024;

    TSRemoteImage();
    explicit TSRemoteImage(const QString& cacheHint);
    ~TSRemoteImage() override;

    // Makes every image reference of the model (sections, authors, accounts) a remote image. Start-up
    // calls it once, before any record is read; safe to call again.
    static void install();

    // Creation.
    static std::shared_ptr<TSRemoteImage> remoteImageFromDictionary(const platform::Value& dictionary);
    static bool shouldCreateImageFromDictionary(const platform::Value& dictionary);
    // The keys under which a dictionary names an image's addresses (thumbnail, small, medium and
    // large, the last three also under an older name): a dictionary without any makes no image.
    static const std::array<QString, 7>& addressKeys();
    static QString thumbnailURLStringFromDictionary(const platform::Value& dictionary);
    static QString smallURLStringFromDictionary(const platform::Value& dictionary);
    static QString mediumURLStringFromDictionary(const platform::Value& dictionary);
    static QString largeURLStringFromDictionary(const platform::Value& dictionary);
    static std::shared_ptr<TSRemoteImage> remoteImage();
    static std::shared_ptr<TSRemoteImage> remoteImageWithCacheHint(const QString& cacheHint);
    static std::shared_ptr<TSRemoteImage> remoteImageIconForURLString(const QString& urlString);
    static std::shared_ptr<TSRemoteImage> remoteAvatarImageForURLString(const QString& urlString);
    static std::shared_ptr<TSRemoteImage> remoteImageForMediumURLString(const QString& urlString);
    // Null unless the record carries image data.
    static std::shared_ptr<TSRemoteImage> remoteImageForAddressBookRecord(
        std::shared_ptr<const AddressBookRecord> record);
    // 40 lower-case hexadecimal digits of the SHA-1 of the string's UTF-8 bytes.
    static QString uniqueIdentifierForURLString(const QString& urlString);
    static bool isDeviceImageURL(const platform::URL& url);

    // Dictionary form: "thumbnailURL", "smallURL", "mediumURL", "largeURL" (read with their
    // "image…URL" fallbacks), "original_width", "original_height", "original_hints",
    // "original_features" and, read only, "attribution".
    void updateWithDictionary(const platform::Value& dictionary) override;
    platform::Value dictionaryValue() const override;

    // URLs. A URL is "present" when it is non-empty: an empty string names no rendition.
    QString thumbnailURLString() const { return thumbnailURLString_; }
    void setThumbnailURLString(const QString& url) { thumbnailURLString_ = url; }
    QString smallURLString() const { return smallURLString_; }
    void setSmallURLString(const QString& url) { smallURLString_ = url; }
    QString mediumURLString() const { return mediumURLString_; }
    void setMediumURLString(const QString& url) { mediumURLString_ = url; }
    QString largeURLString() const override { return largeURLString_; }
    void setLargeURLString(const QString& url) override { largeURLString_ = url; }

    // The rendition size that serves a wanted pixel size: the smallest present size at least the
    // wanted size's class, else the largest present one below it; 100 (with a warning) when there is
    // no URL at all.
    std::uint32_t bestAvailableURLImageSizeForImageSize(std::uint32_t size) const;
    QString bestAvailableURLStringForImageSize(std::uint32_t size) const override;
    // The stored URL of exactly 100, 240 or 500; the large URL for any other size.
    QString urlStringForImageSize(std::uint32_t size) const;
    std::uint32_t largestAvailableURLImageSize() const;
    QString largestAvailableURLString() const;
    // The small URL.
    platform::URL imageURL() const;

    // Original size; 0 = unknown.
    std::uint32_t width() const { return width_; }
    void setWidth(std::uint32_t width)
    {
        width_ = width;
        hasComputedFocalPoint_ = false;
    }
    std::uint32_t height() const { return height_; }
    void setHeight(std::uint32_t height)
    {
        height_ = height;
        hasComputedFocalPoint_ = false;
    }
    // width / height when both are known, else 1.
    float aspectRatio() const;
    platform::Size originalSize() const;

    // Analysis: comma-separated tokens ("graphic", "light", "nocrop", "still", "focus-X-Y",
    // "face-X-Y-D", "rgb-R-G-B"); the flags follow the hints.
    QString hints() const { return hints_; }
    void setHints(const QString& hints);
    bool isGraphic() const { return graphic_; }
    void setGraphic(bool graphic) { graphic_ = graphic; }
    bool isLight() const { return light_; }
    void setLight(bool light) { light_ = light; }
    bool isStill() const { return still_; }
    void setStill(bool still) { still_ = still; }
    bool avoidCrop() const { return avoidCrop_; }
    void setAvoidCrop(bool avoidCrop) { avoidCrop_ = avoidCrop; }
    // Whether the hints name a focus or a face that can be placed on the picture (an image of
    // unknown original size has no focal point).
    bool hasFocalPoint();
    // Fractions of the original width and height; (0.5, 0.5) without a focal point.
    platform::Point focalPoint();
    bool hasComputedFocalPoint() const { return hasComputedFocalPoint_; }
    platform::Color primaryColor();
    bool hasComputedPrimaryColor() const { return hasComputedPrimaryColor_; }
    // One rectangle per face token, in original pixels (made on every call).
    std::vector<platform::Rect> faceRects() const;

    // Feature outline ("feat-X-Y" tokens); the points are parsed on first use and kept.
    QString featureHints() const { return featureHints_; }
    void setFeatureHints(const QString& featureHints) { featureHints_ = featureHints; }
    const std::vector<platform::Point>& featurePoints();
    // The largest corner rectangles of the picture, at its original size, that its feature outline
    // leaves free for a headline; computed on first read and kept (main thread).
    const std::vector<platform::Rect>& fullBleedTextRects();
    void setFullBleedTextRects(std::vector<platform::Rect> rects)
    {
        fullBleedTextRects_ = std::make_unique<std::vector<platform::Rect>>(std::move(rects));
    }
    std::vector<platform::Rect> fullBleedTextRectsForFrame(
        const platform::Rect& frame, float minRectangleWidth);

    QString attributionText() const { return attributionText_; }
    void setAttributionText(const QString& text) { attributionText_ = text; }
    QString cacheHint() const { return cacheHint_; }
    void setCacheHint(const QString& cacheHint) { cacheHint_ = cacheHint; }
    bool didFailToLoad() const { return didFailToLoad_; }
    void setDidFailToLoad(bool failed) { didFailToLoad_ = failed; }

    std::shared_ptr<const AddressBookRecord> addressBookRecord() const { return addressBookRecord_; }
    void setAddressBookRecord(std::shared_ptr<const AddressBookRecord> record)
    {
        addressBookRecord_ = std::move(record);
    }

    // The item whose image this is (weak; see TSItem::setOwnedImage).
    std::shared_ptr<TSItem> item() const { return item_.lock(); }
    void setItem(const std::shared_ptr<TSItem>& item) { item_ = item; }

    // The cache key, made on first use and kept: the SHA-1 of the address-book record's identifier
    // or of the largest present URL; null (and tried again next time) when neither exists.
    QString uniqueIdentifier() const;
    // Equal images have equal non-null identifiers; the hash is the identifier's.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;

private:
    struct FoundValues;
    void updateWithFoundValues(const FoundValues& found);
    void computeFocalPoint();
    void computePrimaryColor();

    QString thumbnailURLString_;
    QString smallURLString_;
    QString mediumURLString_;
    QString largeURLString_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    QString hints_;
    QString featureHints_;
    QString attributionText_;
    QString cacheHint_;
    bool graphic_ = false;
    bool light_ = false;
    bool still_ = false;
    bool avoidCrop_ = false;
    bool didFailToLoad_ = false;
    bool hasFocalPoint_ = false;
    bool hasComputedFocalPoint_ = false;
    bool hasComputedPrimaryColor_ = false;
    platform::Point focalPoint_ { 0.5f, 0.5f };
    platform::Color primaryColor_;
    // Worked out (or, for the rectangles, set) when first asked for, and null until then: few of a
    // feed's images are ever asked.
    std::unique_ptr<std::vector<platform::Point>> featurePoints_;
    std::unique_ptr<std::vector<platform::Rect>> fullBleedTextRects_;
    std::shared_ptr<const AddressBookRecord> addressBookRecord_;
    std::weak_ptr<TSItem> item_;
    mutable QString uniqueIdentifier_;
};

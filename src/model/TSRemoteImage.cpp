/*
 * Turns an image dictionary into an image and answers questions about it: which address serves a
 * wanted size, where to crop, what colour it has and what identifies it. FoundValues collects the
 * known keys, its addresses decide whether there is an image at all, and updateWithFoundValues
 * then copies the values into the fields. The hints text drives the analysis: setHints sets the
 * flags at once, while focal point and colour are parsed when first asked for and marked as
 * computed. A focal point also depends on the original size, so a change of size or hints must
 * clear its mark. Identity, equality and hash all rest on one identifier, taken from the contact
 * record or the largest address.
 */
#include "model/TSRemoteImage.h"

#include "model/TSFullBleedTextRects.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringFormatting.h"
#include "model/TSItem.h"
#include "platform/base/Format.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/Logger.h"
#include "platform/base/Text.h"

#include <array>
#include <cmath>

namespace {

using platform::Value;

const QString kThumbnailURL = platform::LastingKeys::key("thumbnailURL");
const QString kSmallURL = platform::LastingKeys::key("smallURL");
const QString kImageSmallURL = platform::LastingKeys::key("imageSmallURL");
const QString kMediumURL = platform::LastingKeys::key("mediumURL");
const QString kImageMediumURL = platform::LastingKeys::key("imageMediumURL");
const QString kLargeURL = platform::LastingKeys::key("largeURL");
const QString kImageLargeURL = platform::LastingKeys::key("imageLargeURL");
const QString kOriginalWidth = platform::LastingKeys::key("original_width");
const QString kOriginalHeight = platform::LastingKeys::key("original_height");
const QString kOriginalHints = platform::LastingKeys::key("original_hints");
const QString kOriginalFeatures = platform::LastingKeys::key("original_features");
const QString kAttribution = platform::LastingKeys::key("attribution");

// Indexes both imageKeys() and FoundValues::values, so the order here and there must stay the
// same. The seven address keys come first, which lets OriginalWidth (7) double as their count.
enum ImageKey : std::size_t {
    ThumbnailURL,
    SmallURL,
    ImageSmallURL,
    MediumURL,
    ImageMediumURL,
    LargeURL,
    ImageLargeURL,
    OriginalWidth,
    OriginalHeight,
    OriginalHints,
    OriginalFeatures,
    Attribution,
    ImageKeyCount
};

// Pointers to the constants above, in ImageKey order. A new key needs its enumerator and its entry
// here at the same position.
const std::array<const QString*, ImageKeyCount>& imageKeys()
{
    static const std::array<const QString*, ImageKeyCount> keys { &kThumbnailURL, &kSmallURL, &kImageSmallURL,
        &kMediumURL, &kImageMediumURL, &kLargeURL, &kImageLargeURL, &kOriginalWidth, &kOriginalHeight,
        &kOriginalHints, &kOriginalFeatures, &kAttribution };
    return keys;
}

bool remoteImageIsNumberLike(const Value& value)
{
    return value.isNumber() || value.isBool();
}

// A string value, in place; JSON null and other kinds read as missing (null). Every item of a feed
// has an author's and often its own image, whose renditions are read twice (whether to make the
// image, then by it): looked at in place, nothing is copied until a field keeps it.
const QString& remoteImageTextForKey(const Value& dictionary, const QString& key)
{
    // Gives the missing case something to refer to, since the result is a reference. A found text
    // belongs to the dictionary and must not be used after it is gone.
    static const QString missing;
    const Value* value = dictionary.find(key);
    return value && value->isString() ? value->stringRef() : missing;
}

const QString& textForKeyWithFallback(const Value& dictionary, const QString& key, const QString& fallback)
{
    const QString& value = remoteImageTextForKey(dictionary, key);
    // An empty text counts as missing too: with "smallURL" empty and "imageSmallURL" set, the
    // second is taken.
    return value.isEmpty() ? remoteImageTextForKey(dictionary, fallback) : value;
}

QString urlString(const Value& dictionary, const QString& key)
{
    return remoteImageTextForKey(dictionary, key);
}

QString urlStringWithFallback(const Value& dictionary, const QString& key, const QString& fallback)
{
    return textForKeyWithFallback(dictionary, key, fallback);
}

// An empty URL names no rendition; keeping it as null makes every test of presence agree.
QString presentOrNull(const QString& url)
{
    return url.isEmpty() ? QString() : url;
}

const platform::RegularExpression& focusExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("focus-(\\d+)-(\\d+)"));
    return expression;
}

const platform::RegularExpression& faceExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("face-(\\d+)-(\\d+)-(\\d+)"));
    return expression;
}

const platform::RegularExpression& featureExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("feat-(\\d+)-(\\d+)"));
    return expression;
}

double capturedNumber(const platform::RegexMatch& match, const QString& text, std::size_t group)
{
    return match.captured(text, group).toDouble();
}

// A face token gives the centre and the side of a square, while a rectangle needs its corner. For
// face-100-80-41 the corner is floor(100 - 20.5) = 79 and floor(80 - 20.5) = 59, with a size of 41
// by 41. The corner is not held inside the picture: a face at x 10 with side 40 starts at -10.
platform::Rect faceRect(const platform::RegexMatch& match, const QString& text)
{
    const double x = capturedNumber(match, text, 1);
    const double y = capturedNumber(match, text, 2);
    const double d = capturedNumber(match, text, 3);
    return platform::Rect { platform::Point { static_cast<float>(std::floor(x - d / 2)),
                                static_cast<float>(std::floor(y - d / 2)) },
        platform::Size { static_cast<float>(d), static_cast<float>(d) } };
}

} // namespace

// An image dictionary's values by key, found in one walk of its entries: every item of a feed has an
// author's and often its own image, whose keys were otherwise looked up one by one, twice (whether to
// make the image, then by it). Keys read from JSON are the lasting keys, matched by address.
struct TSRemoteImage::FoundValues {
    // An image's own dictionary is small and walked once. A large one is most often an item's own
    // dictionary, read for an image only in case it holds one: its index is asked for the addresses
    // first, and for the rest only when there is an image to make (complete()).
    static constexpr std::size_t kWalkedEntries = 16;
    // Seven: the enumerators before OriginalWidth are exactly the address keys.
    static constexpr std::size_t kURLKeys = OriginalWidth;

    // Expects a dictionary, which the callers check first. It keeps a reference to it and pointers
    // to its values, so the dictionary must outlive this object and stay unchanged.
    explicit FoundValues(const Value& dictionary)
        : dictionary_(dictionary)
    {
        const auto& entries = dictionary.entries();
        // 16 entries are still walked; 17 or more go through find().
        indexed_ = entries.size() > kWalkedEntries;
        if (indexed_) {
            for (std::size_t k = 0; k < kURLKeys; ++k)
                values[k] = dictionary.find(*imageKeys()[k]);
            return;
        }
        const auto& keys = imageKeys();
        // Compares the character pointer and the length first, which costs no text comparison. Two
        // strings that share their storage match this way.
        for (const auto& [name, value] : entries) {
            std::size_t k = 0;
            while (k < ImageKeyCount
                && (keys[k]->constData() != name.constData() || keys[k]->size() != name.size()))
                ++k;
            // A lasting key that matched no address is some other key, so comparing its text would
            // be wasted. Only names from elsewhere, such as a dictionary built in code, are
            // compared by their characters.
            if (k == ImageKeyCount && !platform::LastingKeys::holds(name)) {
                k = 0;
                while (k < ImageKeyCount && *keys[k] != name)
                    ++k;
            }
            // The first entry for a key wins; a repeated one is ignored.
            if (k < ImageKeyCount && !values[k])
                values[k] = &value;
        }
    }

    // Must run before anything but the addresses is read. Without it a large dictionary would seem
    // to have no size, hints, features or attribution. For a walked dictionary, and on a second
    // call, it does nothing.
    void complete()
    {
        if (!indexed_)
            return;
        for (std::size_t k = kURLKeys; k < ImageKeyCount; ++k)
            values[k] = dictionary_.find(*imageKeys()[k]);
        indexed_ = false;
    }

    // True for a key with a value of any kind, even one that text() reads as missing. Updating
    // relies on the difference: a present but unusable address clears the field, an absent key
    // leaves it alone.
    bool has(ImageKey key) const { return values[key] != nullptr; }
    // A string in place; other kinds read as missing.
    const QString& text(ImageKey key) const
    {
        static const QString missing;
        const Value* value = values[key];
        return value && value->isString() ? value->stringRef() : missing;
    }
    const QString& textWithFallback(ImageKey key, ImageKey fallback) const
    {
        const QString& value = text(key);
        return value.isEmpty() ? text(fallback) : value;
    }
    // stringForKey.
    QString string(ImageKey key) const
    {
        // Unlike text(), this also accepts numbers and booleans, as their text, and returns a
        // copy.
        const Value* value = values[key];
        if (!value)
            return QString();
        if (value->isString())
            return value->stringRef();
        return remoteImageIsNumberLike(*value) ? value->numberString() : QString();
    }
    // unsignedIntegerForKey.
    std::uint32_t unsignedInteger(ImageKey key) const
    {
        const Value* value = values[key];
        // Zero stands for an unknown size, so a missing value and one of another kind give zero. A
        // number written as a string is not converted: "640" in quotes reads as 0.
        return value && remoteImageIsNumberLike(*value) ? value->toUInt32() : 0;
    }
    // Needs only the address keys, so it can be asked before complete().
    bool holdsAnyURL() const
    {
        return !text(ThumbnailURL).isEmpty() || !textWithFallback(SmallURL, ImageSmallURL).isEmpty()
            || !textWithFallback(MediumURL, ImageMediumURL).isEmpty()
            || !textWithFallback(LargeURL, ImageLargeURL).isEmpty();
    }

    const Value& dictionary_;
    // True while the keys after the addresses still have to be looked up.
    bool indexed_ = false;
    // Pointers into the dictionary, by ImageKey; null where the key was not found.
    std::array<const Value*, ImageKeyCount> values {};
};

TSRemoteImage::TSRemoteImage()
    : TSRemoteImage(QStringLiteral("default"))
{
}

TSRemoteImage::TSRemoteImage(const QString& cacheHint)
    : cacheHint_(cacheHint)
{
}

TSRemoteImage::~TSRemoteImage() = default;

// Each function returns the base type, so records can make and hold images through
// TSImageReference without knowing this class.
void TSRemoteImage::install()
{
    TSImageReference::Factory factory;
    factory.fromDictionary = [](const Value& dictionary) -> std::shared_ptr<TSImageReference> {
        return remoteImageFromDictionary(dictionary);
    };
    factory.avatarForURLString = [](const QString& urlString) -> std::shared_ptr<TSImageReference> {
        return remoteAvatarImageForURLString(urlString);
    };
    factory.withCacheHint = [](const QString& cacheHint) -> std::shared_ptr<TSImageReference> {
        return remoteImageWithCacheHint(cacheHint);
    };
    TSImageReference::setFactory(std::move(factory));
}

// --- Creation ----------------------------------------------------------------------------------

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteImageFromDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    // One set of found values serves both the test and the filling, so the dictionary is searched
    // once. The remaining keys are looked up only after the test has passed.
    FoundValues found(dictionary);
    if (!found.holdsAnyURL())
        return nullptr;
    found.complete();
    auto image = std::make_shared<TSRemoteImage>();
    image->updateWithFoundValues(found);
    return image;
}

// The first seven entries of ImageKey, in the same order.
const std::array<QString, 7>& TSRemoteImage::addressKeys()
{
    static const std::array<QString, 7> keys { kThumbnailURL, kSmallURL, kImageSmallURL, kMediumURL,
        kImageMediumURL, kLargeURL, kImageLargeURL };
    return keys;
}

// The same test remoteImageFromDictionary makes, so the two agree on which dictionaries hold an
// image.
bool TSRemoteImage::shouldCreateImageFromDictionary(const Value& dictionary)
{
    return dictionary.isDictionary() && FoundValues(dictionary).holdsAnyURL();
}

QString TSRemoteImage::thumbnailURLStringFromDictionary(const Value& dictionary)
{
    return urlString(dictionary, kThumbnailURL);
}

QString TSRemoteImage::smallURLStringFromDictionary(const Value& dictionary)
{
    return urlStringWithFallback(dictionary, kSmallURL, kImageSmallURL);
}

QString TSRemoteImage::mediumURLStringFromDictionary(const Value& dictionary)
{
    return urlStringWithFallback(dictionary, kMediumURL, kImageMediumURL);
}

QString TSRemoteImage::largeURLStringFromDictionary(const Value& dictionary)
{
    return urlStringWithFallback(dictionary, kLargeURL, kImageLargeURL);
}

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteImage()
{
    return std::make_shared<TSRemoteImage>();
}

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteImageWithCacheHint(const QString& cacheHint)
{
    return std::make_shared<TSRemoteImage>(cacheHint);
}

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteImageIconForURLString(const QString& urlString)
{
    if (urlString.isEmpty())
        return nullptr;
    auto image = remoteImage();
    // With only this slot filled, bestAvailableURLStringForImageSize gives the address for any
    // wanted size, since it falls back to whatever is present.
    image->thumbnailURLString_ = urlString;
    return image;
}

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteAvatarImageForURLString(const QString& urlString)
{
    if (urlString.isEmpty())
        return nullptr;
    // Differs from an icon only in its cache hint; the address goes into the same slot.
    auto image = remoteImageWithCacheHint(QStringLiteral("avatar"));
    image->thumbnailURLString_ = urlString;
    return image;
}

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteImageForMediumURLString(const QString& urlString)
{
    if (urlString.isEmpty())
        return nullptr;
    auto image = remoteImage();
    image->mediumURLString_ = urlString;
    return image;
}

std::shared_ptr<TSRemoteImage> TSRemoteImage::remoteImageForAddressBookRecord(
    std::shared_ptr<const AddressBookRecord> record)
{
    if (!record || record->imageData.isEmpty())
        return nullptr;
    auto image = remoteImage();
    // Such an image has no address at all. Its identifier comes from the record instead, and the
    // URL questions find nothing.
    image->addressBookRecord_ = std::move(record);
    return image;
}

QString TSRemoteImage::uniqueIdentifierForURLString(const QString& urlString)
{
    return hashSHA1(urlString);
}

bool TSRemoteImage::isDeviceImageURL(const platform::URL& url)
{
    return url.scheme() == QStringLiteral("assets-library");
}

// --- Dictionary form ------------------------------------------------------------------------------

void TSRemoteImage::updateWithDictionary(const Value& dictionary)
{
    // Anything but a dictionary leaves the image as it was.
    if (!dictionary.isDictionary())
        return;
    FoundValues found(dictionary);
    // No address is required here: an existing image may be updated with a new size or new hints
    // alone.
    found.complete();
    updateWithFoundValues(found);
}

// Merges into the present fields by differing rules. Addresses, hints and features change only
// when their key is there, attribution only when its text is not empty, but width and height are
// always replaced and fall to 0 when missing.
void TSRemoteImage::updateWithFoundValues(const FoundValues& found)
{
    // A key that is present with an empty or non-string value sets the field to null, which is how
    // an update takes a rendition away.
    const auto readURL = [&](QString& field, ImageKey key) {
        if (found.has(key))
            field = presentOrNull(found.text(key));
    };
    const auto readURLWithFallback = [&](QString& field, ImageKey key, ImageKey fallback) {
        // Either name is enough to replace the field. If both are there but hold no text, the
        // field becomes null.
        if (found.has(key) || found.has(fallback))
            field = presentOrNull(found.textWithFallback(key, fallback));
    };
    readURL(thumbnailURLString_, ThumbnailURL);
    readURLWithFallback(smallURLString_, SmallURL, ImageSmallURL);
    readURLWithFallback(mediumURLString_, MediumURL, ImageMediumURL);
    readURLWithFallback(largeURLString_, LargeURL, ImageLargeURL);
    width_ = found.unsignedInteger(OriginalWidth);
    height_ = found.unsignedInteger(OriginalHeight);
    // Cleared here as well as in setHints, because setHints returns early for unchanged hints
    // while the size may have changed, and the focal point is a fraction of that size.
    hasComputedFocalPoint_ = false;
    if (found.has(OriginalHints))
        setHints(found.string(OriginalHints));
    if (found.has(OriginalFeatures))
        featureHints_ = found.string(OriginalFeatures);
    if (const QString& attribution = found.text(Attribution); !attribution.isEmpty())
        attributionText_ = attribution;
}

Value TSRemoteImage::dictionaryValue() const
{
    Value::Dictionary out;
    // Addresses are written under the first name only, even if they were read from the "image"
    // fallback; reading tries that name first.
    const auto setURL = [&](const QString& url, const QString& key) {
        if (!url.isEmpty())
            out.set(key, url);
    };
    setURL(thumbnailURLString_, kThumbnailURL);
    setURL(smallURLString_, kSmallURL);
    setURL(mediumURLString_, kMediumURL);
    setURL(largeURLString_, kLargeURL);
    // Zero means unknown and is left out; reading a missing key gives zero again.
    if (width_ != 0)
        setUnsignedInteger(out, width_, kOriginalWidth);
    if (height_ != 0)
        setUnsignedInteger(out, height_, kOriginalHeight);
    // Tests for null, not empty, so hints that were read as an empty string are written back as
    // one.
    if (!hints_.isNull())
        out.set(kOriginalHints, hints_);
    if (!featureHints_.isNull())
        out.set(kOriginalFeatures, featureHints_);
    return std::move(out).build();
}

// --- URL choice ------------------------------------------------------------------------------------

std::uint32_t TSRemoteImage::bestAvailableURLImageSizeForImageSize(std::uint32_t size) const
{
    // Goes from the largest rendition down, keeping the smallest present one so far as candidate,
    // and stops before a step that would fall below the wanted size. With large and small present,
    // 300 gives 1024: medium is missing and small (240) is too small. With medium and thumbnail
    // present, 600 gives 500, the largest there is.
    std::uint32_t candidate = 0;
    if (!largeURLString_.isEmpty()) {
        candidate = kLargeSize;
        // The limits are exclusive: 500 can still be served by medium, 501 needs large if there is
        // one.
        if (size > kMediumSize)
            return kLargeSize;
    }
    if (!mediumURLString_.isEmpty())
        candidate = kMediumSize;
    // With no candidate yet, nothing larger exists, so the search must go on to smaller renditions
    // even though they fall short.
    if (candidate != 0 && size > kSmallSize)
        return candidate;
    if (!smallURLString_.isEmpty())
        candidate = kSmallSize;
    if (candidate != 0 && size > kThumbnailSize)
        return candidate;
    if (!thumbnailURLString_.isEmpty())
        candidate = kThumbnailSize;
    if (candidate != 0)
        return candidate;
    // The item is held weakly and may be gone, in which case the warning shows a null value.
    const auto owner = item();
    TS_LOG_WARNING(platform::format("No URL available for %@ with item %@", description(),
        owner ? Value(std::static_pointer_cast<platform::Object>(owner)) : Value()));
    return kThumbnailSize;
}

QString TSRemoteImage::bestAvailableURLStringForImageSize(std::uint32_t size) const
{
    // The setters store an address as given, so an empty one can be here; callers get null for it.
    // Without any address the size is 100 and the result is null too.
    return presentOrNull(urlStringForImageSize(bestAvailableURLImageSizeForImageSize(size)));
}

QString TSRemoteImage::urlStringForImageSize(std::uint32_t size) const
{
    switch (size) {
    case kThumbnailSize:
        return thumbnailURLString_;
    case kSmallSize:
        return smallURLString_;
    case kMediumSize:
        return mediumURLString_;
    default:
        return largeURLString_;
    }
}

std::uint32_t TSRemoteImage::largestAvailableURLImageSize() const
{
    if (!largeURLString_.isEmpty())
        return kLargeSize;
    if (!mediumURLString_.isEmpty())
        return kMediumSize;
    if (!smallURLString_.isEmpty())
        return kSmallSize;
    if (!thumbnailURLString_.isEmpty())
        return kThumbnailSize;
    // Zero tells callers there is no address, where bestAvailableURLImageSizeForImageSize would
    // give 100 and log a warning.
    return 0;
}

QString TSRemoteImage::largestAvailableURLString() const
{
    // The largest present URL is what the best choice for 1024 pixels gives; asking without any URL
    // is an ordinary question here (the factory tests pictures with it), so it logs nothing.
    const std::uint32_t size = largestAvailableURLImageSize();
    return size == 0 ? QString() : urlStringForImageSize(size);
}

platform::URL TSRemoteImage::imageURL() const
{
    return platform::URL(smallURLString_);
}

// --- Size and analysis -----------------------------------------------------------------------------

float TSRemoteImage::aspectRatio() const
{
    if (width_ == 0 || height_ == 0)
        return 1.0f;
    return static_cast<float>(width_) / static_cast<float>(height_);
}

platform::Size TSRemoteImage::originalSize() const
{
    return platform::Size { static_cast<float>(width_), static_cast<float>(height_) };
}

void TSRemoteImage::setHints(const QString& hints)
{
    // Equal hints change nothing, so flags set by hand through setGraphic and the like survive.
    // Different hints overwrite all four flags.
    if (TSObjectsEqual(hints_, hints))
        return;
    hints_ = hints;
    // The flags look for the word anywhere in the text, not for a whole token between commas.
    graphic_ = hints_.contains(QStringLiteral("graphic"));
    light_ = hints_.contains(QStringLiteral("light"));
    avoidCrop_ = hints_.contains(QStringLiteral("nocrop"));
    still_ = hints_.contains(QStringLiteral("still"));
    // Both values were read from the old hints and have to be worked out again when next asked
    // for.
    hasComputedPrimaryColor_ = false;
    hasComputedFocalPoint_ = false;
}

bool TSRemoteImage::hasFocalPoint()
{
    // The point and whether there is one are computed together, so hasFocalPoint() and
    // focalPoint() may be called in either order.
    if (!hasComputedFocalPoint_)
        computeFocalPoint();
    return hasFocalPoint_;
}

platform::Point TSRemoteImage::focalPoint()
{
    if (!hasComputedFocalPoint_)
        computeFocalPoint();
    return focalPoint_;
}

void TSRemoteImage::computeFocalPoint()
{
    // The defaults are set and marked as computed before any return below, so each early exit
    // leaves the centre as the answer and hints without a usable point are not searched again.
    hasFocalPoint_ = false;
    focalPoint_ = platform::Point { 0.5f, 0.5f };
    hasComputedFocalPoint_ = true;
    // A point cannot be placed as a fraction of an unknown size (and would be NaN or infinite).
    if (hints_.isEmpty() || width_ == 0 || height_ == 0)
        return;
    const double width = width_;
    const double height = height_;
    // The patterns start with these words; hints without them are spared the regular expressions.
    const bool mayHaveFocus = hints_.contains(QLatin1String("focus-"));
    const bool mayHaveFace = hints_.contains(QLatin1String("face-"));
    if (!mayHaveFocus && !mayHaveFace)
        return;
    // A focus token wins over any face. For focus-320-120 on a 640 by 480 picture the point is
    // (0.5, 0.25). The word alone is not enough: "focus-left" does not match, and the face is
    // tried next.
    if (const auto focus = mayHaveFocus ? focusExpression().firstMatch(hints_) : std::nullopt) {
        hasFocalPoint_ = true;
        focalPoint_ = platform::Point { static_cast<float>(capturedNumber(*focus, hints_, 1) / width),
            static_cast<float>(capturedNumber(*focus, hints_, 2) / height) };
        return;
    }
    // Only the first face counts. The centre is taken from the rounded rectangle, so it can lie
    // slightly off the token's own: face-100-80-41 gives 79 + 20.5 = 99.5 and 59 + 20.5 = 79.5
    // before the division.
    if (const auto face = mayHaveFace ? faceExpression().firstMatch(hints_) : std::nullopt) {
        const platform::Rect rect = faceRect(*face, hints_);
        hasFocalPoint_ = true;
        focalPoint_ = platform::Point { static_cast<float>((rect.origin.x + rect.size.width / 2) / width),
            static_cast<float>((rect.origin.y + rect.size.height / 2) / height) };
    }
}

platform::Color TSRemoteImage::primaryColor()
{
    if (!hasComputedPrimaryColor_)
        computePrimaryColor();
    return primaryColor_;
}

void TSRemoteImage::computePrimaryColor()
{
    // Marked first, so hints without a colour are searched only once.
    hasComputedPrimaryColor_ = true;
    if (!hints_.contains(QStringLiteral("rgb")))
        return;
    // The loop does not stop at a match: with several colour tokens the last one stands.
    for (const QString& piece : hints_.split(QLatin1Char(','))) {
        if (!piece.contains(QStringLiteral("rgb")))
            continue;
        const QStringList parts = piece.split(QLatin1Char('-'));
        const auto component = [&](qsizetype index) {
            // Part 0 is the word itself, so the components start at 1. For rgb-255-128-0 they are
            // 1, about 0.502 and 0. A missing part gives 0, and so does one that is not a number.
            return index < parts.size() ? static_cast<float>(parts[index].toInt()) / 255.0f : 0.0f;
        };
        primaryColor_ = platform::Color::rgb(component(1), component(2), component(3), 1.0f);
    }
}

std::vector<platform::Rect> TSRemoteImage::faceRects() const
{
    std::vector<platform::Rect> rects;
    for (const auto& match : faceExpression().matches(hints_))
        rects.push_back(faceRect(match, hints_));
    return rects;
}

const std::vector<platform::Point>& TSRemoteImage::featurePoints()
{
    // Tests the pointer, not the number of points, so hints without any feature are parsed once
    // and then stay an empty list. The reference is good for as long as the image lives.
    if (!featurePoints_) {
        std::vector<platform::Point> points;
        for (const auto& match : featureExpression().matches(featureHints_))
            points.push_back(platform::Point { static_cast<float>(capturedNumber(match, featureHints_, 1)),
                static_cast<float>(capturedNumber(match, featureHints_, 2)) });
        featurePoints_ = std::make_unique<std::vector<platform::Point>>(std::move(points));
    }
    return *featurePoints_;
}

const std::vector<platform::Rect>& TSRemoteImage::fullBleedTextRects()
{
    if (!fullBleedTextRects_) {
        // The frame is the whole picture with no least width for a rectangle. The returned
        // reference holds until setFullBleedTextRects replaces the list.
        const platform::Size size = originalSize();
        fullBleedTextRects_ = std::make_unique<std::vector<platform::Rect>>(
            fullBleedTextRectsForFrame(platform::Rect { 0, 0, size.width, size.height }, 0));
    }
    return *fullBleedTextRects_;
}

std::vector<platform::Rect> TSRemoteImage::fullBleedTextRectsForFrame(
    const platform::Rect& frame, float minRectangleWidth)
{
    // Worked out anew on each call, as the result depends on the frame; only the feature points
    // behind it are kept.
    return TSFullBleedTextRects::textRectsForFrame(featurePoints(), frame, minRectangleWidth);
}

// --- Identity --------------------------------------------------------------------------------------

QString TSRemoteImage::uniqueIdentifier() const
{
    // Once made, the identifier stays the same even if an address changes later, and with it the
    // hash.
    if (!uniqueIdentifier_.isEmpty())
        return uniqueIdentifier_;
    // A contact record takes precedence over any address. Its number is hashed as decimal text, so
    // both sources give identifiers of the same form.
    if (addressBookRecord_)
        uniqueIdentifier_ = uniqueIdentifierForURLString(QString::number(addressBookRecord_->recordID));
    else if (const QString url = largestAvailableURLString(); !url.isEmpty())
        uniqueIdentifier_ = uniqueIdentifierForURLString(url);
    // Nothing is stored here, so an image that gets an address later can still be given an
    // identifier. The message uses description(), which must therefore never ask for the
    // identifier: the two would call each other without end.
    if (uniqueIdentifier_.isEmpty()) {
        TS_ASSERTION_FAILURE(
            platform::format("RemoteImage couldn't create uniqueIdentifier: %@", description()));
        return QString();
    }
    return uniqueIdentifier_;
}

bool TSRemoteImage::isEqual(const platform::Object& other) const
{
    // Comes before the identifiers are compared, so an image without one still equals itself.
    if (this == &other)
        return true;
    const auto* image = dynamic_cast<const TSRemoteImage*>(&other);
    if (!image)
        return false;
    const QString identifier = uniqueIdentifier();
    // Two different images without an identifier are not equal, although both identifiers are
    // null.
    return !identifier.isEmpty() && identifier == image->uniqueIdentifier();
}

std::size_t TSRemoteImage::hash() const
{
    // Asks for the identifier, so hashing an image with neither record nor address reports the
    // failure too.
    return qHash(uniqueIdentifier());
}

QString TSRemoteImage::description() const
{
    QString text = platform::Object::description();
    const auto appendURL = [&](const char* format, const QString& url) {
        // Tests for null rather than empty, so an address set to an empty string still shows up in
        // the text.
        if (!url.isNull())
            text += platform::format(format, url);
    };
    appendURL(" largeURL=%@;", largeURLString_);
    appendURL(" mediumURL=%@;", mediumURLString_);
    appendURL(" smallURL=%@;", smallURLString_);
    appendURL(" thumbnailURL=%@;", thumbnailURLString_);
    text += platform::format(" size=%ux%u;", width_, height_);
    if (!hints_.isEmpty())
        text += platform::format(" hints:%@;", hints_);
    return text;
}

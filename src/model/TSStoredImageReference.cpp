/*
 * Keeps an image reference as the URLs and original values found in a dictionary, and picks one of
 * up to four renditions for a wanted size. The creation check and the update look up the same keys
 * with the same fallbacks, so a dictionary that passes the check fills at least one rendition.
 * Writing uses the main keys alone, so a URL read from a fallback key comes back under its main
 * one.
 */
#include "model/TSStoredImageReference.h"

#include "foundation/DictionaryUtility.h"

namespace {

const QString kStoredImageReferenceThumbnailURL = QStringLiteral("thumbnailURL");
const QString kStoredImageReferenceSmallURL = QStringLiteral("smallURL");
const QString kStoredImageReferenceMediumURL = QStringLiteral("mediumURL");
const QString kStoredImageReferenceLargeURL = QStringLiteral("largeURL");
const QStringList kOriginalKeys = { QStringLiteral("original_width"), QStringLiteral("original_height"),
    QStringLiteral("original_hints"), QStringLiteral("original_features") };

// The key's string, else (missing or empty) the fallback key's.
QString storedUrlString(const platform::Value& dictionary, const QString& key, const QString& fallback)
{
    QString value = stringForKey(dictionary, key);
    // A null fallback means that the rendition has no second key, as with the thumbnail. An empty
    // string gives way to the fallback just as a missing one does.
    if (value.isEmpty() && !fallback.isNull())
        value = stringForKey(dictionary, fallback);
    return value;
}

} // namespace

bool TSStoredImageReference::shouldCreateImageFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return false;
    return !storedUrlString(dictionary, kStoredImageReferenceThumbnailURL, QString()).isEmpty()
        || !storedUrlString(dictionary, kStoredImageReferenceSmallURL, QStringLiteral("imageSmallURL"))
                .isEmpty()
        || !storedUrlString(dictionary, kStoredImageReferenceMediumURL, QStringLiteral("imageMediumURL"))
                .isEmpty()
        || !storedUrlString(dictionary, kStoredImageReferenceLargeURL, QStringLiteral("imageLargeURL"))
                .isEmpty();
}

void TSStoredImageReference::updateWithDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    // The four URLs are overwritten unconditionally, so a rendition that this dictionary lacks
    // does not survive from an earlier update.
    thumbnail_ = storedUrlString(dictionary, kStoredImageReferenceThumbnailURL, QString());
    small_ = storedUrlString(dictionary, kStoredImageReferenceSmallURL, QStringLiteral("imageSmallURL"));
    medium_ = storedUrlString(dictionary, kStoredImageReferenceMediumURL, QStringLiteral("imageMediumURL"));
    large_ = storedUrlString(dictionary, kStoredImageReferenceLargeURL, QStringLiteral("imageLargeURL"));
    // Keys absent now are removed as well, so the originals describe the last dictionary and not a
    // mix of two.
    for (const QString& key : kOriginalKeys) {
        const platform::Value value = safeObjectForKey(dictionary, key);
        if (value.isValid())
            original_.set(key, value);
        else
            original_.remove(key);
    }
}

platform::Value TSStoredImageReference::dictionaryValue() const
{
    platform::Value::Dictionary out;
    setObjectWithNonZeroLength(out, thumbnail_, kStoredImageReferenceThumbnailURL);
    setObjectWithNonZeroLength(out, small_, kStoredImageReferenceSmallURL);
    setObjectWithNonZeroLength(out, medium_, kStoredImageReferenceMediumURL);
    setObjectWithNonZeroLength(out, large_, kStoredImageReferenceLargeURL);
    for (const auto& [key, value] : original_.entries())
        out.set(key, value);
    return std::move(out).build();
}

// Moves the candidate from large towards thumbnail and stops once the size exceeds the next limit.
// With only large and small present, size 300 answers large at the 240 check, size 150 moves on to
// small and answers at the 100 check, and size 50 ends with small too. With only a thumbnail, even
// size 600 falls through to it.
QString TSStoredImageReference::bestAvailableURLStringForImageSize(std::uint32_t size) const
{
    // The smallest present rendition at least as large as the wanted size class, else the largest
    // present one below it.
    const QString* candidate = nullptr;
    if (!large_.isNull()) {
        candidate = &large_;
        if (size > 500)
            return large_;
    }
    if (!medium_.isNull())
        candidate = &medium_;
    if (candidate && size > 240)
        return *candidate;
    if (!small_.isNull())
        candidate = &small_;
    if (candidate && size > 100)
        return *candidate;
    if (!thumbnail_.isNull())
        candidate = &thumbnail_;
    return candidate ? *candidate : QString();
}

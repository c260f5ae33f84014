#include "model/TSStoredImageReference.h"

#include "foundation/DictionaryUtility.h"

namespace {

const QString kThumbnailURL = QStringLiteral("thumbnailURL");
const QString kSmallURL = QStringLiteral("smallURL");
const QString kMediumURL = QStringLiteral("mediumURL");
const QString kLargeURL = QStringLiteral("largeURL");
const QStringList kOriginalKeys = { QStringLiteral("original_width"), QStringLiteral("original_height"),
    QStringLiteral("original_hints"), QStringLiteral("original_features") };

// The key's string, else (missing or empty) the fallback key's.
QString urlString(const platform::Value& dictionary, const QString& key, const QString& fallback)
{
    QString value = stringForKey(dictionary, key);
    if (value.isEmpty() && !fallback.isNull())
        value = stringForKey(dictionary, fallback);
    return value;
}

} // namespace

bool TSStoredImageReference::shouldCreateImageFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return false;
    return !urlString(dictionary, kThumbnailURL, QString()).isEmpty()
        || !urlString(dictionary, kSmallURL, QStringLiteral("imageSmallURL")).isEmpty()
        || !urlString(dictionary, kMediumURL, QStringLiteral("imageMediumURL")).isEmpty()
        || !urlString(dictionary, kLargeURL, QStringLiteral("imageLargeURL")).isEmpty();
}

void TSStoredImageReference::updateWithDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    thumbnail_ = urlString(dictionary, kThumbnailURL, QString());
    small_ = urlString(dictionary, kSmallURL, QStringLiteral("imageSmallURL"));
    medium_ = urlString(dictionary, kMediumURL, QStringLiteral("imageMediumURL"));
    large_ = urlString(dictionary, kLargeURL, QStringLiteral("imageLargeURL"));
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
    setObjectWithNonZeroLength(out, thumbnail_, kThumbnailURL);
    setObjectWithNonZeroLength(out, small_, kSmallURL);
    setObjectWithNonZeroLength(out, medium_, kMediumURL);
    setObjectWithNonZeroLength(out, large_, kLargeURL);
    for (const auto& [key, value] : original_.entries())
        out.set(key, value);
    return std::move(out).build();
}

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

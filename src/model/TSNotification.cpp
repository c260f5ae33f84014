/*
 * Reads activity entries from dictionaries and writes them back. The type word is decoded first
 * because it decides how the text is read: comment kinds may carry author and comment in one
 * string, which is split into two fields. The writer stores those fields under separate keys, and
 * the reader accepts that form as well. The type numbers are positions in the word table, so the
 * table and the enum in the header must keep the same order.
 */
#include "model/TSNotification.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringUtility.h"
#include "model/TSRemoteImage.h"

#include <array>

using platform::Value;

namespace {
const QString kNotificationItemType = QStringLiteral("type");
const QString kNotificationType = QStringLiteral("notificationType");
const QString kNotificationText = QStringLiteral("text");
const QString kComment = QStringLiteral("comment");
const QString kNotificationTitle = QStringLiteral("title");
const QString kSectionLinks = QStringLiteral("sectionLinks");
const QString kSectionImage = QStringLiteral("sectionImage");
const QString kContentTitle = QStringLiteral("contentTitle");
const QString kContentImage = QStringLiteral("contentImage");

// Indexed by type.
const std::array<const char*, 10> kTypeWords = { "unknown", "like", "comment", "commentMention",
    "commentSamePost", "retweet", "mention", "follow", "sharedwith", "notification" };

// A null string leaves the key out, while an empty one is written.
void notificationWriteText(Value::Dictionary& dictionary, const QString& text, const QString& key)
{
    if (!text.isNull())
        dictionary.set(key, text);
}
} // namespace

std::int32_t TSNotification::notificationTypeForString(const QString& word)
{
    // Starts at 1 because entry 0 is also the fallback: "retweet" gives 5, while "unknown",
    // "Retweet" and an empty word all end at 0.
    for (std::size_t type = 1; type < kTypeWords.size(); ++type)
        if (word == QLatin1String(kTypeWords[type]))
            return static_cast<std::int32_t>(type);
    return kTSNotificationTypeUnknown;
}

QString TSNotification::stringForNotificationType(std::int32_t type)
{
    // setNotificationType takes any integer, so the range is checked before indexing: -1 and 10
    // both give "unknown", 9 gives "notification".
    if (type < 0 || static_cast<std::size_t>(type) >= kTypeWords.size())
        type = kTSNotificationTypeUnknown;
    return QString::fromLatin1(kTypeWords[static_cast<std::size_t>(type)]);
}

bool TSNotification::isCommentKind() const
{
    return notificationType_ == kTSNotificationTypeComment
        || notificationType_ == kTSNotificationTypeCommentMention
        || notificationType_ == kTSNotificationTypeCommentSamePost;
}

bool TSNotification::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // Has to come before the text is read, since isCommentKind looks at this field.
    notificationType_ = notificationTypeForString(safeObjectForKey(dictionary, kNotificationType).toString());

    const Value text = safeObjectForKey(dictionary, kNotificationText);
    // Only the first colon counts, so "Ana: see: this" splits at index 3 into "Ana" and "see:
    // this". For a kind such as "like" the result is -1 and the text stays whole, colon included.
    const qsizetype colon
        = isCommentKind() && text.isString() ? text.toString().indexOf(QLatin1Char(':')) : -1;
    if (colon >= 0) {
        // "Ana: nice find" splits into who ("Ana") and what they wrote.
        const QString whole = text.toString();
        text_ = whole.left(colon);
        comment_ = stringByTrimmingWhitespace(whole.mid(colon + 1));
    } else {
        // A missing text keeps the current one, so a refresh with a partial dictionary does not
        // clear it.
        if (text.isValid())
            text_ = text.toString();
        // This is the path for dictionaries written below, where "Ana" and "nice find" already sit
        // under "text" and "comment".
        if (isCommentKind())
            if (const Value comment = safeObjectForKey(dictionary, kComment); comment.isValid())
                comment_ = comment.toString();
    }

    // The entry's own title wins, then the title of its first section link. With neither a title
    // nor a usable link, the earlier section title stays.
    if (const Value title = safeObjectForKey(dictionary, kNotificationTitle); title.isValid()) {
        sectionTitle_ = title.toString();
    } else {
        const Value links = safeObjectForKey(dictionary, kSectionLinks, Value::Type::Array);
        if (!links.isEmpty() && links.elements().front().isDictionary())
            sectionTitle_ = safeObjectForKey(links.elements().front(), kNotificationTitle).toString();
    }
    sectionImage_ = TSRemoteImage::remoteImageFromDictionary(
        imageDictionaryFromItemDictionary(dictionary, kSectionImage));
    originalContentTitle_ = stringForKey(dictionary, kContentTitle);
    // Anything but a dictionary here clears the image, unlike the text above, which survives a
    // missing key.
    const Value contentImage = safeObjectForKey(dictionary, kContentImage);
    originalContentImage_
        = contentImage.isDictionary() ? TSRemoteImage::remoteImageFromDictionary(contentImage) : nullptr;
    return true;
}

Value::Dictionary TSNotification::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kNotificationItemType, kTSItemTypeNotification);
    dictionary.set(kNotificationType, stringForNotificationType(notificationType_));
    notificationWriteText(dictionary, text_, kNotificationText);
    notificationWriteText(dictionary, comment_, kComment);
    notificationWriteText(dictionary, sectionTitle_, kNotificationTitle);
    // The key is left out both when there is no image and when the image has no valid written
    // form.
    if (sectionImage_)
        dictionary.setIfValid(kSectionImage, sectionImage_->dictionaryValue());
    if (originalContentImage_)
        dictionary.setIfValid(kContentImage, originalContentImage_->dictionaryValue());
    notificationWriteText(dictionary, originalContentTitle_, kContentTitle);
    return dictionary;
}

std::shared_ptr<TSItem> TSNotification::contentItem() const
{
    // Depends on the order of the referring items: whatever stands first is taken as the subject.
    const auto& items = referredByItems();
    return items.empty() ? nullptr : items.front();
}

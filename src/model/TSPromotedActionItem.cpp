/*
 * Fills a sponsored item from its dictionary and writes the same keys back out. Both directions
 * let TSItem do its part first and then add the picture and the three texts. Reading replaces all
 * four fields, so a key missing from an update clears its field, while writing leaves out what is
 * null.
 */
#include "model/TSPromotedActionItem.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"

using platform::Value;

namespace {
// Shared by reading and writing, so a changed name here changes both directions together.
const QString kPromotedActionItemType = QStringLiteral("type");
const QString kPromotedActionItemImage = QStringLiteral("image");
const QString kPromotedActionItemTitle = QStringLiteral("title");
const QString kSubtitle = QStringLiteral("subtitle");
const QString kActionTitle = QStringLiteral("actionTitle");

// Only a string is a text here; anything else reads as none.
QString textForKey(const Value& dictionary, const QString& key)
{
    const Value value = safeObjectForKey(dictionary, key);
    return value.isString() ? value.toString() : QString();
}

void promotedActionItemWriteText(Value::Dictionary& dictionary, const QString& text, const QString& key)
{
    // Null means the text was absent and leaves the key out; an empty text is still written, so it
    // reads back as empty rather than null.
    if (!text.isNull())
        dictionary.set(key, text);
}
} // namespace

bool TSPromotedActionItem::tryUpdateFromDictionary(const Value& dictionary)
{
    // The base class decides first: when it refuses the dictionary, the picture and texts keep
    // their old values.
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // Null when the image dictionary holds no address, which also drops an earlier picture.
    image_ = TSRemoteImage::remoteImageFromDictionary(
        imageDictionaryFromItemDictionary(dictionary, kPromotedActionItemImage));
    title_ = textForKey(dictionary, kPromotedActionItemTitle);
    subtitle_ = textForKey(dictionary, kSubtitle);
    actionTitle_ = textForKey(dictionary, kActionTitle);
    return true;
}

Value::Dictionary TSPromotedActionItem::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    // Set after the base class's entries, so this type is the one that stands.
    dictionary.set(kPromotedActionItemType, kTSItemTypePromotedAction);
    if (image_)
        dictionary.setIfValid(kPromotedActionItemImage, image_->dictionaryValue());
    promotedActionItemWriteText(dictionary, title_, kPromotedActionItemTitle);
    promotedActionItemWriteText(dictionary, subtitle_, kSubtitle);
    promotedActionItemWriteText(dictionary, actionTitle_, kActionTitle);
    return dictionary;
}

QString TSPromotedActionItem::description() const
{
    return TSItem::description()
        + platform::format(
            " image = %@;", image_ ? Value(std::static_pointer_cast<platform::Object>(image_)) : Value())
        + platform::format(" title = %@;", title_) + platform::format(" subtitle = %@;", subtitle_)
        + platform::format(" actionTitle = %@;", actionTitle_);
}

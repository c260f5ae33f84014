/*
 * Wraps a section as an item: the section is built from a nested dictionary, written back into
 * one, and asked for the image and title the item shows. An item may hold no section, so the
 * methods that read it test the pointer first and give an empty result.
 */
#include "model/TSSectionItem.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"

using platform::Value;

namespace {
const QString kSectionItemType = QStringLiteral("type");
const QString kSectionItemSection = QStringLiteral("section");
} // namespace

std::shared_ptr<TSSectionItem> TSSectionItem::itemWithSection(std::shared_ptr<TSSection> section)
{
    auto item = std::make_shared<TSSectionItem>();
    item->setSection(std::move(section));
    return item;
}

bool TSSectionItem::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // Reached only after the base accepts the dictionary, so a refused update keeps the old
    // section. The section is built anew, not merged, and holders of the earlier pointer keep the
    // earlier object.
    section_ = TSModelObject::createWithDictionary<TSSection>(
        safeObjectForKey(dictionary, kSectionItemSection, Value::Type::Dictionary));
    return true;
}

Value::Dictionary TSSectionItem::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    // Written after the base's entries, so this type is the last one set under the key.
    dictionary.set(kSectionItemType, kTSItemTypeSection);
    if (section_)
        dictionary.setIfValid(kSectionItemSection, section_->dictionaryValue());
    return dictionary;
}

std::shared_ptr<TSRemoteImage> TSSectionItem::contentImage() const
{
    // A tile image of another class gives null here, as a missing section does.
    return section_ ? std::dynamic_pointer_cast<TSRemoteImage>(section_->tileImage()) : nullptr;
}

QString TSSectionItem::contentTitle() const
{
    if (!section_)
        return QString();
    // With row title "News" and display title "World News" this gives "News"; with an empty row
    // title, "World News".
    const QString rowTitle = section_->rowDisplayName();
    return rowTitle.isEmpty() ? section_->displayName() : rowTitle;
}

QString TSSectionItem::description() const
{
    QString text = TSItem::description();
    if (section_)
        text += platform::format(" section:%@;", Value(std::static_pointer_cast<platform::Object>(section_)));
    return text;
}

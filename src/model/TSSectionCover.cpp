#include "model/TSSectionCover.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"

using platform::Value;

namespace {
const QString kSectionCoverType = QStringLiteral("type");
const QString kSection = QStringLiteral("section");
const QString kMainItem = QStringLiteral("mainItem");
const QString kFeaturedItems = QStringLiteral("featuredItems");
const QString kHideContributors = QStringLiteral("hideContributors");

Value sectionCoverObjectValue(const std::shared_ptr<platform::Object>& object)
{
    return object ? Value(object) : Value();
}
} // namespace

TSSectionCover::TSSectionCover()
{
    setCanShareLink(defaultCanShareLink());
}

bool TSSectionCover::tryUpdateFromDictionary(const Value& dictionary)
{
    const bool updated = TSItem::tryUpdateFromDictionary(dictionary);
    if (updated) {
        const Value main = safeObjectForKey(dictionary, kMainItem);
        if (main.isDictionary())
            mainItem_ = nestedItemFromDictionary(main);
        section_ = TSModelObject::createWithDictionary<TSSection>(
            safeObjectForKey(dictionary, kSection, Value::Type::Dictionary));
        if (dictionary.contains(kHideContributors))
            hideContributors_ = boolForKey(dictionary, kHideContributors, false);
    }
    // A cover takes a whole page whatever its first dictionary said.
    if (isDuringInit())
        setWantsFullPage(true);
    return updated;
}

Value::Dictionary TSSectionCover::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kSectionCoverType, kTSItemTypeSectionCover);
    if (mainItem_)
        dictionary.set(kMainItem, mainItem_->dictionaryValueIncludingAllReferredByItems(includeAll));
    if (!featuredItems_.empty()) {
        Value::Array featured;
        for (const auto& item : featuredItems_)
            featured.append(item->dictionaryValueIncludingAllReferredByItems(includeAll));
        dictionary.set(kFeaturedItems, std::move(featured));
    }
    if (section_)
        dictionary.setIfValid(kSection, section_->dictionaryValue());
    setBool(dictionary, hideContributors_, kHideContributors);
    return dictionary;
}

std::shared_ptr<TSRemoteImage> TSSectionCover::contentImage() const
{
    return mainItem_ ? mainItem_->contentImage() : nullptr;
}

QString TSSectionCover::contentTitle() const
{
    return section_ ? section_->displayName() : QString();
}

std::vector<std::shared_ptr<TSItem>> TSSectionCover::items() const
{
    std::vector<std::shared_ptr<TSItem>> result;
    result.reserve(featuredItems_.size() + 1);
    if (mainItem_)
        result.push_back(mainItem_);
    result.insert(result.end(), featuredItems_.begin(), featuredItems_.end());
    return result;
}

QString TSSectionCover::condensedDescription() const
{
    return TSItem::description()
        + platform::format(
            " section (condensed) = %@;", section_ ? section_->condensedDescription() : QString());
}

QString TSSectionCover::description() const
{
    QStringList featured;
    for (const auto& item : featuredItems_)
        featured.append(item->shortDescription());
    return condensedDescription() + platform::format(" mainItem = %@;", sectionCoverObjectValue(mainItem_))
        + QStringLiteral(" featuredItems = (") + featured.join(QStringLiteral(", ")) + QStringLiteral(");")
        + platform::format(" hideContributors = %d;", hideContributors_ ? 1 : 0);
}

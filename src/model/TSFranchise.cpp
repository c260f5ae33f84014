/*
 * Extends the group with an identifier and a set of switches read from the render hints. Reading
 * and writing run the group's version first and then handle the identifier, while equality and
 * hashing pass over the group's member comparison and use the item's.
 */
#include "model/TSFranchise.h"

#include "foundation/DictionaryUtility.h"

using platform::Value;

namespace {
const QString kFranchiseID = QStringLiteral("franchiseId");
} // namespace

std::shared_ptr<TSFranchise> TSFranchise::franchiseFromDictionary(const Value& dictionary)
{
    return groupOfClassFromDictionary<TSFranchise>(dictionary);
}

bool TSFranchise::tryUpdateFromDictionary(const Value& dictionary)
{
    // The base goes first, so a dictionary it refuses leaves the identifier as it was.
    if (!TSGroup::tryUpdateFromDictionary(dictionary))
        return false;
    franchiseID_ = safeObjectForKey(dictionary, kFranchiseID, Value::Type::String).toString();
    return true;
}

Value::Dictionary TSFranchise::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSGroup::dictionaryValueIncludingAllReferredByItems(includeAll);
    if (!franchiseID_.isNull())
        dictionary.set(kFranchiseID, franchiseID_);
    return dictionary;
}

bool TSFranchise::isEqual(const platform::Object& other) const
{
    // Must stay paired with hash() below: both skip TSGroup, so equal franchises also hash alike.
    return TSItem::isEqual(other);
}

std::size_t TSFranchise::hash() const
{
    return TSItem::hash();
}

bool TSFranchise::shouldLeadWithFullPageItem() const
{
    // The last argument is the answer when the hints give none; of these switches only
    // shouldShowAds defaults to true.
    return boolForKey(renderHints(), QStringLiteral("leadWithFullPageItem"), false);
}

bool TSFranchise::shouldRespectOrder() const
{
    return boolForKey(renderHints(), QStringLiteral("respectOrder"), false);
}

bool TSFranchise::shouldShowNumbers() const
{
    return boolForKey(renderHints(), QStringLiteral("showNumbers"), false);
}

bool TSFranchise::isTopTenList() const
{
    return boolForKey(renderHints(), QStringLiteral("topTen"), false);
}

bool TSFranchise::shouldShowAds() const
{
    return boolForKey(renderHints(), QStringLiteral("showAds"), true);
}

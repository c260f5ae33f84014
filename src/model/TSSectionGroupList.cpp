#include "model/TSSectionGroupList.h"

#include "foundation/DictionaryUtility.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <functional>

std::shared_ptr<TSSectionGroupList> TSSectionGroupList::listFromFolderDict(const platform::Value& folder, bool)
{
    auto list = std::make_shared<TSSectionGroupList>();
    list->originalPageKey_ = stringForKey(folder, QStringLiteral("pageKey"));
    list->currentPageKey_ = list->originalPageKey_;
    if (folder.isDictionary())
        list->pendingFolderDictionary_ = folder;
    return list;
}

void TSSectionGroupList::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(originalPageKey_, QStringLiteral("originalPageKey"));
    coder.encodeDate(expiresDate_, QStringLiteral("expiresDate"));
    coder.encodeBool(showBricks_, QStringLiteral("showBricks"));
}

bool TSSectionGroupList::initWithCoder(platform::KeyedUnarchiver& coder)
{
    originalPageKey_ = coder.decodeString(QStringLiteral("originalPageKey"));
    if (coder.containsValueForKey(QStringLiteral("expiresDate")))
        expiresDate_ = coder.decodeDate(QStringLiteral("expiresDate"));
    showBricks_ = coder.decodeBool(QStringLiteral("showBricks"));
    return true;
}

bool TSSectionGroupList::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* list = dynamic_cast<const TSSectionGroupList*>(&other);
    if (!list)
        return false;
    if (!originalPageKey_.isEmpty())
        return originalPageKey_ == list->originalPageKey_;
    return list->originalPageKey_.isEmpty();
}

std::size_t TSSectionGroupList::hash() const
{
    // Only the page key: lists equal by it must hash alike, whatever their groups.
    return originalPageKey_.isEmpty() ? 0 : std::hash<QString>()(originalPageKey_);
}

#include "user/TSSocialFormatting.h"

#include "model/TSItem.h"

#include "platform/base/InstalledSlot.h"

#include <limits>

namespace {
using TSSocialFormattingSlot = std::shared_ptr<TSSocialFormatting>;
}

TSSocialFormatting::~TSSocialFormatting() = default;

std::int32_t TSSocialFormatting::maxCharacterCountForServiceNamed(const QString& serviceName) const
{
    // The names are compared exactly, so "Twitter" with a capital gets the unlimited value rather
    // than 140.
    if (serviceName == QStringLiteral("twitter") || serviceName == QStringLiteral("weibo"))
        return 140;
    return std::numeric_limits<std::int32_t>::max();
}

QString TSSocialFormatting::likeErrorTitleForService(const std::shared_ptr<TSServiceDescription>&) const
{
    return QString();
}

QString TSSocialFormatting::unlikeErrorTitleForService(const std::shared_ptr<TSServiceDescription>&) const
{
    return QString();
}

QString TSSocialFormatting::followErrorTitleForService(const std::shared_ptr<TSServiceDescription>&) const
{
    return QString();
}

QString TSSocialFormatting::likeErrorMessageForService(
    const std::shared_ptr<TSServiceDescription>&, bool) const
{
    return QString();
}

QString TSSocialFormatting::unlikeErrorMessageForService(
    const std::shared_ptr<TSServiceDescription>&, bool, bool) const
{
    return QString();
}

QString TSSocialFormatting::followErrorMessageForService(
    const std::shared_ptr<TSServiceDescription>&, bool) const
{
    return QString();
}

std::vector<std::shared_ptr<TSItem>> TSSocialFormatting::displayedCommentsForSocialActionItem(
    const std::shared_ptr<TSItem>& item) const
{
    // A null item yields an empty list, so callers can loop over the result without a check.
    return item ? item->comments() : std::vector<std::shared_ptr<TSItem>> {};
}

std::shared_ptr<TSSocialFormatting> TSSocialFormatting::shared()
{
    // The lambda builds the base formatter for a slot that holds none.
    return platform::installedSlot<TSSocialFormattingSlot>().getOrInstall(
        [] { return std::make_shared<TSSocialFormatting>(); });
}

void TSSocialFormatting::setShared(std::shared_ptr<TSSocialFormatting> formatting)
{
    platform::installedSlot<TSSocialFormattingSlot>().set(std::move(formatting));
}

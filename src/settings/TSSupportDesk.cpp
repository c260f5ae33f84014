#include "settings/TSSupportDesk.h"

#include "platform/base/InstalledSlot.h"

namespace {

using TSSupportDeskSlot = std::shared_ptr<TSSupportDesk>;

} // namespace

TSSupportDesk::~TSSupportDesk() = default;

std::shared_ptr<TSSupportDesk> TSSupportDesk::shared()
{
    // Without an installed client, a local one that knows no replies.
    return platform::installedSlot<TSSupportDeskSlot>().getOrInstall(
        [] { return std::make_shared<TSSupportDesk>(); });
}

void TSSupportDesk::setShared(std::shared_ptr<TSSupportDesk> desk)
{
    (void)platform::installedSlot<TSSupportDeskSlot>().set(std::move(desk));
}

void TSSupportDesk::fetchNotificationCount()
{
    deliverCount(knownCount_);
}

void TSSupportDesk::deliverCount(std::int32_t count)
{
    knownCount_ = count;
    if (countHandler_)
        countHandler_(count);
}

void TSSupportDesk::didLeaveSupport()
{
    if (didLeaveHandler_)
        didLeaveHandler_();
}

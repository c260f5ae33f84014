#include "settings/TSSupportDesk.h"

#include "foundation/TSStringManager.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/InstalledSlot.h"
#include "platform/ui/NavigationController.h"
#include "ui/TSCustomNavViewController.h"
#include "web/TSWebViewController.h"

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

void TSSupportDesk::showFAQs(const std::shared_ptr<platform::ViewController>& from)
{
    const platform::URL help = TSHTTPRequest::helpURL();
    if (!from || !help.isValid())
        return;
    auto page = TSWebViewController::create(help);
    page->setTitle(TSLocString(QStringLiteral("SETTINGS_HELP_AND_FEEDBACK")));
    page->setShowCustomNavBar(true);
    if (auto* custom = dynamic_cast<TSCustomNavViewController*>(from.get()))
        custom->currentNavStackPushViewController(page, true);
    else if (auto* navigation = from->navigationController())
        navigation->pushViewController(page, true);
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

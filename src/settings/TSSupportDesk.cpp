/*
 * Keeps one support client for the process and supplies the behaviour used when no other client
 * has been installed. Counts pass through deliverCount, which remembers them and hands them to the
 * registered handler. The help page is shown by pushing or presenting, depending on whether the
 * showing screen stands in a navigation stack.
 */
#include "settings/TSSupportDesk.h"

#include "foundation/TSStringManager.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/InstalledSlot.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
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
    // Nothing is asked of a service here: the handler runs before this returns, with the count
    // already known.
    deliverCount(knownCount_);
}

void TSSupportDesk::showFAQs(const std::shared_ptr<platform::ViewController>& from)
{
    const platform::URL help = TSHTTPRequest::helpURL();
    if (!help.isValid())
        return;
    // Without a screen to show it from, over whatever the key window shows on top.
    std::shared_ptr<platform::ViewController> shower = from;
    if (!shower) {
        const auto* window = platform::Application::shared().keyWindow();
        shower = window ? window->rootViewController() : nullptr;
        // Climbs to the screen that presents nothing itself, so the page appears above the others.
        while (shower && shower->presentedViewController())
            shower = shower->presentedViewController();
    }
    // Reached without a key window or without a root screen in it; the request is then dropped.
    if (!shower)
        return;
    auto page = TSWebViewController::create(help);
    page->setTitle(TSLocString(QStringLiteral("SETTINGS_HELP_AND_FEEDBACK")));
    page->setShowCustomNavBar(true);
    if (auto* navigation = shower->navigationController()) {
        // A shower that is itself a custom navigation screen gets the page on its own current
        // stack, not on the stack around it.
        if (auto* custom = dynamic_cast<TSCustomNavViewController*>(shower.get()))
            custom->currentNavStackPushViewController(page, true);
        else
            navigation->pushViewController(page, true);
        return;
    }
    // Alone, the page has its own Close.
    shower->presentViewController(page, true);
}

void TSSupportDesk::deliverCount(std::int32_t count)
{
    // Stored before the handler runs, so a handler that reads the known count back sees the new
    // one.
    knownCount_ = count;
    if (countHandler_)
        countHandler_(count);
}

void TSSupportDesk::didLeaveSupport()
{
    if (didLeaveHandler_)
        didLeaveHandler_();
}

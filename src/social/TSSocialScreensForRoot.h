#pragma once

#include "social/TSSocialScreens.h"

#include <cstdint>
#include <memory>

// What every root gives its social screens alike: modal presentation and dismissal, the author's
// section, the shown feed, the system mail composer (of the root's sharing flow, with the composer
// type it calls system) and the end of the mail screen. The root adds its own stack and sections.
template <typename Root>
TSSocialScreens::Host socialScreensHostForRoot(const std::weak_ptr<Root>& weak, std::uint32_t systemMailType)
{
    TSSocialScreens::Host host;
    host.present = [weak](const TSSocialScreens::ControllerPtr& controller) {
        if (const auto root = weak.lock())
            root->presentViewController(controller, true);
    };
    host.dismiss = [weak] {
        if (const auto root = weak.lock())
            root->dismissViewController(true);
    };
    host.showSectionForAuthorOfItem = [weak](const TSSocialScreens::ItemPtr& item) {
        if (const auto root = weak.lock())
            root->showSectionForAuthorOfItem(item);
    };
    host.selectedFeed = [weak]() -> TSSocialScreens::FeedPtr {
        const auto root = weak.lock();
        return root ? root->selectedFeed() : nullptr;
    };
    host.presentSystemMail = [weak, systemMailType](const TSSocialScreens::ItemPtr& item,
                                 const QStringList& addresses, const QString& body) {
        if (const auto root = weak.lock())
            root->flows().sharing().presentMailComposeViewControllerForItem(
                item, systemMailType, addresses, body, QString());
    };
    host.mailDidHide = [weak] {
        if (const auto root = weak.lock())
            root->didHideMailComposeView();
    };
    return host;
}

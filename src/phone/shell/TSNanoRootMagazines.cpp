/*
 * Turns a request to flip an item into the screen that does it. A button tap only unwraps the item
 * and hands it to the magazines flow. The item path is a chain of early exits: no item, demo mode,
 * a link still to be shortened, the compose screen; what passes them all ends in the popover.
 * Nothing is kept between calls but the host reference, so a retry carries its arguments in its
 * closure.
 */
#include "TSNanoRootMagazines.h"

#include "TSNanoRootMagazinesHost.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "model/TSItem.h"
#include "notifications/TSEmbeddedLightboxNavigationController.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "ui/TSButton.h"
#include "user/TSUser.h"

namespace {
constexpr std::uint32_t kMagazinesFlipArrowDown = 2;
}

std::shared_ptr<TSNanoRootMagazines> TSNanoRootMagazines::create(TSNanoRootMagazinesHost& host)
{
    return std::make_shared<TSNanoRootMagazines>(Key(), host);
}

TSNanoRootMagazines::TSNanoRootMagazines(Key, TSNanoRootMagazinesHost& host)
    : host_(host)
{
}

TSNanoRootMagazines::~TSNanoRootMagazines() = default;

void TSNanoRootMagazines::showFlipToMagazineView(platform::Control* sender)
{
    // The flip button's context is the item it flips.
    auto* button = dynamic_cast<TSButton*>(sender);
    // A null sender, another kind of control or a context that is not an item all give null here,
    // and the tap does nothing.
    const auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    if (item)
        host_.flows().magazines().showQuickPickUI(
            item, sender ? platform::Object::sharedFrom(static_cast<platform::View*>(sender)) : nullptr);
}

void TSNanoRootMagazines::showQuickPickUIForItem(const std::shared_ptr<TSItem>& item, bool fromPasteboard)
{
    if (!item)
        return;
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfo();
        return;
    }
    auto& flows = host_.flows();
    // Runs again on the retry, since the retry starts this method from the top.
    flows.magazines().prepareToShowQuickPickUIWithIsFromPasteboard(fromPasteboard);
    // A section item is flipped with its section's short link, asked for first.
    const bool shortening
        = host_.tryShortenURLOfSectionItemFirst(item, [weak = weakFrom(this), item, fromPasteboard] {
              // The closure holds the item strongly but this object weakly: a late retry after the
              // root let go of it does nothing.
              if (const auto self = weak.lock())
                  self->showQuickPickUIForItem(item, fromPasteboard);
          });
    if (shortening)
        return;
    auto& screens = flows.magazineScreens();
    // Tested before the magazine count, so a user without magazines gets this screen too.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("PowerFlipUI"))) {
        screens.showFlipItemViewControllerForItem(item);
        return;
    }
    const auto user = TSUser::currentUser();
    std::shared_ptr<platform::ViewController> shown;
    // Both must be empty: a count of 0 with one default magazine still goes to the quick pick.
    if (user->totalMagazineCount() == 0 && user->defaultMagazines().empty()) {
        // A first magazine is made before the first flip, in the first-flip lightbox, shown whole
        // in the middle of the screen as the flip sheet is.
        shown = screens.makeFirstFlipLightbox();
        if (const auto stack = std::dynamic_pointer_cast<TSEmbeddedLightboxNavigationController>(shown))
            stack->setForceFullScreen(true);
    } else {
        shown = screens.makeQuickPickViewController(item);
    }
    const auto root = host_.rootView();
    screens.showInPopover(shown, root->bounds(), root, kMagazinesFlipArrowDown);
}

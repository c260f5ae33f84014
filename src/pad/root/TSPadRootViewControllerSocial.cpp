// TSPadRootViewController: the social card, the likes and shares lists and the author actions the
// tablet opens from its buttons.
#include "TSPadRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSocialFlow.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "pad/items/TSGridView.h"
#include "platform/ui/Control.h"
#include "profiles/TSAuthorActionController.h"
#include "social/TSSocialScreens.h"
#include "social/TSSocialScreensForRoot.h"
#include "ui/TSButton.h"

namespace {

// Null when the sender is absent, isn't a TSButton, or carries something other than an item, so
// callers need just one check.
std::shared_ptr<TSItem> padSocialItemOfSender(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    return button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
}

} // namespace

// Made on first use and kept from then on. It holds the root weakly, since the root owns it and a
// strong reference would keep both alive for good.
TSSocialScreens& TSPadRootViewController::socialScreens()
{
    if (!socialScreens_) {
        const auto weak = std::weak_ptr<TSPadRootViewController>(self());
        TSSocialScreens::Host host = socialScreensHostForRoot(weak, TSMailComposerTypeSystem);
        // Sections opened from these screens push no frame and leave the back stack as it is.
        host.showSection = [weak](const std::shared_ptr<TSSection>& section) {
            if (const auto root = weak.lock())
                root->showSection(section, false, false, platform::Value());
        };
        socialScreens_ = std::make_shared<TSSocialScreens>(std::move(host));
    }
    return *socialScreens_;
}

void TSPadRootViewController::answerCommentaryButtonTapped(platform::Control* sender)
{
    // The page that shows the button opens the item's social card beside it.
    const auto item = padSocialItemOfSender(sender);
    // Climbs from the button through its superviews to the nearest grid, which shows the card;
    // with no item, or no grid above, the tap does nothing.
    for (platform::View* at = sender; at && item; at = at->superview())
        if (auto* grid = dynamic_cast<TSGridView*>(at)) {
            grid->showSocialPopoverFromView(
                platform::Object::sharedFrom(static_cast<platform::View*>(sender)), item);
            return;
        }
}

void TSPadRootViewController::answerHumanoidButtonTapped(platform::Control* sender)
{
    const auto item = padSocialItemOfSender(sender);
    if (!item || !sender)
        return;
    // The actions offered depend on the item and on the feed selected at the moment of the tap.
    flows().social().humanoidButtonTapped(
        platform::Object::sharedFrom(static_cast<platform::Object*>(sender)),
        TSAuthorActionController::humanoidActionIdentifiersForItem(item, selectedFeed()));
}

void TSPadRootViewController::answerShowMagazineLikes(std::shared_ptr<TSItem> sectionCover)
{
    // socialScreens() is reached only with a real cover, so an empty one doesn't even create the
    // screens.
    if (sectionCover)
        socialScreens().showLikes(sectionCover, true);
}

void TSPadRootViewController::answerShowMagazineComments(std::shared_ptr<TSItem> sectionCover)
{
    if (sectionCover)
        flows().magazineScreens().showMagazineCommentsViewForSectionCover(sectionCover);
}

// --- Mail -----------------------------------------------------------------------------------------------

void TSPadRootViewController::presentInAppMailComposeForItem(
    const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText, const QString&)
{
    // Uses the same screens object as the likes list, so whichever of the two is needed first
    // creates it.
    if (item)
        socialScreens().presentMailCompose(item, emailAddresses, bodyText);
}

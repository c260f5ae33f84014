// TSNanoRootViewController: flipping into magazines and the magazine screens, shown by the common
// magazine screens; the flip sheet and the first magazine's form take the whole screen in the root's
// popover.
#include "TSNanoRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "model/TSItem.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "ui/TSButton.h"
#include "user/TSUser.h"

namespace {
constexpr std::uint32_t kPhoneFlipArrowDown = 2;
}

void TSNanoRootViewController::answerShowFlipToMagazineView(platform::Control* sender)
{
    // The flip button's context is the item it flips.
    auto* button = dynamic_cast<TSButton*>(sender);
    const auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    if (item)
        flows().magazines().showQuickPickUI(
            item, sender ? platform::Object::sharedFrom(static_cast<platform::View*>(sender)) : nullptr);
}

void TSNanoRootViewController::showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard,
    platform::Rect, const std::shared_ptr<platform::View>&, std::uint32_t)
{
    if (!item)
        return;
    flows().magazines().prepareToShowQuickPickUIWithIsFromPasteboard(fromPasteboard);
    auto& screens = flows().magazineScreens();
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("PowerFlipUI"))) {
        screens.showFlipItemViewControllerForItem(item);
        return;
    }
    const auto user = TSUser::currentUser();
    std::shared_ptr<platform::ViewController> shown;
    if (user->totalMagazineCount() == 0 && user->defaultMagazines().empty()) {
        // A first magazine is made before the first flip.
        shown = TSRootMagazineScreens::makeFirstMagazineFormStack();
        screens.adoptFirstMagazineFormStack(shown);
    } else {
        shown = screens.makeQuickPickViewController(item);
    }
    const auto root = view();
    screens.showInPopover(shown, root->bounds(), root, kPhoneFlipArrowDown);
}

void TSNanoRootViewController::showMagazineContributorsViewForSectionCover(const ItemPtr& sectionCover)
{
    flows().magazineScreens().showMagazineContributorsViewForSectionCover(sectionCover);
}

void TSNanoRootViewController::showEditMagazineViewForSection(const SectionPtr& section)
{
    flows().magazineScreens().showEditMagazineViewForSection(section);
}

void TSNanoRootViewController::showEditMagazineItemsViewForSection(const SectionPtr& section)
{
    flows().magazineScreens().showEditMagazineItemsViewForSection(section);
}

void TSNanoRootViewController::showCreatedMagazineInQuickPick(const SectionPtr& magazine)
{
    flows().magazineScreens().showCreatedMagazineInQuickPick(magazine);
}

void TSNanoRootViewController::presentPromoteMagazineForMagazine(
    const SectionPtr& magazine, std::int32_t numberOfItems)
{
    TSRootViewController::presentPromoteMagazineForMagazine(magazine, numberOfItems);
    flows().magazineScreens().presentPromoteMagazineForMagazine(magazine, numberOfItems);
}

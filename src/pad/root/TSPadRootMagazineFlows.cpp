// TSPadRootViewController: the magazine screens the common root's hooks ask for, shown by the common
// magazine screens over the tablet root.
#include "TSPadRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineScreens.h"

void TSPadRootViewController::presentPromoteMagazineForMagazine(
    const SectionPtr& magazine, std::int32_t numberOfItems)
{
    // Only this override also calls the base class, and it does so first, so the common root's own
    // handling has finished before the screen is asked for. The four below hand over directly to
    // the magazine screens.
    TSRootViewController::presentPromoteMagazineForMagazine(magazine, numberOfItems);
    flows().magazineScreens().presentPromoteMagazineForMagazine(magazine, numberOfItems);
}

void TSPadRootViewController::showMagazineContributorsViewForSectionCover(const ItemPtr& sectionCover)
{
    flows().magazineScreens().showMagazineContributorsViewForSectionCover(sectionCover);
}

void TSPadRootViewController::showEditMagazineViewForSection(const SectionPtr& section)
{
    flows().magazineScreens().showEditMagazineViewForSection(section);
}

void TSPadRootViewController::showEditMagazineItemsViewForSection(const SectionPtr& section)
{
    flows().magazineScreens().showEditMagazineItemsViewForSection(section);
}

// The magazine is passed on untouched, as in the other hooks here. No state is kept in this class,
// so whatever checks a null magazine needs belong to the screens or the caller.
void TSPadRootViewController::showCreatedMagazineInQuickPick(const SectionPtr& magazine)
{
    flows().magazineScreens().showCreatedMagazineInQuickPick(magazine);
}

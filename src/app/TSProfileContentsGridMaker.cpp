#include "app/TSProfileContentsGridMaker.h"

#include "app/TSProfileGridReporter.h"

#include "magazines/TSMagazineView.h"
#include "profiles/TSProfileViewController.h"
#include "toc/TSTOCViewController.h"
#include "user/TSUser.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"

namespace {

// The panel shows the person's magazines as they are now, at the grid's width.
void refreshMagazinePanel(TSTOCViewController& grid)
{
    const auto panel = std::dynamic_pointer_cast<TSMagazineView>(grid.magazineView());
    if (!panel)
        return;
    const auto user = TSUser::currentUser();
    panel->setMagazines(user ? user->magazines() : std::vector<std::shared_ptr<TSSection>>());
    const float width = grid.view()->bounds().width();
    const platform::Size size = panel->sizeThatFits(platform::Size(width, 10000));
    panel->setFrame(platform::Rect(0, panel->frame().minY(), width, size.height));
}

} // namespace

void TSProfileContentsGridMaker::install()
{
    TSProfileContentsGrids::setShared(std::make_shared<TSProfileContentsGridMaker>());
}

TSProfileContentsGrids::Grid TSProfileContentsGridMaker::contentsGridForProfileScreen(
    TSProfileViewController& screen, const Request& request)
{
    auto reporter = std::make_shared<TSProfileGridReporter>(
        std::static_pointer_cast<TSProfileViewController>(screen.sharedFrom(&screen)));
    auto grid = TSTOCViewController::create(request.interfaceType);
    grid->setDelegate(reporter);
    if (request.interfaceType == 0) {
        grid->view();
        grid->setProfileView(request.profileView);
        auto panel = std::make_shared<TSMagazineView>();
        panel->setDelegate(reporter);
        grid->setMagazineView(panel);
        refreshMagazinePanel(*grid);
    } else if (request.startInMagazineCategory) {
        grid->setSelectedCategory(1);
    }
    return { grid, reporter };
}

void TSProfileContentsGridMaker::profileViewDidChangeSize(platform::ViewController& controller)
{
    auto* grid = dynamic_cast<TSTOCViewController*>(&controller);
    if (!grid || !grid->isViewLoaded())
        return;
    refreshMagazinePanel(*grid);
    if (const auto& collection = grid->collectionView(); collection && collection->collectionViewLayout())
        collection->collectionViewLayout()->invalidateLayout();
    grid->view()->setNeedsLayout();
}

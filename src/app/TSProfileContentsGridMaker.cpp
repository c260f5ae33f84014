#include "app/TSProfileContentsGridMaker.h"

#include "app/TSProfileGridReporter.h"

#include "guide/TSFavoritesSectionPickerViewController.h"

#include "magazines/TSMagazineView.h"
#include "profiles/TSProfileViewController.h"
#include "toc/TSTOCViewController.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ObservationToken.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/TableView.h"

namespace {

// The panel shows the person's magazines as they are now, at the grid's width.
void refreshMagazinePanel(TSTOCViewController& grid)
{
    const auto panel = std::dynamic_pointer_cast<TSMagazineView>(grid.magazineView());
    if (!panel)
        return;
    const auto user = TSUser::currentUser();
    panel->setMagazines(user ? user->magazines() : std::vector<std::shared_ptr<TSSection>>());
    // The panel sizes its tiles by its own width: it takes the grid's before it is asked its height.
    const float width = grid.view()->bounds().width();
    panel->setFrame(platform::Rect(0, panel->frame().minY(), width, panel->frame().height()));
    const platform::Size size = panel->sizeThatFits(platform::Size(width, 10000));
    panel->setFrame(platform::Rect(0, panel->frame().minY(), width, size.height));
}

// The favourites picker's head: the screen's head, then the panel of the person's magazines, at the
// list's width; the picker stacks them above its own header row.
void relayoutFavoritesHead(TSFavoritesSectionPickerViewController& picker)
{
    const auto table = picker.tableView();
    if (!table)
        return;
    const float width = table->bounds().width();
    if (const auto head = picker.profileView())
        head->setFrame(platform::Rect(0, head->frame().minY(), width, head->frame().height()));
    if (const auto panel = std::dynamic_pointer_cast<TSMagazineView>(picker.magazineView())) {
        const auto user = TSUser::currentUser();
        panel->setMagazines(user ? user->magazines() : std::vector<std::shared_ptr<TSSection>>());
        // The panel sizes its tiles by its own width: it takes the list's before it is asked its height.
        panel->setFrame(platform::Rect(0, panel->frame().minY(), width, panel->frame().height()));
        panel->setFrame(platform::Rect(
            0, panel->frame().minY(), width, panel->sizeThatFits(platform::Size(width, 10000)).height));
    }
    picker.view()->setNeedsLayout();
    picker.view()->layoutIfNeeded();
}

// The head or the panel changed: the grid makes room for them again.
void relayoutGrid(platform::ViewController& controller)
{
    if (auto* picker = dynamic_cast<TSFavoritesSectionPickerViewController*>(&controller)) {
        relayoutFavoritesHead(*picker);
        return;
    }
    auto* grid = dynamic_cast<TSTOCViewController*>(&controller);
    if (!grid || !grid->isViewLoaded())
        return;
    refreshMagazinePanel(*grid);
    if (const auto& collection = grid->collectionView(); collection && collection->collectionViewLayout())
        collection->collectionViewLayout()->invalidateLayout();
    grid->view()->setNeedsLayout();
}

// What the screen keeps with the grid: its reporter, and in the standard form the panel's following
// of the person's magazines.
struct TSProfileContentsGridKept {
    std::shared_ptr<TSProfileGridReporter> reporter;
    platform::ObservationToken magazines;
};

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
    auto kept = std::make_shared<TSProfileContentsGridKept>();
    kept->reporter = reporter;
    if (request.interfaceType == 0) {
        grid->view();
        grid->setProfileView(request.profileView);
        auto panel = std::make_shared<TSMagazineView>();
        panel->setDelegate(reporter);
        grid->setMagazineView(panel);
        refreshMagazinePanel(*grid);
        // A magazine made, renamed or deleted while the screen shows shows in the panel at once.
        std::weak_ptr<TSTOCViewController> weakGrid = grid;
        kept->magazines = platform::NotificationCenter::defaultCenter().addObserver(
            kTSUserDidUpdateMagazinesNotification, {}, [weakGrid](const platform::Notification&) {
                if (const auto shown = weakGrid.lock())
                    relayoutGrid(*shown);
            });
    } else if (request.startInMagazineCategory) {
        grid->setSelectedCategory(1);
    }
    return { grid, kept };
}

TSProfileContentsGrids::Grid TSProfileContentsGridMaker::favoritesListForProfileScreen(
    TSProfileViewController& screen, const Request& request)
{
    auto reporter = std::make_shared<TSProfileGridReporter>(
        std::static_pointer_cast<TSProfileViewController>(screen.sharedFrom(&screen)));
    auto picker = std::make_shared<TSFavoritesSectionPickerViewController>();
    picker->setDelegate(reporter);
    picker->reorderDelegate = reporter;
    picker->view()->setFrame(screen.contentView()->bounds());
    // Its rows are there at once; each appearance builds them again.
    picker->updateFavoritesSectionGroupList();
    picker->setProfileView(request.profileView);
    auto panel = std::make_shared<TSMagazineView>();
    panel->setDelegate(reporter);
    picker->setMagazineView(panel);
    relayoutFavoritesHead(*picker);
    auto kept = std::make_shared<TSProfileContentsGridKept>();
    kept->reporter = reporter;
    std::weak_ptr<TSFavoritesSectionPickerViewController> weakPicker = picker;
    kept->magazines = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserDidUpdateMagazinesNotification, {}, [weakPicker](const platform::Notification&) {
            if (const auto shown = weakPicker.lock())
                relayoutFavoritesHead(*shown);
        });
    return { picker, kept };
}

void TSProfileContentsGridMaker::profileViewDidChangeSize(platform::ViewController& controller)
{
    relayoutGrid(controller);
}

#include "ProfilesTestSupport.h"

#include "profiles/TSProfileContentsGrids.h"
#include "profiles/TSProfileSectionCollectionViewCell.h"
#include "profiles/TSProfileViewController.h"

#include "model/TSSection.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

using namespace profilestest;

namespace {

class RecordingGrids : public TSProfileContentsGrids {
public:
    Grid contentsGridForProfileScreen(TSProfileViewController&, const Request& request) override
    {
        requests.push_back(request);
        grid = std::make_shared<platform::ViewController>();
        return { grid, nullptr };
    }
    Grid favoritesListForProfileScreen(TSProfileViewController&, const Request& request) override
    {
        if (!offersList)
            return {};
        listRequests.push_back(request);
        list = std::make_shared<platform::ViewController>();
        return { list, nullptr };
    }
    void profileViewDidChangeSize(platform::ViewController&) override { ++resized; }

    bool offersList = true;
    std::vector<Request> requests;
    std::vector<Request> listRequests;
    std::shared_ptr<platform::ViewController> grid;
    std::shared_ptr<platform::ViewController> list;
    int resized = 0;
};

class Picks : public TSProfileViewControllerDelegate {
public:
    void profileViewControllerDidPickSection(
        TSProfileViewController&, const std::shared_ptr<TSSection>& section, const QString&) override
    {
        heard << QStringLiteral("open ") + section->displayName();
    }
    void profileViewControllerDidPressCreate(TSProfileViewController&) override
    {
        heard << QStringLiteral("create");
    }
    QStringList heard;
};

} // namespace

class TSProfileContentsGridTest : public ProfilesTest {
protected:
    void TearDown() override
    {
        TSProfileContentsGrids::setShared(nullptr);
        ProfilesTest::TearDown();
    }
};

// The own profile shows the installed grid, in the standard form with the screen's head (its
// table, as tall as header and rows) above the tiles; another person's profile has no grid, and its
// table scrolls again.
TEST_F(TSProfileContentsGridTest, OnlyTheOwnProfileShowsTheGridWithItsHeadAboveTheTiles)
{
    auto grids = std::make_shared<RecordingGrids>();
    TSProfileContentsGrids::setShared(grids);
    auto picks = std::make_shared<Picks>();
    auto screen = std::make_shared<TSProfileViewController>();
    screen->setDelegate(picks);
    auto navigation = platform::NavigationController::create(screen);
    screen->view()->setFrame(platform::Rect(0, 0, 1024, 768));
    ASSERT_EQ(grids->requests.size(), 1u);
    EXPECT_EQ(grids->requests[0].interfaceType, 0);
    EXPECT_EQ(grids->requests[0].profileView, screen->tableView());
    ASSERT_EQ(screen->contentsGrid(), grids->grid);
    EXPECT_EQ(screen->contentsGridNavigationController()->topViewController(), grids->grid);
    EXPECT_FALSE(screen->tableView()->isScrollEnabled());
    EXPECT_FLOAT_EQ(screen->tableView()->bounds().height(), screen->headHeight());
    EXPECT_FLOAT_EQ(screen->headHeight(),
        screen->headerView()->frame().height() + 3 * TSProfileViewController::kRowHeight);

    // Reloading keeps the grid and tells it the head's new height.
    screen->reloadProfile();
    EXPECT_EQ(grids->requests.size(), 1u);
    EXPECT_GE(grids->resized, 1);

    // What the grid reports reaches the delegate; sign-up asks for a new account.
    screen->contentsGridDidPickSection(person(QStringLiteral("5"), QStringLiteral("Ann")));
    screen->contentsGridDidPickSection(nullptr);
    screen->contentsGridDidTapSignUp();
    EXPECT_EQ(picks->heard, QStringList({ QStringLiteral("open Ann"), QStringLiteral("create") }));

    screen->setProfileSection(person(QStringLiteral("5"), QStringLiteral("Ann")));
    EXPECT_FALSE(screen->contentsGrid());
    EXPECT_FALSE(grids->grid->parentViewController());
    EXPECT_TRUE(screen->tableView()->isScrollEnabled());
    EXPECT_EQ(screen->tableView()->superview(), screen->contentView().get());
    EXPECT_FLOAT_EQ(screen->tableView()->bounds().height(), screen->contentView()->bounds().height());
}

// The tiles are no place for a screen reader: while one runs, the list of the person's sections
// takes the grid's place, with the screen's head (its table, as tall as header and rows) above its
// rows, and the tiles come back when it stops. Where no list is installed the screen is its rows.
TEST_F(TSProfileContentsGridTest, WhileAScreenReaderRunsTheOwnProfileIsTheListOfItsSections)
{
    auto grids = std::make_shared<RecordingGrids>();
    TSProfileContentsGrids::setShared(grids);
    platform::ScreenReader::shared().setRunning(true);
    auto screen = std::make_shared<TSProfileViewController>();
    auto navigation = platform::NavigationController::create(screen);
    screen->view()->setFrame(platform::Rect(0, 0, 1024, 768));
    EXPECT_TRUE(grids->requests.empty());
    ASSERT_EQ(grids->listRequests.size(), 1u);
    EXPECT_EQ(grids->listRequests[0].profileView, screen->tableView());
    ASSERT_EQ(screen->contentsGrid(), grids->list);
    EXPECT_FALSE(screen->tableView()->isScrollEnabled());
    EXPECT_FLOAT_EQ(screen->tableView()->bounds().height(), screen->headHeight());
    // A reload tells the list the head's height, as it tells the grid.
    const int resized = grids->resized;
    screen->reloadProfile();
    EXPECT_GT(grids->resized, resized);

    platform::ScreenReader::shared().setRunning(false);
    EXPECT_EQ(screen->contentsGrid(), grids->grid);
    EXPECT_FALSE(grids->list->parentViewController());
    platform::ScreenReader::shared().setRunning(true);
    EXPECT_EQ(screen->contentsGrid(), grids->list);
    EXPECT_EQ(grids->listRequests.size(), 2u);

    // Without a list the head and rows are the screen, and scroll again.
    grids->offersList = false;
    platform::ScreenReader::shared().setRunning(false);
    platform::ScreenReader::shared().setRunning(true);
    EXPECT_FALSE(screen->contentsGrid());
    EXPECT_TRUE(screen->tableView()->isScrollEnabled());
    EXPECT_EQ(screen->tableView()->superview(), screen->contentView().get());
    EXPECT_FLOAT_EQ(screen->tableView()->bounds().height(), screen->contentView()->bounds().height());
    platform::ScreenReader::resetForTesting();
}

// The profile tile's figures: texts as they are, dictionaries as "value displayName"; other shapes
// and empty entries are left out, and no more than three lines show.
TEST_F(TSProfileContentsGridTest, TheProfileTileShowsTheProfilesFigures)
{
    using Cell = TSProfileSectionCollectionViewCell;
    const platform::Value metrics = platform::Value::Array { platform::Value(QStringLiteral("3 magazines")),
        platform::Value::Dictionary { { "value", 12 }, { "displayName", "Followers" } }.build(),
        platform::Value::Dictionary { { "value", "1.2k" }, { "displayName", "Following" } }.build(),
        platform::Value(7), platform::Value(QStringLiteral("  ")),
        platform::Value::Dictionary { { "displayName", "Flips" } }.build() }
                                        .build();
    EXPECT_EQ(Cell::metricLinesForMetrics(metrics),
        QStringList({ "3 magazines", "12 Followers", "1.2k Following", "Flips" }));
    EXPECT_TRUE(Cell::metricLinesForMetrics(platform::Value()).isEmpty());

    auto cell = std::make_shared<Cell>(platform::Rect(0, 0, 355, 333));
    cell->setTitle(QStringLiteral("Ann Lee"));
    cell->setMetrics(metrics);
    cell->layoutIfNeeded();
    ASSERT_EQ(cell->metricLabels().size(), Cell::kMaxMetricLines);
    EXPECT_EQ(cell->metricLabels().back()->text(), QStringLiteral("1.2k Following"));
    EXPECT_LE(cell->metricLabels().back()->frame().maxY(), 333 - Cell::kPadding);
    EXPECT_LT(cell->titleLabel()->frame().maxY(), cell->metricLabels().front()->frame().minY());
    // Fewer figures later hide the labels left over.
    cell->setMetrics(platform::Value::Array { platform::Value(QStringLiteral("1 magazine")) }.build());
    EXPECT_FALSE(cell->metricLabels()[0]->isHidden());
    EXPECT_TRUE(cell->metricLabels()[1]->isHidden());
}

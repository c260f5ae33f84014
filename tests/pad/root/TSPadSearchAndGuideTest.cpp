#include "PanelsTestSupport.h"

#include "pad/root/TSPadSearchAndGuide.h"

#include "net/TSConfigUpdater.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

using platform::Rect;
using namespace panelstest;

namespace {

platform::Value settingChange(const QString& name)
{
    return platform::Value::Dictionary { { QStringLiteral("settingName"), name } }.build();
}

class TSPadSearchAndGuideTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        guide = TSPadSearchAndGuide::create(*root);
        // The page area sits below a 20-point strip of the root view.
        root->container->setFrame(Rect(0, 20, 768, 1004));
        root->pageView->setFrame(root->container->bounds());
        root->ribbon = std::make_shared<platform::View>(Rect(700, 0, 60, 40));
    }
    void TearDown() override
    {
        guide.reset();
        PanelsTest::TearDown();
    }

    void postSectionsUpdate()
    {
        platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateNotification);
    }

    std::shared_ptr<TSPadSearchAndGuide> guide;
};

TEST_F(TSPadSearchAndGuideTest, SearchBarOpensAndClosesFromBothKindsOfPage)
{
    const auto search = root->quickSearch;
    // A table-of-contents page: from its search view to the page's bar frame, in the page area,
    // translucent, at once.
    root->tocSelected = true;
    auto searchView = std::make_shared<platform::View>(Rect(600, 30, 120, 30));
    root->pageView->addSubview(searchView);
    guide->tableOfContentsViewDidTapSearchView(root->pageView, searchView, Rect(204, 30, 360, 30));
    EXPECT_TRUE(search->presented);
    EXPECT_EQ(search->fromFrame, Rect(600, 30, 120, 30));
    EXPECT_EQ(search->toFrame, Rect(204, 30, 360, 30));
    EXPECT_EQ(search->parentView, root->container);
    EXPECT_TRUE(search->translucent);
    EXPECT_TRUE(search->keepOldSearchText);
    EXPECT_FALSE(search->animated);
    EXPECT_EQ(guide->tableOfContentsViewFocusedSearchBarWidth(), 360);

    // Turning the device re-aims the overlay at the bar, in the page area it was presented in (not
    // the root view, where the status bar would put it 20 points off).
    root->searchBarFrame = Rect(332, 30, 360, 30);
    guide->updateQuickSearchLayoutIfNeeded();
    EXPECT_EQ(search->updatedFrame, Rect(332, 30, 360, 30));

    guide->searchPresentationControllerDidFinishSearching();
    EXPECT_FALSE(search->presented);
    EXPECT_EQ(search->dismissedAnimated, true);
    EXPECT_TRUE(root->called("setSelectedPageSearching:0"));

    // A section page's header: the page searches meanwhile, the overlay animates, and the header's
    // control comes back 0.2 s after the overlay starts to go.
    root->tocSelected = false;
    root->sectionSelected = true;
    root->calls.clear();
    auto header = std::make_shared<platform::View>(Rect(0, 0, 768, 60));
    auto button = std::make_shared<platform::View>(Rect(700, 10, 40, 40));
    header->addSubview(button);
    root->pageView->addSubview(header);
    guide->gridViewDidTapSearchButton(button, header, Rect(380, 15, 360, 30), false);
    EXPECT_TRUE(root->called("setSelectedPageSearching:1"));
    EXPECT_EQ(search->fromFrame, Rect(700, 10, 40, 40));
    EXPECT_FALSE(search->translucent);
    EXPECT_TRUE(search->animated);
    guide->removeSearchOverlayAnimated(true);
    EXPECT_FALSE(root->called("setSelectedPageSearching:0"));
    advance(0.25);
    EXPECT_TRUE(root->called("setSelectedPageSearching:0"));
    // No overlay: nothing to re-aim.
    search->updatedFrame.reset();
    guide->updateQuickSearchLayoutIfNeeded();
    EXPECT_FALSE(search->updatedFrame.has_value());
}

TEST_F(TSPadSearchAndGuideTest, SearchFromOutsideStartsFromTheTableOfContents)
{
    root->coverSelected = true;
    root->tocSelected = true; // what showing the last table-of-contents page leads to
    guide->showSearchWithTerm(QStringLiteral("volcanoes"));
    EXPECT_EQ(root->calls,
        (QStringList { "escapeToTopNavigationView", "showLastSelectedTOCViewAnimated",
            "forceReloadFlipViewAtSelectedIndex", "fakeTapOnSelectedPageSearch" }));
    EXPECT_EQ(root->quickSearch->searchTerm, QStringLiteral("volcanoes"));

    // A found section opens with the search's usage context.
    guide->searchPresentationControllerDidSelectSection(
        panelSection(QStringLiteral("v"), QStringLiteral("Volcanoes")), QStringLiteral("volcanoes"),
        QStringLiteral("tap"));
    EXPECT_TRUE(root->called("setUsageContextForSearch:volcanoes:tap"));
    EXPECT_TRUE(root->called("didPickSection:v"));
}

TEST_F(TSPadSearchAndGuideTest, DrawerOpensOnceAndClosesItsPresenter)
{
    EXPECT_FALSE(guide->isContentGuideVisible());
    guide->toggleContentGuide();
    ASSERT_TRUE(guide->isContentGuideVisible());
    const auto drawer = root->lastDrawer;
    EXPECT_EQ(drawer->showFromLeft, false);
    EXPECT_EQ(drawer->drawerWidth, 570);
    EXPECT_EQ(drawer->ribbonButton, root->ribbon);
    EXPECT_EQ(drawer->inView, root->container);
    EXPECT_EQ(drawer->shown, guide->addMoreNavigationController());
    EXPECT_TRUE(guide->addMoreNavigationController()->isNavigationBarHidden());
    EXPECT_EQ(drawer->showsAnimated, std::vector<bool> { true });
    EXPECT_TRUE(root->called("tryFetchUnreadCounts"));
    guide->addMoreFullscreenControllerDidShow(*drawer, true);
    EXPECT_EQ(root->lastGuide->loggingBegun, 1);

    // Opening again while it shows only changes the selection, without a second slide.
    guide->showContentGuideWithPreselectedSection(
        panelSection(QStringLiteral("travel"), QStringLiteral("Travel")),
        panelSection(QStringLiteral("asia"), QStringLiteral("Asia")));
    EXPECT_EQ(root->lastGuide->path, (QStringList { "travel", "asia" }));
    EXPECT_EQ(drawer->showsAnimated, (std::vector<bool> { true, false }));
    EXPECT_EQ(root->guidesMade, 1);
    EXPECT_EQ(root->lastDrawer, drawer);

    // Hiding drops the presenter and returns a pushed sign-in screen to the guide's root.
    guide->addMoreNavigationController()->pushViewController(root->setupScreen->controller, false);
    guide->toggleContentGuide();
    EXPECT_EQ(drawer->hidAnimated, true);
    guide->addMoreFullscreenControllerDidHide(*drawer, true);
    EXPECT_EQ(guide->addMoreFullscreenController(), nullptr);
    EXPECT_EQ(root->lastGuide->loggingCompleted, 1);
    EXPECT_EQ(guide->addMoreNavigationController()->viewControllers().size(), 1u);
    // The guide itself is kept for the next opening.
    guide->showContentGuide();
    EXPECT_EQ(root->guidesMade, 1);
}

TEST_F(TSPadSearchAndGuideTest, NewGuideDataWaitsForTheDrawerToHide)
{
    guide->showContentGuide();
    const auto drawer = root->lastDrawer;
    postSectionsUpdate();
    EXPECT_TRUE(guide->shouldResetContentGuide());
    EXPECT_NE(guide->addMoreRootViewController(), nullptr);
    EXPECT_FALSE(root->called("bounceRibbonButton"));

    drawer->hideAddMoreViewControllerAnimated(true);
    guide->addMoreFullscreenControllerDidHide(*drawer, true);
    EXPECT_FALSE(guide->shouldResetContentGuide());
    EXPECT_EQ(guide->addMoreRootViewController(), nullptr);
    EXPECT_EQ(guide->addMoreNavigationController(), nullptr);
    guide->showContentGuide();
    EXPECT_EQ(root->guidesMade, 2);

    // Data that arrives while the drawer is closed rebuilds at once and bounces the ribbon.
    root->lastDrawer->visible = false;
    postSectionsUpdate();
    EXPECT_EQ(guide->addMoreRootViewController(), nullptr);
    EXPECT_TRUE(root->called("bounceRibbonButton"));

    // A changed setting resets only for the setting that changes the guide.
    guide->showContentGuide();
    root->lastDrawer->visible = false;
    guide->settingDidChange(platform::Notification(
        QStringLiteral("setting"), platform::SenderIdentity {}, settingChange(QStringLiteral("Other"))));
    EXPECT_NE(guide->addMoreRootViewController(), nullptr);
    guide->settingDidChange(platform::Notification(QStringLiteral("setting"), platform::SenderIdentity {},
        settingChange(QStringLiteral("GoogleReaderDisabled"))));
    EXPECT_EQ(guide->addMoreRootViewController(), nullptr);
}

TEST_F(TSPadSearchAndGuideTest, PreselectionPathsOfTheEntryPoints)
{
    // A row chosen before any guide exists opens once, then never again.
    guide->selectContentGuideSectionIdentifier(QStringLiteral("notifications"));
    guide->showContentGuide();
    EXPECT_EQ(root->lastGuide->path, QStringList { "notifications" });
    EXPECT_TRUE(guide->isNotificationsListShowing());
    EXPECT_TRUE(guide->contentGuideSectionIdentifierToSelect().isEmpty());
    root->lastGuide->selections = 0;
    guide->showContentGuide();
    EXPECT_EQ(root->lastGuide->selections, 0);

    // With a guide, the row is selected in it directly.
    guide->selectContentGuideSectionIdentifier(QStringLiteral("accounts"));
    EXPECT_EQ(root->lastGuide->selectedRow, QStringLiteral("accounts"));

    guide->showContentGuideWithPreselectedSectionScrollTo(
        panelSection(QStringLiteral("food"), QStringLiteral("Food")), QStringLiteral("baking"));
    EXPECT_EQ(root->lastGuide->path, QStringList { "food" });
    EXPECT_EQ(root->lastGuide->scrollTarget, QStringLiteral("baking"));
    EXPECT_FALSE(guide->isNotificationsListShowing());
    // A section without an identifier preselects nothing.
    root->lastGuide->selections = 0;
    guide->showContentGuideWithPreselectedSection(
        panelSection(QString(), QStringLiteral("Nameless")), nullptr);
    EXPECT_EQ(root->lastGuide->selections, 0);
}

} // namespace

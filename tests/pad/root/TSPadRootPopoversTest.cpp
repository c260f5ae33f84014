/*
 * Drives TSPadRootPopovers against the root object supplied by the PanelsTest fixture and checks
 * both the popover objects and the calls that root records. Two popovers are tracked apart:
 * general content lives in root->popover, while the sub-section picker is reached through
 * fssPopoverController() and sits in a navigation stack that outlives a single showing. Showing
 * and dismissing take time, so the tests call advance() before checking what happens at the end of
 * a transition. Picker callbacks are invoked directly, without going through picker views, and are
 * judged by the names and arguments found in root's call list.
 */
#include "PanelsTestSupport.h"

#include "pad/root/TSPadRootPopovers.h"

#include "model/TSPost.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/layers/Layer.h"
#include "platform/ui/NavigationController.h"
#include "ui/TSAlertView.h"

using platform::Rect;
using platform::Size;
using namespace panelstest;

namespace {

class TSPadRootPopoversTest : public PanelsTest {
protected:
    void SetUp() override
    {
        // Has to come first: the next statement dereferences root, which this class does not
        // create.
        PanelsTest::SetUp();
        popovers = TSPadRootPopovers::create(*root);
        titleButton = std::make_shared<platform::View>(Rect(300, 20, 160, 30));
        root->pageView->addSubview(titleButton);
        // The title "News" and the service name "paper" are what the title button test later finds
        // in root->pickerSettings, so changing them here means changing them there.
        auto feedSection = panelSection(QStringLiteral("news"), QStringLiteral("News"));
        feedSection->setServiceName(QStringLiteral("paper"));
        root->feed = std::make_shared<TSFeed>(QStringLiteral("news"));
        root->feed->setSection(feedSection);
    }
    void TearDown() override
    {
        popovers->dismissAllPopoversAnimated(false);
        // Lets a second pass while popovers still exists, so that work left over from the
        // dismissal does not run after the reset. The base teardown comes last because popovers
        // was created on *root.
        advance(1);
        popovers.reset();
        PanelsTest::TearDown();
    }

    // Makes an otherwise empty controller whose only distinguishing property is the size it asks
    // for in a popover.
    std::shared_ptr<platform::ViewController> content(Size size)
    {
        auto controller = std::make_shared<platform::ViewController>();
        controller->setContentSizeForViewInPopover(size);
        return controller;
    }

    std::shared_ptr<TSPadRootPopovers> popovers;
    std::shared_ptr<platform::View> titleButton;
};

TEST_F(TSPadRootPopoversTest, NewContentSwapsInPlaceAndKeepsTheFirstInsets)
{
    const auto first = content(Size(300, 200));
    popovers->showPopoverForContentViewController(first, Rect(100, 100, 10, 10), Size(300, 200), 1,
        root->pageView, platform::EdgeInsets(5, 5, 5, 5), 3);
    // Kept to prove by identity, after the second call, that the same popover was reused and only
    // its content changed.
    auto popover = root->popover;
    ASSERT_NE(popover, nullptr);
    advance(0.5);
    ASSERT_TRUE(popover->isPopoverVisible());
    EXPECT_TRUE(popovers->isPopoverShown());
    EXPECT_EQ(popover->bubbleEdgeInsets(), platform::EdgeInsets(5, 5, 5, 5));
    EXPECT_EQ(popover->bubbleEdgeOutset(), 3);

    const auto second = content(Size(400, 250));
    popovers->showPopoverForContentViewController(
        second, Rect(500, 500, 10, 10), Size(400, 250), 2, root->pageView);
    EXPECT_EQ(root->popover, popover);
    EXPECT_EQ(popover->contentViewController(), second);
    EXPECT_EQ(popover->popoverContentSize(), Size(400, 250));
    EXPECT_EQ(popover->bubbleEdgeInsets(), platform::EdgeInsets(5, 5, 5, 5));
    // The second call passes neither insets nor outset, yet the two behave differently: the insets
    // stay at 5, while the outset falls from 3 to 0.
    EXPECT_EQ(popover->bubbleEdgeOutset(), 0);
    // Still pointing where it was presented from.
    EXPECT_EQ(popover->tappedRect().origin, platform::Point(100, 100));

    // Dismissing gives up the slot and runs a waiting flip to the section cover.
    root->flipToSectionCoverPending = true;
    popovers->dismissAllPopoversAnimated(true);
    // The dismissal is animated, so the emptied slot and the pending flip are checked only after a
    // second has passed.
    advance(1);
    EXPECT_EQ(root->popover, nullptr);
    EXPECT_FALSE(popovers->isPopoverShown());
    EXPECT_TRUE(root->called("tryFlipToSectionCover"));
    EXPECT_TRUE(root->called("dismissSelectedGridPopoverAnimated"));

    // The short form makes the popover with 15-point insets.
    popovers->showPopoverForContentViewController(
        content(Size(200, 100)), Rect(10, 10, 1, 1), root->pageView);
    // The slot was emptied above, so this call builds a new popover instead of swapping content.
    // That is why the insets are 15 here and not the 5 kept earlier.
    ASSERT_NE(root->popover, nullptr);
    EXPECT_EQ(root->popover->bubbleEdgeInsets(), platform::EdgeInsets(15, 15, 15, 15));
}

TEST_F(TSPadRootPopoversTest, SubsectionPopoverDropsFromTheTitleButton)
{
    popovers->titleButtonTapped(root->feed, titleButton);
    // Held so that the popover made by the second tap can be told apart from this one.
    auto fss = popovers->fssPopoverController();
    ASSERT_NE(fss, nullptr);
    EXPECT_EQ(fss->popoverContentSize(), Size(420, 800));
    EXPECT_EQ(fss->bubbleEdgeInsets(), platform::EdgeInsets());
    EXPECT_EQ(fss->permittedArrowDirections(), 1u);
    ASSERT_NE(popovers->sidebarNavigationController(), nullptr);
    EXPECT_EQ(fss->contentViewController(), popovers->sidebarNavigationController());
    EXPECT_EQ(popovers->sidebarNavigationController()->view()->layer()->cornerRadius(), 4);
    EXPECT_EQ(root->pickerSettings.title, QStringLiteral("News"));
    EXPECT_EQ(root->pickerSettings.serviceName, QStringLiteral("paper"));
    EXPECT_TRUE(root->called("tryFetchUnreadCounts"));
    EXPECT_TRUE(root->called("beginSubsectionNavigationUsageEvent"));
    advance(0.5);
    // Only the sub-section popover is up, and that counts as a popover shown.
    EXPECT_EQ(root->popover, nullptr);
    EXPECT_TRUE(popovers->isPopoverShown());

    popovers->sectionPickerDidDrillIntoSection(
        panelSection(QStringLiteral("world"), QStringLiteral("World")));
    // The selection is recorded by its title, "World", and not by its identifier, "world".
    EXPECT_EQ(popovers->fssNavigationSelections(), QStringList { "World" });

    // A second tap closes this one at once (logging its showing) and opens a fresh one on the same
    // navigation stack.
    const auto navigation = popovers->sidebarNavigationController();
    popovers->titleButtonTapped(root->feed, titleButton);
    // The suffix is the selection made in the first showing. It must be logged before the list is
    // cleared for the new showing, which is found empty a few lines below.
    EXPECT_TRUE(root->called("tryFinishLoggingSubsectionNavigationUsageEvent:World"));
    EXPECT_NE(popovers->fssPopoverController(), fss);
    // No time has been advanced since the tap, so the old popover must already be gone without
    // waiting for an animation.
    EXPECT_FALSE(fss->isPopoverVisible());
    EXPECT_EQ(popovers->sidebarNavigationController(), navigation);
    // Two taps, one picker: the picker is kept along with the navigation stack, although its
    // section list is set once per tap, giving a count of 2.
    EXPECT_EQ(root->pickersMade, 1);
    EXPECT_TRUE(popovers->fssNavigationSelections().isEmpty());
    // The service does not keep the drilled level: the picker gets the list again each time.
    EXPECT_EQ(root->count("setSubsectionPickerSectionGroupList"), 2);
    advance(0.5);

    // Closing it drops it and logs the showing's selections.
    popovers->sectionPickerDidDrillIntoSection(
        panelSection(QStringLiteral("sport"), QStringLiteral("Sport")));
    popovers->fssPopoverController()->tryDismissPopover(true);
    advance(1);
    EXPECT_EQ(popovers->fssPopoverController(), nullptr);
    // Only "Sport" belongs to this showing, as "World" was logged and dropped with the previous
    // one.
    EXPECT_TRUE(root->called("tryFinishLoggingSubsectionNavigationUsageEvent:Sport"));
    EXPECT_FALSE(popovers->isPopoverShown());
}

TEST_F(TSPadRootPopoversTest, TitleButtonIsEnabledWhenThereIsSomethingToPick)
{
    // With no subscription service and no navigation stack yet, there is nothing to pick from.
    EXPECT_FALSE(popovers->gridViewShouldEnableGridTitleButton());
    root->subscriptionServices = { QStringLiteral("paper") };
    EXPECT_TRUE(popovers->gridViewShouldEnableGridTitleButton());
    root->subscriptionServices.clear();
    // The services were cleared just before, so if the button is still enabled after this tap, the
    // reason can only be the stack that the tap created.
    popovers->titleButtonTapped(root->feed, titleButton);
    EXPECT_TRUE(root->pickerSettings.showsSignInPrompt == false);
    // A stack that was opened once keeps the button enabled.
    EXPECT_TRUE(popovers->gridViewShouldEnableGridTitleButton());
    // Dropping the stack removes the last reason for the button to be enabled, since the service
    // list is still empty.
    popovers->resetSidebarNavigationController();
    EXPECT_FALSE(popovers->gridViewShouldEnableGridTitleButton());
}

TEST_F(TSPadRootPopoversTest, PickerCallbacksLeadWhereTheyShould)
{
    const auto toc = panelSection(QStringLiteral("toc"), QStringLiteral("Contents"));
    const auto older = panelSection(QStringLiteral("older"), QStringLiteral("Older"));

    // From the sub-section picker a pick opens the section.
    popovers->sectionPickerDidPickSection(older, QString());
    // No back history controller has been set at this point, which is what sends the pick to
    // didPickSection.
    EXPECT_TRUE(root->called("didPickSection:older"));

    // From the back history: the table-of-contents entry flips to the last table-of-contents page,
    // any other entry pops the history to it.
    root->tocHistory = toc;
    popovers->setBackHistoryViewController(std::make_shared<platform::ViewController>());
    // A separate object with the same identifier as toc, so recognising the table-of-contents
    // entry cannot depend on comparing pointers.
    popovers->sectionPickerDidPickSection(
        panelSection(QStringLiteral("toc"), QStringLiteral("Contents")), QString());
    EXPECT_TRUE(root->called("showLastSelectedTOCViewAnimated"));
    EXPECT_FALSE(root->called("popToBackButtonSection:toc"));
    // The back history controller is not set again, so it must still be in force after the
    // previous pick.
    popovers->sectionPickerDidPickSection(older, QString());
    EXPECT_TRUE(root->called("popToBackButtonSection:older"));

    auto locked = panelSection(QStringLiteral("locked"), QStringLiteral("Locked"));
    locked->setServiceName(QStringLiteral("paper"));
    // The callback receives a section, but root is expected to be called with that section's
    // service name, "paper".
    popovers->sectionPickerDidTryPickingDisabledSection(locked);
    popovers->sectionPickerDidTapSignInButtonForServiceNamed(QStringLiteral("paper"));
    popovers->sectionPickerDidTapURL(platform::URL(QStringLiteral("https://paper.example/help")));
    EXPECT_TRUE(root->called("tryShowFSSLimitedAccessAlertViewForServiceName:paper"));
    EXPECT_TRUE(
        root->called("presentAccountSetupControllerWithServiceNamed:paper:usageSocialLoginOriginFSS"));
    EXPECT_TRUE(root->called("displayWebViewWithURL:https://paper.example/help"));

    // Addresses from the service's data reach the web view only when they are web pages.
    root->calls.clear();
    for (const char* address : { "tessary://signOut", "javascript:alert(1)", "file:///etc/passwd" })
        popovers->sectionPickerDidTapURL(platform::URL(QString::fromLatin1(address)));
    // The https address above already left a displayWebViewWithURL entry, so the list had to be
    // emptied before the loop for this filter to prove anything.
    EXPECT_TRUE(root->calls.filter(QStringLiteral("displayWebViewWithURL")).isEmpty());
}

TEST_F(TSPadRootPopoversTest, AuthorLinkAndLongPressedAddress)
{
    popovers->showPopoverForContentViewController(
        content(Size(200, 100)), Rect(10, 10, 1, 1), root->pageView);
    advance(0.5);
    auto item = std::make_shared<TSPost>();
    // Besides passing the item on to root, following an author closes the popover opened above,
    // which is why one is shown first.
    popovers->followUserForAuthoredItem(item);
    EXPECT_TRUE(root->called("followAuthorOfItem"));
    advance(1);
    EXPECT_EQ(root->popover, nullptr);

    const platform::URL url(QStringLiteral("https://news.example/a"));
    auto sheet = popovers->showPopoverForURL(url, Rect(50, 50, 10, 10), root->pageView);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("https://news.example/a"));
    // The order matters to the taps below, which go by index: 0 opens the address and 1 copies it.
    ASSERT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("Open"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("Copy"));
    sheet->tapButtonAtIndex(1);
    advance(0.5);
    EXPECT_EQ(pasteboard->string(), QStringLiteral("https://news.example/a"));
    // The first sheet was used up by the Copy tap, so a new one is requested for Open.
    sheet = popovers->showPopoverForURL(url, Rect(50, 50, 10, 10), root->pageView);
    sheet->tapButtonAtIndex(0);
    advance(0.5);
    EXPECT_TRUE(root->called("displayWebViewWithURL:https://news.example/a"));
}

} // namespace

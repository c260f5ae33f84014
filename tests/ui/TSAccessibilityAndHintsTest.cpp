// What the screen reader hears from the kit (announcements, layout changes, the popover's modality
// and escape, the overlay's label), the first-run hints it asks for, and the scroll indicators a
// table screen flashes when it appears.
#include "UITestSupport.h"

#include "foundation/TSStringManager.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "ui/TSAccessibleControl.h"
#include "ui/TSButton.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSCustomNavTableViewController.h"
#include "ui/TSHinting.h"
#include "ui/TSHintingView.h"
#include "ui/TSPaperButton.h"
#include "ui/TSPopoverController.h"
#include "ui/TSPopoverView.h"
#include "ui/TSProgressView.h"

using platform::AccessibilityNotification;
using platform::Rect;
using platform::ScreenReader;
using platform::Size;

namespace {

class RecordingHinting : public TSHinting {
public:
    std::vector<std::pair<platform::View*, QString>> shown;

protected:
    void showHintWithTag(platform::View& view, const QString& tag) override
    {
        shown.emplace_back(&view, tag);
    }
};

class HintedView : public platform::View, public TSHintingView {
public:
    void tryShowHint() override { ++asked; }
    int asked = 0;
};

class HintedContent : public platform::ViewController, public TSPopoverContent {
public:
    void loadView() override { setView(std::make_shared<HintedView>()); }
    HintedView& hinted() { return static_cast<HintedView&>(*view()); }
};

class Dismissals : public TSPopoverControllerDelegate {
public:
    void tsPopoverControllerDidDismissPopover(TSPopoverController&) override { ++dismissed; }
    int dismissed = 0;
};

class TSAccessibilityAndHintsTest : public uitest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        ScreenReader::resetForTesting();
    }
    void TearDown() override
    {
        TSHinting::setShared(nullptr);
        UIKitTest::TearDown();
    }
    static int count(AccessibilityNotification notification)
    {
        int n = 0;
        for (const auto& post : ScreenReader::shared().posts())
            n += post.notification == notification;
        return n;
    }
};

TEST_F(TSAccessibilityAndHintsTest, ToastsAreAnnouncedOnceInAViewOrFullScreen)
{
    auto toast = TSProgressView::create(QStringLiteral("Saving"));
    toast->startShowingInView(root.get());
    auto full = TSProgressView::create(QStringLiteral("Posting"));
    full->startShowingInFullscreenOverlayView();
    TSProgressView::showToastMessage(QStringLiteral("Copied"), root.get());
    EXPECT_EQ(ScreenReader::shared().announcements(),
        std::vector<QString>(
            { QStringLiteral("Saving"), QStringLiteral("Posting"), QStringLiteral("Copied") }));
    // Nothing to show in: nothing said.
    TSProgressView::create(QStringLiteral("Lost"))->startShowingInView(nullptr);
    EXPECT_EQ(ScreenReader::shared().announcements().size(), 3u);
    full->stopShowingImmediately(true);
    toast->stopShowingImmediately(true);
}

TEST_F(TSAccessibilityAndHintsTest, PopoverIsModalEscapesAndTellsOfLayoutChanges)
{
    auto content = std::make_shared<HintedContent>();
    auto popover = TSPopoverController::create(content);
    auto dismissals = std::make_shared<Dismissals>();
    popover->setDelegate(dismissals);
    popover->setPopoverContentSize(Size(300, 200));
    popover->presentPopover(Rect(300, 500, 40, 40), root, 15, false);
    ASSERT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(count(AccessibilityNotification::LayoutChanged), 1);
    EXPECT_EQ(content->hinted().asked, 1);

    auto& view = *popover->popoverView();
    window->layoutIfNeeded();
    EXPECT_TRUE(view.accessibilityViewIsModal());
    ASSERT_NE(view.overlayView(), nullptr);
    EXPECT_TRUE(view.overlayView()->isAccessibilityElement());
    EXPECT_EQ(view.overlayView()->accessibilityLabel(),
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("ACCESSIBILITY_DISMISS_POPOVER")));
    EXPECT_FALSE(view.overlayView()->accessibilityLabel().isEmpty());

    // Escape closes it the animated way; the end of the fade tells the reader again.
    EXPECT_TRUE(view.accessibilityPerformEscape());
    EXPECT_EQ(dismissals->dismissed, 0);
    advance(0.5);
    EXPECT_EQ(dismissals->dismissed, 1);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(count(AccessibilityNotification::LayoutChanged), 2);
}

TEST_F(TSAccessibilityAndHintsTest, NavBarHintsGoToTheButtonOfTheItem)
{
    auto hinting = std::make_shared<RecordingHinting>();
    TSHinting::setShared(hinting);
    auto bar = std::make_shared<TSCustomNavBar>(Rect(0, 0, 768, 64));
    auto item = std::make_shared<platform::NavigationItem>();
    auto left
        = platform::BarButtonItem::withTitle(QStringLiteral("Edit"), platform::BarButtonItemStyle::Plain);
    auto right
        = platform::BarButtonItem::withTitle(QStringLiteral("Share"), platform::BarButtonItemStyle::Plain);
    auto stranger
        = platform::BarButtonItem::withTitle(QStringLiteral("Other"), platform::BarButtonItemStyle::Plain);
    item->setLeftBarButtonItem(left);
    bar->setNavigationItem(item);
    bar->layoutIfNeeded();
    ASSERT_NE(bar->leftButton(), nullptr);

    bar->tryShowHintFromBarButtonItem(left.get(), QStringLiteral("edit"));
    bar->tryShowHintFromBarButtonItem(stranger.get(), QStringLiteral("other"));
    bar->tryShowHintFromBarButtonItem(nullptr, QStringLiteral("none"));
    // The item is the bar's, but no button shows it yet.
    item->setRightBarButtonItem(right);
    bar->tryShowHintFromBarButtonItem(right.get(), QStringLiteral("early"));
    bar->layoutIfNeeded();
    bar->tryShowHintFromBarButtonItem(right.get(), QStringLiteral("share"));

    ASSERT_EQ(hinting->shown.size(), 2u);
    EXPECT_EQ(hinting->shown[0].first, bar->leftButton());
    EXPECT_EQ(hinting->shown[0].second, QStringLiteral("edit"));
    EXPECT_EQ(hinting->shown[1].first, bar->rightButton());
    EXPECT_EQ(hinting->shown[1].second, QStringLiteral("share"));

    // With nothing installed the default shows nothing and asks nothing of the view.
    TSHinting::setShared(nullptr);
    ASSERT_NE(TSHinting::shared(), nullptr);
    TSHinting::tryShowHintWithTag(bar->leftButton(), QStringLiteral("edit"));
    EXPECT_EQ(hinting->shown.size(), 2u);
}

TEST_F(TSAccessibilityAndHintsTest, ATableScreenFlashesItsIndicatorsWhenItAppears)
{
    auto screen = std::make_shared<TSCustomNavTableViewController>();
    screen->view();
    ASSERT_NE(screen->tableView(), nullptr);
    EXPECT_FALSE(screen->tableView()->isVerticalScrollIndicatorVisible());
    platform::ViewController::installAsRoot(*window, screen);
    window->layoutIfNeeded();
    EXPECT_TRUE(screen->tableView()->isVerticalScrollIndicatorVisible());
    advance(platform::ScrollView::kScrollIndicatorFlashDuration + 0.1);
    EXPECT_FALSE(screen->tableView()->isVerticalScrollIndicatorVisible());
}

} // namespace

/*
 * Checks the small status controls by laying them out in a fixed frame and comparing frames,
 * colours and state with worked numbers. Controls that need a window use the one UIKitTest builds
 * before a test starts, and time moves when a test calls advance(), so a fade has to be stepped
 * past before its result is read. Touches come from TouchDriver, which is first told which window
 * receives them. Delegates are small recorders owned by the test.
 */
#include "UITestSupport.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSActivityIndicatorView.h"
#include "ui/TSEmptyStateView.h"
#include "ui/TSOfflineStatusView.h"
#include "ui/TSPageControl.h"
#include "ui/TSSimpleHeaderView.h"
#include "ui/TSSmallSpinnyView.h"
#include "ui/TSStatusBarOverlay.h"
#include "ui/TSUnreadCountBubbleLabel.h"

using platform::Rect;
using platform::Size;

namespace {

// TouchDriver adds tap() and drag() to the window and clock that UIKitTest supplies.
class TSStatusViewsTest : public uitest::UIKitTest, public testsupport::TouchDriver { };

// One case of the page control: pages and current go in, dots and active are expected. An active
// of -1 stands for no dot being active.
struct DotsRow {
    const char* name;
    float width;
    std::int32_t pages;
    std::int32_t current;
    std::size_t dots;
    std::int32_t active;
};

TEST_F(TSStatusViewsTest, PageControlFoldsPagesOntoDots)
{
    // Dots are 6 wide with gaps of 9, so 10 take 10 × 6 + 9 × 9 = 141 points and fit in 150, while
    // 11 would take 156. With 30 pages on 10 dots, three pages share a dot: page 2 falls on dot 0
    // and page 29 on dot 9. Two dots need 21 points, so the row 20 wide shows that two is a floor
    // that holds even when they do not fit.
    const DotsRow rows[] = {
        { "30 pages in 150: 10 dots, page 0", 150, 30, 0, 10, 0 },
        { "page 2 still on dot 0", 150, 30, 2, 10, 0 },
        { "last page on the last dot", 150, 30, 29, 10, 9 },
        { "3 pages: 3 dots", 150, 3, 1, 3, 1 },
        { "20 wide still shows 2", 20, 5, 0, 2, 0 },
        { "no pages, no dots", 150, 0, 0, 0, -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = std::make_shared<TSPageControl>(Rect(0, 0, row.width, 20));
        control->setNumberOfPages(row.pages);
        control->setCurrentPage(row.current);
        control->layoutIfNeeded();
        // This has to be an ASSERT: the loop below indexes dots() up to row.dots and would run
        // past the end of a shorter list.
        ASSERT_EQ(control->dots().size(), row.dots);
        EXPECT_EQ(control->subviews().size(), row.dots);
        for (std::size_t i = 0; i < row.dots; ++i) {
            const auto& dot = control->dots()[i];
            // The active dot is recognised by its image: it is compared with itself and must
            // match, while the other dots must carry a different one. In the row without dots the
            // loop body does not run, so the -1 is not used as an index.
            EXPECT_EQ(dot->image() == control->dots()[static_cast<std::size_t>(row.active)]->image(),
                static_cast<std::int32_t>(i) == row.active);
        }
        if (row.pages == 3) {
            // Centred: 3 dots need 6 × 3 + 9 × 2 = 36 points.
            EXPECT_EQ(control->dots()[0]->frame().origin, platform::Point(57, 7));
            // The first dot starts at (150 - 36) / 2 = 57, and the third is two steps of 6 + 9
            // further on: 57 + 30 = 87.
            EXPECT_EQ(control->dots()[2]->frame().origin.x, 87);
            uitest::renderForLooking(*control, QStringLiteral("page-control"));
        }
    }
    // With no pages and no dots there is nothing to scale the index by, and the answer must still
    // be 0.
    EXPECT_EQ(TSPageControl::visibleIndexForPageIndex(3, 0, 0), 0);
}

// Covers the text with and without a cap, then the size, which must not jump between one and two
// digits.
TEST_F(TSStatusViewsTest, UnreadCountCapsAndKeepsItsWidth)
{
    auto label = std::make_shared<TSUnreadCountBubbleLabel>();
    label->setMaxUnreadCount(999);
    label->setUnreadCount(1000);
    EXPECT_EQ(label->text(), QStringLiteral("999+"));
    // No maximum is set here, so even the largest signed 32-bit value is written out in full,
    // without a plus sign.
    auto unlimited = std::make_shared<TSUnreadCountBubbleLabel>();
    unlimited->setUnreadCount(2147483647u);
    EXPECT_EQ(unlimited->text(), QStringLiteral("2147483647"));

    auto five = std::make_shared<TSUnreadCountBubbleLabel>();
    five->setUnreadCount(5);
    auto ninetyNine = std::make_shared<TSUnreadCountBubbleLabel>();
    ninetyNine->setUnreadCount(99);
    // A single digit gets the room of two, so the bubble keeps its width when a count goes from 5
    // to 99.
    EXPECT_EQ(five->sizeThatFits(Size()), ninetyNine->sizeThatFits(Size()));
    const Size digits = ts_integralSizeWithFont(QStringLiteral("99"), five->font());
    // The bubble adds 14 points across and 2 points down to the measured size of two digits.
    EXPECT_EQ(five->sizeThatFits(Size()), Size(digits.width + 14, digits.height + 2));
    // The smaller margin is set on one label, so the other, equal in size until now, serves as the
    // reference.
    five->setShouldUseLessHorizontalMargin(true);
    EXPECT_LT(five->sizeThatFits(Size()).width, ninetyNine->sizeThatFits(Size()).width);
    ninetyNine->sizeToFit();
    uitest::renderForLooking(*ninetyNine, QStringLiteral("unread-99"));
}

// The expected size is built from the measured image and text, so the test does not depend on font
// metrics.
TEST_F(TSStatusViewsTest, OfflineBadgeSize)
{
    auto badge = std::make_shared<TSOfflineStatusView>();
    const auto image = badge->offlineImage();
    ASSERT_NE(image, nullptr);
    const Size text
        = ts_integralSizeWithFont(TSOfflineStatusView::offlineText(), TSOfflineStatusView::offlineTextFont());
    // Widths add up because image and text sit side by side, while the height follows the taller
    // of the two. Of the 16 extra points across, 4 are the gap between image and label checked
    // below.
    EXPECT_EQ(badge->sizeThatFits(Size()),
        Size(image->size().width + text.width + 16, std::max(image->size().height, text.height) + 6));
    badge->sizeToFit();
    badge->layoutIfNeeded();
    EXPECT_EQ(badge->backgroundColor(), TSColorPalette::pageColor());
    EXPECT_EQ(badge->offlineLabel()->frame().minX(), badge->offlineImageView()->frame().maxX() + 4);
    uitest::renderForLooking(*badge, QStringLiteral("offline"));
    // Translucency swaps the page colour for black at 30 percent, and switching it on a badge that
    // is already laid out must take effect.
    badge->setTranslucent(true);
    badge->layoutIfNeeded();
    EXPECT_EQ(badge->backgroundColor(), platform::Color::white(0, 0.3f));
    uitest::renderForLooking(*badge, QStringLiteral("offline-translucent"));
}

// Counts the taps that the overlay reports.
class OverlayListener : public TSStatusBarOverlayDelegate {
public:
    void statusBarOverlayTapped(TSStatusBarOverlay&) override { ++taps; }
    int taps = 0;
};

// First checks when the completion handlers run, then that a tap is reported and a drag is not.
TEST_F(TSStatusViewsTest, StatusBarOverlayFadesAndReportsEndedTaps)
{
    auto overlay = TSStatusBarOverlay::create();
    auto listener = std::make_shared<OverlayListener>();
    overlay->setOverlayDelegate(listener);
    EXPECT_EQ(overlay->frame(), platform::Application::shared().statusBarFrame());
    EXPECT_EQ(overlay->alpha(), 0);
    bool done = false;
    // Without animation the handler runs before showOverlay() returns, so done can be read with no
    // advance().
    overlay->showOverlay(false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(overlay->alpha(), 1);
    done = false;
    // The handler of an animated hide waits for the fade: done is still false right after the call
    // and turns true once 0.35 seconds have passed on the virtual clock.
    overlay->hideOverlay(true, [&] { done = true; });
    EXPECT_FALSE(done);
    advance(0.35);
    EXPECT_TRUE(done);

    overlay->setTitle(QStringLiteral("\u2191 New stories"));
    overlay->makeKeyAndVisible();
    // The overlay was hidden above, so it is shown again before touches are sent to it.
    overlay->showOverlay(false);
    overlay->layoutIfNeeded();
    // Points given to tap() and drag() from here on go to the overlay instead of the fixture's
    // window.
    setTouchedWindow(overlay);
    tap(platform::Point(100, 10));
    advance(0.5);
    EXPECT_EQ(listener->taps, 1);
    // A drag that fails the tap never reaches the delegate.
    drag(platform::Point(100, 10), platform::Point(250, 10));
    advance(0.5);
    EXPECT_EQ(listener->taps, 1);
}

// The overlay passes on the root controller of whichever window is key, so the answer changes as
// key status moves between the fixture's window and the overlay.
TEST_F(TSStatusViewsTest, StatusBarOverlayAnswersTheKeyWindowsController)
{
    auto overlay = TSStatusBarOverlay::create();
    EXPECT_EQ(overlay->rootViewController(), rootController);
    // A strip that became key itself has no controller to answer, and never asks itself again.
    overlay->makeKeyAndVisible();
    EXPECT_EQ(overlay->rootViewController(), nullptr);
    window->makeKeyWindow();
    EXPECT_EQ(overlay->rootViewController(), rootController);
    // Asking through the base type proves that the method is a virtual override. One that merely
    // hid the base method would pass the checks above and fail here.
    const platform::Window& asWindow = *overlay;
    EXPECT_EQ(asWindow.rootViewController(), rootController);
}

// Separates the wish to animate, held by the spinner, from the image view's actual animation,
// which needs a window.
TEST_F(TSStatusViewsTest, SmallSpinnerWaitsForAWindowAndSurvivesMoving)
{
    auto spinner = std::make_shared<TSSmallSpinnyView>(0);
    EXPECT_EQ(spinner->frame().size, Size(16, 16));
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->imageView()->isAnimating());
    root->addSubview(spinner);
    EXPECT_TRUE(spinner->imageView()->isAnimating());
    // Leaving the window and coming back must resume the animation without a new startAnimating().
    spinner->removeFromSuperview();
    root->addSubview(spinner);
    EXPECT_TRUE(spinner->imageView()->isAnimating());

    // Stopping without a fade takes effect at once and leaves the image view opaque, ready for the
    // next start.
    spinner->stopAnimatingWithFadeOutAnimation(false);
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(spinner->imageView()->alpha(), 1);

    spinner->startAnimating();
    spinner->stopAnimating();
    // The plain stopAnimating() fades out, so the image keeps turning until the fade is over,
    // which 0.7 seconds covers.
    EXPECT_TRUE(spinner->imageView()->isAnimating());
    advance(0.7);
    EXPECT_FALSE(spinner->imageView()->isAnimating());
    EXPECT_FALSE(spinner->isAnimating());
}

// Progress is clamped to 0 to 1 when set, and what is drawn differs from it by a small offset.
TEST_F(TSStatusViewsTest, ProgressPie)
{
    auto pie = std::make_shared<TSActivityIndicatorView>(Rect(0, 0, 64, 64));
    pie->setStyle(1);
    pie->setProgress(1.5f);
    EXPECT_EQ(pie->progress(), 1);
    pie->setProgress(-0.2f);
    EXPECT_EQ(pie->progress(), 0);
    // The count is taken as a baseline because the calls above may have requested drawing too.
    // Setting 0.4 twice must add one request, since the second call changes nothing.
    const int requests = pie->displayRequests();
    pie->setProgress(0.4f);
    pie->setProgress(0.4f);
    EXPECT_EQ(pie->displayRequests(), requests + 1);

    // Zero progress still shows a thin slice. The same offset is added at 0.5, but full progress
    // stays exactly 1: an offset of 0.05 would give 0.05, 0.55 and 1.
    const float atZero = pie->visualProgressToShowForActualProgress(0);
    EXPECT_GE(atZero, 0.03f);
    EXPECT_LT(atZero, 0.12f);
    EXPECT_EQ(pie->visualProgressToShowForActualProgress(1), 1);
    EXPECT_NEAR(pie->visualProgressToShowForActualProgress(0.5f), 0.5f + atZero, 1e-6);
    pie->startAnimating();
    pie->stopAnimating();
    EXPECT_EQ(pie->initialProgressToShow(), 0);
    pie->setBackgroundColor(platform::Color::white(1));
    pie->setNeedsDisplay();
    uitest::renderForLooking(*pie, QStringLiteral("progress-pie"));
    EXPECT_EQ(pie->sizeThatFits(Size()), Size(64, 64));
}

// Records the type of the view whose button was tapped, which shows that the delegate receives the
// right view.
class EmptyStateListener : public TSEmptyStateDelegate {
public:
    void buttonTappedForEmptyStateView(TSEmptyStateView& view) override { types.push_back(view.type()); }
    std::vector<std::uint32_t> types;
};

// Checks the message and button stacked below each other, the tap, and then the button without a
// message.
TEST_F(TSStatusViewsTest, EmptyStateLayout)
{
    auto listener = std::make_shared<EmptyStateListener>();
    auto empty = std::make_shared<TSEmptyStateView>(Rect(0, 0, 320, 480));
    empty->setDelegate(listener);
    empty->setType(7);
    empty->setMessageCopy(QStringLiteral("Nothing here yet. Follow people to see what they share."));
    empty->setButtonCopy(QStringLiteral("Find people"));
    root->addSubview(empty);
    empty->layoutIfNeeded();
    ASSERT_NE(empty->messageLabel(), nullptr);
    EXPECT_EQ(empty->messageLabel()->frame().minY(), 160);
    ASSERT_NE(empty->button(), nullptr);
    EXPECT_EQ(empty->button()->frame().minY(), empty->messageLabel()->frame().maxY() + 20);
    EXPECT_EQ(empty->button()->frame().size.height, 45);
    const Size title = empty->button()->sizeThatFits(Size(280, 1024));
    // The title's width counts up to 280 points and 65 are added, so a title 80 wide gives a
    // button 145 wide.
    EXPECT_EQ(empty->button()->frame().size.width, std::min(title.width, 280.0f) + 65);
    // Half a point of tolerance leaves room for an origin rounded to whole points: a button 145
    // wide would be centred at 87.5.
    EXPECT_NEAR(empty->button()->frame().midX(), 160, 0.5);
    uitest::renderForLooking(*empty, QStringLiteral("empty-state"));

    setTouchedWindow(window);
    // Converting to a null view gives window coordinates, which is what the touch driver works in.
    tap(empty->button()->convertPointToView(platform::Point(10, 10), nullptr));
    EXPECT_EQ(listener->types, (std::vector<std::uint32_t> { 7 }));

    auto buttonOnly = std::make_shared<TSEmptyStateView>(Rect(0, 0, 320, 480));
    buttonOnly->setButtonCopy(QStringLiteral("Retry"));
    buttonOnly->layoutIfNeeded();
    // With no message the button moves up to 160, where the message would have started.
    EXPECT_EQ(buttonOnly->button()->frame().minY(), 160);
}

// The accessory is placed first and the title gets what is left. An empty title hides its label.
TEST_F(TSStatusViewsTest, HeaderTitleStopsBeforeTheAccessory)
{
    auto header = std::make_shared<TSSimpleHeaderView>(Rect(0, 0, 320, 44));
    auto accessory = platform::View::create(Rect(0, 0, 60, 20));
    header->setRightAccessoryView(accessory);
    header->layoutIfNeeded();
    // The accessory ends 10 points from the right edge, 320 - 60 - 10 = 250, and is centred
    // vertically, (44 - 20) / 2 = 12.
    EXPECT_EQ(accessory->frame(), Rect(250, 12, 60, 20));
    EXPECT_TRUE(header->titleLabel()->isHidden());

    header->titleLabel()->setText(
        QStringLiteral("A title far too long to fit beside the accessory on one line"));
    header->setShowBottomDividerLine(true);
    header->setNeedsLayout();
    header->layoutIfNeeded();
    EXPECT_EQ(header->titleLabel()->frame().minX(), 10);
    // The title ends 8 points before the accessory, 250 - 8 = 242, however long its text is.
    EXPECT_EQ(header->titleLabel()->frame().maxX(), 242);
    ASSERT_NE(header->bottomDividerLine(), nullptr);
    // The divider is the last point of the 44 high header, inset by 10 on both sides: 320 - 20 =
    // 300.
    EXPECT_EQ(header->bottomDividerLine()->frame(), Rect(10, 43, 300, 1));
    header->setBackgroundColor(platform::Color::white(1));
    uitest::renderForLooking(*header, QStringLiteral("simple-header"));
}

} // namespace

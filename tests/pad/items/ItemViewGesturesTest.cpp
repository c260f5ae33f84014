/*
 * Sends taps and drags to a selected item view and checks who reacts: the web view by taking or
 * losing focus, the owner by showing an attribution or closing the detail, or a control inside the
 * view. The fixture places a web view in the lower part, so the starting point of a touch decides
 * which rule applies. Several recognizers compete for the same touches, so a test has to call
 * advance after taps that may still be waiting for a second one.
 */
#include "ItemViewTestSupport.h"

#include "images/TSImageView.h"
#include "model/TSPost.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TSButton.h"

#include <gtest/gtest.h>

using itemviewtest::TestItemView;
using platform::Point;
using platform::Rect;
using platform::TouchPhase;

namespace {

constexpr platform::ControlAction kPressed { "pressed:" };

// Counts the presses a button reports, which shows whether a touch reached the control. The
// handler captures this, which holds because the object registers it on itself and is never
// copied.
class PressCounter : public platform::Responder {
public:
    PressCounter()
    {
        handle(kPressed, [this](platform::Control*) { ++presses; });
    }
    int presses = 0;
};

class ItemViewGestures : public itemviewtest::ItemViewWindowTest {
protected:
    void SetUp() override
    {
        ItemViewWindowTest::SetUp();
        view = std::make_shared<TestItemView>(Rect(0, 0, 768, 1024));
        view->setDelegate(owner);
        view->setItem(std::make_shared<TSPost>());
        // The web view and its frame are set before selection and layout. It then covers y from
        // 300 to 900, and the touch points in the tests are chosen against that range.
        view->web = std::make_shared<platform::View>();
        view->webFrame = Rect(36, 300, 696, 600);
        root->addSubview(view);
        view->setSelected(true);
        view->layoutIfNeeded();
    }
    void TearDown() override
    {
        view.reset();
        ItemViewWindowTest::TearDown();
    }
    // Both fingers go down in one event and up in one event, at unchanged points, so the touches
    // count as a single tap and not as two taps or a pan.
    void twoFingerTap(Point a, Point b)
    {
        send({ { 1, TouchPhase::Began, a }, { 2, TouchPhase::Began, b } });
        send({ { 1, TouchPhase::Ended, a }, { 2, TouchPhase::Ended, b } });
    }

    std::shared_ptr<itemviewtest::RecordingOwner> owner = std::make_shared<itemviewtest::RecordingOwner>();
    std::shared_ptr<TestItemView> view;
};

TEST_F(ItemViewGestures, RecognizersAreEnabledOnlyWhileSelected)
{
    // This view never joins the root and begins unselected, so it shows when the recognizers come
    // into being: the first selection makes them, and deselection disables them but keeps them.
    auto page = std::make_shared<TestItemView>(Rect(0, 0, 300, 300));
    EXPECT_FALSE(page->tapRecognizer()); // none made while there is nothing to recognize
    page->setSelected(true);
    for (platform::GestureRecognizer* r : std::initializer_list<platform::GestureRecognizer*> {
             page->tapRecognizer().get(), page->panRecognizer().get(), page->twoFingerTapRecognizer().get(),
             page->doubleTapRecognizer().get() }) {
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->isEnabled());
    }
    EXPECT_EQ(page->twoFingerTapRecognizer()->numberOfTouchesRequired(), 2u);
    EXPECT_EQ(page->doubleTapRecognizer()->numberOfTapsRequired(), 2u);
    page->setSelected(false);
    EXPECT_FALSE(page->tapRecognizer()->isEnabled());
    EXPECT_FALSE(page->panRecognizer()->isEnabled());
    EXPECT_FALSE(page->doubleTapRecognizer()->isEnabled());
}

// Pushing up from inside the web view takes 10 points, from elsewhere in the pull area more than 30;
// pulling down a focused page whose content is at its top lets it go.
TEST_F(ItemViewGestures, VerticalPanFocusesAndUnfocusesTheWebView)
{
    // The pull area spans y from 100 to 1000 and so includes the strip above the web view. A drag
    // from y = 200 starts in that strip and one from y = 600 inside the web view.
    view->panRect = Rect(0, 100, 768, 900);
    view->durations.clear();
    // The same upward 20 points pass the limit of 10 inside the web view but not the limit of 30
    // above it, where 40 are needed. Downwards, 20 points release the focus and 5 do not.
    const struct {
        const char* name;
        bool focusedBefore;
        Point from;
        float dy;
        bool focusedAfter;
    } rows[] = {
        { "up 20 inside the web view", false, Point(400, 600), -20, true },
        { "up 20 above the web view", false, Point(400, 200), -20, false },
        { "up 40 above the web view", false, Point(400, 200), -40, true },
        { "down 20 inside the focused web view", true, Point(400, 600), 20, false },
        { "down 5 inside the focused web view", true, Point(400, 600), 5, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The focus is set by hand for each row, so no row depends on the result of the one
        // before.
        view->focused = row.focusedBefore;
        drag(row.from, Point(row.from.x, row.from.y + row.dy), 4);
        EXPECT_EQ(view->focused, row.focusedAfter);
        // However fast or short the drag was, the focus animation has to last between 0.3 and 0.8
        // s. The list is not cleared between rows, so the earlier durations are checked again.
        for (double d : view->durations) {
            EXPECT_GE(d, 0.3);
            EXPECT_LE(d, 0.8);
        }
    }
}

// A pan that goes more than 30 points sideways is the page flip's: it is cancelled and the web view's
// focus is left alone, even when the same move also went far enough up.
TEST_F(ItemViewGestures, SidewaysPanIsCancelledWithoutTouchingTheFocus)
{
    // The counter is declared before the object that refers to it, so it outlives it.
    int pans = 0;
    struct Watch : platform::Responder {
        explicit Watch(int& n)
        {
            handle(platform::GestureAction { "watch:" }, [&n](platform::GestureRecognizer&) { ++n; });
        }
    };
    auto watch = std::make_shared<Watch>(pans);
    view->panRecognizer()->addTarget(watch, platform::GestureAction { "watch:" });

    // This moves 45 points left and 25 up in one step. The 25 alone would focus the web view, as
    // the limit there is 10, but the 45 sideways exceed 30 and cancel the pan. The finger stays
    // down.
    drag(Point(400, 600), Point(355, 575), 1, false);
    // At least one call proves that the pan was recognized first and then cancelled, not simply
    // missed.
    EXPECT_GE(pans, 1);
    EXPECT_FALSE(view->focused);
    EXPECT_NE(view->panRecognizer()->state(), platform::GestureRecognizerState::Changed);
    // Pushing on upwards with the same finger must not revive the cancelled pan.
    move(Point(355, 500));
    up(Point(355, 500));
    EXPECT_FALSE(view->focused);
    // Cancelling must leave the recognizer ready for the next touch.
    EXPECT_TRUE(view->panRecognizer()->isEnabled());

    // Without a web view a push up opens the page fullscreen instead.
    view->web.reset();
    view->panRect = Rect(0, 100, 768, 900);
    drag(Point(400, 600), Point(400, 540), 4);
    EXPECT_GE(view->fullscreenWebShown, 1);
}

TEST_F(ItemViewGestures, TapsReachAuthorsTheWebViewButNeverButtons)
{
    auto counter = std::make_shared<PressCounter>();
    auto button = std::make_shared<TSButton>(Rect(300, 100, 100, 40));
    button->addTarget(counter, kPressed, platform::ControlEventTouchUpInside);
    view->addSubview(button);
    tap(Point(350, 120));
    EXPECT_EQ(counter->presses, 1);
    // The press was counted and the view's own tap was not, so the button kept the touch for
    // itself.
    EXPECT_EQ(view->taps, 0);

    // The card's avatar stands for its author: the owner shows the attribution popover on it.
    auto& card = static_cast<itemviewtest::FakeSocialCard&>(*view->socialCardView());
    card.avatar = std::make_shared<platform::View>(Rect(10, 5, 40, 40));
    card.addSubview(card.avatar);
    // The point (30, 25) is the middle of the avatar in the card's coordinates and has to be
    // converted to the view's, since the card sits at the foot of the view.
    tap(view->convertPointFromView(Point(30, 25), &card));
    ASSERT_EQ(owner->attributionAnchors.size(), 1u);
    EXPECT_EQ(owner->attributionAnchors.front(), card.avatar.get());
    EXPECT_EQ(owner->attributionItems.front(), view->item());

    // Anywhere else, the author popover from the view's own author actions.
    EXPECT_TRUE(view->handleTapOnSubview(view->web.get(), Point(400, 600)));
    EXPECT_TRUE(view->focused); // the web view took the tap and focus
    view->focused = false;

    // A magazine keeps taps on its pages for itself.
    view->magazine = true;
    tap(Point(400, 600));
    EXPECT_FALSE(view->focused);
    view->magazine = false;
    // The same tap focuses the web view once the magazine flag is off, so the flag alone held it
    // back before.
    tap(Point(400, 600));
    EXPECT_TRUE(view->focused);
}

TEST_F(ItemViewGestures, AuthorPopoverForAnAuthorOutsideTheCard)
{
    // Names the item as the author's only for taps on its own avatar and gives null for any other
    // subview, which lets one view show both outcomes.
    struct AuthoredView : TestItemView {
        using TestItemView::TestItemView;
        std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* v, Point) override
        {
            return v == avatar.get() ? item() : nullptr;
        }
        std::shared_ptr<platform::View> avatar = std::make_shared<platform::View>(Rect(50, 50, 40, 40));
    };
    // No delegate is set on this view, so the popover is looked for among the shared author
    // actions instead of at the owner.
    auto authored = std::make_shared<AuthoredView>(Rect(0, 0, 768, 1024));
    authored->setItem(std::make_shared<TSPost>());
    root->addSubview(authored);
    authored->addSubview(authored->avatar);
    EXPECT_TRUE(authored->handleTapOnSubview(authored->avatar.get(), Point(60, 60)));
    ASSERT_EQ(collaborators->authorActions->shownFor.size(), 1u);
    EXPECT_EQ(collaborators->authorActions->shownFor.front(), authored->item());
    EXPECT_EQ(collaborators->authorActions->anchors.front(), authored->avatar.get());
    // A tap on the view itself finds no author and is reported as unused.
    EXPECT_FALSE(authored->handleTapOnSubview(authored.get(), Point(400, 200)));
}

TEST_F(ItemViewGestures, TwoFingerTapClosesTheDetailOrTheFullscreenImageFirst)
{
    auto image = std::make_shared<TSImageView>(Rect(100, 100, 200, 150));
    view->addSubview(image);
    view->enterFullscreenWithView(image);
    advance(0.5);
    ASSERT_EQ(view->fullscreenView(), image);
    // With an image fullscreen, the gesture only leaves fullscreen and the close count stays 0.
    // The second one, after the image is back in its place, closes the detail, which is why the
    // final count is 1 and not 2.
    twoFingerTap(Point(300, 400), Point(360, 420));
    EXPECT_EQ(owner->closes, 0);
    advance(0.5);
    EXPECT_FALSE(view->fullscreenView());
    EXPECT_EQ(image->superview(), view.get());

    advance(1); // past the double tap's wait
    twoFingerTap(Point(300, 200), Point(360, 220));
    advance(1);
    EXPECT_EQ(owner->closes, 1);
}

TEST_F(ItemViewGestures, DoubleTapOnAZoomableScrollerIsLeftToIt)
{
    auto scroller = std::make_shared<platform::ScrollView>(Rect(100, 100, 300, 150));
    // A maximum above 1 is what makes the scroller zoomable, so a double tap on it may be meant
    // for zooming.
    scroller->setMaximumZoomScale(3);
    view->addSubview(scroller);
    tap(Point(200, 150));
    tap(Point(200, 150));
    advance(1);
    EXPECT_EQ(owner->closes, 0);

    // The point x = 600 is at the same height but right of the scroller, which ends at x = 400.
    // Here the same double tap does close the detail.
    tap(Point(600, 150));
    tap(Point(600, 150));
    advance(1);
    EXPECT_EQ(owner->closes, 1);
}

} // namespace

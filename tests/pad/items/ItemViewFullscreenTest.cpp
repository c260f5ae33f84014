/*
 * Moves views out of their place into a fullscreen layer of the item view and back, and checks
 * that nothing is left behind. Entering puts the view on a background, or inside a zooming
 * scroller when that is asked for an image. Leaving returns it to its old superview with its old
 * frame and look. Both are animated with touches switched off, so tests call advance between a
 * step and its end state, except when deselection has to undo everything at once.
 */
#include "ItemViewTestSupport.h"

#include "images/TSImageView.h"
#include "model/TSPost.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

using itemviewtest::TestItemView;
using platform::Rect;

namespace {

class ItemViewFullscreen : public itemviewtest::ItemViewWindowTest {
protected:
    // The item view is selected and laid out before the holder is added, so the holder's frame is
    // not part of that first layout. The holder is the superview to which the media must return.
    void SetUp() override
    {
        ItemViewWindowTest::SetUp();
        view = std::make_shared<TestItemView>(Rect(0, 0, 768, 1024));
        view->setItem(std::make_shared<TSPost>());
        root->addSubview(view);
        view->setSelected(true);
        view->layoutIfNeeded();
        holder = std::make_shared<platform::View>(Rect(40, 80, 400, 300));
        view->addSubview(holder);
    }
    void TearDown() override
    {
        view.reset();
        holder.reset();
        ItemViewWindowTest::TearDown();
    }
    // This state belongs to the shared application, not to the view, so a transition that never
    // switched touches back on would block the tests that follow as well.
    bool ignoringTouches() const { return platform::Application::shared().isIgnoringInteractionEvents(); }

    std::shared_ptr<TestItemView> view;
    std::shared_ptr<platform::View> holder; // the media's own place in the content
};

// The view grows over the whole detail on black, touches are off while it moves, and on exit it goes
// back to its place with everything it had.
TEST_F(ItemViewFullscreen, EnterAndExitRestoreThePlaceAndTheLook)
{
    // The alpha, content mode and resizing mask are all given unusual values. Fullscreen changes
    // the first two, and with defaults a look that was never restored could pass unnoticed.
    auto image = std::make_shared<TSImageView>(Rect(10, 20, 200, 150));
    image->setAlpha(0.8f);
    image->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    image->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
    holder->addSubview(image);

    view->enterFullscreenWithView(image);
    EXPECT_TRUE(ignoringTouches());
    // The item cannot be deselected from the moment the entry starts, not only once the view has
    // arrived.
    EXPECT_FALSE(view->canDeselect());
    // The image stays the fullscreen view, as the check after the animation shows. If this call
    // were taken up, the record of where the image came from would be at risk.
    view->enterFullscreenWithView(holder); // a second one is ignored
    advance(0.45);
    EXPECT_FALSE(ignoringTouches());
    ASSERT_EQ(view->fullscreenView(), image);
    const auto& background = view->fullscreenBackgroundView();
    ASSERT_TRUE(background);
    // The background is 3 points larger than the 768 x 1024 view in each direction.
    EXPECT_TRUE(testsupport::near(background->frame(), Rect(0, 0, 771, 1027)));
    EXPECT_TRUE(background->backgroundColor() == platform::Color::white(0, 1));
    EXPECT_EQ(image->superview(), background.get());
    EXPECT_EQ(image->contentMode(), platform::ViewContentMode::ScaleAspectFit);
    EXPECT_FLOAT_EQ(image->alpha(), 1);

    view->exitFullscreen();
    EXPECT_TRUE(ignoringTouches());
    // The exit has finished within 0.35 s, while the entry is given 0.45 s.
    advance(0.35);
    EXPECT_FALSE(ignoringTouches());
    EXPECT_FALSE(view->fullscreenView());
    EXPECT_FALSE(view->fullscreenBackgroundView());
    EXPECT_EQ(image->superview(), holder.get());
    EXPECT_TRUE(testsupport::near(image->frame(), Rect(10, 20, 200, 150)));
    EXPECT_EQ(image->contentMode(), platform::ViewContentMode::ScaleAspectFill);
    EXPECT_FLOAT_EQ(image->alpha(), 0.8f);
    EXPECT_EQ(
        image->autoresizingMask(), platform::AutoresizingMasks(platform::AutoresizingFlexibleLeftMargin));
    EXPECT_TRUE(view->canDeselect());
    // An exit with nothing on screen must leave touches on, since no transition would follow to
    // switch them back.
    view->exitFullscreen(); // nothing to exit
    EXPECT_FALSE(ignoringTouches());
}

// Closed while full screen (Escape, or a link that leaves for a section), the item puts the view back
// at once, during the entry, while at rest or while already leaving: no black layer stays over the
// page and touches come back.
TEST_F(ItemViewFullscreen, DeselectedWhileFullscreenPutsTheViewBackAtOnce)
{
    // At 0.1 s the entry is still running and at 0.45 s it is over. With and without an exit under
    // way, this gives four moments at which the item can be deselected.
    for (const double entered : { 0.1, 0.45 }) {
        for (const bool leaving : { false, true }) {
            SCOPED_TRACE(testing::Message() << "entered for " << entered << " s, leaving " << leaving);
            // Each pass ends deselected, so the next one has to select the view again before it
            // goes fullscreen.
            view->setSelected(true);
            auto image = std::make_shared<TSImageView>(Rect(10, 20, 200, 150));
            holder->addSubview(image);
            view->enterFullscreenWithView(image);
            advance(entered);
            if (leaving)
                view->exitFullscreen();
            view->setSelected(false);
            EXPECT_FALSE(view->fullscreenView());
            EXPECT_FALSE(view->fullscreenBackgroundView());
            EXPECT_EQ(image->superview(), holder.get());
            EXPECT_TRUE(testsupport::near(image->frame(), Rect(10, 20, 200, 150)));
            // Everything above is checked with no time passing. This wait then lets any animation
            // end that is still pending arrive, to show that it changes nothing.
            advance(0.5);
            EXPECT_FALSE(ignoringTouches());
            EXPECT_EQ(image->superview(), holder.get()) << "a late end of an animation moved it again";
            image->removeFromSuperview();
        }
    }
}

TEST_F(ItemViewFullscreen, WebPageKeepsItsOwnBackground)
{
    view->web = std::make_shared<platform::View>(Rect(0, 300, 768, 600));
    view->addSubview(view->web);
    view->enterFullscreenWithView(view->web);
    advance(0.45);
    // A web view gets a clear background where an image gets a black one.
    EXPECT_TRUE(view->fullscreenBackgroundView()->backgroundColor() == platform::Color::clear());
    view->exitFullscreen();
    advance(0.35);
}

TEST_F(ItemViewFullscreen, ZoomableImageGoesIntoTheScrollerAndBack)
{
    auto image = std::make_shared<TSImageView>(Rect(10, 20, 200, 150));
    holder->addSubview(image);
    // The second argument asks for zooming. The scroller then becomes the fullscreen view and the
    // image its subview, so the test has to look for the image one level further down.
    view->enterFullscreenWithView(image, true);
    advance(0.45);
    const auto scroller
        = std::dynamic_pointer_cast<itemviewtest::FakeImageScroller>(view->fullscreenScrollView());
    ASSERT_TRUE(scroller);
    EXPECT_EQ(view->fullscreenView(), scroller);
    EXPECT_EQ(scroller->imageView, image);
    EXPECT_EQ(image->superview(), scroller.get());
    EXPECT_EQ(scroller->zoomResets, 1);

    // Pinching it closed exits.
    scroller->delegate.lock()->didPinchClosedImageScrollView();
    advance(0.35);
    EXPECT_FALSE(view->fullscreenScrollView());
    EXPECT_EQ(scroller->superview(), nullptr);
    EXPECT_EQ(image->superview(), holder.get());
    EXPECT_TRUE(testsupport::near(image->frame(), Rect(10, 20, 200, 150)));

    // Anything but an image view goes fullscreen as it is.
    view->enterFullscreenWithView(holder, true);
    advance(0.45);
    EXPECT_EQ(view->fullscreenView(), holder);
    EXPECT_FALSE(view->fullscreenScrollView());
    view->exitFullscreen();
    advance(0.35);
    EXPECT_EQ(holder->superview(), view.get());
}

TEST_F(ItemViewFullscreen, MemoryWarningUnloadsOnlyHiddenViewsWebPages)
{
    view->web = std::make_shared<platform::View>();
    // While the view is visible the warning must not unload its page. The same call after willHide
    // does, and the counter going from 0 to 1 shows that it happens once.
    view->didReceiveMemoryWarningWithFullscreenWebView();
    EXPECT_EQ(view->webUnloads, 0);
    view->willHide();
    view->didReceiveMemoryWarningWithFullscreenWebView();
    EXPECT_EQ(view->webUnloads, 1);
    EXPECT_TRUE(view->unloadedWebViewAfterMemoryWarning());
    view->willShow();
    EXPECT_TRUE(view->isVisible());
}

} // namespace

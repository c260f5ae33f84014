// The spinner's size by style, its steps on the run loop and hiding when stopped.
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ActivityIndicatorViewTest : public testsupport::VirtualClockTest { };

TEST_F(ActivityIndicatorViewTest, ItShowsAndStepsWhileAnimatingAndHidesWhenStopped)
{
    EXPECT_EQ(
        ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge)->frame().size, Size(37, 37));
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner->frame().size, Size(20, 20));
    EXPECT_TRUE(spinner->isHidden());

    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    advance(0.5 + 0.01);
    EXPECT_EQ(spinner->phase(), 6); // twelve steps a second
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    advance(1);
    EXPECT_EQ(spinner->phase(), 6);

    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

// Each step draws the spinner again only while someone can see it: in a window, on its screen, with
// nothing above it hidden. Off the screen it keeps its place in the turn without drawing.
TEST_F(ActivityIndicatorViewTest, ItDrawsItsStepsOnlyWhileItCanBeSeen)
{
    auto window = Window::create(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto page = std::make_shared<View>(Rect(0, 0, 320, 480));
    window->addSubview(page);
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    page->addSubview(spinner);
    spinner->startAnimating();

    const struct {
        const char* name;
        std::function<void()> place;
        bool drawn;
    } rows[] = {
        { "on the screen", [&] { spinner->setFrame(Rect(10, 10, 20, 20)); }, true },
        { "its page moved off the screen", [&] { page->setFrame(Rect(320, 0, 320, 480)); }, false },
        { "its page back", [&] { page->setFrame(Rect(0, 0, 320, 480)); }, true },
        { "its page hidden", [&] { page->setHidden(true); }, false },
        { "its page shown, transparent",
            [&] {
                page->setHidden(false);
                page->setAlpha(0);
            },
            false },
        { "out of the window", [&] { page->removeFromSuperview(); }, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.place();
        Transaction::flush();
        EXPECT_FALSE(spinner->layer()->needsDisplay());
        const int phase = spinner->phase();
        advance(1.0 / 12 + 0.001);
        EXPECT_EQ(spinner->phase(), (phase + 1) % 12) << "the turn goes on either way";
        EXPECT_EQ(spinner->layer()->needsDisplay(), row.drawn);
    }
    Application::resetForTesting();
}

} // namespace

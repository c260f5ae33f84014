// Where each content mode puts an image, and frames played on the run loop.
#include "platform/ui/ImageView.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <functional>

using namespace platform;

namespace {

std::shared_ptr<Image> imageViewImageOfSize(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::blue);
    return Image::create(bitmap);
}

struct ModeCase {
    ViewContentMode mode;
    Rect expected;
};

TEST(ImageViewTest, ContentModesPlaceTheImageInTheBounds)
{
    // A 100 × 50 image in 200 × 200 bounds.
    const ModeCase cases[] = {
        { ViewContentMode::ScaleToFill, Rect(0, 0, 200, 200) },
        { ViewContentMode::ScaleAspectFit, Rect(0, 50, 200, 100) },
        { ViewContentMode::ScaleAspectFill, Rect(-100, 0, 400, 200) },
        { ViewContentMode::Center, Rect(50, 75, 100, 50) },
        { ViewContentMode::Top, Rect(50, 0, 100, 50) },
        { ViewContentMode::Bottom, Rect(50, 150, 100, 50) },
        { ViewContentMode::Left, Rect(0, 75, 100, 50) },
        { ViewContentMode::Right, Rect(100, 75, 100, 50) },
        { ViewContentMode::TopLeft, Rect(0, 0, 100, 50) },
        { ViewContentMode::BottomRight, Rect(100, 150, 100, 50) },
    };
    auto view = ImageView::createWithImage(imageViewImageOfSize(100, 50));
    EXPECT_EQ(view->frame(), Rect(0, 0, 100, 50));
    view->setFrame(Rect(10, 10, 200, 200));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        view->setContentMode(c.mode);
        EXPECT_EQ(view->displayedImageRect(), c.expected);
    }
}

TEST(ImageViewTest, TheHighlightedImageShowsWhileHighlighted)
{
    auto plain = imageViewImageOfSize(10, 10);
    auto lit = imageViewImageOfSize(10, 10);
    auto view = ImageView::createWithImage(plain, lit);
    EXPECT_EQ(view->layer()->contents(), plain);
    view->setHighlighted(true);
    EXPECT_EQ(view->layer()->contents(), lit);
    EXPECT_FALSE(view->isUserInteractionEnabled());
}

class ImageViewAnimationTest : public testsupport::VirtualClockTest { };

TEST_F(ImageViewAnimationTest, FramesStepOverTheDurationAndStopAfterTheRepeats)
{
    std::vector<std::shared_ptr<Image>> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(imageViewImageOfSize(8, 8));
    auto view = ImageView::create(Rect(0, 0, 8, 8));
    view->setAnimationImages(frames);
    view->setAnimationDuration(0.4);
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    EXPECT_EQ(view->layer()->contents(), frames[0]);
    advance(0.1);
    EXPECT_EQ(view->currentFrameIndex(), 1);
    EXPECT_EQ(view->layer()->contents(), frames[1]);
    advance(0.2);
    EXPECT_EQ(view->currentFrameIndex(), 3);
    advance(0.1); // the second round begins
    EXPECT_EQ(view->currentFrameIndex(), 0);
    advance(0.4);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->layer()->contents(), nullptr); // no still image was set
}

// In a window, a step nobody can see (its page hidden, moved off the screen) keeps the sequence's
// time but leaves the layer alone, so that nothing is composed for it; the next step seen shows the
// frame of then.
TEST_F(ImageViewAnimationTest, AStepNobodySeesLeavesTheLayerAsItIs)
{
    std::vector<std::shared_ptr<Image>> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(imageViewImageOfSize(8, 8));
    auto window = Window::create(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto page = std::make_shared<View>(Rect(0, 0, 320, 480));
    window->addSubview(page);
    auto view = ImageView::create(Rect(0, 0, 8, 8));
    page->addSubview(view);
    view->setAnimationImages(frames);
    view->setAnimationDuration(0.4);
    view->startAnimating();
    for (const auto& hide :
        std::vector<std::function<void(bool)>> { [&](bool away) { page->setHidden(away); },
            [&](bool away) { page->setFrame(Rect(away ? 400 : 0, 0, 320, 480)); } }) {
        const auto shown = view->layer()->contents();
        hide(true);
        advance(0.2);
        EXPECT_EQ(view->layer()->contents(), shown);
        hide(false);
        advance(0.1);
        EXPECT_EQ(view->layer()->contents(), frames[std::size_t(view->currentFrameIndex())]);
        EXPECT_NE(view->layer()->contents(), shown);
    }
    Application::resetForTesting();
}

// A stretchable picture (a button's rounded background) filling a view far larger than itself keeps
// its caps at their size: its 3-point red ends stay 3 points wide and only the blue middle stretches,
// whether the view was given its size before or after the picture, and after it changes size.
TEST_F(ImageViewAnimationTest, AStretchableImageKeepsItsCapsOnTheScreen)
{
    QImage bitmap(10, 10, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x : { 0, 1, 2, 7, 8, 9 })
            bitmap.setPixel(x, y, qRgb(255, 0, 0));
    const auto picture
        = Image::create(bitmap)->resizable(EdgeInsets(3, 3, 3, 3), Image::ResizingMode::Stretch);
    auto window = Window::create(Rect(0, 0, 320, 480));
    window->setBackgroundColor(Color::white(1, 1));
    window->makeKeyAndVisible();
    auto sized = ImageView::create(Rect(10, 10, 100, 40));
    sized->setImage(picture);
    window->addSubview(sized);
    auto later = ImageView::createWithImage(picture);
    window->addSubview(later);
    later->setFrame(Rect(10, 100, 60, 40));
    later->setFrame(Rect(10, 100, 120, 40));
    Transaction::flush();
    advance(0.1);
    const QImage screen = ScreenRenderer::renderScreen(1);
    for (const auto& [view, y] : { std::pair { sized.get(), 30 }, std::pair { later.get(), 120 } }) {
        const int left = int(view->frame().minX()), right = int(view->frame().maxX());
        EXPECT_TRUE(testsupport::pixelNear(screen.pixel(left + 1, y), qRgb(255, 0, 0), 8));
        EXPECT_TRUE(testsupport::pixelNear(screen.pixel(left + 5, y), qRgb(0, 0, 255), 8)) << right;
        EXPECT_TRUE(testsupport::pixelNear(screen.pixel(right - 5, y), qRgb(0, 0, 255), 8)) << right;
        EXPECT_TRUE(testsupport::pixelNear(screen.pixel(right - 2, y), qRgb(255, 0, 0), 8));
    }
    Application::resetForTesting();
}

} // namespace

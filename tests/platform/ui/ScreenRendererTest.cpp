// The screen rendered by pixels, in portrait and turned for landscape; view snapshots.
#include "platform/ui/ScreenRenderer.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace platform;

namespace {

const Color kRed = Color::rgb(1, 0, 0, 1);
const Color kGreen = Color::rgb(0, 1, 0, 1);
const Color kBlue = Color::rgb(0, 0, 1, 1);
const Color kWhite = Color::rgb(1, 1, 1, 1);

class Diagonal : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override
    {
        // A blue square in the top-left quarter, drawn rather than coloured.
        context.setFillColor(kBlue);
        context.fillRect(Rect(0, 0, bounds().size.width / 2, bounds().size.height / 2));
    }
};

class ScreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto info = std::make_shared<DeviceInfo>();
        info->setIdiom(UserInterfaceIdiom::Phone);
        info->setScreenScale(1);
        DeviceInfo::setCurrentForTesting(info);
        window = Window::create();
        window->setBackgroundColor(kWhite);
        root = View::create();
        window->setRootView(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
    }
    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
};

TEST_F(ScreenRendererTest, PortraitTreeByPixels)
{
    EXPECT_EQ(Screen::mainScreen().bounds(), Rect(0, 0, 320, 568));
    EXPECT_EQ(root->frame(), Rect(0, 0, 320, 568));
    auto red = View::create(Rect(10, 10, 100, 100));
    red->setBackgroundColor(kRed);
    auto clipper = View::create(Rect(50, 50, 40, 40)); // inside red, clips its child
    clipper->setClipsToBounds(true);
    auto green = View::create(Rect(20, 20, 100, 100));
    green->setBackgroundColor(kGreen);
    auto hidden = View::create(Rect(0, 0, 320, 568));
    hidden->setBackgroundColor(kGreen);
    hidden->setHidden(true);
    auto drawn = std::make_shared<Diagonal>(Rect(200, 300, 40, 40));
    drawn->setNeedsDisplay();
    root->addSubview(red);
    red->addSubview(clipper);
    clipper->addSubview(green);
    root->addSubview(drawn);
    root->addSubview(hidden);

    const QImage image = ScreenRenderer::renderScreen();
    ASSERT_EQ(image.size(), QSize(320, 568));
    EXPECT_EQ(at(image, 5, 5), QColor(Qt::white));
    EXPECT_EQ(at(image, 15, 15), QColor(Qt::red));
    EXPECT_EQ(at(image, 85, 85), QColor(Qt::green)); // green from (80, 80) clipped at (100, 100)
    EXPECT_EQ(at(image, 105, 105), QColor(Qt::red)); // green clipped away here
    EXPECT_EQ(at(image, 205, 305), QColor(Qt::blue));
    EXPECT_EQ(at(image, 235, 335), QColor(Qt::white));

    // At scale 2 the same tree is twice as many pixels.
    const QImage twice = ScreenRenderer::renderScreen(2);
    ASSERT_EQ(twice.size(), QSize(640, 1136));
    EXPECT_EQ(at(twice, 170, 170), QColor(Qt::green));

    // A snapshot of a subtree is drawn in its own bounds.
    auto snapshot = red->snapshotImage(1);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->bitmap().size(), QSize(100, 100));
    EXPECT_EQ(snapshot->bitmap().pixelColor(75, 75), QColor(Qt::green));
    EXPECT_EQ(snapshot->bitmap().pixelColor(5, 5), QColor(Qt::red));

    QTemporaryDir dir;
    const QString path = dir.filePath("screen.png");
    ASSERT_TRUE(ScreenRenderer::writePNG(path));
    QImage read(path);
    EXPECT_EQ(read.size(), QSize(320, 568));
}

TEST_F(ScreenRendererTest, LandscapeTurnsTheRootViewAndTheDisplay)
{
    auto corner = View::create(Rect(0, 0, 30, 20)); // the interface's top-left corner
    corner->setBackgroundColor(kRed);
    root->addSubview(corner);
    for (auto orientation : { InterfaceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight }) {
        Application::shared().setStatusBarOrientation(orientation);
        EXPECT_EQ(root->bounds().size, Size(568, 320));
        EXPECT_EQ(window->bounds().size, Size(320, 568)); // the window stays portrait
        // Turned by an exact quarter: the root covers the window to the last bit, not a hair askew.
        EXPECT_EQ(root->frame(), window->bounds());
        EXPECT_EQ(corner->convertRectToView(corner->bounds(), nullptr).size, Size(20, 30));
        const QImage display = ScreenRenderer::renderDisplay(orientation);
        ASSERT_EQ(display.size(), QSize(568, 320));
        // Drawn upright at once, it is the portrait screen turned; drawn again over a kept frame, it
        // leaves nothing of that frame.
        EXPECT_EQ(display,
            ScreenRenderer::renderScreen().transformed(
                ScreenRenderer::screenToDisplay(orientation, Size(320, 568))));
        QImage kept(568, 320, QImage::Format_ARGB32_Premultiplied);
        kept.fill(Qt::green);
        kept.setDevicePixelRatio(2);
        ScreenRenderer::renderDisplayInto(kept, orientation, 1);
        EXPECT_EQ(kept, display);
        EXPECT_EQ(at(display, 2, 2), QColor(Qt::red)) << int(orientation);
        EXPECT_EQ(at(display, 28, 18), QColor(Qt::red)) << int(orientation);
        EXPECT_EQ(at(display, 32, 2), QColor(Qt::white)) << int(orientation);
        EXPECT_EQ(at(display, 2, 22), QColor(Qt::white)) << int(orientation);
        // The display map agrees with view conversion: the corner's far point lands at (30, 20).
        const Point onScreen = corner->convertPointToView(Point(30, 20), nullptr);
        const QPointF shown
            = ScreenRenderer::screenToDisplay(orientation, Size(320, 568)).map(onScreen.toQPointF());
        EXPECT_NEAR(shown.x(), 30, 1e-3);
        EXPECT_NEAR(shown.y(), 20, 1e-3);
    }
    // The status bar runs along the interface's top, in screen coordinates.
    Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(Application::shared().statusBarFrame(), Rect(0, 0, 20, 568));
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    EXPECT_EQ(Application::shared().statusBarFrame(), Rect(0, 0, 320, 20));
    EXPECT_EQ(root->transform(), AffineTransform::identity());
    EXPECT_EQ(Screen::mainScreen().applicationFrame(), Rect(0, 20, 320, 548));
}

TEST_F(ScreenRendererTest, HigherWindowsCoverLowerOnes)
{
    auto overlay = Window::create(Rect(0, 0, 320, 20));
    overlay->setWindowLevel(Window::kLevelStatusBar);
    overlay->setBackgroundColor(kBlue);
    Application::shared().addWindow(overlay);
    // Listed after the overlay but lower: drawn below it.
    auto later = Window::create(Rect(0, 0, 320, 100));
    later->setBackgroundColor(kGreen);
    Application::shared().addWindow(later);
    const QImage image = ScreenRenderer::renderScreen();
    EXPECT_EQ(at(image, 5, 5), QColor(Qt::blue));
    EXPECT_EQ(at(image, 5, 50), QColor(Qt::green));
    EXPECT_EQ(at(image, 5, 150), QColor(Qt::white));
    EXPECT_TRUE(window->isKeyWindow());
}

// A square of one colour, drawn straight into each frame as plain text is.
class Swatch : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override
    {
        context.setFillColor(colour);
        context.fillRect(bounds());
    }
    bool canDrawDirectly() const override { return true; }
    Color colour = kBlue;
};

// A host draws the display frame after frame into the picture it keeps: a frame with nothing changed
// since the last shows the same pixels, whether the picture was left alone or drawn over meanwhile,
// and whatever changed, was drawn anew or is animating shows in the next frame.
class KeptDisplayTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        auto info = std::make_shared<DeviceInfo>();
        info->setIdiom(UserInterfaceIdiom::Phone);
        info->setScreenScale(1);
        DeviceInfo::setCurrentForTesting(info);
        window = Window::create();
        window->setBackgroundColor(kWhite);
        root = View::create();
        window->setRootView(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
        VirtualClockTest::TearDown();
    }
    QImage frame()
    {
        ScreenRenderer::renderDisplayInto(picture, InterfaceOrientation::Portrait, 1);
        return picture.copy();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
    QImage picture { 320, 568, QImage::Format_ARGB32_Premultiplied };
};

TEST_F(KeptDisplayTest, AFrameAtRestReportsNoChangeSoItsHostShowsNothingNew)
{
    auto box = View::create(Rect(10, 10, 100, 100));
    box->setBackgroundColor(kRed);
    root->addSubview(box);
    const auto render
        = [&] { return ScreenRenderer::renderDisplayInto(picture, InterfaceOrientation::Portrait, 1); };
    EXPECT_TRUE(render());
    EXPECT_FALSE(render());
    EXPECT_FALSE(render());
    box->setBackgroundColor(kGreen);
    EXPECT_TRUE(render());
    EXPECT_FALSE(render());
    // Pixels drawn into the picture by someone else count as a change: the display is put back.
    picture.fill(Qt::black);
    EXPECT_TRUE(render());
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(Qt::green));
    EXPECT_FALSE(render());
}

TEST_F(KeptDisplayTest, FramesShowEveryChangeAndOnlyThat)
{
    auto box = View::create(Rect(10, 10, 100, 100));
    box->setBackgroundColor(kRed);
    auto swatch = std::make_shared<Swatch>(Rect(200, 300, 40, 40));
    swatch->setNeedsDisplay();
    root->addSubview(box);
    root->addSubview(swatch);
    const QImage first = frame();
    EXPECT_EQ(first.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(first.pixelColor(205, 305), QColor(Qt::blue));
    EXPECT_EQ(frame(), first);
    picture.fill(Qt::green);
    EXPECT_EQ(frame(), first);
    picture.fill(Qt::green);
    EXPECT_EQ(frame(), first);

    box->setBackgroundColor(kGreen);
    EXPECT_EQ(frame().pixelColor(15, 15), QColor(Qt::green));
    swatch->colour = kRed;
    swatch->setNeedsDisplay();
    EXPECT_EQ(frame().pixelColor(205, 305), QColor(Qt::red));
    box->setHidden(true);
    EXPECT_EQ(frame().pixelColor(15, 15), QColor(Qt::white));
    box->removeFromSuperview();
    box->setHidden(false);
    EXPECT_EQ(frame().pixelColor(15, 15), QColor(Qt::white));
    root->addSubview(box);
    EXPECT_EQ(frame().pixelColor(15, 15), QColor(Qt::green));

    // What changed under a hidden view shows with it.
    auto holder = View::create(Rect(150, 10, 100, 100));
    auto inner = View::create(Rect(0, 0, 50, 50));
    inner->setBackgroundColor(kRed);
    holder->addSubview(inner);
    root->addSubview(holder);
    EXPECT_EQ(frame().pixelColor(155, 15), QColor(Qt::red));
    holder->setHidden(true);
    EXPECT_EQ(frame().pixelColor(155, 15), QColor(Qt::white));
    inner->setBackgroundColor(kBlue);
    picture.fill(Qt::green);
    EXPECT_EQ(frame().pixelColor(155, 15), QColor(Qt::white));
    holder->setHidden(false);
    EXPECT_EQ(frame().pixelColor(155, 15), QColor(Qt::blue));

    // A fade of green over white, drawn as the clock moves it, and at rest once it ended.
    View::animate(
        1.0, 0, ViewAnimationOptionCurveLinear, [&] { box->setAlpha(0); }, nullptr);
    Transaction::flush();
    std::vector<int> reds;
    for (int step = 0; step < 3; ++step) {
        advance(0.25);
        reds.push_back(frame().pixelColor(15, 15).red());
        picture.fill(Qt::green);
    }
    EXPECT_NEAR(reds[0], 64, 3);
    EXPECT_NEAR(reds[1], 128, 3);
    EXPECT_NEAR(reds[2], 191, 3);
    advance(0.5);
    const QImage rest = frame();
    EXPECT_EQ(rest.pixelColor(15, 15), QColor(Qt::white));
    picture.fill(Qt::green);
    EXPECT_EQ(frame(), rest);
}

} // namespace

/*
 * Drives an add-section tile with simulated touches and checks its presses, its drag shadow, its
 * behaviour during snapshots and the placing of its title and arrow. The fixture builds a chain of
 * window, root controller, host view and tile, and the tile's tap action is sent to the host,
 * which counts it. Touches are delivered through the window, so the chain has to be complete
 * before the first one.
 */
#include "foundation/SnapshotUtility.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSTOCAddSectionButton.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

// Used both for the host's handler and for the tile's target; the two have to agree for a tap to
// be counted.
constexpr platform::ControlAction kTapped { "tileTapped:" };

class TileHost : public platform::View {
public:
    TileHost()
    {
        handle(kTapped, [this](platform::Control*) { ++taps; });
    }
    int taps = 0;
};

class TOCButtonTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The tablet idiom is installed before the window and views are created, so anything they
        // read while being built already sees it.
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        host = std::make_shared<TileHost>();
        host->setFrame(Rect(0, 0, 768, 1024));
        controller->view()->addSubview(host);
        // The tile covers 100 to 350 in both directions of the host, so a touch at (200, 200)
        // lands inside it.
        tile = std::make_shared<TSTOCAddSectionButton>(Rect(100, 100, 250, 250));
        tile->addTarget(std::static_pointer_cast<platform::Responder>(host), kTapped,
            platform::ControlEventTouchUpInside);
        host->addSubview(tile);
        setTouchedWindow(window);
    }
    void TearDown() override
    {
        // Views are released from the inside out, and only then are the application, device and
        // preference objects reset.
        tile.reset();
        host.reset();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    std::shared_ptr<TileHost> host;
    std::shared_ptr<TSTOCAddSectionButton> tile;
};

TEST_F(TOCButtonTest, ATouchThatWandersMoreThanThirtyPointsIsNoPress)
{
    // A move of exactly 30 points is still a press, so the count becomes 1.
    down(Point(200, 200));
    move(Point(230, 200));
    up(Point(230, 200));
    EXPECT_EQ(host->taps, 1);

    // One point more ends the press for good: returning to the starting point before lifting does
    // not revive it, and the count stays at 1.
    down(Point(200, 200));
    move(Point(231, 200));
    up(Point(200, 200));
    EXPECT_EQ(host->taps, 1);
}

TEST_F(TOCButtonTest, DraggedTilesCastAShadowAndSnapshotsShowNoPressedOverlay)
{
    tile->setDragging(true);
    // The shadow is read after a layout pass, both here and once the drag has ended.
    tile->layoutIfNeeded();
    EXPECT_EQ(tile->layer()->shadowOpacity(), 0.3f);
    EXPECT_EQ(tile->layer()->shadowRadius(), 5.f);
    tile->setDragging(false);
    tile->layoutIfNeeded();
    EXPECT_EQ(tile->layer()->shadowOpacity(), 0.f);

    // Held down long enough for the overlay, then the page is rendered for a snapshot.
    down(Point(200, 200));
    advance(0.3);
    tile->layoutIfNeeded();
    ASSERT_TRUE(tile->highlightView());
    EXPECT_FALSE(tile->highlightView()->isHidden());
    // The notification names the host, not the tile: a snapshot of a view that contains the tile
    // counts for the tile too. The state changes as soon as the notice is posted, while the
    // overlay is checked after the next layout.
    platform::NotificationCenter::defaultCenter().post(kTSViewWillSnapshotNotification, host);
    EXPECT_TRUE(tile->isSnapshotting());
    tile->layoutIfNeeded();
    EXPECT_TRUE(tile->highlightView()->isHidden());
    platform::NotificationCenter::defaultCenter().post(kTSViewDidSnapshotNotification, host);
    EXPECT_FALSE(tile->isSnapshotting());
    // A snapshot of another view leaves the tile alone.
    platform::NotificationCenter::defaultCenter().post(kTSViewWillSnapshotNotification, controller);
    EXPECT_FALSE(tile->isSnapshotting());
    // Ends the touch begun above, so that none is still down when teardown releases the tile.
    up(Point(200, 200));
}

TEST_F(TOCButtonTest, AddTileCentresTitleAndArrowAsOneGroup)
{
    tile->setTitle(QStringLiteral("Add a section"), platform::ControlStateNormal);
    tile->layoutIfNeeded();
    const Rect title = tile->titleLabel()->frame();
    const Rect arrow = tile->imageView()->frame();
    // The arrow follows the title at 6 points, and the space left of the title matches the space
    // right of the arrow. A group 130 points wide would leave 60 on either side of the 250-point
    // tile.
    EXPECT_NEAR(arrow.minX() - title.maxX(), 6, 1);
    EXPECT_NEAR(title.minX() - 0, 250 - arrow.maxX(), 2);
}

} // namespace

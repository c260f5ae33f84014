// The application's run state, its notifications, URLs and the screen it reports.
#include "platform/ui/Application.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/ScaledImageCache.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace platform;

namespace {

// The application and the current device are shared by the whole program, so each test puts them
// back. The tests count on that: they expect a fresh application that is active and has no
// handlers set.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
    }
};

TEST_F(ApplicationTest, StateChangesPostTheNotificationsInOrder)
{
    QStringList names;
    const Object* sender = nullptr;
    // An empty name hears every notification, so the observer picks out the application's own by
    // the start of their names.
    auto token = NotificationCenter::defaultCenter().addObserver(QString(), {}, [&](const Notification& n) {
        if (n.name().startsWith("Application")) {
            names << n.name();
            sender = n.sender().get();
        }
    });
    auto& app = Application::shared();
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    app.setApplicationState(ApplicationState::Background); // passes through inactive
    app.setApplicationState(ApplicationState::Background); // no change, no post
    app.setApplicationState(ApplicationState::Active);
    app.setApplicationState(ApplicationState::Inactive);
    // Going to the background posts two, repeating it none, coming back two and going inactive
    // one: five in all.
    EXPECT_EQ(names,
        QStringList({ kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
            kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification,
            kApplicationWillResignActiveNotification }));
    // Each post overwrites the sender, so this checks the last one.
    EXPECT_EQ(sender, &app);
}

// A launch ends in the program's first becoming active: without it nothing counts the launch.
TEST_F(ApplicationTest, FinishingTheLaunchBecomesActiveOnce)
{
    QStringList names;
    auto token = NotificationCenter::defaultCenter().addObserver(QString(), {}, [&](const Notification& n) {
        if (n.name().startsWith("Application"))
            names << n.name();
    });
    auto& app = Application::shared();
    // The application already counts as active before this, and setting the same state again would
    // post nothing. Finishing the launch has to post the notification all the same.
    app.finishLaunching();
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    EXPECT_EQ(names, QStringList({ kApplicationDidBecomeActiveNotification }));
}

TEST_F(ApplicationTest, OrientationChangesAreAnnounced)
{
    QStringList names;
    // Starts at a value no post is expected to carry. Both notifications overwrite it, so the
    // check below sees what the last one, the status bar's, carried.
    std::int64_t old = -1;
    auto token = NotificationCenter::defaultCenter().addObserver(QString(), {}, [&](const Notification& n) {
        if (n.name().contains("Orientation")) {
            names << n.name();
            old = n.userInfo()["orientation"].toInt64();
        }
    });
    auto& app = Application::shared();
    app.setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    app.setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    // Setting the same orientation a second time adds nothing to the list.
    EXPECT_EQ(names,
        QStringList({ kDeviceOrientationDidChangeNotification,
            kApplicationDidChangeStatusBarOrientationNotification }));
    EXPECT_EQ(old, 1);
    // The result tells whether a handler took the tap. This first tap is not kept for the handler
    // set later, so the count ends at 1.
    EXPECT_FALSE(app.statusBarTapped());
    int taps = 0;
    app.setStatusBarTapHandler([&] { ++taps; });
    EXPECT_TRUE(app.statusBarTapped());
    EXPECT_EQ(taps, 1);
}

TEST_F(ApplicationTest, OpenURLGoesThroughTheHook)
{
    auto& app = Application::shared();
    const URL url(QStringLiteral("tessary://section/1"));
    // With no handler set, nothing opens the URL and the call returns false.
    EXPECT_FALSE(app.openURL(url));
    QString opened;
    app.setOpenURLHandler([&](const URL& u) {
        opened = u.absoluteString();
        return true;
    });
    EXPECT_TRUE(app.openURL(url));
    EXPECT_EQ(opened, "tessary://section/1");
}

TEST_F(ApplicationTest, ScreenFollowsTheDeviceAndHidesTheStatusBar)
{
    auto info = std::make_shared<DeviceInfo>();
    info->setIdiom(UserInterfaceIdiom::Pad);
    info->setScreenScale(2);
    DeviceInfo::setCurrentForTesting(info);
    const Screen screen = Screen::mainScreen();
    EXPECT_EQ(screen.bounds(), Rect(0, 0, 768, 1024));
    EXPECT_EQ(screen.scale(), 2);
    // At scale 2 the grid has steps of a half: 4.3 is 8.6 pixels, which rounds to 9, or 4.5
    // points. At scale 1 the same value rounds to 4.
    EXPECT_EQ(screen.roundToPixelGrid(4.3f), 4.5f);
    EXPECT_EQ(Screen(Rect(), 1).roundToPixelGrid(4.3f), 4.0f);
    Application::shared().setStatusBarHidden(true);
    EXPECT_EQ(Application::shared().statusBarFrame(), Rect::zero());
    // The screen was made before the status bar was hidden, yet it gives the whole area, so the
    // frame is worked out when asked for.
    EXPECT_EQ(screen.applicationFrame(), Rect(0, 0, 768, 1024));
}

} // namespace

namespace {

TEST_F(ApplicationTest, AMemoryWarningDropsTheKeptScaledPictures)
{
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    QRect area;
    const QImage kept = ScaledImageCache::shared().scaled(
        picture, QRectF(0, 0, 64, 64), QRectF(0, 0, 97, 97), QTransform::fromScale(2, 2), &area);
    ASSERT_FALSE(kept.isNull());
    // Without this check a cache that kept nothing would pass the one after the warning.
    EXPECT_GT(ScaledImageCache::shared().byteCount(), 0u);
    Application::shared().postMemoryWarning();
    // The cache lets go of its pictures even while the test still holds one; that copy stays
    // valid, since a QImage shares its pixels by reference count.
    EXPECT_EQ(ScaledImageCache::shared().byteCount(), 0u);
}

} // namespace

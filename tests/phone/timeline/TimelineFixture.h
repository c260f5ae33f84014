#pragma once

#include "TimelineDelegateDefaults.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "phone/timeline/TSNanoTimelineViewControllerDelegate.h"
#include "platform/base/Value.h"

#include "support/LoopbackServer.h"
#include "support/RecordingUsage.h"
#include "support/ui/FrameClockTest.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>

class TSFeed;
class TSItemSource;
class TSSection;
namespace platform {
class Window;
}

namespace timelinetest {

// What the phone root would hear from the timeline.
class RecordingTimelineDelegate : public TimelineDelegateDefaults {
public:
    void timelineViewControllerDidSelectItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>& item) override
    {
        selected.push_back(item);
    }
    void timelineViewControllerShowBanner(TSNanoTimelineViewController&, const QString& text, const QString&,
        double, std::function<void()> tapped) override
    {
        banners << text;
        bannerTap = std::move(tapped);
    }
    void timelineViewControllerDisplayShoppingCartWithURL(
        TSNanoTimelineViewController&, const platform::URL& url) override
    {
        carts << url.absoluteString();
    }

    void timelineViewControllerOpenURL(TSNanoTimelineViewController&, const platform::URL& url) override
    {
        opened << url.absoluteString();
    }
    void timelineViewControllerShowSocialCardForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>& item) override
    {
        socialCards.push_back(item);
    }

    void timelineViewControllerDidShowDrawer(TSNanoTimelineViewController&, platform::View* view) override
    {
        drawersShown.push_back(view);
    }
    void timelineViewControllerDidCloseDrawer(TSNanoTimelineViewController&, platform::View* view) override
    {
        drawersClosed.push_back(view);
    }

    void timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&) override
    {
        fullScreen << "will enter";
    }
    void timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&) override
    {
        fullScreen << "will exit";
    }
    void timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&) override
    {
        fullScreen << "did exit";
    }

    std::vector<std::shared_ptr<TSItem>> selected;
    QStringList fullScreen;
    std::vector<std::shared_ptr<TSItem>> socialCards;
    std::vector<platform::View*> drawersShown;
    std::vector<platform::View*> drawersClosed;
    QStringList opened;
    QStringList banners;
    std::function<void()> bannerTap;
    QStringList carts;
};

// A phone-sized window showing a section's timeline, over a loopback service whose feeds hold
// `perPage` stories a page, `pagesPerSection` pages deep.
class TimelineTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows a timeline of the section on a window of the size, and waits for its first load.
    void open(const QString& sectionID, platform::Size size = platform::Size(320, 568));
    void run(double seconds);
    static bool loaded(const std::shared_ptr<TSFeed>& feed);
    static std::shared_ptr<TSSection> section(const QString& id);
    std::shared_ptr<TSNanoTimelineGridView> selectedGrid() const;
    // Writes the window to a PNG for a person to look at.
    void look(const QString& name);
    QStringList requestedSoFar();
    // Turns to the page and lets the flip come to rest.
    void flipTo(std::int32_t index);

    void answerFeed(const httplib::Request& req, httplib::Response& res);

    std::mutex mutex;
    QStringList requested;
    int perPage = 6;
    int pagesPerSection = 2;
    bool failing = false;
    // Stories a section's first page starts with (each a story id), ahead of the usual ones.
    QMap<QString, QStringList> leadStories;
    std::unique_ptr<testsupport::ScopedRecordingUsage> usage;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoTimelineViewController> timeline;
    std::shared_ptr<RecordingTimelineDelegate> delegate = std::make_shared<RecordingTimelineDelegate>();
    std::shared_ptr<TSFeed> feed;
    testsupport::LoopbackServer server;
};

} // namespace timelinetest

/*
 * Runs a real timeline controller against a loopback HTTP server that makes up its feeds and
 * pictures. SetUp clears stored state, points the preferences at the server and installs the
 * routes; open() then builds the device, window and controller, and waits for the first load. The
 * feed requests come back to answerFeed on the server's side, which shares the request list with
 * the test through a mutex. Time moves when run() advances the test clock, so flips and animations
 * progress only as far as a test asks. TearDown takes things apart in the opposite direction,
 * views first and shared stores last.
 */
#include "TimelineFixture.h"

#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "user/TSUser.h"

#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

using platform::Value;

namespace timelinetest {

namespace {

// Builds one feed item whose kind follows from its id. An empty nextPageKey or imageBase leaves
// the matching fields out, which is how answerFeed marks stories that end no page or carry no
// picture.
Value timelineStory(const QString& id, const QString& nextPageKey, const QString& imageBase)
{
    Value::Dictionary item { { "type", "post" }, { "id", id }, { "title", "Story " + id },
        { "text", "A few words about " + id + " to fill its part of the page, and a few more after them." },
        { "excerptText",
            "The survey ran for three seasons, and the counts held steady through each of them. "
            "Volunteers walked the same paths at dawn and wrote down what they saw and heard." },
        { "sourceURL", "https://news.example/" + id }, { "expiresDate", 4102444800.0 },
        { "authorDisplayName", "Field Notes" }, { "dateCreated", 4102444700.0 - 3600 } };
    // A lead story named "status-…" is a social status instead of an article.
    if (id.startsWith(QLatin1String("status"))) {
        item.set("type", "status");
        item.set("text", "Lunch by the river, " + id + ".");
    }
    // A lead story named "picture-…" is a picture served by the test's own server.
    if (id.startsWith(QLatin1String("picture")) && !imageBase.isEmpty()) {
        const QString url = imageBase + "/images/" + id + ".png";
        item.set("type", "image");
        item.set("image",
            Value(Value::Dictionary { { "smallURL", url }, { "mediumURL", url }, { "largeURL", url },
                { "original_width", 800 }, { "original_height", 600 } }));
        // Returns before the page key and inline image are added, so a picture story can't carry
        // the feed on to a next page. Lead stories are given no page key, so nothing is lost.
        return std::move(item).build();
    }
    // A lead story named "social-…" has social activity of its own on the service.
    if (id.startsWith(QLatin1String("social")))
        item.set("tessarySocialId", "s-" + id);
    if (!nextPageKey.isEmpty())
        item.set("nextPageKey", nextPageKey);
    // Picks stories by the number after the last dash: with six a page, "news-1-1" and "news-1-4"
    // get an inline image. An id that ends in a word converts to 0 and gets none.
    if (!imageBase.isEmpty() && id.section('-', -1).toInt() % 3 == 1) {
        const QString url = imageBase + "/images/" + id + ".png";
        item.set("inlineImage",
            Value(Value::Dictionary { { "smallURL", url }, { "mediumURL", url }, { "largeURL", url },
                { "original_width", 800 }, { "original_height", 600 } }));
    }
    return std::move(item).build();
}

// The response body is one JSON object per line, so the newline is part of the format. The section
// id goes into a copy, and tells the reader which of several requested sections the line belongs
// to.
std::string timelineLine(const Value& object, const QString& sectionID)
{
    Value::Dictionary copy(object);
    copy.set("sectionID", sectionID);
    return platform::JSON::write(std::move(copy).build()).toStdString() + "\n";
}

// A picture of strong colours, so that a page that shows it is told from paper and shade.
std::string timelinePicture(const std::string& path)
{
    QImage image(160, 120, QImage::Format_RGB32);
    // The hue comes from the path, so one picture keeps its colours for the whole run while
    // different paths usually differ. The sum below can pass 359, so it is wrapped: hue 300 at the
    // far corner gives 300 + 79 + 119 = 498, drawn as 138.
    const int hue = int(std::hash<std::string> {}(path) % 360);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv((hue + x / 2 + y) % 360, 220, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

void TimelineTest::SetUp()
{
    FrameClockTest::SetUp();
    advance(100);
    TSUser::forgetCurrentUserForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    // The files go before the preferences are built again and before Scheme and Host are written;
    // done later, this would throw away the settings that lead requests to the loopback server.
    QDir(platform::Paths::preferences()).removeRecursively();
    TSPreferences::resetSharedInstanceForTesting();
    TSRegisterItemClasses();
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject("Scheme", Value("http"));
    defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    // The hint is its own test's subject; elsewhere it would swallow the first touches.
    defaults->setBool("NanoTimelineHasShownFlipHint", true);
    for (const char* path : { R"(/v1/users/updateFeed/.*)" }) {
        // The handlers capture this and run on the server's threads. The server is declared last
        // in the class, so it is destroyed before the mutex and lists they use.
        server.server().Get(
            path, [this](const httplib::Request& req, httplib::Response& res) { answerFeed(req, res); });
        server.server().Post(
            path, [this](const httplib::Request& req, httplib::Response& res) { answerFeed(req, res); });
    }
    server.server().Get(R"(/images/.*)", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(timelinePicture(req.path), "image/png");
    });
    usage = std::make_unique<testsupport::ScopedRecordingUsage>();
    itemSource = TSItemSource::create();
}

void TimelineTest::TearDown()
{
    // A test that never called open() has no timeline, hence the check. Clearing the delegate
    // first keeps messages sent during the teardown out of the recording.
    if (timeline)
        timeline->setDelegate({});
    window.reset();
    timeline.reset();
    for (const auto& request : TSHTTPRequest::activeRequests())
        request->cancel();
    // Lets events already queued by the cancelled requests run while the feed, the item source and
    // the usage recorder still exist.
    testsupport::pumpEvents();
    feed.reset();
    itemSource.reset();
    usage.reset();
    TSSnapshotCache::resetSharedCacheForTesting();
    TSImageCache::resetSharedCacheForTesting();
    TSFlipViewController::resetSnapshotPreloadingPreventionForTesting();
    platform::Application::resetForTesting();
    platform::ScreenReader::resetForTesting();
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    TSUser::forgetCurrentUserForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    TSPreferences::resetSharedInstanceForTesting();
    FrameClockTest::TearDown();
}

void TimelineTest::answerFeed(const httplib::Request& req, httplib::Response& res)
{
    const QStringList sections = QString::fromStdString(req.get_param_value("sections")).split(',');
    const QString pageKey = QString::fromStdString(req.get_param_value("pageKey"));
    std::lock_guard lock(mutex);
    // Recorded before the failure check, so refused requests are listed too. A first page reads
    // "news" and a later one "news@news-1".
    for (const QString& s : sections)
        requested.push_back(pageKey.isEmpty() ? s : s + "@" + pageKey);
    if (failing) {
        res.status = 500;
        return;
    }
    std::string body;
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    for (const QString& s : sections) {
        // The page key names the page just read: "news-1" gives 1 + 1 = 2, and no key means page
        // 1.
        const int page = pageKey.isEmpty() ? 1 : pageKey.section('-', -1).toInt() + 1;
        if (page == 1)
            for (const QString& id : leadStories.value(s))
                body += timelineLine(
                    timelineStory(id, {}, id.startsWith(QLatin1String("picture")) ? base : QString()), s);
        for (int i = 1; i <= perPage; ++i) {
            // Only the final story of a page carries the key, and only while pages remain. With
            // two pages of six, "news-1-6" carries "news-1" and "news-2-6" carries none, which
            // ends the paging.
            const bool last = i == perPage && page < pagesPerSection;
            body += timelineLine(timelineStory(QStringLiteral("%1-%2-%3").arg(s).arg(page).arg(i),
                                     last ? QStringLiteral("%1-%2").arg(s).arg(page) : QString(), base),
                s);
        }
        body += timelineLine(Value(Value::Dictionary { { "type", "metadata" }, { "EOS", true } }), s);
    }
    res.set_content(body, "application/json");
}

QStringList TimelineTest::requestedSoFar()
{
    std::lock_guard lock(mutex);
    return requested;
}

void TimelineTest::run(double seconds)
{
    // Moves the clock in frames of at most a sixtieth of a second, handling events after each.
    // run(0.1) takes six steps, and run(0) still handles what is queued once. The 1e-9 limit stops
    // rounding left over from the subtraction from adding a stray frame.
    constexpr double kFrame = 1.0 / 60;
    testsupport::pumpEvents();
    while (seconds > 1e-9) {
        const double step = std::min(seconds, kFrame);
        advance(step);
        testsupport::pumpEvents();
        seconds -= step;
    }
}

bool TimelineTest::loaded(const std::shared_ptr<TSFeed>& feed)
{
    // Both halves are needed: a feed that has not started is not loading either. A true result
    // says the attempt is over, not that stories came.
    return testsupport::pumpUntil([&] { return feed->hasAttemptedLoad() && !feed->isLoading(); });
}

std::shared_ptr<TSSection> TimelineTest::section(const QString& id)
{
    // The title is the id with its first letter raised, "news" giving "News", so the id must not
    // be empty.
    return TSSection::sectionWithIdentifier(id, id.at(0).toUpper() + id.mid(1));
}

void TimelineTest::open(const QString& sectionID, platform::Size size)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenScale(2);
    device->setScreenSize(QSizeF(size.width, size.height));
    // Set before the window and controller are made, so they see this device from their first
    // layout.
    platform::DeviceInfo::setCurrentForTesting(device);
    window = platform::Window::create(platform::Rect(0, 0, size.width, size.height));
    timeline = TSNanoTimelineViewController::create(itemSource);
    // Joined before the feed is selected, so the recording also covers what the selection sets
    // off.
    timeline->setDelegate(delegate);
    feed = itemSource->feedForSection(section(sectionID));
    timeline->setSelectedFeed(feed);
    window->setRootViewController(timeline);
    window->makeKeyAndVisible();
    run(0);
    EXPECT_TRUE(loaded(feed));
    run(1.0);
}

std::shared_ptr<TSNanoTimelineGridView> TimelineTest::selectedGrid() const
{
    return timeline->selectedGridView();
}

void TimelineTest::look(const QString& name)
{
    // The pictures come from the loopback service and are decoded off the main thread.
    (void)testsupport::pumpUntil([] { return false; }, 0.3);
    run(0.1);
    testsupport::renderForLooking(*window, name, 1);
}

void TimelineTest::flipTo(std::int32_t index)
{
    // Turns one page at a time, with a second of frames after each so the next flip starts from
    // rest. The index must be one the controller can reach, since nothing else ends the loops.
    auto flip = timeline->flipViewController();
    while (flip->selectedIndex() < index) {
        flip->flipToNextView();
        run(1.0);
    }
    while (flip->selectedIndex() > index) {
        flip->flipToPreviousView();
        run(1.0);
    }
}

} // namespace timelinetest

/*
 * Prepares the process to run as a phone and builds the fixed stories, feed and page view that the
 * phone benchmarks time. The device and settings go in first, since the later helpers work under
 * them. Stories depend only on their index and the feed on its items, so repeated runs get the
 * same input.
 */
#include "PhoneTimelineBenchSetup.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QSizeF>

namespace phonebench {

void setUpPhone(float width, float height, float scale)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenScale(scale);
    device->setScreenSize(QSizeF(width, height));
    // The device is filled in completely before it becomes the current one, so code asking for it
    // sees the idiom, scale and size together.
    platform::DeviceInfo::setCurrentForTesting(device);
    TSRegisterItemClasses();
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    platform::UserDefaults::standard()->setBool("NanoTimelineHasShownFlipHint", true);
}

void tearDownPhone()
{
    // Clears the device override alone; the item classes, the default settings and the hint flag
    // stay as set.
    platform::DeviceInfo::setCurrentForTesting(nullptr);
}

platform::Value::Dictionary storyDictionary(int i)
{
    // The index makes the id, title and address distinct, and each story is a minute older than
    // the one before: story 3 is dated 1.7e9 - 180.
    return platform::Value::Dictionary { { "type", "post" }, { "id", QStringLiteral("story-%1").arg(i) },
        { "title", QStringLiteral("A story about the survey, part %1").arg(i) },
        { "excerptText",
            "The survey ran for three seasons, and the counts held steady through each of them. "
            "Volunteers walked the same paths at dawn and wrote down what they saw and heard." },
        { "authorDisplayName", "Field Notes" }, { "dateCreated", 1.7e9 - 60.0 * i },
        { "sourceURL", QStringLiteral("https://news.example/%1").arg(i) } };
}

std::shared_ptr<platform::View> laidOutPageView(
    TSNanoTimelineViewController& timeline, const std::shared_ptr<TSPage>& page, float width, float height)
{
    auto view = timeline.viewForPage(page, 0);
    // The frame comes before the layout pass, which then works at the requested size.
    view->setFrame(platform::Rect(0, 0, width, height));
    view->layoutIfNeeded();
    return view;
}

std::shared_ptr<TSFeed> worldFeed(const TSItemList& items)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("world"));
    feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
    feed->setItems(items);
    feed->setLastFetchStartTime(1.7e9);
    feed->setNeverLoadMore(true);
    return feed;
}

} // namespace phonebench

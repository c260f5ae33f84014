#pragma once

#include "layout/TSPageEntry.h"
#include "platform/base/Value.h"

#include <memory>

class TSFeed;
class TSNanoTimelineViewController;
class TSPage;
namespace platform {
class View;
}

// What the phone benchmarks share: the phone they run as, the section's feed of stories that their
// timelines show, and a page of it laid out.
namespace phonebench {

// The process as a phone of that screen: the device, the item classes, the standard settings, and
// the timeline's first-flip hint already shown (it would hold the first page back). Undone by
// tearDownPhone.
void setUpPhone(float width, float height, float scale);
void tearDownPhone();

// Story i of a section's feed as the service sends it; each benchmark adds what it needs on top.
platform::Value::Dictionary storyDictionary(int i);

// The timeline's view of the page at a screen's size, laid out as the screen would show it.
std::shared_ptr<platform::View> laidOutPageView(
    TSNanoTimelineViewController& timeline, const std::shared_ptr<TSPage>& page, float width, float height);

// The "world" section's feed holding the items, fetched and with nothing more to load.
std::shared_ptr<TSFeed> worldFeed(const TSItemList& items);

} // namespace phonebench

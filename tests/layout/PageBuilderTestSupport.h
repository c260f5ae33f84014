/*
 * Gives the page builder tests a fixed world to work in and a compact way to check the result. A
 * test derives from BuilderTest, which installs the template catalogue before each run, then makes
 * posts, feeds and pagebox groups with the helpers. The pages that come back are turned into short
 * strings, so a whole sequence of pages can be compared in one expectation. Text size and layout
 * frequency live in shared stores, so the fixture clears them between tests.
 */
#pragma once

#include "LayoutTestSupport.h"

#include "foundation/TSPreferences.h"
#include "layout/TSGridPage.h"
#include "layout/TSPageBuilder.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"

namespace layouttest {

// A small fixed set of tablet templates: plain pages of two to five items, photo pages, a status
// list, a block of short posts, a pagebox and fallbacks.
inline constexpr const char* kTabletTemplates = R"([
  [{"_name": "two", "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}],
  [{"_name": "three", "_types": ["first"], "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]},
   {"frame": [0.5, 0.5, 0.5, 0.5]}],
  [{"_name": "four", "frame": [0, 0, 0.5, 0.5]}, {"frame": [0.5, 0, 0.5, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]},
   {"frame": [0.5, 0.5, 0.5, 0.5]}],
  [{"_name": "five-small", "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.25]}, {"frame": [0.5, 0.5, 0.5, 0.25]},
   {"frame": [0, 0.75, 0.5, 0.25]}, {"frame": [0.5, 0.75, 0.5, 0.25]}],
  [{"_name": "photo3", "_types": ["photo"], "frame": [0, 0, 1, 0.6]}, {"frame": [0, 0.6, 0.5, 0.4]},
   {"frame": [0.5, 0.6, 0.5, 0.4]}],
  [{"_name": "photo6", "_types": ["photo"], "frame": [0, 0, 0.5, 0.3333]}, {"frame": [0.5, 0, 0.5, 0.3333]},
   {"frame": [0, 0.3333, 0.5, 0.3333]}, {"frame": [0.5, 0.3333, 0.5, 0.3333]}, {"frame": [0, 0.6667, 0.5, 0.3333]},
   {"frame": [0.5, 0.6667, 0.5, 0.3333]}],
  [{"_name": "video3", "_types": ["video"], "frame": [0, 0, 1, 0.6]}, {"frame": [0, 0.6, 0.5, 0.4]},
   {"frame": [0.5, 0.6, 0.5, 0.4]}],
  [{"_name": "audio4", "_types": ["audio"], "frame": [0, 0, 0.5, 0.5]}, {"frame": [0.5, 0, 0.5, 0.5]},
   {"frame": [0, 0.5, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}],
  [{"_name": "sections3", "_types": ["sectionLink"], "_noRotate": true, "frame": [0, 0, 1, 0.3333]},
   {"frame": [0, 0.3333, 1, 0.3333]}, {"frame": [0, 0.6667, 1, 0.3333]}],
  [{"_name": "status-list", "_avoidByDefault": true, "frame": [0, 0, 0.5, 1], "type": "tweetList"},
   {"frame": [0.5, 0, 0.5, 0.3333]}, {"frame": [0.5, 0.3333, 0.5, 0.3333]}, {"frame": [0.5, 0.6667, 0.5, 0.3333]}],
  [{"_name": "block", "_avoidByDefault": true, "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5], "type": "multi2"},
   {"frame": [0.5, 0.5, 0.5, 0.5]}],
  [{"_name": "pagebox", "_avoidByDefault": true, "frame": [0, 0, 0.5, 1], "type": "multi2"},
   {"frame": [0.5, 0, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}],
  [{"_name": "profile", "_avoidByDefault": true, "frame": [0, 0, 1, 0.25], "type": "profileHeader"},
   {"frame": [0, 0.25, 0.5, 0.75], "type": "profileMagazineShortList"}, {"frame": [0.5, 0.25, 0.5, 0.375]},
   {"frame": [0.5, 0.625, 0.5, 0.375]}],
  [{"_name": "fallback3", "_fallback": true, "_avoidByDefault": true, "frame": [0, 0, 1, 0.5]},
   {"frame": [0, 0.5, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}],
  [{"_name": "fallback2", "_fallback": true, "_avoidByDefault": true, "frame": [0, 0, 1, 0.5]},
   {"frame": [0, 0.5, 1, 0.5]}]
])";

// The feed says it has nothing more to load unless exhaustive is false, so a test about a feed
// that may still grow has to pass false. Feed and section identifiers are the same for each feed
// made here.
inline std::shared_ptr<TSFeed> makeFeed(const TSItemList& items, bool exhaustive = true)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("feed"));
    feed->setSection(TSSection::sectionWithIdentifier(QStringLiteral("section"), QStringLiteral("Section")));
    feed->setItems(items);
    feed->setNeverLoadMore(exhaustive);
    return feed;
}

// The render hints are an array holding one dictionary. Sections are numbered from zero: id "box"
// with two sections gives "box-0" and "box-1". With sections at 0 the group still carries its hint
// but has no sections.
inline std::shared_ptr<TSSectionGroup> pageboxGroup(
    const QString& id, const QString& type, int sections, int pageIndex, const QString& style = QString())
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setIdentifier(id);
    for (int i = 0; i < sections; ++i)
        group->addSection(
            TSSection::sectionWithIdentifier(QStringLiteral("%1-%2").arg(id).arg(i), QStringLiteral("S")));
    platform::Value::Dictionary hint;
    hint.set(QStringLiteral("type"), type);
    hint.set(QStringLiteral("pageIndex"), pageIndex);
    // Null and empty differ here: the default QString() leaves the key out, while an empty literal
    // would store an empty style.
    if (!style.isNull())
        hint.set(QStringLiteral("style"), style);
    group->setRenderHints(platform::Value::Array { platform::Value(hint) });
    return group;
}

// Yields "-" for a page that is not a grid page or has no layout, the template's name for a static
// layout, and the class name for other layouts, so an expectation can tell which kind was chosen.
inline QString templateName(const std::shared_ptr<TSPage>& page)
{
    const auto grid = std::dynamic_pointer_cast<TSGridPage>(page);
    if (!grid || !grid->layout())
        return QStringLiteral("-");
    if (const auto layout = std::dynamic_pointer_cast<TSStaticLayout>(grid->layout()))
        return layout->name();
    return grid->layout()->className();
}

// "name:id,id" per page.
inline QStringList describePages(const TSPageList& pages)
{
    // Two posts on the first template read as "two:p0,p1". Page order and item order are both
    // kept, so a changed placement shows up as well as a changed template.
    QStringList result;
    for (const auto& page : pages)
        result.append(templateName(page) + QLatin1Char(':') + ids(page->items()).join(QLatin1Char(',')));
    return result;
}

class BuilderTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so its state is in place while the
        // lines here run.
        LayoutTest::SetUp();
        useTemplates(kTabletTemplates);
        // The preferences object is shared by the whole process, so a size set by one test would
        // otherwise carry over into the next.
        TSPreferences::sharedInstance()->setTextSize(0);
    }
    void TearDown() override
    {
        TSPreferences::sharedInstance()->setTextSize(0);
        // Removing the key, rather than writing a value, leaves later tests with no stored
        // frequency at all.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("TopStoriesLayoutFrequency"));
        LayoutTest::TearDown();
    }
};

// Posts that fit a large or medium box: text between 500 and 1000 characters.
inline TSItemList mediumPosts(int count, const QString& prefix = QStringLiteral("p"), double date = 1.5e9)
{
    // Post i gets the prefix plus i as its id and a date i above the first, so p2 is newer than p1
    // and no dates tie. Two lists used in one test need different prefixes, or their ids collide.
    TSItemList items;
    for (int i = 0; i < count; ++i)
        items.push_back(post(QStringLiteral("%1%2").arg(prefix).arg(i), 700, 0, 0, date + i));
    return items;
}

} // namespace layouttest

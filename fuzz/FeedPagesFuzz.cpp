// Feed items into pages: the lines of a feed (one JSON item a line, as the stream brings them) made
// into items, then into the tablet's pages through the shipped layout templates and into the phone's
// pages. Every item a page shows is one of the feed's (or of its groups), and when the feed grows the
// pages built earlier stay as they were: first on the tablet (unless new items lead, when every page
// is built anew), between the new pages the phone reports on either side.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "layout/TSNanoPageBuilder.h"
#include "layout/TSPage.h"
#include "layout/TSPageBuilder.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "platform/base/JSON.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

TSItemList itemsOfLines(const QByteArray& text)
{
    TSItemList items;
    for (const QByteArray& line : text.split('\n')) {
        const platform::Value object = platform::JSON::parse(line, platform::JSON::Fragments::Refused);
        if (auto item = object.isDictionary() ? TSItemFactory::itemFromFeedDictionary(object) : nullptr)
            items.push_back(std::move(item));
    }
    return items;
}

void checkPagesShowFeedItems(const TSPageList& pages, const QSet<const TSItem*>& feedItems, const char* form)
{
    for (const auto& page : pages)
        for (const auto& shown : TSNanoPageBuilder::flattenedItemsForItems(page->items()))
            fuzzsupport::check(feedItems.contains(shown.get()),
                "every item a page shows is one of the feed's",
                QString::fromLatin1(form) + QStringLiteral(": ") + shown->description().left(300));
}

// The tablet keeps the pages built earlier first, together and in order, when the new items come
// after them, and builds every page anew when new items lead.
void checkTabletKeepsEarlierPages(const TSPageList& earlier, const TSPageList& grown)
{
    const bool kept
        = grown.size() >= earlier.size() && std::equal(earlier.begin(), earlier.end(), grown.begin());
    const bool anew = std::none_of(grown.begin(), grown.end(),
        [&](const auto& page) { return std::find(earlier.begin(), earlier.end(), page) != earlier.end(); });
    fuzzsupport::check(kept || anew, "the tablet keeps its earlier pages first, or builds all anew",
        QStringLiteral("%1 earlier pages, %2 now").arg(earlier.size()).arg(grown.size()));
}

// The phone keeps the pages built earlier as they are, together and in order, with the new pages
// before them (those it reports as prepended) and after them (those it reports as appended).
void checkPhoneKeepsEarlierPages(const TSPageList& earlier, const TSPageList& grown,
    const TSPageList& prepended, const TSPageList& appended)
{
    if (earlier.empty())
        return;
    const auto start = std::search(grown.begin(), grown.end(), earlier.begin(), earlier.end());
    fuzzsupport::check(start != grown.end(), "the phone's earlier pages stay together, as they were",
        QStringLiteral("%1 earlier pages, %2 now").arg(earlier.size()).arg(grown.size()));
    const auto same = [](TSPageList a, TSPageList b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    };
    fuzzsupport::check(same(TSPageList(grown.begin(), start), prepended)
            && same(TSPageList(start + std::ptrdiff_t(earlier.size()), grown.end()), appended),
        "the phone's new pages are the ones it reports before and after the earlier ones",
        QStringLiteral("%1 before and %2 after reported, %3 and %4 placed")
            .arg(prepended.size())
            .arg(appended.size())
            .arg(start - grown.begin())
            .arg(grown.end() - start - std::ptrdiff_t(earlier.size())));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::installReaderLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TSItemList items = itemsOfLines(fuzzsupport::bytes(data, size));
    if (items.empty())
        return 0;
    QSet<const TSItem*> feedItems;
    for (const auto& item : TSNanoPageBuilder::flattenedItemsForItems(items))
        feedItems.insert(item.get());
    for (const auto& item : items)
        feedItems.insert(item.get());

    auto feed = std::make_shared<TSFeed>(QStringLiteral("fuzz"));
    feed->setSection(TSSection::sectionWithIdentifier(QStringLiteral("fuzz"), QStringLiteral("Fuzz")));
    feed->setNeverLoadMore(true);
    const TSItemList firstHalf(items.begin(), items.begin() + std::ptrdiff_t((items.size() + 1) / 2));

    const TSPageList padPages = TSPageBuilder::pagesFromItems(items, feed, {});
    checkPagesShowFeedItems(padPages, feedItems, "tablet");
    const TSPageList padEarlier = TSPageBuilder::pagesFromItems(firstHalf, feed, {});
    const TSPageList padGrown = TSPageBuilder::pagesFromItems(items, feed, padEarlier);
    checkPagesShowFeedItems(padGrown, feedItems, "tablet, grown");
    checkTabletKeepsEarlierPages(padEarlier, padGrown);

    const TSPageList phonePages = TSNanoPageBuilder::pagesForItems(items, {}, feed);
    checkPagesShowFeedItems(phonePages, feedItems, "phone");
    const TSPageList phoneEarlier = TSNanoPageBuilder::pagesForItems(firstHalf, {}, feed);
    TSPageList prepended;
    TSPageList appended;
    const TSPageList phoneGrown
        = TSNanoPageBuilder::pagesForItems(items, phoneEarlier, feed, &prepended, &appended);
    checkPagesShowFeedItems(phoneGrown, feedItems, "phone, grown");
    checkPhoneKeepsEarlierPages(phoneEarlier, phoneGrown, prepended, appended);
    return 0;
}

/*
 * Drives the debug inspector screens with made-up stories, feeds, log entries and ads, and checks
 * the text, colours, rows and scripts that come back. Free helpers build the items and feeds, and
 * the fixture clears the two shared network loggers before a test body runs. A typical test
 * creates a screen, gives it its data, shows it through the base fixture, then reads its state
 * directly or asks the table's data source for cells. Loggers, pasteboard, user defaults and the
 * string manager are shared by the whole process, so what one test puts there can reach the next
 * unless it is reset.
 */
#include "SettingsTestSupport.h"

#include "settings/TSDebugAdViewController.h"
#include "settings/TSDebugFeedListViewController.h"
#include "settings/TSDebugFeedViewController.h"
#include "settings/TSDebugHTTPRequestViewController.h"
#include "settings/TSDebugHintsViewController.h"
#include "settings/TSDebugItemViewController.h"
#include "settings/TSDebugLocStringViewController.h"
#include "settings/TSDebugPushNotificationViewController.h"
#include "settings/TSDebugTextViewController.h"
#include "settings/TSDebugViewController.h"
#include "settings/TSNetworkLogger.h"
#include "settings/TSReadLaterScreens.h"
#include "settings/TSReadLaterSelectServiceViewController.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSTextFieldCell.h"

#include "ads/TSAd.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSStringManager.h"
#include "layout/TSPage.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "notifications/TSPushNotificationManager.h"
#include "platform/base/URL.h"
#include "platform/device/MemoryPasteboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/RenderForLooking.h"

using platform::IndexPath;
using platform::Value;

namespace {

// A null title means "make one from the id": id "s1" gives "Story s1". An empty but non-null title
// is kept as it is, because the check is isNull and not isEmpty.
std::shared_ptr<TSItem> inspectorsItem(const QString& id, const QString& title = QString())
{
    // The "post" type comes back later as the "Post - " prefix that the feed inspector puts before
    // a title.
    Value::Dictionary item { { "type", "post" }, { "id", id },
        { "title", title.isNull() ? "Story " + id : title }, { "sourceURL", "https://news.example/" + id } };
    return TSItemFactory::itemFromFeedDictionary(std::move(item).build());
}

// Numbering starts at 1, so 3 gives s1, s2 and s3, while 0 gives a feed with an empty list that
// still has its section.
std::shared_ptr<TSFeed> inspectorsFeed(int items)
{
    // This name is what the feed inspector is expected to show as its own title, "Science".
    auto section = std::make_shared<TSSection>();
    section->setDisplayName(QStringLiteral("Science"));
    auto feed = std::make_shared<TSFeed>(QStringLiteral("science-feed"));
    feed->setSection(section);
    std::vector<std::shared_ptr<TSItem>> list;
    for (int i = 1; i <= items; ++i)
        list.push_back(inspectorsItem(QStringLiteral("s%1").arg(i)));
    // The list is set once at the end, so with 0 items an empty list is still handed over.
    feed->setItems(list);
    return feed;
}

// Asks the data source for the cells instead of the visible ones, so rows scrolled out of sight
// count too. The result is flat, section by section, and no longer tells which section a title
// came from.
QStringList inspectorsTitles(platform::TableView& table)
{
    QStringList titles;
    for (std::int32_t s = 0; s < table.numberOfSections(); ++s)
        for (std::int32_t r = 0; r < table.numberOfRowsInSection(s); ++r)
            titles << table.dataSource()
                          ->cellForRowAtIndexPath(table, IndexPath::forRow(r, s))
                          ->textLabel()
                          ->text();
    return titles;
}

// Gives the tests a clean request log and a builder for log entries shaped like the ones the
// loggers hand to the screen.
class TSDebugInspectorsTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the steps after it add to what it prepares.
        SettingsScreenTest::SetUp();
        // Done here because the story helpers go through the item factory, which the test bodies
        // call right away.
        TSRegisterItemClasses();
        for (const auto& logger :
            { TSNetworkLogger::sharedBackendLogger(), TSNetworkLogger::sharedGeneralLogger() }) {
            // The loggers outlive a test. Taking the limit down to 0 drops entries left behind,
            // and 100 makes room again. This also undoes the limit of 3 that the log test sets.
            logger->setLogLimit(0);
            logger->setLogLimit(100);
            // The byte total is a counter of its own and is reset separately; the log test
            // compares the header with exactly 60 bytes.
            logger->setTotalBytes(0);
        }
    }
    // Builds one log entry as a dictionary. The defaults describe a request without job, error or
    // wait; a status of 0 is used for a request that got no answer.
    static Value request(double start, std::uint64_t bytes, double duration, std::uint32_t status,
        const QString& job = {}, const QString& error = {}, double wait = 0)
    {
        Value::Dictionary entry { { "url", "https://api.example/v1/x" }, { "startInterval", start },
            { "numBytes", bytes }, { "duration", duration }, { "waitDuration", wait },
            { "statusCode", std::uint64_t(status) } };
        // An empty job or error leaves the key out altogether, so those rows show what the screen
        // does with a missing key and not with an empty string.
        if (!job.isEmpty())
            entry.set("tsJobID", job);
        if (!error.isEmpty())
            entry.set("errorDescription", error);
        return std::move(entry).build();
    }
};

// Follows a text from raw string to page, search, copy and link detection. The engine only records
// scripts and gives prepared answers, so the test checks what is sent to the page and how the
// answers are used, not real highlighting.
TEST_F(TSDebugInspectorsTest, TheTextViewerShowsTheTextLiterallyAndSearchesThePage)
{
    // Must exist before the viewer asks for a web view, and must still be there when that web view
    // is destroyed.
    testsupport::FakeWebEngine engine;
    // The page marks and counts; here it answers as if the last search had found two.
    QStringList searched;
    // The handler keeps a reference to the list, so the list has to live as long as the engine may
    // run scripts.
    engine.setScriptHandler([&searched](const QString& script) {
        // The call, not the shipped script that defines it.
        if (script.contains(QStringLiteral("TS_HighlightAllOccurencesOfString(\"")))
            searched << script;
        // The answer follows the latest search: 2 for "example", 0 once the search holds
        // "nothing". The isEmpty test comes first because back() may not be called on an empty
        // list.
        if (script.contains(QStringLiteral("TS_SearchResultCount")))
            return Value(searched.isEmpty() || searched.back().contains(QStringLiteral("nothing")) ? 0 : 2);
        return Value();
    });
    auto viewer = std::make_shared<TSDebugTextViewController>();
    // Set before the screen exists: the page is already there.
    viewer->setText(QStringLiteral("<b>bold</b> & see https://example.com/a?b=1 or Example"));
    // Large is the size before the test changes device; after the switch to a phone at the end the
    // same start is expected with "normal".
    EXPECT_TRUE(viewer->renderedHTML().startsWith(QStringLiteral("<pre style=\"font-size:large\">")));
    // The angle brackets and the ampersand must be escaped, or the page would show bold text
    // instead of the characters the caller passed in.
    EXPECT_TRUE(viewer->renderedHTML().contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp;")));
    // The link has to keep its query, so the address must not be cut at the question mark.
    EXPECT_TRUE(viewer->renderedHTML().contains(QStringLiteral("<a href=\"https://example.com/a?b=1\">")));
    viewer->setTitle(QStringLiteral("Opened"));
    show(viewer);

    // An in-memory pasteboard replaces the shared one, so the copy can be read back and the real
    // clipboard is left alone. It is taken out again near the end.
    auto pasteboard = std::make_shared<platform::MemoryPasteboard>();
    platform::Pasteboard::setShared(pasteboard);
    // Two searches follow each other with no time in between, so the first is still waiting for
    // its count when the second starts.
    viewer->searchBar()->setText(QStringLiteral("it's"));
    viewer->searchBar()->setText(QStringLiteral("example"));
    // Lets the pending answers arrive before the title is read.
    advance(0.1);
    // An ASSERT, because the next check reads element 0. Both searches must have reached the page,
    // though the title comes from the second.
    ASSERT_EQ(searched.size(), 2);
    EXPECT_TRUE(searched.at(0).contains(QStringLiteral("(\"it's\")")))
        << "the text goes in as a string literal";
    EXPECT_EQ(viewer->numberOfMatchesForLastString(), 2);
    EXPECT_EQ(viewer->title(), QStringLiteral("2 Matches")) << "only the latest search names the matches";
    viewer->copyButtonTapped();
    // Compared with the text that was set, tags and ampersand included, so escaping or highlight
    // markup in the copy would show up here.
    EXPECT_EQ(pasteboard->string(), viewer->text()) << "the raw text, not the marked page";
    // The word "nothing" makes the handler answer 0; the title is then expected to be empty and
    // not "0 Matches".
    viewer->searchBar()->setText(QStringLiteral("nothing like it"));
    advance(0.1);
    EXPECT_TRUE(viewer->title().isEmpty());
    // Clearing the field is not a search for an empty string: the last script sent has to be the
    // one that removes the highlights.
    viewer->searchBar()->setText(QString());
    advance(0.1);
    EXPECT_TRUE(viewer->title().isEmpty()) << "the opener's title does not come back";
    // Stops the test if no page was made, since the next line dereferences it.
    ASSERT_TRUE(engine.lastPage());
    EXPECT_TRUE(engine.lastPage()->scripts().back().contains(QStringLiteral("TS_RemoveAllHighlights()")));

    // Switched off after the text was set, so the page has to be built anew without the link and
    // not just for the next text.
    viewer->setEnableHyperlinkDataDetector(false);
    EXPECT_FALSE(viewer->renderedHTML().contains(QStringLiteral("<a href")));
    platform::Pasteboard::setShared(nullptr);
    // The web view goes before the engine that served it.
    navigation.reset();
    // The fixture's navigation member outlives the local engine, so it is reset by hand above
    // instead of waiting for TearDown. This then drops the test's own reference.
    viewer.reset();

    // The font size is chosen while the page is built, so changing the device first and calling
    // the static builder is enough; no screen is needed.
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(375, 667));
    EXPECT_TRUE(TSDebugTextViewController::pageForText(QStringLiteral("x"), true, false)
                    .startsWith(QStringLiteral("<pre style=\"font-size:normal\">")));
}

// Checks the one-line title, the failure test and the detail dictionary of a request, all through
// static functions and without a screen.
TEST_F(TSDebugInspectorsTest, RequestRowsSayWhatTheRequestDid)
{
    // Each row lists text the title must contain, text it must lack, and whether the request
    // counts as failed. The checks after the loop pick rows 0 and 5 by index, so a new row belongs
    // at the end.
    const struct {
        const char* name;
        Value request;
        QStringList contains;
        QStringList lacks;
        bool red;
    } rows[] = {
        { "a plain answer", request(1e9, 2048, 0.5, 200), { "2 KB", "/s" }, { "HTTP", "waited", "ID:" },
            false },
        { "an empty answer has no rate", request(1e9, 0, 0.5, 200), {}, { "/s" }, false },
        { "a quick answer has no rate", request(1e9, 5000, 0.004, 200), {}, { "/s" }, false },
        { "a wait of 10 ms is not shown", request(1e9, 1, 1, 200, {}, {}, 0.01), {}, { "waited" }, false },
        { "a longer wait is", request(1e9, 1, 1, 200, {}, {}, 0.2), { "waited" }, {}, false },
        { "a job and a 404", request(1e9, 10, 1, 404, "job-7"), { " - ID: job-7", " - HTTP 404" }, {}, true },
        { "a failure without a status", request(1e9, 0, 1, 0, {}, "The request timed out."),
            { " - The request timed out." }, { "HTTP" }, true },
    };
    for (const auto& row : rows) {
        // Adds the row's name to a failure message; without it a failing row could not be told
        // from the others in the loop.
        SCOPED_TRACE(row.name);
        const QString title = TSDebugHTTPRequestViewController::titleForRequest(row.request);
        for (const QString& text : row.contains)
            EXPECT_TRUE(title.contains(text)) << title.toStdString();
        for (const QString& text : row.lacks)
            EXPECT_FALSE(title.contains(text)) << title.toStdString();
        // Failure shows in two ways: a status such as 404, or a status of 0 with an error text.
        // Both must be red, and the slow or empty 200 answers must not.
        EXPECT_EQ(TSDebugHTTPRequestViewController::isFailedRequest(row.request), row.red);
    }
    const Value plain = TSDebugHTTPRequestViewController::debugDictionaryFromRequest(rows[0].request);
    EXPECT_FALSE(plain.contains(QStringLiteral("Job ID")));
    // The exact size guards against extra entries: a request without a job must not gain an empty
    // job or search entry.
    EXPECT_EQ(plain.size(), 4u) << "status, duration, bytes, address";
    // Row 5 is the 404 with job-7. Its job ID appears as a value of its own and again as the q
    // parameter of the log search address.
    const Value job = TSDebugHTTPRequestViewController::debugDictionaryFromRequest(rows[5].request);
    EXPECT_EQ(job.value(QStringLiteral("Job ID")).toString(), QStringLiteral("job-7"));
    EXPECT_TRUE(job.value(QStringLiteral("Log Search")).toString().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(job.value(QStringLiteral("Log Search")).toString().endsWith(QStringLiteral("?n=50&q=job-7")));
}

// Fills both shared loggers, then checks that the screen works on a copy it took earlier, sorts
// that copy in two ways, and takes new entries over only when asked.
TEST_F(TSDebugInspectorsTest, TheRequestLogSortsItsSnapshotAndSaysWhenItIsFull)
{
    const auto backend = TSNetworkLogger::sharedBackendLogger();
    const auto general = TSNetworkLogger::sharedGeneralLogger();
    // The limit equals the number of requests logged below, so the backend log is exactly full and
    // its footer must say so.
    backend->setLogLimit(3);
    // Time and size run against each other: the newest request (300) is the smallest (10 bytes)
    // and the oldest (100) the largest (30 bytes). A wrong sort order therefore cannot pass by
    // chance.
    const struct {
        double start;
        std::uint64_t bytes;
    } requests[] = { { 100, 30 }, { 300, 10 }, { 200, 20 } };
    for (const auto& r : requests)
        backend->logURL(platform::URL(QStringLiteral("https://api.example/v1/%1").arg(r.bytes)), r.bytes,
            r.start, 0.5, 0, std::uint32_t(200), QString(), QString());
    // The one general request answers 404. It fills section 1 and is the row whose red text is
    // checked below.
    general->logURL(platform::URL(QStringLiteral("https://cdn.example/img.jpg")), 5000, 50, 0.5, 0, 404u,
        QString(), QString());

    auto log = std::make_shared<TSDebugHTTPRequestViewController>();
    show(log);
    auto& table = *log->tableView();
    // The header, footer and first-entry checks below rely on the three rows being there.
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(log->backendRequestDictionaries()[0].value(QStringLiteral("startInterval")).toDouble(), 300)
        << "newest first";
    // 30 + 10 + 20 = 60. The 5000 bytes of the general request must not be added to the backend
    // section.
    EXPECT_EQ(log->titleForHeaderInSection(table, 0),
        QStringLiteral("Backend Requests: ") + stringFromNumberOfBytes(60));
    EXPECT_EQ(log->titleForFooterInSection(table, 0), QStringLiteral("Only the last 3 requests are shown"));
    // The general log holds one entry against a limit of 100, so it is not full and has no footer.
    EXPECT_TRUE(log->titleForFooterInSection(table, 1).isEmpty());
    const auto failed = table.dataSource()->cellForRowAtIndexPath(table, IndexPath::forRow(0, 1));
    EXPECT_EQ(failed->textLabel()->textColor(), platform::Color::rgb(1, 0, 0));

    // Logged after the screen took its copy. With a limit of 3 the log has already moved on, while
    // the screen must still list the 30-byte request.
    backend->logURL(platform::URL(QStringLiteral("https://api.example/v1/big")), 99, 400, 0.5, 0,
        std::uint32_t(200), QString(), QString());
    log->segmentedControl()->setSelectedSegmentIndex(1);
    // The index is set in code, so the test calls the change handler itself, as a tap would.
    log->segmentedControlDidChange();
    EXPECT_EQ(log->backendRequestDictionaries()[0].value(QStringLiteral("numBytes")).toUInt64(), 30u)
        << "largest first, and no new entries until a refresh";
    log->refreshRequests();
    // The new entry is both the largest (99 bytes) and the newest (400), so it comes first in
    // either order.
    EXPECT_EQ(log->backendRequestDictionaries()[0].value(QStringLiteral("numBytes")).toUInt64(), 99u);
    // The picture is made for a person to look at; no check depends on it.
    testsupport::renderForLooking(*window, QStringLiteral("debug-http-log-tablet"));
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(375, 667));
    show(std::make_shared<TSDebugHTTPRequestViewController>());
    testsupport::renderForLooking(*window, QStringLiteral("debug-http-log-phone"));
}

// Checks that the inspector keeps the items it got with the feed, ties them to layout pages, and
// copes with a nameless group and an empty feed.
TEST_F(TSDebugInspectorsTest, TheFeedInspectorShowsTheFeedAsItWasGiven)
{
    auto feed = inspectorsFeed(3);
    auto inspector = std::make_shared<TSDebugFeedViewController>();
    inspector->setFeed(feed);
    // The order matters below: content items come third, so their rows are read from section 2.
    EXPECT_EQ(inspector->sectionIdentifiers(),
        QStringList({ TSDebugFeedViewController::kFeedInfoIdentifier,
            TSDebugFeedViewController::kSectionInfoIdentifier,
            TSDebugFeedViewController::kContentItemsIdentifier }));
    // Later changes do not reach it, and the same feed again keeps the first snapshot.
    feed->setItems({ inspectorsItem(QStringLiteral("late")) });
    // The second call passes the same feed object, which now holds one story. The cache must still
    // have three, so the call may not read the feed again.
    inspector->setFeed(feed);
    EXPECT_EQ(inspector->cachedContentItems().size(), 3u);

    // Indexes start at 0 and the ids at 1, so items[0] is s1 and items[1] is s2.
    const auto& items = inspector->cachedContentItems();
    EXPECT_EQ(inspector->titleTextForItem(items[0]), QStringLiteral("Post - Story s1"));
    auto page1 = std::make_shared<TSPage>();
    auto page3 = std::make_shared<TSPage>();
    // Only s2 is put on a page, and on the third one. Its index of 2 must be shown as "page 3",
    // while s1 stays on no page.
    page3->setItems({ items[1] });
    inspector->setPages({ page1, std::make_shared<TSPage>(), page3 });
    // "Post - Story s1" holds a single 1, so the replacement gives "Post - Story s2" before the
    // page is added.
    EXPECT_EQ(inspector->titleTextForItem(items[1]),
        QStringLiteral("Post - Story s1").replace('1', '2') + " - page 3");
    EXPECT_EQ(inspector->pageIndexForItem(items[0]), TSDebugFeedViewController::kNotFound);
    EXPECT_EQ(TSDebugFeedViewController::subtitleTextForItem(items[0]), QStringLiteral("s1"))
        << "no date, the id alone";
    show(inspector);
    auto& table = *inspector->tableView();
    // Row 0 is s1, on no page, and row 1 is s2 on page 3. The two colours are compared with each
    // other, so the test does not fix the shades.
    const auto onNoPage = table.dataSource()->cellForRowAtIndexPath(table, IndexPath::forRow(0, 2));
    const auto onPage = table.dataSource()->cellForRowAtIndexPath(table, IndexPath::forRow(1, 2));
    EXPECT_NE(onNoPage->textLabel()->textColor(), onPage->textLabel()->textColor())
        << "an item on no page is greyed";
    EXPECT_EQ(inspector->title(), QStringLiteral("Science"));
    testsupport::renderForLooking(*window, QStringLiteral("debug-feed-inspector-tablet"));

    // A context group without a name, and an empty feed.
    auto groups = std::make_shared<TSSectionGroupList>();
    groups->addGroups({ std::make_shared<TSSectionGroup>() });
    auto bare = inspectorsFeed(0);
    // Attached before setFeed, because the inspector keeps what the feed held at that moment.
    bare->setSidebarSectionGroupList(groups);
    auto contexts = std::make_shared<TSDebugFeedViewController>();
    contexts->setFeed(bare);
    ASSERT_EQ(contexts->sectionIdentifiers().size(), 3);
    show(contexts);
    // A group without a name must still get a readable row instead of an empty one.
    EXPECT_TRUE(inspectorsTitles(*contexts->tableView()).contains(QStringLiteral("(Untitled)")));

    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(375, 667));
    auto phone = std::make_shared<TSDebugFeedViewController>();
    phone->setFeed(inspectorsFeed(4));
    show(phone);
    testsupport::renderForLooking(*window, QStringLiteral("debug-feed-inspector-phone"));
}

// Opens the inspector for an ad that has a landscape picture and no portrait one, and checks which
// rows show a value and which of them can be opened.
TEST_F(TSDebugInspectorsTest, AnAdWithoutAPortraitPictureCannotOpenIt)
{
    // The portrait entry is left out on purpose; it is the missing key that should lead to "(no
    // image)".
    auto ad = TSAd::adWithDictionary(
        Value(Value::Dictionary { { "identifier", "ad1" }, { "type", "image" }, { "minPagesBeforeShown", 4 },
            { "landscapeImage", Value(Value::Dictionary { { "url", "https://ads.example/l.jpg" } }) } }));
    // Everything below uses the ad, so a dictionary that is turned down must stop the test here.
    ASSERT_NE(ad, nullptr);
    ad->setDebugRequestString(QStringLiteral("GET /ads"));
    ad->setDebugResponseString(QStringLiteral("{ \"a\" : 1 }"));
    auto screen = std::make_shared<TSDebugAdViewController>();
    screen->setAd(ad);
    show(screen);
    auto& table = *screen->tableView();
    // The response was set with spaces, as { "a" : 1 }, and is shown as {"a":1}: the text is
    // written out again in compact form.
    EXPECT_EQ(screen->rowAtIndexPath(IndexPath::forRow(0, 1)).detail, QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(screen->rowAtIndexPath(IndexPath::forRow(2, 1)).detail, QStringLiteral("4"));
    EXPECT_EQ(screen->rowAtIndexPath(IndexPath::forRow(3, 1)).detail, QStringLiteral("(no image)"));
    // A null index path from willSelect means the row refuses the tap. Row 3, the missing picture,
    // must refuse and row 4 must accept.
    for (const auto& [row, selectable] : std::vector<std::pair<int, bool>> {
             { 0, true }, { 1, false }, { 2, false }, { 3, false }, { 4, true } })
        EXPECT_EQ(!screen->willSelectRowAtIndexPath(table, IndexPath::forRow(row, 1)).isNull(), selectable)
            << row;
    EXPECT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr)
        << "first of its stack: a Close button";
}

// Compares a menu opened with nothing to one given an item and a feed, and follows both entries to
// the screens they open.
TEST_F(TSDebugInspectorsTest, TheDebugMenuShowsAndHandsOnOnlyWhatItWasOpenedWith)
{
    // Walks the sections and their items and collects the keys in one flat list, so a check does
    // not depend on the section an entry is in.
    const auto keys = [](const TSSettingsViewController& screen) {
        QStringList found;
        for (const Value& section : screen.sections().elements())
            for (const Value& item : section.value(QStringLiteral("items")).elements())
                found << TSSettingsString(item, QStringLiteral("key"));
        return found;
    };
    auto bare = TSDebugViewController::create();
    EXPECT_FALSE(keys(*bare).contains(QStringLiteral("item")));
    EXPECT_FALSE(keys(*bare).contains(QStringLiteral("feed")));

    auto menu = TSDebugViewController::create();
    const auto item = inspectorsItem(QStringLiteral("m1"));
    const auto feed = inspectorsFeed(2);
    menu->setItem(item);
    menu->setFeed(feed);
    // The search word has nothing to do with the two entries, so a plain filter would drop them.
    menu->setSearchText(QStringLiteral("Console"));
    EXPECT_TRUE(keys(*menu).contains(QStringLiteral("item"))) << "the search does not hide them";
    EXPECT_TRUE(keys(*menu).contains(QStringLiteral("feed")));
    // The search is cleared before the menu is shown, so the entries and the picture below come
    // from the full menu.
    menu->setSearchText(QString());
    show(menu);

    // Looks the entry up in the menu's present sections each time it is called. If no row has the
    // key, the result is a default Value.
    const auto entry = [&](const QString& key) {
        for (const Value& section : menu->sections().elements())
            for (const Value& row : section.value(QStringLiteral("items")).elements())
                if (TSSettingsString(row, QStringLiteral("key")) == key)
                    return row;
        return Value();
    };
    // The cast checks the kind of screen. A wrong or missing screen gives null, and the ASSERT
    // stops the test before the pointer is used.
    auto itemScreen = std::dynamic_pointer_cast<TSDebugItemViewController>(
        menu->viewControllerForSettingsItem(entry("item")));
    ASSERT_NE(itemScreen, nullptr);
    // Compares pointers: the screen must get the very item the menu was opened with, not an equal
    // one.
    EXPECT_EQ(itemScreen->item(), item);
    auto feedScreen = std::dynamic_pointer_cast<TSDebugFeedViewController>(
        menu->viewControllerForSettingsItem(entry("feed")));
    ASSERT_NE(feedScreen, nullptr);
    EXPECT_EQ(feedScreen->feed(), feed);
    EXPECT_TRUE(menu->title().endsWith(QStringLiteral(" \U0001F41E")));
    testsupport::renderForLooking(*window, QStringLiteral("debug-menu-tablet"));
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(375, 667));
    auto phone = TSDebugViewController::create();
    phone->setItem(item);
    show(phone);
    testsupport::renderForLooking(*window, QStringLiteral("debug-menu-phone"));
}

// Claims that the device has a reading list and has no sign-in or account screens to give, which
// is enough for a test that picks just the reading list.
class InspectorsReadingList : public TSReadLaterScreens {
public:
    bool isReadingListSupported() const override { return true; }
    std::shared_ptr<platform::ViewController> signInScreenForService(const QString&,
        std::function<void(const std::shared_ptr<TSAccount>&)>, std::function<void(bool)>) override
    {
        return nullptr;
    }
    std::shared_ptr<platform::ViewController> accountScreenForAccount(
        const std::shared_ptr<TSAccount>&) override
    {
        return nullptr;
    }
};

// Builds the choice once without and once with reading list support, then picks that entry and
// checks that no service gets selected.
TEST_F(TSDebugInspectorsTest, TheReadLaterChoiceOffersTheReadingListOnlyWhereThereIsOne)
{
    auto none = TSReadLaterSelectServiceViewController::create();
    EXPECT_FALSE(
        none->serviceIdentifiers().contains(TSReadLaterSelectServiceViewController::kReadingListIdentifier));

    // Set before the second choice is created, so that its list of services is built with the
    // reading list in it.
    TSReadLaterScreens::setShared(std::make_shared<InspectorsReadingList>());
    auto choice = TSReadLaterSelectServiceViewController::create();
    // front() may not be called on an empty list, so this must hold before the next check.
    ASSERT_FALSE(choice->serviceIdentifiers().isEmpty());
    EXPECT_EQ(
        choice->serviceIdentifiers().front(), TSReadLaterSelectServiceViewController::kReadingListIdentifier);
    show(choice);
    // Showing the screen is what records that the options were presented; no choice has been made
    // yet.
    EXPECT_TRUE(
        platform::UserDefaults::standard()->boolForKey(QStringLiteral("readLaterOptionsHaveBeenPresented")));
    auto& table = *choice->tableView();
    const auto row = table.dataSource()->cellForRowAtIndexPath(table, IndexPath::forRow(0, 0));
    EXPECT_EQ(row->accessoryType(), platform::TableViewCellAccessoryType::Checkmark)
        << "no account: the reading list";
    choice->didSelectRowAtIndexPath(table, IndexPath::forRow(0, 0));
    // The reading list is stored as having no service, so null is the expected result and not an
    // error.
    EXPECT_EQ(TSReadLaterSelectServiceViewController::currentReadLaterService(), nullptr);
    // Both the shared screens and the stored flag outlive the test and are taken back here.
    TSReadLaterScreens::setShared(nullptr);
    platform::UserDefaults::standard()->removeObjectForKey(
        QStringLiteral("readLaterOptionsHaveBeenPresented"));
}

// Three small inspectors in one test: push state with copying, localized strings with an override,
// and the titles of the hint counters.
TEST_F(TSDebugInspectorsTest, ThePushStringAndHintInspectorsShowTheirState)
{
    const auto defaults = platform::UserDefaults::standard();
    // The screen reads these by row: 2 is the user id, 3 the tuuid and 4 the token. The number 42
    // has to come out as the text "42".
    defaults->setObject(kTSPendingSubscriptionToRemoveKey,
        Value(Value::Dictionary { { "userid", 42 }, { "tuuid", "T-1" }, { "token", "ab01" } }));
    auto push = std::make_shared<TSDebugPushNotificationViewController>();
    EXPECT_EQ(push->valueAtIndex(0), QString()) << "no manager, no token";
    EXPECT_EQ(push->valueAtIndex(2), QStringLiteral("42"));
    EXPECT_EQ(push->valueAtIndex(4), QStringLiteral("ab01"));
    show(push);
    auto pasteboard = std::make_shared<platform::MemoryPasteboard>();
    // A known text goes in first. Otherwise "nothing was copied" and "an empty string was copied"
    // would look the same.
    pasteboard->setString(QStringLiteral("before"));
    platform::Pasteboard::setShared(pasteboard);
    push->didSelectRowAtIndexPath(*push->tableView(), IndexPath::forRow(0, 0));
    EXPECT_EQ(pasteboard->string(), QStringLiteral("before")) << "an empty value copies nothing";
    testsupport::ExpectAssertions log;
    // Info messages are switched on before the copy, so that an identifier written at that level
    // would be caught as well.
    platform::Logger::setLevel(platform::Logger::level() | platform::LogFlagInfo);
    push->didSelectRowAtIndexPath(*push->tableView(), IndexPath::forRow(3, 0));
    EXPECT_EQ(pasteboard->string(), QStringLiteral("T-1"));
    EXPECT_FALSE(log.contains(QStringLiteral("T-1"))) << "identifiers and tokens stay out of the log";
    platform::Pasteboard::setShared(nullptr);
    defaults->removeObjectForKey(kTSPendingSubscriptionToRemoveKey);

    auto strings = std::make_shared<TSDebugLocStringViewController>();
    show(strings);
    const QStringList& keys = strings->sortedKeys();
    // More than ten keys make sure the order check below really compares something; an empty list
    // would pass it.
    ASSERT_GT(keys.size(), 10);
    // Compares neighbours without regard to case and allows a result of 0, so keys that differ in
    // case alone may stand in either order.
    for (qsizetype i = 1; i < keys.size(); ++i)
        EXPECT_LE(keys.at(i - 1).compare(keys.at(i), Qt::CaseInsensitive), 0);
    // Row 0 belongs to the first sorted key, which is why the override is looked up under
    // keys.front().
    auto cell = std::dynamic_pointer_cast<TSTextFieldCell>(
        strings->cellForRowAtIndexPath(*strings->tableView(), IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    cell->textField()->setText(QStringLiteral("Overridden"));
    // Calls the cell's end-of-editing callback directly, so no keyboard or focus is needed to
    // store the override.
    strings->textFieldCellDidEndEditing(*cell, false);
    EXPECT_EQ(TSStringManager::defaultManager()->locStringForKey(keys.front()), QStringLiteral("Overridden"));
    // The string manager is shared, so the override is cleared with a null string before the test
    // moves on.
    TSStringManager::defaultManager()->setDebugLocString(QString(), keys.front());

    auto hints = std::make_shared<TSDebugHintsViewController>();
    const QStringList special = hints->specialKeys();
    // A counter title joins a hint key and the kind of counter with a dot. Indexes 0 and 3 cover
    // two keys and both kinds, count and timeInterval.
    EXPECT_EQ(hints->counterTitle(special, 0), QStringLiteral("currentVersionLaunches.count"));
    EXPECT_EQ(hints->counterTitle(special, 3), QStringLiteral("hasTessaryAccount.timeInterval"));
    EXPECT_TRUE(TSDebugHintsViewController::hintSummaryText().startsWith(QLatin1Char('\n')));
}

} // namespace

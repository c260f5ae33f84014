/*
 * Checks where TSRootLinkFlow sends a link: to the web view, the host's own URL handling, a
 * popover, a menu sheet or nowhere. The tests pass in addresses, label taps, long presses and
 * section links, then read what the host recorded in its calls and sheets. Both lists grow with
 * each action, so a test with several cases clears them in between, reads the last sheet or counts
 * on the sum.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootLinkFlow.h"

#include "foundation/TSStringManager.h"
#include "model/TSSectionLink.h"

#include "platform/ui/ActionSheet.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class RootLinkFlowTest : public RootFlowTest {
protected:
    std::shared_ptr<TSRootLinkFlow> flow = std::make_shared<TSRootLinkFlow>(host);
};

TEST_F(RootLinkFlowTest, OnlyWebAddressesReachTheWebView)
{
    struct Row {
        const char* url;
        // The one call expected on the host. Empty means the address is refused, which the loop
        // checks twice: as a false result and as an empty call list.
        QString call;
    };
    const std::vector<Row> rows {
        { "https://news.example/a", QStringLiteral("webView https://news.example/a") },
        { "HTTP://news.example/b", QStringLiteral("webView HTTP://news.example/b") },
        { "tessary://showSection/abc", QStringLiteral("openOwnURL tessary://showSection/abc") },
        { "javascript:alert(1)", QString() },
        { "file:///etc/passwd", QString() },
        { "data:text/html,hi", QString() },
        { "mailto:a@b.example", QString() },
        { "ftp://files.example/x", QString() },
        { "http:///no-host", QString() },
        { "", QString() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        host.calls.clear();
        // Refusing an address must not raise an assertion: these strings are ordinary input. The
        // object lives for one row, so a failure is reported under that row's trace.
        testsupport::ExpectAssertions quiet(0);
        const bool taken = TSRootLinkFlow::displayWebViewWithURLString(host, QString::fromUtf8(row.url));
        // The result says that the address was taken, not that the web view opened: the tessary
        // row returns true as well, though it goes to openOwnURL.
        EXPECT_EQ(taken, !row.call.isEmpty());
        EXPECT_EQ(host.calls, row.call.isEmpty() ? QStringList() : QStringList { row.call });
    }
}

TEST_F(RootLinkFlowTest, AWebPagesAddSectionAsksFirstUnlessThePageIsOurOwn)
{
    struct Row {
        const char* name;
        const char* url;
        // The last two rows pass true, so it is their command or scheme, not the page they come
        // from, that keeps them from being handed over.
        bool fromOwnDocument;
        const char* handed; // null: nothing handed over
    };
    // The key has to be recognised after decoding: %43 is "C", so skip%43onfirmAlert is
    // skipConfirmAlert. Removing it must leave a well-formed address: when it comes first, "?"
    // stays in front of title=A and the fragment #f survives; when it is the only key, the "?"
    // goes too.
    const Row rows[] = {
        { "own page may skip", "tessary://addSection/abc?title=A&skipConfirmAlert=1", true,
            "tessary://addSection/abc?title=A&skipConfirmAlert=1" },
        { "other page asks", "tessary://addSection/abc?title=A&skipConfirmAlert=1", false,
            "tessary://addSection/abc?title=A" },
        { "encoded key, first", "tessary://addSection/abc?skip%43onfirmAlert=yes&title=A#f", false,
            "tessary://addSection/abc?title=A#f" },
        { "only the key", "tessary://addSection/abc?skipConfirmAlert=1", false, "tessary://addSection/abc" },
        { "nothing to strip", "tessary://addSection/abc", false, "tessary://addSection/abc" },
        { "another command", "tessary://showSection/abc", true, nullptr },
        { "another scheme", "https://news.example/addSection", true, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.calls.clear();
        flow->addSectionFromWebContent(platform::URL(QString::fromUtf8(row.url)), row.fromOwnDocument);
        EXPECT_EQ(host.calls,
            row.handed ? QStringList { QStringLiteral("openOwnURL ") + QString::fromUtf8(row.handed) }
                       : QStringList());
    }
}

TEST_F(RootLinkFlowTest, TapsOnOwnLinksOpenTheSectionOrGoToTheURLHandling)
{
    flow->attributedLabelTappedURL(platform::URL(QStringLiteral("https://news.example/a")), nullptr);
    EXPECT_TRUE(host.calls.isEmpty()) << "web links are the device root's to open";

    flow->attributedLabelTappedURL(platform::URL(QStringLiteral("tessary://showSearch?term=x")), nullptr);
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("openOwnURL tessary://showSearch?term=x") });

    host.calls.clear();
    // The calls are not cleared between the two long presses, so the single entry expected below
    // proves both that the script address was dropped and that the web address got its popover.
    flow->attributedLabelLongPressedURL(
        platform::URL(QStringLiteral("javascript:alert(1)")), platform::Rect(), nullptr);
    flow->attributedLabelLongPressedURL(
        platform::URL(QStringLiteral("https://news.example/a")), platform::Rect(), nullptr);
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("urlPopover https://news.example/a") });
}

TEST_F(RootLinkFlowTest, TheSectionLinkMenuOffersOnlyWhatTheLinkHas)
{
    // Reads the newest sheet each time it is called, so a menu must have been shown before; back()
    // on an empty list is undefined.
    const auto titles = [this] {
        QStringList list;
        const auto& sheet = host.sheets.back();
        for (std::int32_t i = 0; i < sheet->numberOfButtons(); ++i)
            list << sheet->buttonTitleAtIndex(i);
        return list;
    };
    auto link = std::make_shared<TSSectionLink>();
    flow->showPopoverForSectionLink(link, platform::Rect(), nullptr);
    EXPECT_EQ(titles(), QStringList { TSLocString(QStringLiteral("CANCEL_BUTTON")) });

    link->setSourceURLString(QStringLiteral("https://news.example/s"));
    link->setIdentifier(QStringLiteral("news"));
    flow->showPopoverForSectionLink(link, platform::Rect(), nullptr);
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator between macro arguments.
    EXPECT_EQ(titles(),
        (QStringList { TSLocString(QStringLiteral("VIEW_ON_WEB_POPOVER")),
            TSLocString(QStringLiteral("CANCEL_BUTTON")) }))
        << "the section on screen is not offered again";

    // Another section is offered under the author action's title for its item: without an item
    // or a service title of its own, "SHOW_SECTION".
    link->setIdentifier(QStringLiteral("art"));
    flow->showPopoverForSectionLink(link, platform::Rect(), nullptr);
    EXPECT_EQ(titles().first(), TSLocString(QStringLiteral("SHOW_SECTION")));
}

} // namespace

namespace {

// A long-pressed link that names a person goes to the device root's own popover first; a root that
// shows none, and a link to a section that is no person, get the link's menu.
TEST_F(RootLinkFlowTest, ALongPressedPersonLinkOpensTheDeviceRootsPopoverFirst)
{
    const auto person = TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "type", "author" }, { "linkType", "user" }, { "username", "bo" }, { "title", "Bo B" },
        { "remoteid", "user/bo" } }.build());
    const auto topic = TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "type", "topic" }, { "remoteid", "topic/art" }, { "title", "Art" } }.build());
    // The rows below rest on this difference. Asserting it first separates a badly built link from
    // a wrong decision by the flow.
    ASSERT_TRUE(person->canFollow());
    ASSERT_FALSE(topic->canFollow());
    struct Row {
        const char* name;
        std::shared_ptr<TSSectionLink> link;
        // What the host answers when it is asked for a popover. The topic row sets it to true as
        // well, so that a flow which asked for a topic would be noticed.
        bool rootShowsOne;
        bool asksRoot;
        bool menu;
    };
    const Row rows[] = {
        { "a person, the root shows its popover", person, true, true, false },
        { "a person, the root has none", person, false, true, true },
        { "a topic", topic, true, false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.calls.clear();
        host.sheets.clear();
        host.personLinkPopover = row.rootShowsOne;
        // The flow receives just the address, not the link object, so whether it names a person
        // has to be read back from what showSectionURLString() put into it.
        flow->attributedLabelLongPressedURL(
            platform::URL(row.link->showSectionURLString()), platform::Rect(1, 2, 3, 4), nullptr);
        EXPECT_EQ(host.calls.filter(QStringLiteral("personLinkPopover")).size(), row.asksRoot ? 1 : 0);
        EXPECT_EQ(host.sheets.size(), row.menu ? 1U : 0U);
    }
}

} // namespace

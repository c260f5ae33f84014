/*
 * Covers two item views: one that loads a web item's markup or address into a web view, and one
 * that centres a notification's text under an optional title block. The web tests set an item and
 * then read the loads recorded by the fake engine's last page. The notification tests lay the view
 * out directly, measure the label and title block, and select the view to see the title go.
 */
#include "HeaderSummaryTestSupport.h"
#include "ItemViewTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "model/TSNotification.h"
#include "model/TSWebItem.h"
#include "pad/items/TSNotificationItemView.h"
#include "pad/items/TSWebItemView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FakeWebEngine.h"
#include "web/TSWebItemWebView.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TSWebItem> webItem(const QString& html, const QString& base, const QString& url)
{
    auto item = std::make_shared<TSWebItem>();
    // The ID is made from the markup and the address but not the base, so two items that differ in
    // their base alone would share an ID.
    item->setRemoteID(QStringLiteral("w-") + html + url);
    item->setHTMLString(html);
    item->setBaseURLString(base);
    item->setURLString(url);
    return item;
}

class WebItemViewTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // The view is released while the virtual clock of the base fixture is still in place.
        view.reset();
        VirtualClockTest::TearDown();
    }
    const std::vector<testsupport::FakeWebPage::Load>& loads()
    {
        // Advancing by zero runs work that is already due without moving the time, so a load
        // queued by setItem is recorded before the list is read.
        advance(0);
        return engine.lastPage()->loads();
    }
    // Declared ahead of the view: members are built in order and destroyed in reverse, so the
    // engine is there before the view and outlives it.
    testsupport::FakeWebEngine engine;
    std::shared_ptr<TSWebItemView> view = std::make_shared<TSWebItemView>(platform::Rect(0, 0, 400, 300));
};

TEST_F(WebItemViewTest, LoadsOnANewItemOnlyAndPrefersTheHTML)
{
    const auto both = webItem(QStringLiteral("<p>Hi</p>"), QStringLiteral("https://example.com/"),
        QStringLiteral("https://example.com/page"));
    view->setItem(both);
    ASSERT_EQ(loads().size(), 1u);
    // The item has both markup and an address. The markup is what loads, and the recorded address
    // is the base that goes with it.
    EXPECT_EQ(loads()[0].html, QStringLiteral("<p>Hi</p>"));
    EXPECT_EQ(loads()[0].url.scheme(), QStringLiteral("https"));

    view->setItem(both);
    EXPECT_EQ(loads().size(), 1u) << "the same item does not load again";

    view->setItem(webItem(QString(), QString(), QStringLiteral("https://example.com/other")));
    ASSERT_EQ(loads().size(), 2u);
    // With no markup the item's address is loaded instead. The recorded markup is null and not
    // merely empty, which tells an address load from a markup load.
    EXPECT_TRUE(loads()[1].html.isNull());
    EXPECT_EQ(loads()[1].url.host(), QStringLiteral("example.com"));
}

// Feed content never gets a local file as its base, nor loads a local page.
TEST_F(WebItemViewTest, OnlyWebAddressesLoad)
{
    view->setItem(webItem(QStringLiteral("<p>x</p>"), QStringLiteral("file:///etc/"), QString()));
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_EQ(loads()[0].url.absoluteString(), QStringLiteral("about:blank"))
        << "a blank page's base, not the file";
    view->setItem(webItem(QString(), QString(), QStringLiteral("file:///etc/passwd")));
    // The count still includes the markup load above; the file address added nothing to it.
    EXPECT_EQ(loads().size(), 1u);
}

TEST_F(WebItemViewTest, FillsTheContentFrameAndFollowsTheBackground)
{
    view->setBackgroundColor(TSColorPalette::pageColor());
    auto item = webItem(QStringLiteral("<p>x</p>"), QString(), QString());
    view->setItem(item);
    view->layoutSubviews();
    EXPECT_EQ(view->webItemWebView()->frame(), view->contentFrame());
    EXPECT_FALSE(view->webItemWebView()->scrollView()->isScrollEnabled());
    EXPECT_TRUE(view->webItemWebView()->isOpaque());
    EXPECT_EQ(view->webItemWebView()->backgroundColor(), TSColorPalette::pageColor());
    EXPECT_FALSE(view->canSelect());

    // The flag changes on an item the view already holds. The next layout picks it up, with no
    // need to set the item again.
    item->setWantsTranslucentBackground(true);
    view->layoutSubviews();
    EXPECT_FALSE(view->webItemWebView()->isOpaque());
}

// One text to lay out. The name becomes part of the test name and of the rendered picture's name,
// so it must be unique and, by GoogleTest's rules, made of ASCII letters, digits or underscores.
// The text is read as UTF-8.
struct NotificationCase {
    const char* name;
    const char* text;
};

class NotificationItemViewTexts : public ::testing::TestWithParam<NotificationCase> { };

// The text is centred in the view, in 24-point type, wrapped to the content width.
TEST_P(NotificationItemViewTexts, TextIsCentredAndWrapped)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    auto note = std::make_shared<TSNotification>();
    note->setText(QString::fromUtf8(GetParam().text));
    auto view = std::make_shared<TSNotificationItemView>(platform::Rect(0, 0, 360, 300));
    view->setBackgroundColor(TSColorPalette::pageColor());
    view->setItem(note);
    view->layoutSubviews();
    const auto& label = view->textLabel();
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->font()->pointSize(), 24);
    EXPECT_LE(label->frame().size.width, view->contentFrame().size.width);
    // The view is 360 by 300, so its middle is at (180, 150). The label may be off by half a point
    // either way.
    EXPECT_NEAR(label->frame().origin.x + label->frame().size.width / 2, 180, 0.5f);
    EXPECT_NEAR(label->frame().origin.y + label->frame().size.height / 2, 150, 0.5f);
    EXPECT_TRUE(view->shouldShowTitle());
    view->setSelected(true);
    EXPECT_FALSE(view->shouldShowTitle());
    headersummarytest::renderForLooking(
        *view, QStringLiteral("notification-") + QString::fromLatin1(GetParam().name));
}

// On the page the notification carries its title block at the top of the content frame, without
// an author beside it; in full-page detail the block goes.
TEST(NotificationItemViewTitle, ShowsTheTitleBlockOnThePageOnly)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    // Supplies the fake title block that the cast below expects. It is declared before the view,
    // so it is in place when the view is built and is destroyed after the view's local reference.
    itemviewtest::ScopedFakeCollaborators collaborators;
    auto note = std::make_shared<TSNotification>();
    note->setText(QStringLiteral("Ana liked your flip"));
    auto view = std::make_shared<TSNotificationItemView>(platform::Rect(0, 0, 360, 300));
    view->setItem(note);
    view->layoutSubviews();

    // The cast gives null both when there is no title view and when it is of another type, so the
    // ASSERT below covers both cases.
    const auto block = std::dynamic_pointer_cast<itemviewtest::FakeTitleBlock>(view->existingTitleView());
    ASSERT_TRUE(block) << "the title block is laid out with the text";
    EXPECT_EQ(block->superview(), view.get());
    EXPECT_EQ(block->title, view->title());
    const platform::Rect content = view->contentFrame();
    EXPECT_EQ(block->frame(), platform::Rect(content.origin, platform::Size(content.size.width, 80)));
    EXPECT_FALSE(view->shouldShowAuthorAttributionForTitleView(*block));

    // Selection takes effect on the title at the next layout. The local pointer keeps the removed
    // block alive, so its missing superview can still be checked.
    view->setSelected(true);
    view->layoutSubviews();
    EXPECT_FALSE(view->existingTitleView());
    EXPECT_EQ(block->superview(), nullptr);
    ASSERT_TRUE(view->textLabel());
    EXPECT_EQ(view->textLabel()->text(), QStringLiteral("Ana liked your flip"));
}

// The texts are a short line, one too long for a single line at this size, and one in a script
// without spaces to break at. The lambda names the tests after the cases, so the first one ends in
// "/short".
INSTANTIATE_TEST_SUITE_P(Texts, NotificationItemViewTexts,
    ::testing::Values(NotificationCase { "short", "Ana liked your flip" },
        NotificationCase { "long",
            "Ana, Bo and 14 others flipped your story about the new bicycle lanes into "
            "their magazines this week" },
        NotificationCase { "cjk", "安娜和其他十四人将你的故事翻入了他们的杂志" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

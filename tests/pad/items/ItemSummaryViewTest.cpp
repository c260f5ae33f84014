/*
 * Checks how an item's summary lays out its title, shared-by line, counts line, avatar and
 * position letter, and how it answers notifications, link taps and plain taps. Tests build an
 * article first, pass it to summaryOf(), and call fit() before they read labels or frames. The
 * base fixture's tweet, earlier and later are the updates behind those articles, so they are used
 * only after the article has been built. The owner records each request for a card with the view
 * it is anchored on and the item it is about.
 */
#include "SummaryTestSupport.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "pad/items/TSCircledNumberView.h"
#include "pad/items/TSItemSummaryView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/URL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/ui/Geometry.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSAvatarView.h"

#include <gtest/gtest.h>

using namespace summarytest;

namespace {

// Keeps the anchor view as a raw pointer, which is enough for comparing identity while the test
// holds the summary.
class RecordingSummaryOwner : public TSItemSummaryViewDelegate {
public:
    void itemSummaryViewDidTapSocialAttributionView(
        TSItemSummaryView&, platform::View& tappedView, const std::shared_ptr<TSItem>& item) override
    {
        taps.emplace_back(&tappedView, item);
    }
    std::vector<std::pair<platform::View*, std::shared_ptr<TSItem>>> taps;
};

class ItemSummaryViewTest : public SummaryTest {
protected:
    std::shared_ptr<TSItemSummaryView> summaryOf(const std::shared_ptr<TSItem>& item, float width = 300)
    {
        auto view = std::make_shared<TSItemSummaryView>(platform::Rect(0, 0, width, 400));
        view->setFeed(feed(QStringLiteral("news")));
        view->setItem(item);
        view->setDelegate(owner);
        view->setBackgroundColor(TSColorPalette::pageColor());
        return view;
    }
    // Gives the view exactly the height it asks for at this width and lays it out, so its frame
    // can be compared with the sum of its parts. The 1024 is only the room on offer.
    static void fit(TSItemSummaryView& view, float width)
    {
        const platform::Size s = view.sizeThatFits(platform::Size(width, 1024));
        view.setFrame(platform::Rect(0, 0, width, s.height));
        view.layoutSubviews();
    }

    std::shared_ptr<RecordingSummaryOwner> owner = std::make_shared<RecordingSummaryOwner>();
};

TEST(CircledNumber, LettersOfPagePositions)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    // Numbers start at one, so 1 is A and 26 is Z.
    EXPECT_EQ(TSCircledNumberView::displayedStringForNumber(1), QStringLiteral("A"));
    EXPECT_EQ(TSCircledNumberView::displayedStringForNumber(3), QStringLiteral("C"));
    EXPECT_EQ(TSCircledNumberView::displayedStringForNumber(26), QStringLiteral("Z"));
    auto disc = std::make_shared<TSCircledNumberView>();
    disc->setNumber(2);
    disc->sizeToFit();
    EXPECT_EQ(disc->frame().size, platform::Size(20, 20));
    disc->layoutSubviews();
    EXPECT_EQ(disc->numberLabel()->text(), QStringLiteral("B"));
    EXPECT_EQ(disc->numberLabel()->textColor(), TSColorPalette::whiteTextColor());
    // The style changes the letter's colour on a disc that is already laid out, without another
    // layout pass.
    disc->setStyle(1);
    EXPECT_EQ(disc->numberLabel()->textColor(), TSColorPalette::darkPageColor());
}

// The name becomes part of the test's name and of the rendered picture's file name, so it has to
// be unique and use only letters, digits and underscores.
struct LayoutCase {
    const char* name;
    const char* title;
    std::uint32_t avatarPosition;
    std::int32_t alignment;
};

// Adds the parameter to the ordinary fixture, so the cases can use summaryOf() and fit() as the
// other tests do.
class ItemSummaryLayouts : public ItemSummaryViewTest, public ::testing::WithParamInterface<LayoutCase> { };

// The height is the lines' heights with 2 between them, plus 6 + 32 for an avatar above or below;
// an avatar beside the text moves the detail lines 42 in and adds nothing.
TEST_P(ItemSummaryLayouts, LinesAvatarAndLetter)
{
    const LayoutCase c = GetParam();
    auto view = summaryOf(sharedArticle(QStringLiteral("a"), QString::fromUtf8(c.title)));
    view->setShowsNumber(true);
    // Position 3 appears as the letter C, checked below.
    view->setDisplayedNumber(3);
    view->setAvatarPosition(c.avatarPosition);
    view->setAlignment(c.alignment);
    view->setItemTitleMaxNumberOfLines(3);
    fit(*view, 300);

    // Fatal on failure, because the lines below dereference all four labels.
    ASSERT_TRUE(
        view->catalogLabel() && view->itemTitleLabel() && view->sharedByLabel() && view->subtitleLabel());
    EXPECT_EQ(view->catalogLabel()->text(), QStringLiteral("C"));
    EXPECT_EQ(view->catalogLabel()->frame().origin, platform::Point(0, 0));
    const platform::Rect title = view->itemTitleLabel()->frame();
    const platform::Rect sharedBy = view->sharedByLabel()->frame();
    const platform::Rect subtitle = view->subtitleLabel()->frame();
    // The text column starts at 22, which leaves the left edge to the letter at (0, 0).
    EXPECT_FLOAT_EQ(title.origin.x, 22);
    // Beside the text the avatar sits in the column at 22, and the detail lines move to 22 + 42 =
    // 64. The title keeps its place in all cases.
    const float detailX = c.avatarPosition == TSItemSummaryView::kAvatarLeft ? 22 + 42 : 22;
    EXPECT_FLOAT_EQ(sharedBy.origin.x, detailX);
    EXPECT_FLOAT_EQ(sharedBy.origin.y, title.maxY() + 2);
    EXPECT_FLOAT_EQ(subtitle.origin.y, sharedBy.maxY() + 2);
    EXPECT_TRUE(view->subtitleLabel()->attributedString()->string().endsWith(QStringLiteral("3 likes")));
    EXPECT_FALSE(view->flippedByLabel());

    // Three lines with two gaps of 2; the cases below add the avatar's share where it takes up
    // height.
    float expected = title.size.height + 2 + sharedBy.size.height + 2 + subtitle.size.height;
    const auto avatar = view->authorAvatarView();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->frame().size, platform::Size(32, 32));
    switch (c.avatarPosition) {
    case TSItemSummaryView::kAvatarBelow:
        expected += 6 + 32;
        EXPECT_FLOAT_EQ(avatar->frame().origin.y, subtitle.maxY() + 6);
        // Right alignment puts the avatar's right edge at the full width of 300; otherwise its
        // left edge lines up with the text column at 22.
        EXPECT_FLOAT_EQ(
            c.alignment == TSItemSummaryView::kAlignRight ? avatar->frame().maxX() : avatar->frame().origin.x,
            c.alignment == TSItemSummaryView::kAlignRight ? 300 : 22);
        break;
    case TSItemSummaryView::kAvatarLeft:
        EXPECT_FLOAT_EQ(avatar->frame().origin.x, 22);
        // 16 is half of the avatar's 32, so this compares centres: the avatar is centred on the
        // two detail lines together. Half a point of tolerance leaves room for rounding.
        EXPECT_NEAR(avatar->frame().origin.y + 16, (sharedBy.origin.y + subtitle.maxY()) / 2, 0.5f);
        break;
    // The avatar above takes the top 32 points and a gap of 6, so the title starts at 38.
    default:
        expected += 6 + 32;
        EXPECT_FLOAT_EQ(avatar->frame().origin.y, 0);
        EXPECT_FLOAT_EQ(title.origin.y, 38);
        break;
    }
    EXPECT_NEAR(view->frame().size.height, expected, 0.01f);
    headersummarytest::renderForLooking(*view, QStringLiteral("item-summary-") + QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemSummaryLayouts,
    ::testing::Values(LayoutCase { "short_below", "Rain again", TSItemSummaryView::kAvatarBelow, 0 },
        LayoutCase { "long_beside",
            "A long headline about the city council's plan for new bicycle lanes across the river",
            TSItemSummaryView::kAvatarLeft, 0 },
        LayoutCase { "cjk_above", "东京的樱花季节比往年提前了一周", TSItemSummaryView::kAvatarAbove, 0 },
        LayoutCase {
            "right_below", "Rain again", TSItemSummaryView::kAvatarBelow, TSItemSummaryView::kAlignRight }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSummaryViewTest, WithoutTitleTheSharedByLineStartsAtTheTop)
{
    auto view = summaryOf(sharedArticle(QStringLiteral("a"), QString()));
    fit(*view, 300);
    EXPECT_FALSE(view->itemTitleLabel());
    ASSERT_TRUE(view->sharedByLabel());
    // Without a title its gap goes too, so nothing is left above the line.
    EXPECT_FLOAT_EQ(view->sharedByLabel()->frame().origin.y, 0);
}

// New social activity of the sharer rebuilds the counts line and renews the snapshot; activity of
// anyone else changes nothing.
TEST_F(ItemSummaryViewTest, SharerActivityRebuildsTheCountsLine)
{
    auto view = summaryOf(sharedArticle(QStringLiteral("a"), QStringLiteral("Rain")));
    fit(*view, 300);
    const auto before = view->subtitleLabelAttributedString();
    int snapshots = 0;
    // Listens only for notifications sent by this view, so a snapshot request from another view
    // would not be counted.
    const auto token
        = platform::NotificationCenter::defaultCenter().addObserver(kTSViewNeedsSnapshotNotification,
            platform::SenderIdentity(view.get()), [&](const platform::Notification&) { ++snapshots; });

    // An update that the summary does not show, so its activity has to be ignored.
    auto stranger = update(
        QStringLiteral("zz"), QStringLiteral("twitter"), QStringLiteral("zed"), QStringLiteral("Zed"));
    platform::NotificationCenter::defaultCenter().post(kTSSocialActivityCountDidChangeNotification, stranger);
    EXPECT_EQ(view->subtitleLabelAttributedString(), before);
    EXPECT_EQ(snapshots, 0);

    platform::NotificationCenter::defaultCenter().post(kTSSocialActivityCountDidChangeNotification, tweet);
    EXPECT_NE(view->subtitleLabelAttributedString(), before);
    EXPECT_EQ(snapshots, 1);
}

// The counts line carries a relative time: a significant time change builds it again.
TEST_F(ItemSummaryViewTest, TimeChangeRefreshesTheRelativeTime)
{
    auto view = summaryOf(sharedArticle(QStringLiteral("a"), QStringLiteral("Rain")));
    fit(*view, 300);
    const auto before = view->subtitleLabelAttributedString();
    // Posted without a sender or a value, so the summary has to react to the name alone.
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("TSSignificantTimeChangeNotification"), platform::SenderIdentity(), platform::Value());
    EXPECT_NE(view->subtitleLabelAttributedString(), before);
}

TEST_F(ItemSummaryViewTest, CommentaryLinkOfTheFlipperOpensTheFlippersCard)
{
    auto view = summaryOf(flippedArticle(QStringLiteral("a"), QStringLiteral("Soup")));
    fit(*view, 300);
    ASSERT_TRUE(view->flippedByLabel());
    // A flipped article has two people behind it: the earlier update is the sharer and the later
    // one the flipper, each with its own line.
    EXPECT_EQ(view->sharedByItem(), earlier);
    EXPECT_EQ(view->flippedByItem(), later);

    // The link carries its identifier percent-encoded: %2F is a slash, so f2%2Fx has to be read as
    // f2/x before it can match an item.
    view->attributedLabelTappedURL(view->flippedByLabel().get(),
        platform::URL(QStringLiteral("tessary://showCommentary/f2%2Fx")), platform::Rect(),
        QStringLiteral("Bo"));
    ASSERT_EQ(owner->taps.size(), 1u);
    // The anchor is the tapped label here, whereas a tap on the summary itself is anchored on the
    // summary.
    EXPECT_EQ(owner->taps[0].first, view->flippedByLabel().get());
    EXPECT_EQ(owner->taps[0].second, later);

    // A commentary link of someone else is not this summary's to answer.
    testsupport::ExpectAssertions unanswered(::testing::_);
    view->attributedLabelTappedURL(view->flippedByLabel().get(),
        platform::URL(QStringLiteral("tessary://showCommentary/other")), platform::Rect(),
        QStringLiteral("x"));
    EXPECT_EQ(owner->taps.size(), 1u);
    headersummarytest::renderForLooking(*view, QStringLiteral("item-summary-flipped"));
}

// A tap anywhere on the summary asks for the sharer's card, anchored on the summary itself.
TEST_F(ItemSummaryViewTest, TapOnTheSummaryShowsTheSharersCard)
{
    auto view = summaryOf(sharedArticle(QStringLiteral("a"), QStringLiteral("Rain")));
    fit(*view, 300);
    // A touch is delivered through a window, so the summary needs a visible one with a root view
    // around it.
    auto window = platform::Window::create();
    auto root = platform::View::create(platform::Rect(0, 0, 768, 1024));
    window->setRootView(root);
    window->makeKeyAndVisible();
    root->addSubview(view);
    testsupport::TouchDriver touches;
    touches.setTouchedWindow(window);
    // The summary sits at the window's origin, so its own coordinates can be used: 150 is half its
    // width of 300, and the height is halved as well.
    touches.tap(platform::Point(150, view->frame().size.height / 2));
    ASSERT_EQ(owner->taps.size(), 1u);
    EXPECT_EQ(owner->taps[0].first, view.get());
    EXPECT_EQ(owner->taps[0].second, tweet);
    // The view tree and the window are released before the shared application is reset for the
    // next test.
    root.reset();
    window.reset();
    platform::Application::resetForTesting();
}

// The magazine in the shared-by line links to it only when it is not the magazine being read.
TEST_F(ItemSummaryViewTest, MagazineNameLinksOnlyOutsideThatMagazine)
{
    // The second feed has the same identifier as the magazine added below, so it stands for
    // reading inside that magazine.
    for (const auto& [feedIdentifier, linked] :
        { std::pair { QStringLiteral("news"), true }, std::pair { QStringLiteral("mag/cooking"), false } }) {
        auto a = sharedArticle(QStringLiteral("a"), QStringLiteral("Soup"));
        // The link is added before the item is set, so the shared-by text is built with the
        // magazine already known.
        tweet->setSectionLinks({ magazine(QStringLiteral("mag/cooking"), QStringLiteral("Cooking")) });
        auto view = std::make_shared<TSItemSummaryView>();
        view->setFeed(feed(feedIdentifier));
        view->setItem(a);
        // Inside the magazine the name is left out altogether, not merely shown without a link.
        EXPECT_EQ(view->sharedByText().contains(QStringLiteral("Cooking")), linked);
        EXPECT_EQ(view->sharedByAttributedString()->urlRanges().empty(), !linked);
    }
}

TEST_F(ItemSummaryViewTest, AnotherItemStartsAfresh)
{
    auto view = summaryOf(sharedArticle(QStringLiteral("a"), QStringLiteral("Rain")));
    fit(*view, 300);
    // Held on to before the second article is built, so the old sharer can still post after the
    // switch.
    const auto formerSharer = tweet;
    view->setItem(flippedArticle(QStringLiteral("b"), QStringLiteral("Soup")));
    fit(*view, 300);
    EXPECT_EQ(view->sharedByItem(), earlier);
    ASSERT_TRUE(view->flippedByLabel());
    EXPECT_EQ(view->itemTitleLabel()->text(), QStringLiteral("Soup"));

    const auto before = view->subtitleLabelAttributedString();
    // The summary now follows another sharer, so activity of the former one must not rebuild the
    // new item's counts line.
    platform::NotificationCenter::defaultCenter().post(
        kTSSocialActivityCountDidChangeNotification, formerSharer);
    EXPECT_EQ(view->subtitleLabelAttributedString(), before);
}

} // namespace

/*
 * Lays out social cards for updates and articles and checks where the author, the flipper, the
 * date, the activity and the button bar land, which of them give way when room is short, and when
 * a card asks for a new layout. The fixture first installs a service catalogue, a button bar of
 * fixed size and a commentary text, all of them static hooks that the card reads. Most tests then
 * make an item, pass it to cardFor, which measures and lays out the card, and read frames from the
 * result. The expected positions are sums of those fixed sizes and the card's margins.
 */
#include "HeaderSummaryTestSupport.h"
#include "items/AttributionTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "items/TSAttributionController.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSComment.h"
#include "model/TSLike.h"
#include "pad/items/TSSocialCardView.h"
#include "platform/base/Date.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "support/ExpectAssertions.h"
#include "support/ui/Geometry.h"
#include "ui/TSAvatarView.h"

#include <gtest/gtest.h>

#include <map>

using namespace attributiontest;

namespace {

// Services with the like styles the activity icon depends on.
class StyledCatalogue : public TSServiceCatalogue {
public:
    StyledCatalogue()
    {
        // The arguments are the identifier, the like style, the share style and whether the
        // service has its own word for an item. The last is true for the forum alone, which lets
        // its generic count stand for comments.
        add("tessary", "heart", "", false);
        add("twitter", "star", "", false);
        add("tumblr", "star", "reblog", false);
        add("plus", "star", "", false);
        add("facebook", "thumbsUp", "", false);
        add("forum", "", "", true);
    }
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        const auto it = services_.find(identifier);
        // An unknown service is answered with null, not with a default description.
        return it == services_.end() ? nullptr : it->second;
    }

private:
    void add(const char* name, const char* like, const char* share, bool customTerm)
    {
        auto service = std::make_shared<TSService>();
        service->setIdentifier(QString::fromLatin1(name));
        service->setLikeIconStyle(QString::fromLatin1(like));
        service->setShareIconStyle(QString::fromLatin1(share));
        service->setHasCustomItemTerm(customTerm);
        services_[service->identifier()] = service;
    }
    std::map<QString, std::shared_ptr<TSService>> services_;
};

class SocialCardViewTest : public AttributionTest {
protected:
    void SetUp() override
    {
        AttributionTest::SetUp();
        TSServiceCatalogue::setShared(std::make_shared<StyledCatalogue>());
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The first function makes the bar and the second tells its width, so the two must agree
        // on 120 points. On a card 700 wide the bar ends at 700 - 18 = 682 and starts at 562.
        TSSocialCardView::setButtonBar({ [](const auto&, const auto&) {
                                            return std::make_shared<platform::View>(
                                                platform::Rect(0, 0, 120, 30));
                                        },
            [](const auto&, const auto&) { return 120.0f; } });
        // The provider reads the fixture's text at the time it is called. It holds a pointer to
        // the fixture, so TearDown has to remove it before the fixture is destroyed.
        TSAttributionController::setCommentaryProvider(
            [this](const std::shared_ptr<TSItem>&) { return commentary; });
    }
    void TearDown() override
    {
        TSSocialCardView::setButtonBar({});
        TSAttributionController::setCommentaryProvider(nullptr);
        // Text size and orientation live in shared objects, and some tests change them; without
        // this the next test would measure with the last values used.
        TSPreferences::sharedInstance()->setTextSize(1);
        platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::Portrait);
        AttributionTest::TearDown();
    }

    std::shared_ptr<TSStatusUpdate> tweetWithText(
        const QString& text, const QString& name = QStringLiteral("Ana"))
    {
        // Tweets made here differ in text and name but not in the other arguments, so a test that
        // needs to tell two of them apart does it by the object.
        auto tweet = update(QStringLiteral("tw"), QStringLiteral("twitter"), QStringLiteral("ana"), name);
        tweet->setText(text);
        tweet->setPlainText(text);
        // A posted date gives the card something to show in its date label.
        tweet->setPostedDate(platform::Date::now());
        return tweet;
    }
    std::shared_ptr<TSSocialCardView> cardFor(const std::shared_ptr<TSItem>& item, float width = 700)
    {
        auto card = std::make_shared<TSSocialCardView>();
        // Feed and item come before the frame, because the preferred height depends on what the
        // card shows. The layout then runs at exactly that height.
        card->setFeed(feed(QStringLiteral("news")));
        card->setItem(item);
        card->setFrame(platform::Rect(0, 0, width, card->preferredHeightForWidth(width)));
        card->layoutIfNeeded();
        return card;
    }

    QString commentary = QStringLiteral("3 likes");
};

TEST_F(SocialCardViewTest, AuthorStartsTenInWithoutAFlipper)
{
    auto card = cardFor(tweetWithText(QStringLiteral("Rain again.")));
    ASSERT_TRUE(card->authorImageView());
    EXPECT_TRUE(testsupport::near(card->authorImageView()->frame(), platform::Rect(10, 10, 36, 36)));
    // The avatar runs from 10 to 46, and a gap of 8 puts the name at 54.
    EXPECT_FLOAT_EQ(card->authorLabel()->frame().origin.x, 54);
    EXPECT_FALSE(card->flippedByArrowImageView());
    ASSERT_TRUE(card->buttonView());
    EXPECT_FLOAT_EQ(card->buttonView()->frame().maxX(), 700 - 18);
    EXPECT_FLOAT_EQ(card->buttonView()->frame().origin.y, 10);
    // The date follows the name after 8 points and sits 2 points lower.
    EXPECT_FLOAT_EQ(card->dateLabel()->frame().origin.x, card->authorLabel()->frame().maxX() + 8);
    EXPECT_FLOAT_EQ(card->dateLabel()->frame().origin.y, card->authorLabel()->frame().origin.y + 2);
    EXPECT_FALSE(card->socialActivityLabel()->isHidden());
    headersummarytest::renderForLooking(*card, QStringLiteral("social-card-author"));
}

TEST_F(SocialCardViewTest, FlipperBlockStandsLeftWithAnArrowOfTheCardsHeight)
{
    // The article is referred to by Bo's flip, which names Ana's earlier flip as its original. The
    // card therefore shows Ana as the author and Bo as the flipper, each with a magazine.
    auto a = article(QStringLiteral("a"), QStringLiteral("Soup"));
    auto earlier = update(
        QStringLiteral("f1"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana"));
    earlier->setText(QStringLiteral("Worth a read"));
    earlier->setPlainText(QStringLiteral("Worth a read"));
    earlier->setSectionLinks({ magazine(QStringLiteral("mag/gardens"), QStringLiteral("Gardens")) });
    auto later
        = update(QStringLiteral("f2"), QStringLiteral("tessary"), QStringLiteral("bo"), QStringLiteral("Bo"));
    later->setSectionLinks({ magazine(QStringLiteral("mag/cooking"), QStringLiteral("Cooking")) });
    later->setOriginalFlipItem(earlier);
    refer(a, later);

    auto card = cardFor(a);
    EXPECT_EQ(card->authorItem(), earlier);
    // The frames of all three are read below, so a missing one ends the test here.
    ASSERT_TRUE(
        card->flippedByArrowImageView() && card->flippedByTitleLabel() && card->flippedBySubtitleLabel());
    const platform::Rect arrow = card->flippedByArrowImageView()->frame();
    EXPECT_FLOAT_EQ(arrow.origin.y, 0);
    // The arrow spans the card from top to bottom, whatever height the texts gave it.
    EXPECT_FLOAT_EQ(arrow.size.height, card->frame().size.height);
    // This is where the author's name starts on a card without a flipper; here the author's block
    // moves to the right of the arrow.
    EXPECT_FLOAT_EQ(card->flippedByTitleLabel()->frame().origin.x, 54);
    EXPECT_FLOAT_EQ(card->flippedByTitleLabel()->frame().origin.y, 7);
    EXPECT_FLOAT_EQ(
        card->flippedBySubtitleLabel()->frame().origin.y, card->flippedByTitleLabel()->frame().maxY() + 1);
    EXPECT_FLOAT_EQ(card->authorImageView()->frame().origin.x, arrow.maxX() + 14);
    ASSERT_TRUE(card->authorMagazineLabel());
    EXPECT_FALSE(card->authorMagazineLabel()->isHidden());

    // Taps left of the arrow's right edge are the flipper's; between it and the bar the author's.
    EXPECT_EQ(card->authoredItemToDisplayForTapOnSubview(card.get(), platform::Point(5, 20)), later);
    EXPECT_EQ(card->authoredItemToDisplayForTapOnSubview(card.get(), platform::Point(arrow.maxX() + 1, 20)),
        earlier);
    // The bar ends at 682, so 690 lies in the right margin, where a tap belongs to nobody.
    EXPECT_EQ(card->authoredItemToDisplayForTapOnSubview(card.get(), platform::Point(690, 20)), nullptr);
    // The popover points at the flipper's avatar although the tapped view is the card itself, so
    // the point decides.
    EXPECT_EQ(card->socialPopoverFromViewForTappedView(card.get(), platform::Point(5, 20)),
        card->flippedByAvatarView());
    headersummarytest::renderForLooking(*card, QStringLiteral("social-card-flipped"));
}

// The flipper's name and magazine are no wider than 200 points in portrait, 300 in landscape.
TEST_F(SocialCardViewTest, FlipperLinesAreCappedByOrientation)
{
    for (const auto& [orientation, cap] : { std::pair { platform::InterfaceOrientation::Portrait, 200.0f },
             std::pair { platform::InterfaceOrientation::LandscapeLeft, 300.0f } }) {
        // Set before the card is made, because the cap is applied while cardFor lays it out.
        platform::Application::shared().setStatusBarOrientation(orientation);
        auto a = article(QStringLiteral("a"), QStringLiteral("Soup"));
        auto later = update(QStringLiteral("f2"), QStringLiteral("tessary"), QStringLiteral("bo"),
            QStringLiteral("Bartholomew Maximilian Fitzgerald-Wolstenholme the Third"));
        later->setSectionLinks({ magazine(
            QStringLiteral("mag/c"), QStringLiteral("A magazine with a very very long name indeed")) });
        later->setOriginalFlipItem(update(
            QStringLiteral("f1"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana")));
        refer(a, later);
        // A card 1000 points wide has room to spare and both texts are far longer than the cap, so
        // the widths must come out equal to it and not merely below it.
        auto card = cardFor(a, 1000);
        EXPECT_FLOAT_EQ(card->flippedByTitleLabel()->frame().size.width, cap);
        EXPECT_FLOAT_EQ(card->flippedBySubtitleLabel()->frame().size.width, cap);
    }
}

// A text size setting and the distance it moves the name from the avatar's top, negative for
// upwards.
struct OffsetCase {
    std::int32_t textSize;
    float offset;
};

// Runs the card fixture once for each text size, with the same hooks installed and removed around
// each run.
class SocialCardNameOffsets : public SocialCardViewTest, public ::testing::WithParamInterface<OffsetCase> { };

// With text under it the name moves up from the avatar's top by the text size's offset.
TEST_P(SocialCardNameOffsets, NameSitsByTheTextSize)
{
    // The card takes its fonts and offsets from this preference, so it is set before the card is
    // built.
    TSPreferences::sharedInstance()->setTextSize(GetParam().textSize);
    auto card = cardFor(tweetWithText(QStringLiteral("Rain again.")));
    EXPECT_FLOAT_EQ(card->authorLabel()->frame().origin.y, 10 + GetParam().offset);
}

// With the avatar's top at 10 the name starts at 7, 5, 2 and 10 for the sizes 0 to 3, so the
// largest size has no offset at all.
INSTANTIATE_TEST_SUITE_P(TextSizes, SocialCardNameOffsets,
    ::testing::Values(OffsetCase { 0, -3 }, OffsetCase { 1, -5 }, OffsetCase { 2, -8 }, OffsetCase { 3, 0 }));

// Names with Chinese, Japanese or Korean characters are set a point larger; each name stays on the
// line of the avatar and before the bar, however long.
TEST_F(SocialCardViewTest, NamesShortLongAndCJK)
{
    struct Row {
        const char* name;
        float extra;
    };
    for (const Row& row : { Row { "Ana", 0 }, Row { "Anastasia Wilhelmina von Hohenstein-Berghausen", 0 },
             Row { "山田花子", 1 } }) {
        SCOPED_TRACE(row.name);
        // The name is decoded as UTF-8, which the Japanese row needs.
        auto card = cardFor(tweetWithText(QStringLiteral("Rain."), QString::fromUtf8(row.name)));
        // The font is read from the laid-out text, so the check covers what is drawn and not just
        // the setting.
        const auto font = card->authorLabel()->attributedString()->font();
        ASSERT_TRUE(font);
        EXPECT_FLOAT_EQ(font->pointSize(), TSSocialCardView::textFontSize() + row.extra);
        EXPECT_FLOAT_EQ(card->authorLabel()->frame().origin.x, 54);
        // The bar starts at 562, so even the long name has to end at 542 or before.
        EXPECT_LE(card->authorLabel()->frame().maxX(), card->buttonView()->frame().origin.x - 20);
    }
}

TEST_F(SocialCardViewTest, NameAloneIsCentredOnTheAvatarAndTheCardKeepsItsMinimum)
{
    auto card = cardFor(tweetWithText(QString()));
    // The avatar ends at 46, which leaves 8 points below it in a card of 54.
    EXPECT_FLOAT_EQ(card->frame().size.height, 54);
    EXPECT_FALSE(card->statusUpdateLabel());
    const platform::Rect name = card->authorLabel()->frame();
    // The avatar's centre is at 10 + 36 / 2 = 28; half a point allows for rounding the label's
    // position.
    EXPECT_NEAR(name.origin.y + name.size.height / 2, 28, 0.5f);
}

TEST_F(SocialCardViewTest, LongTextIsCutToTheLineLimit)
{
    const QString text
        = QStringLiteral("A long status that goes on about the weather, the council, the river, the new "
                         "bicycle lanes and everything else that happened in town this week, at length.");
    // Built by hand and not by cardFor, because the line limit has to be known before the height
    // is measured.
    auto card = std::make_shared<TSSocialCardView>();
    card->setMaxStatusLineCount(2);
    card->setFeed(feed(QStringLiteral("news")));
    card->setItem(tweetWithText(text));
    const auto string
        = TSAttributedText::attributedStringWithText(text, TSSocialCardView::statusUpdateFont());
    // Together the two bounds say more than one line and at most two, with a point of slack for
    // rounding.
    EXPECT_LE(card->statusUpdateTextHeightForWidth(300), string->maxSingleLineHeight() * 2 + 1);
    EXPECT_GT(card->statusUpdateTextHeightForWidth(300), string->maxSingleLineHeight() + 1);
    card->setFrame(platform::Rect(0, 0, 700, card->preferredHeightForWidth(700)));
    card->layoutSubviews();
    ASSERT_TRUE(card->statusUpdateLabel());
    EXPECT_FLOAT_EQ(card->statusUpdateLabel()->frame().origin.y, card->authorLabel()->frame().maxY() + 1);
    headersummarytest::renderForLooking(*card, QStringLiteral("social-card-long"));
}

// What does not fit before the bar goes: a date that does not fit takes the rest with it, and less
// than 60 points after it hides the activity.
TEST_F(SocialCardViewTest, MetadataThatDoesNotFitIsHidden)
{
    // At 340 the bar starts at 340 - 18 - 120 = 202 and the name at 54, so 148 points have to hold
    // the name, the date and the gaps.
    auto narrow
        = cardFor(tweetWithText(QStringLiteral("Rain."), QStringLiteral("Anastasia Wilhelmina")), 340);
    EXPECT_TRUE(narrow->dateLabel()->isHidden());
    // The activity label may not have been made at all when there was no room for it.
    EXPECT_TRUE(!narrow->socialActivityLabel() || narrow->socialActivityLabel()->isHidden());

    auto tight = tweetWithText(QStringLiteral("Rain."));
    // A wide card shows where the date ends when nothing presses on it, so the next width can be
    // worked out without knowing the font's measures.
    auto probe = cardFor(tight, 700);
    const float dateRight = probe->dateLabel()->frame().maxX();
    // Adds the gap before the bar, the right margin, the bar and 50 points for the activity. If
    // the date ended at 150 the card would be 358 wide, the bar would start at 220 and the room
    // would end at 200, which is 50 after the date.
    auto card = cardFor(tight, dateRight + 20 + 18 + 120 + 50);
    EXPECT_FALSE(card->dateLabel()->isHidden());
    EXPECT_TRUE(card->socialActivityLabel()->isHidden());
}

TEST_F(SocialCardViewTest, NewLikesOfTheAuthorRelayOutTheCard)
{
    auto tweet = tweetWithText(QStringLiteral("Rain."));
    auto card = cardFor(tweet);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Wraps one added item the way the notification carries it, as an array under the key for new
    // referring items.
    auto userInfo = [](std::shared_ptr<platform::Object> added) {
        platform::Value::Dictionary info;
        info.set(
            kTSItemNewReferredByItemsKey, platform::Value(platform::Value::Array { platform::Value(added) }));
        return info.build();
    };
    auto other = tweetWithText(QStringLiteral("Other"));
    // A like that belongs to another item must not touch this card.
    center.post(kTSSocialActionPerformedNotification, other, userInfo(std::make_shared<TSLike>()));
    EXPECT_FALSE(card->needsLayout());
    // The right item is not enough either: a status update among the new referring items leaves
    // the layout alone.
    center.post(kTSSocialActionPerformedNotification, tweet, userInfo(std::make_shared<TSStatusUpdate>()));
    EXPECT_FALSE(card->needsLayout());
    // No layout ran between the posts, so the mark found now can come from this comment alone.
    center.post(kTSSocialActionPerformedNotification, tweet, userInfo(std::make_shared<TSComment>()));
    EXPECT_TRUE(card->needsLayout());
}

TEST_F(SocialCardViewTest, ActivityIconByCountsAndService)
{
    struct Row {
        const char* service;
        std::uint32_t likes, shares, comments, generic;
        const char* icon;
    };
    // Twitter and plus have the same like style, yet likes give a star for plus and no icon for
    // twitter, which shows an icon for its shares. On tumblr a like gives the reblog icon. A
    // generic count of 4 counts as comments for the forum and as nothing for plus, which has no
    // term of its own.
    for (const Row& row : { Row { "tessary", 2, 0, 0, 0, "mini-heart.png" },
             Row { "twitter", 0, 3, 0, 0, "mini-retweet.png" }, Row { "twitter", 3, 0, 0, 0, "" },
             Row { "tumblr", 1, 0, 0, 0, "mini-reblog.png" }, Row { "plus", 1, 0, 0, 0, "mini-star.png" },
             Row { "facebook", 1, 0, 0, 0, "mini-like.png" }, Row { "forum", 0, 0, 0, 4, "mini-comment.png" },
             Row { "facebook", 0, 0, 2, 0, "mini-comment.png" }, Row { "plus", 0, 0, 0, 4, "" } }) {
        SCOPED_TRACE(row.service);
        auto status = update(
            QStringLiteral("s"), QString::fromLatin1(row.service), QStringLiteral("x"), QStringLiteral("X"));
        status->setLikeCount(row.likes);
        status->setShareCount(row.shares);
        status->setCommentCount(row.comments);
        status->setGenericCount(row.generic);
        auto card = std::make_shared<TSSocialCardView>();
        card->setFeed(feed(QStringLiteral("news")));
        card->setItem(status);
        // The name is ready once the feed and the item are set, so no frame or layout is needed.
        EXPECT_EQ(card->socialActivityIconName(), QString::fromLatin1(row.icon));
    }
}

} // namespace

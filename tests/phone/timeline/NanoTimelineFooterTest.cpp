#include "foundation/TSPreferences.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "phone/timeline/TSNanoTimelineFooterView.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "ui/TSAvatarView.h"

#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TSItem> footerItemFromJSON(const char* json)
{
    return TSItemFactory::itemFromFeedDictionary(
        platform::JSON::parse(QByteArray(json), platform::JSON::Fragments::Refused), false);
}

// The attribution rules the tablet's item layer installs, reduced to what a test chooses.
class FooterRules : public TSAttributionRules {
public:
    std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>&, const TSFeed&) const override
    {
        return flippedBy;
    }
    std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>&, const TSFeed&, bool) const override
    {
        return author;
    }
    QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item) const override
    {
        return item ? item->authorDisplayName() : QString();
    }
    std::shared_ptr<TSItem> author;
    std::shared_ptr<TSItem> flippedBy;
};

class FooterTaps : public TSNanoTimelineFooterViewDelegate {
public:
    void footerViewDidTapAuthorView(TSNanoTimelineFooterView&, TSAvatarView* avatarView,
        const std::shared_ptr<TSItem>& authorItem) override
    {
        authors.push_back({ avatarView, authorItem });
    }
    void footerViewDidTapToShowSocialCardForItem(
        TSNanoTimelineFooterView&, const std::shared_ptr<TSItem>& item) override
    {
        cards.push_back(item);
    }
    std::vector<std::pair<TSAvatarView*, std::shared_ptr<TSItem>>> authors;
    std::vector<std::shared_ptr<TSItem>> cards;
};

class NanoTimelineFooterTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSAttributionRules::setShared(rules);
        feed = std::make_shared<TSFeed>(QStringLiteral("world"));
        feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
        footer = std::make_shared<TSNanoTimelineFooterView>();
        footer->setDelegate(taps);
        footer->setBackgroundColor(platform::Color::white(0.97f, 1));
    }
    void TearDown() override
    {
        TSAttributionRules::setShared(nullptr);
        FrameClockTest::TearDown();
    }

    std::shared_ptr<FooterRules> rules = std::make_shared<FooterRules>();
    std::shared_ptr<FooterTaps> taps = std::make_shared<FooterTaps>();
    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<TSNanoTimelineFooterView> footer;
};

} // namespace

TEST_F(NanoTimelineFooterTest, NamesTheAuthorAndTheMagazineAndGrowsForWhoFlippedIt)
{
    auto post = footerItemFromJSON(
        R"({"type": "post", "id": "p1", "title": "A story", "sourceURL": "https://news.example/p1"})");
    rules->author
        = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s1", "text": "Worth reading.",
        "authorDisplayName": "Ada Lovelace",
        "sectionLinks": [{"remoteid": "mag/art", "title": "Art", "type": "magazine"}]})");
    ASSERT_TRUE(post);
    ASSERT_TRUE(rules->author);
    footer->setFeed(feed);
    footer->setItem(post);
    EXPECT_EQ(footer->authorItem(), rules->author);
    EXPECT_EQ(footer->authorNameText(), "Ada Lovelace");
    EXPECT_TRUE(footer->shouldShowAuthorName());
    EXPECT_TRUE(footer->authorNameAttributedString()->string().startsWith("Ada Lovelace "));
    ASSERT_TRUE(footer->shouldShowAuthorMagazineLabel());
    EXPECT_TRUE(footer->authorMagazineAttributedString()->string().contains("Art"));
    EXPECT_TRUE(footer->shouldShowAuthorText());

    // Someone flipped it: a strip of 40 points along the bottom, 36 more in all.
    auto other = std::make_shared<TSNanoTimelineFooterView>();
    rules->flippedBy
        = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s2", "authorDisplayName": "Bo",
        "sectionLinks": [{"remoteid": "mag/bo", "title": "Bo's finds", "type": "magazine"}]})");
    other->setFeed(feed);
    other->setItem(post);
    other->setDelegate(taps);
    ASSERT_TRUE(other->shouldShowFlippedByAuthor());
    EXPECT_FALSE(other->shouldShowAuthorText()) << "the strip takes the author's words' place";
    EXPECT_EQ(other->flippedByAuthorAttributedString()->string(), "Bo in Bo's finds");
    const float withStrip = other->preferredHeightInSize(platform::Size(320, 300));
    other->setForceHideFlippedByAttribution(true);
    other->setForceHideAuthorText(true);
    EXPECT_EQ(withStrip - other->preferredHeightInSize(platform::Size(320, 300)), 36);
    other->setForceHideFlippedByAttribution(false);
    other->setFrame(platform::Rect(0, 0, 320, withStrip));
    other->layoutIfNeeded();
    ASSERT_TRUE(other->flippedByBackgroundView());
    EXPECT_EQ(other->flippedByBackgroundView()->frame(), platform::Rect(0, withStrip - 40, 320, 40));
    testsupport::renderForLooking(*other, "timeline-footer-flipped-by");

    // Taps: the name names the author (no avatar), the strip opens the flip's social card.
    const platform::Rect name = other->authorNameLabel()->frame();
    other->handleTap(platform::Point(name.midX(), name.midY()));
    ASSERT_EQ(taps->authors.size(), 1u);
    EXPECT_EQ(taps->authors.front().first, nullptr);
    EXPECT_EQ(taps->authors.front().second, rules->author);
    other->handleTap(platform::Point(160, withStrip - 20));
    ASSERT_EQ(taps->cards.size(), 1u);
    EXPECT_EQ(taps->cards.front(), rules->flippedBy);
}

TEST_F(NanoTimelineFooterTest, AMagazineOfTheSectionOnScreenIsNotNamedAgain)
{
    auto feedOfMagazine = std::make_shared<TSFeed>(QStringLiteral("mag/art"));
    rules->author = footerItemFromJSON(
        R"({"type": "status", "service": "social", "id": "s1", "authorDisplayName": "Ada",
        "sectionLinks": [{"remoteid": "mag/art", "title": "Art", "type": "magazine"}]})");
    footer->setFeed(feedOfMagazine);
    footer->setItem(
        footerItemFromJSON(R"({"type": "post", "id": "p1", "sourceURL": "https://news.example/p1"})"));
    EXPECT_FALSE(footer->shouldShowAuthorMagazineLabel());
}

TEST_F(NanoTimelineFooterTest, ABurstOfSocialChangesIsOneRelayoutOnTheNextTurn)
{
    rules->author = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s1", "text": "Hi",
        "authorDisplayName": "Ada"})");
    footer->setFeed(feed);
    footer->setItem(
        footerItemFromJSON(R"({"type": "post", "id": "p1", "sourceURL": "https://news.example/p1"})"));
    footer->setFrame(platform::Rect(0, 0, 320, 80));
    footer->layoutIfNeeded();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (int i = 0; i < 5; ++i)
        center.post(kTSSocialActivityCountDidChangeNotification, rules->author, platform::Value());
    EXPECT_TRUE(footer->isRelayoutPending());
    // Another item's change is not this footer's.
    auto other = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s1", "text": "Hi"})");
    advance(1.0 / 60);
    EXPECT_FALSE(footer->isRelayoutPending());
    center.post(kTSSocialActivityCountDidChangeNotification, other, platform::Value());
    EXPECT_FALSE(footer->isRelayoutPending()) << "an equal item that is not the author item is ignored";
}

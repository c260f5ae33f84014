/*
 * Checks what a timeline footer shows for an item, how much height it asks for, where its parts
 * land and whom it tells of taps. Items come mostly from short JSON strings, and a shared set of
 * attribution rules decides which item is the author and who flipped the story. Tests set those
 * rules first, then hand over the feed and the item, and give a frame and lay out before they read
 * positions. Taps go in as points or control events and come out in a recording delegate. Rules,
 * makers, defaults and orientation are process-wide, so what a test changes there is put back.
 */
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "items/TSNanoTimelineFooterView.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAttributionRules.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"

#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// SetUp registers the item classes before a test gets here. Tests assert the result where a null
// item would leave the later checks without meaning.
std::shared_ptr<TSItem> footerItemFromJSON(const char* json)
{
    return TSItemFactory::itemFromFeedDictionary(
        platform::JSON::parse(QByteArray(json), platform::JSON::Fragments::Refused), false);
}

// The attribution rules the tablet's item layer installs, reduced to what a test chooses.
class FooterRules : public TSAttributionRules {
public:
    // The same answer is given whatever item and feed are asked about, so a null flippedBy means
    // that nobody flipped the story.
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
    // A null item gives an empty name instead of being dereferenced.
    QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item) const override
    {
        return item ? item->authorDisplayName() : QString();
    }
    // Null until a test sets it. The test with nine sharers leaves it null, and the footer then
    // names the post's primary source item.
    std::shared_ptr<TSItem> author;
    std::shared_ptr<TSItem> flippedBy;
};

// Records what the footer reports, in order, and does nothing else. Views and controls are kept as
// raw pointers, so compare them while the footer or button they came from is still alive.
class FooterTaps : public TSNanoTimelineFooterViewDelegate {
public:
    // The avatar view is null when the tap was on the author's name, and the tapped view when it
    // was on one of the sharers' avatars.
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
    void footerViewDidTapShareButton(TSNanoTimelineFooterView&, platform::Control*) override { ++shares; }
    void footerViewDidTapReadLaterButton(TSNanoTimelineFooterView&, platform::Control* sender) override
    {
        readLaters.push_back(sender);
    }
    std::vector<std::pair<TSAvatarView*, std::shared_ptr<TSItem>>> authors;
    std::vector<std::shared_ptr<TSItem>> cards;
    int shares = 0;
    std::vector<platform::Control*> readLaters;
};

// The social layer's row as the footer sees it: 90 points wide, and a share button it can press.
class FooterTestMiniRow : public TSNanoMiniSocialButtons {
public:
    // Held weakly: the row does not keep its owner alive, and a press after the owner has gone
    // does nothing.
    void setDelegate(std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate) override
    {
        delegate_ = delegate;
    }
    // These setters must exist for the footer to set a row up. They are empty because the tests
    // look just at where the row stands and where its share goes.
    void setButtonStyle(std::int32_t) override { }
    void setUseTinyButtons(bool) override { }
    void setItem(const std::shared_ptr<TSItem>&) override { }
    void setHideLikeButton(bool) override { }
    void setHideCommentButton(bool) override { }
    void setHideShareButton(bool) override { }
    void setHideSendButton(bool) override { }
    void setShoppingButtonPriceString(const QString&) override { }
    // The offered size is ignored, so the row's right edge depends on where the footer puts it and
    // not on the room it was offered.
    platform::Size sizeThatFits(platform::Size) const override { return platform::Size(90, kRowHeight); }
    // Starts the path of a share: the row calls its delegate, and the test expects the footer to
    // pass that on as footerViewDidTapShareButton. The sender is null because no real button was
    // pressed.
    void pressShare()
    {
        if (auto delegate = delegate_.lock())
            delegate->miniSocialButtonsShareButtonTapped(*this, nullptr);
    }
    std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate_;
};

class NanoTimelineFooterTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        // Classes, defaults and rules are all in place before the feed and the footer are made, so
        // no footer in these tests takes an item without them.
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSAttributionRules::setShared(rules);
        feed = std::make_shared<TSFeed>(QStringLiteral("world"));
        feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
        footer = std::make_shared<TSNanoTimelineFooterView>();
        // This covers the fixture's own footer. A test that makes a second one has to give it the
        // delegate itself if it wants to see its taps.
        footer->setDelegate(taps);
        footer->setBackgroundColor(platform::Color::white(0.97f, 1));
    }
    void TearDown() override
    {
        // The rules are shared by the process, so without this the next test would start with this
        // one's author.
        TSAttributionRules::setShared(nullptr);
        FrameClockTest::TearDown();
    }

    std::shared_ptr<FooterRules> rules = std::make_shared<FooterRules>();
    std::shared_ptr<FooterTaps> taps = std::make_shared<FooterTaps>();
    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<TSNanoTimelineFooterView> footer;
};

} // namespace

// Covers one post in two footers: one where nobody flipped the story, and one where somebody did
// and a strip at the bottom says so.
TEST_F(NanoTimelineFooterTest, NamesTheAuthorAndTheMagazineAndGrowsForWhoFlippedIt)
{
    auto post = footerItemFromJSON(
        R"({"type": "post", "id": "p1", "title": "A story", "sourceURL": "https://news.example/p1"})");
    // This status has a name, words of its own and a magazine link, so each author part of the
    // footer has something to show. The post itself has none of them.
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
    // The space after the name is part of the check: something has to follow the name on the same
    // line, and a bare name would fail.
    EXPECT_TRUE(footer->authorNameAttributedString()->string().startsWith("Ada Lovelace "));
    ASSERT_TRUE(footer->shouldShowAuthorMagazineLabel());
    EXPECT_TRUE(footer->authorMagazineAttributedString()->string().contains("Art"));
    EXPECT_TRUE(footer->shouldShowAuthorText());

    // Someone flipped it: a strip of 40 points along the bottom, 36 more in all.
    auto other = std::make_shared<TSNanoTimelineFooterView>();
    // Set before the second footer takes the post. The first one took the same post while this was
    // still null, so what differs between them comes from this rule.
    rules->flippedBy
        = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s2", "authorDisplayName": "Bo",
        "sectionLinks": [{"remoteid": "mag/bo", "title": "Bo's finds", "type": "magazine"}]})");
    other->setFeed(feed);
    other->setItem(post);
    other->setDelegate(taps);
    ASSERT_TRUE(other->shouldShowFlippedByAuthor());
    EXPECT_FALSE(other->shouldShowAuthorText()) << "the strip takes the author's words' place";
    EXPECT_EQ(other->flippedByAuthorAttributedString()->string(), "Bo in Bo's finds");
    // Measured with the strip showing and the author's words already gone. For the second
    // measurement both are forced off: hiding just the strip would bring the words back, and their
    // height would eat into the 36 points expected.
    const float withStrip = other->preferredHeightInSize(platform::Size(320, 300));
    other->setForceHideFlippedByAttribution(true);
    other->setForceHideAuthorText(true);
    EXPECT_EQ(withStrip - other->preferredHeightInSize(platform::Size(320, 300)), 36);
    other->setForceHideFlippedByAttribution(false);
    // The footer gets exactly the height it asked for, which puts the top of the strip at that
    // height less 40. The strip is 40 points high but adds 36, so 4 of its points come out of room
    // the footer has without it.
    other->setFrame(platform::Rect(0, 0, 320, withStrip));
    other->layoutIfNeeded();
    ASSERT_TRUE(other->flippedByBackgroundView());
    EXPECT_EQ(other->flippedByBackgroundView()->frame(), platform::Rect(0, withStrip - 40, 320, 40));
    testsupport::renderForLooking(*other, "timeline-footer-flipped-by");

    // Taps: the name names the author (no avatar), the strip opens the flip's social card.
    const platform::Rect name = other->authorNameLabel()->frame();
    // The point is the middle of the label as laid out, so the tap still hits the name if the
    // layout moves it.
    other->handleTap(platform::Point(name.midX(), name.midY()));
    ASSERT_EQ(taps->authors.size(), 1u);
    EXPECT_EQ(taps->authors.front().first, nullptr);
    EXPECT_EQ(taps->authors.front().second, rules->author);
    // 20 points above the bottom is halfway up the 40-point strip, and 160 is half the width.
    other->handleTap(platform::Point(160, withStrip - 20));
    ASSERT_EQ(taps->cards.size(), 1u);
    EXPECT_EQ(taps->cards.front(), rules->flippedBy);
}

// The magazine's remoteid and the feed's identifier are both mag/art, and that match is what keeps
// the label away. The first test has the same link under the feed world, and there the magazine is
// named.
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

// A notification about the author item marks the footer as waiting for layout, and the next frame
// does the work and clears the mark. Repeats within one turn find the mark already set.
TEST_F(NanoTimelineFooterTest, ABurstOfSocialChangesIsOneRelayoutOnTheNextTurn)
{
    rules->author = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s1", "text": "Hi",
        "authorDisplayName": "Ada"})");
    footer->setFeed(feed);
    footer->setItem(
        footerItemFromJSON(R"({"type": "post", "id": "p1", "sourceURL": "https://news.example/p1"})"));
    footer->setFrame(platform::Rect(0, 0, 320, 80));
    // Laid out once beforehand, so a pending layout seen below comes from a notification and not
    // from taking the item.
    footer->layoutIfNeeded();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : { kTSSocialActivityCountDidChangeNotification,
             kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification }) {
        // Also checks the pass before: the advance at the end of the loop has to have cleared the
        // mark, or the next name would prove nothing.
        EXPECT_FALSE(footer->isRelayoutPending());
        // The object posted is the author item and not the post, since the author item is the one
        // the footer listens for.
        center.post(name, rules->author, platform::Value());
        EXPECT_TRUE(footer->isRelayoutPending()) << qPrintable(name);
        advance(1.0 / 60);
    }
    // Five posts with no frame between them, then a single advance: that one frame must leave
    // nothing pending.
    for (int i = 0; i < 5; ++i)
        center.post(kTSSocialActivityCountDidChangeNotification, rules->author, platform::Value());
    EXPECT_TRUE(footer->isRelayoutPending());
    // Another item's change is not this footer's.
    auto other = footerItemFromJSON(R"({"type": "status", "service": "social", "id": "s1", "text": "Hi"})");
    // Clears the burst first, so the last check can be true just because the other item's post was
    // ignored. That item has the author's service and id but is another object, which shows that
    // the match is by object and not by equal contents.
    advance(1.0 / 60);
    EXPECT_FALSE(footer->isRelayoutPending());
    center.post(kTSSocialActivityCountDidChangeNotification, other, platform::Value());
    EXPECT_FALSE(footer->isRelayoutPending()) << "an equal item that is not the author item is ignored";
}

// The rules name no author here, so the footer works from the post's own sharers.
TEST_F(NanoTimelineFooterTest, OthersWhoSharedTheItemShowAsAvatarsInPlaceOfTheNameBlock)
{
    auto post = footerItemFromJSON(
        R"({"type": "post", "id": "p9", "title": "A story", "sourceURL": "https://news.example/p9"})");
    // Nine are more than a 300-point footer has room for, so the test also reaches the point where
    // the row of avatars stops.
    std::vector<std::shared_ptr<TSItem>> sharers;
    for (int i = 0; i < 9; ++i) {
        auto status = std::make_shared<TSStatusUpdate>();
        // Each sharer gets an id and an author of its own, so no two of them are the same person.
        status->setRemoteID(QStringLiteral("s%1").arg(i));
        status->setServiceName(QStringLiteral("tessary"));
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(QStringLiteral("u%1").arg(i));
        author->setDisplayName(QStringLiteral("Friend %1").arg(i));
        status->setAuthor(author);
        ASSERT_TRUE(status);
        sharers.push_back(status);
    }
    // Added before the footer takes the post, so the sharers are known when it decides between
    // avatars and the name block.
    post->addReferredByItems(sharers, false);
    footer->setFeed(feed);
    footer->setItem(post);
    ASSERT_TRUE(footer->shouldShowAlsoPostedByViews());
    EXPECT_EQ(footer->authorItem(), post->primarySourceItem()) << "the first sharer is the one named";
    EXPECT_FALSE(footer->shouldShowAuthorName());
    EXPECT_FALSE(footer->shouldShowAuthorText());
    EXPECT_FALSE(footer->canShowSocialActivity());
    const float height = footer->preferredHeightInSize(platform::Size(300, 300));
    footer->setFrame(platform::Rect(0, 0, 300, height));
    footer->layoutIfNeeded();
    int shown = 0;
    // The list can hold views that are hidden for want of room, so the ones in sight are counted
    // and not the length of the list.
    for (const auto& view : footer->alsoSharedByAuthorViews()) {
        if (view->isHidden())
            continue;
        ++shown;
        EXPECT_LE(view->frame().maxX(), 300 - 12 + 40) << "the last one shown may start before the edge";
    }
    // 12 + 32 + 8, then 40 a sharer: six fit before a seventh's square would pass 288.
    EXPECT_EQ(shown, 6);
    // The first avatar starts at 52, and the others at 92, 132, 172, 212 and 252. A seventh would
    // start at 292, already past the right margin at 288.
    EXPECT_EQ(footer->alsoSharedByAuthorViews().front()->frame().origin.x, 12 + 32 + 8);
    const platform::Rect third = footer->alsoSharedByAuthorViews()[2]->frame();
    // The third avatar is tapped, not the first, so an answer that simply names the first sharer
    // would fail. The item reported must be the one its view carries as context.
    footer->handleTap(platform::Point(third.midX(), third.midY()));
    ASSERT_EQ(taps->authors.size(), 1u);
    EXPECT_EQ(taps->authors[0].first, footer->alsoSharedByAuthorViews()[2].get());
    EXPECT_EQ(taps->authors[0].second, footer->alsoSharedByAuthorViews()[2]->context());
    testsupport::renderForLooking(*footer, "timeline-footer-shared-by");
    // Undoes the earlier add with the same list and flag, so the post no longer refers to the
    // sharers when the test ends.
    post->removeReferredByItems(sharers, false);
}

// Runs the same post through two footers: one whose makers can build a row of small buttons, and
// one with no makers at all.
TEST_F(NanoTimelineFooterTest, TheSmallFlipButtonSitsOnTheNameLineAndTheRowsShareReachesTheOwner)
{
    TSNanoAttributionParts::Makers makers;
    // The footer gets its row by calling this maker, so the maker has to be in place before the
    // footer needs one.
    makers.miniSocialButtons = [] { return std::make_shared<FooterTestMiniRow>(); };
    TSNanoAttributionParts::setMakers(makers);
    // This default turns the small flip button on. It is stored for the whole process and removed
    // on the last line of the test.
    platform::UserDefaults::standard()->setBool(QStringLiteral("ShowFlipButton"), true);
    rules->author = footerItemFromJSON(R"({"type": "status", "service": "tessary", "id": "s1",
        "authorDisplayName": "Ada Lovelace", "canReply": true, "shareCount": 1234,
        "sourceURL": "https://news.example/s1", "canShareLink": true})");
    ASSERT_TRUE(rules->author);
    auto post = footerItemFromJSON(
        R"({"type": "post", "id": "p1", "title": "A story", "sourceURL": "https://news.example/p1"})");
    footer->setFeed(feed);
    footer->setShowMiniSocialButtons(true);
    footer->setItem(post);
    ASSERT_TRUE(footer->shouldShowMiniPickButton());
    // The author item has 1234 shares to tell of, so the activity line is missing because of the
    // small buttons and not for lack of a number.
    EXPECT_FALSE(footer->canShowSocialActivity()) << "the small buttons take the activity line's place";
    const float height = footer->preferredHeightInSize(platform::Size(320, 300));
    footer->setFrame(platform::Rect(0, 0, 320, height));
    footer->layoutIfNeeded();
    ASSERT_TRUE(footer->miniPickButton());
    // The button ends at 308, which leaves the footer's 12-point margin on the right.
    EXPECT_EQ(footer->miniPickButton()->frame().maxX(), 320 - 12);
    // Whether the row shows is the footer's choice. When it does, it must end at least 24 points
    // before the flip button.
    if (footer->shouldShowMiniSocialButtonsView()) {
        ASSERT_TRUE(footer->miniSocialButtonsView());
        EXPECT_LE(
            footer->miniSocialButtonsView()->frame().maxX(), footer->miniPickButton()->frame().origin.x - 24);
        // The footer knows the row by its base type. The cast back is unchecked, and holds because
        // the maker above builds no other class.
        std::static_pointer_cast<FooterTestMiniRow>(footer->miniSocialButtonsView()->shared_from_this())
            ->pressShare();
        EXPECT_EQ(taps->shares, 1) << "the row's share reaches the footer's owner";
    }
    testsupport::renderForLooking(*footer, "timeline-footer-mini-buttons");

    // Without the row, the button sits on the name line, and the name stops short of it.
    TSNanoAttributionParts::setMakers({});
    // A new footer is used because the first was set up while a maker was there. With an empty set
    // of makers there is nothing to build a row from.
    auto plain = std::make_shared<TSNanoTimelineFooterView>();
    plain->setFeed(feed);
    plain->setShowMiniSocialButtons(true);
    plain->setItem(post);
    plain->setFrame(platform::Rect(0, 0, 320, plain->preferredHeightInSize(platform::Size(320, 300))));
    plain->layoutIfNeeded();
    ASSERT_TRUE(plain->miniPickButton() && plain->authorNameLabel());
    // The two have heights of their own, so their middles are compared and not their tops. Half a
    // point leaves room for rounding.
    EXPECT_NEAR(plain->miniPickButton()->frame().midY(), plain->authorNameLabel()->frame().midY(), 0.5);
    EXPECT_LE(plain->authorNameLabel()->frame().maxX(), plain->miniPickButton()->frame().origin.x);
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ShowFlipButton"));
}

// Two separate matters share this test: the first half is about the line that names who retweeted,
// the second about the bottom margin of a compact footer.
TEST_F(NanoTimelineFooterTest, ARetweetIsNamedUnlessAReasonShowsAndACompactFooterInLandscapeKeepsFourPoints)
{
    auto article = footerItemFromJSON(
        R"({"type": "post", "id": "p2", "title": "A story", "sourceURL": "https://news.example/p2"})");
    auto retweet = footerItemFromJSON(R"({"type": "status", "service": "twitter", "id": "rt",
        "authorDisplayName": "Bo"})");
    auto original = footerItemFromJSON(R"({"type": "status", "service": "twitter", "id": "tw",
        "authorDisplayName": "Ana"})");
    // The article is referred to by Bo's retweet, whose original is Ana's. The line has to name
    // Bo, who passed it on, and not Ana, who wrote it.
    retweet->setOriginalItem(original);
    article->addReferredByItems({ retweet }, false);
    footer->setFeed(feed);
    footer->setItem(article);
    ASSERT_TRUE(footer->shouldShowRetweetAuthorText());
    // Just the end of the text is checked, so whatever stands before the words is left open.
    EXPECT_TRUE(footer->retweetAttributedString()->string().endsWith(QStringLiteral("Retweeted by Bo")));
    // Both the item's reason and the footer's switch are set after setItem. The next check reads
    // the new state without the item being handed over again.
    article->setReason(QStringLiteral("Popular in World"));
    footer->setShowReasonString(true);
    EXPECT_FALSE(footer->shouldShowRetweetAuthorText()) << "the reason says why instead";
    article->removeReferredByItems({ retweet }, false);

    footer->setCompact(true);
    EXPECT_EQ(footer->bottomMargin(), 8);
    // Nothing is laid out between the two margin checks, so the margin must follow the orientation
    // at the time of the call: 8 points upright, 4 on its side. The orientation is put back
    // because the application object is shared.
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(footer->bottomMargin(), 4);
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::Portrait);
}

// Name and date are joined by a space, and a reason follows after a comma and a space. The table
// at the end takes the parts away in turn, to show that no stray separator stays behind.
TEST_F(NanoTimelineFooterTest, TheSpokenLabelNamesTheAuthorAndTheDateThenWhatElseShows)
{
    auto post = footerItemFromJSON(R"({"type": "post", "id": "p3", "title": "A story",
        "authorDisplayName": "Field Notes", "dateCreated": 1700000000, "sourceURL": "https://news.example/p3"})");
    // The post is its own author item here, so the name and the date come from the same place.
    rules->author = post;
    footer->setFeed(feed);
    footer->setItem(post);
    footer->setFrame(platform::Rect(0, 0, 320, 80));
    footer->layoutIfNeeded();
    // The creation date is fixed but its relative wording changes with the day the test runs, so
    // the expected text comes from the shared formatter.
    const QString date
        = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(post->postedDate());
    // With an empty date the expected label would be the name and a space, and the test could no
    // longer tell that the date was missing.
    ASSERT_FALSE(date.isEmpty());
    EXPECT_EQ(footer->accessibilityLabel(), QStringLiteral("Field Notes ") + date);

    post->setReason(QStringLiteral("Popular in World"));
    footer->setShowReasonString(true);
    // Each label in this test is read after a layout. The force makes sure one runs, although the
    // frame has not changed.
    footer->forceSetNeedsLayout();
    footer->layoutIfNeeded();
    EXPECT_EQ(footer->accessibilityLabel(),
        QStringLiteral("Field Notes ") + date + QStringLiteral(", Popular in World"));

    // A part with nothing to say is left out, with its separator: no placeholder is spoken.
    auto unnamed = footerItemFromJSON(R"({"type": "post", "id": "p4", "title": "Unnamed",
        "dateCreated": 1700000000, "sourceURL": "https://news.example/p4"})");
    auto undated = footerItemFromJSON(R"({"type": "post", "id": "p5", "title": "Undated",
        "authorDisplayName": "Field Notes", "sourceURL": "https://news.example/p5"})");
    auto bare = footerItemFromJSON(
        R"({"type": "post", "id": "p6", "title": "Bare", "sourceURL": "https://news.example/p6"})");
    // The unnamed item has the same creation date as the first post, so the date text worked out
    // above is right for it too. The undated item has just a name, and the bare one has neither.
    const struct {
        std::shared_ptr<TSItem> item;
        QString reason;
        QString label;
    } cases[] = {
        { unnamed, QString(), date },
        { undated, QString(), QStringLiteral("Field Notes") },
        { bare, QStringLiteral("Popular in World"), QStringLiteral("Popular in World") },
        { bare, QString(), QString() },
    };
    // The same footer is used for each row, and its reason switch stays on from above. An empty
    // reason, not the switch, is what leaves the last part out.
    for (const auto& c : cases) {
        rules->author = c.item;
        c.item->setReason(c.reason);
        footer->setItem(c.item);
        footer->forceSetNeedsLayout();
        footer->layoutIfNeeded();
        EXPECT_EQ(footer->accessibilityLabel(), c.label);
        EXPECT_FALSE(footer->accessibilityLabel().contains(QStringLiteral("(null)")));
    }
}

// A read-later button inside the footer sends its tap up the chain; the footer hands it, with the
// button, to its owner, which sends it on to the root.
TEST_F(NanoTimelineFooterTest, AReadLaterTapInsideTheFooterReachesItsOwnerWithTheButton)
{
    footer->setFeed(feed);
    footer->setItem(
        footerItemFromJSON(R"({"type": "post", "id": "p1", "sourceURL": "https://news.example/p1"})"));
    auto button = std::make_shared<TSButton>();
    // The null target is what sends the action up the chain from the button instead of to a fixed
    // object.
    button->addTarget(
        nullptr, platform::ControlAction { "readLaterButtonTapped:" }, platform::ControlEventTouchUpInside);
    // Has to come before the tap is sent: the footer is in the button's chain once it is the
    // button's parent.
    footer->addSubview(button);
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(taps->readLaters.size(), 1u);
    EXPECT_EQ(taps->readLaters.front(), button.get());
}

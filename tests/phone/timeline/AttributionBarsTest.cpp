/*
 * Checks the two attribution bars of the phone timeline, the profile bar and the action bar, first
 * alone and then inside a post view. Items are built by the small helper functions, and refer()
 * links an article to the updates that shared it, which is where a bar gets its names and avatars.
 * The fixture's profileBar() and actionBar() wire up a bar, measure it and lay it out; taps come
 * back through BarsTestTaps, BarsTestPage or handlers on a parent view. The part makers, the
 * service catalogue and one default are process-wide, so they have to be set before a bar is built
 * and are cleared in TearDown.
 */
#include "PhoneViewTest.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoFollowButton.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "items/TSTopicButton.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "phone/timeline/TSAttributionActionBar.h"
#include "phone/timeline/TSAttributionActionBarDelegate.h"
#include "phone/timeline/TSAttributionProfileBar.h"
#include "phone/timeline/TSAttributionProfileBarDelegate.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineItemViewDelegate.h"
#include "phone/timeline/TSNanoTimelinePostView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "social/TSMiniSocialButton.h"
#include "social/TSMiniSocialButtonsView.h"
#include "social/TSNanoMiniSocialButtonsRow.h"
#include "ui/TSAvatarView.h"
#include "user/TSService.h"

#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The social layer's row as the bars see it: one 30-point button per button shown.
class BarsTestMiniRow : public TSNanoMiniSocialButtons {
public:
    void setDelegate(std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate) override
    {
        delegate_ = delegate;
    }
    void setButtonStyle(std::int32_t style) override { style_ = style; }
    void setUseTinyButtons(bool tiny) override { tiny_ = tiny; }
    void setItem(const std::shared_ptr<TSItem>& item) override { item_ = item; }
    void setHideLikeButton(bool hide) override { hideLike_ = hide; }
    void setHideCommentButton(bool hide) override { hideComment_ = hide; }
    void setHideShareButton(bool hide) override { hideShare_ = hide; }
    void setHideSendButton(bool hide) override { hideSend_ = hide; }
    void setShoppingButtonPriceString(const QString& price) override { price_ = price; }
    // Like and comment need an item that allows them, send needs only to be unhidden, and a price
    // adds one more. The share flag is stored but does not count. An item that can be liked, with
    // send turned on, gives 2 buttons and so a width of 60.
    int buttons() const
    {
        return int(!hideLike_ && item_ && item_->canLike()) + int(!hideComment_ && item_ && item_->canReply())
            + int(!hideSend_) + int(!price_.isEmpty());
    }
    platform::Size sizeThatFits(platform::Size) const override
    {
        return platform::Size(float(buttons()) * 30, tiny_ ? kTinyRowHeight : kRowHeight);
    }
    std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate_;
    std::int32_t style_ = 0;
    bool tiny_ = false;
    std::shared_ptr<TSItem> item_;
    bool hideLike_ = false;
    bool hideComment_ = false;
    bool hideShare_ = false;
    // Send starts hidden, unlike the others, so the row has no width for it until the bar turns it
    // on.
    bool hideSend_ = true;
    QString price_;
};

class BarsTestFollowButton : public TSNanoFollowButton {
public:
    void setFollowButtonDelegate(std::weak_ptr<TSNanoFollowButtonDelegate> delegate) override
    {
        delegate_ = delegate;
    }
    void setSection(const std::shared_ptr<TSSection>& section) override { section_ = section; }
    // The same 60 by 30 that installRowAndFollowButton() reports as the largest size, so the room
    // reserved for the button and the room it takes agree.
    platform::Size sizeThatFits(platform::Size) const override { return platform::Size(60, 30); }
    std::weak_ptr<TSNanoFollowButtonDelegate> delegate_;
    std::shared_ptr<TSSection> section_;
};

// Knows two services. Other names give null, among them the "web" that barsArticle() sets, so an
// article has no service description of its own.
class BarsTestCatalogue : public TSServiceCatalogue {
public:
    BarsTestCatalogue()
    {
        for (const char* name : { "tessary", "twitter" }) {
            auto service = std::make_shared<TSService>();
            service->setIdentifier(QString::fromLatin1(name));
            services_[service->identifier()] = service;
        }
    }
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        const auto it = services_.find(identifier);
        return it == services_.end() ? nullptr : it->second;
    }

private:
    std::map<QString, std::shared_ptr<TSService>> services_;
};

// One object listens to both kinds of bar, and both report social cards into the same list, so a
// count in cards covers whichever bars the test has built. The avatar is kept as a raw pointer to
// compare identity, which holds while its bar is alive.
class BarsTestTaps : public TSAttributionProfileBarDelegate, public TSAttributionActionBarDelegate {
public:
    void attributionProfileBarDidTapAuthorView(
        TSAttributionProfileBar&, TSAvatarView* avatar, const std::shared_ptr<TSItem>& item) override
    {
        authors.push_back({ avatar, item });
    }
    void attributionProfileBarDidTapToShowSocialCardForItem(
        TSAttributionProfileBar&, const std::shared_ptr<TSItem>& item) override
    {
        cards.push_back(item);
    }
    void attributionActionBarDidTapToShowSocialCardForItem(
        TSAttributionActionBar&, const std::shared_ptr<TSItem>& item) override
    {
        cards.push_back(item);
    }
    void attributionActionBarDidTapShoppingButton(TSAttributionActionBar&, TSButton*) override { ++shopping; }
    void attributionActionBarDidTapTopicSectionLink(
        TSAttributionActionBar&, const std::shared_ptr<TSSectionLink>& link) override
    {
        topics.push_back(link);
    }
    std::shared_ptr<TSSectionLink> attributionActionBarTopicSectionLinkForItem(
        TSAttributionActionBar&, const std::shared_ptr<TSItem>&) override
    {
        // Counts how often a bar asks, so a test can tell an answer that was kept from one that
        // was fetched again. With topic left null the bar is given no topic.
        ++topicQuestions;
        return topic;
    }
    std::vector<std::pair<TSAvatarView*, std::shared_ptr<TSItem>>> authors;
    std::vector<std::shared_ptr<TSItem>> cards;
    std::vector<std::shared_ptr<TSSectionLink>> topics;
    std::shared_ptr<TSSectionLink> topic;
    int topicQuestions = 0;
    int shopping = 0;
};

std::shared_ptr<TSSectionLink> barsLink(std::int32_t type, const QString& identifier, const QString& name)
{
    auto link = std::make_shared<TSSectionLink>();
    link->setType(type);
    link->setIdentifier(identifier);
    link->setDisplayName(name);
    return link;
}

std::shared_ptr<TSPost> barsArticle(const QString& id, const QString& title = QStringLiteral("A story"))
{
    auto post = std::make_shared<TSPost>();
    post->setRemoteID(id);
    post->setTitle(title);
    post->setServiceName(QStringLiteral("web"));
    return post;
}

// The author's username is the display name in lower case. Two calls with the same arguments give
// separate objects that describe the same status, which the test for equal items relies on.
std::shared_ptr<TSStatusUpdate> barsUpdate(
    const QString& id, const QString& service, const QString& authorID, const QString& name)
{
    auto status = std::make_shared<TSStatusUpdate>();
    status->setRemoteID(id);
    status->setServiceName(service);
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(authorID);
    author->setDisplayName(name);
    author->setUsername(name.toLower());
    status->setAuthor(author);
    return status;
}

// Sets both a shareable link and a source address made from the remote ID, so the ID has to be set
// first. The action bar test shows a flip button for items prepared this way and none for a plain
// one.
void barsMakeFlippable(TSItem& item)
{
    item.setCanShareLink(true);
    item.setSourceURLString(QStringLiteral("https://news.example/") + item.remoteID());
}

class AttributionBarsTest : public timelinetest::PhoneViewTest {
protected:
    void SetUp() override
    {
        PhoneViewTest::SetUp();
        TSServiceCatalogue::setShared(std::make_shared<BarsTestCatalogue>());
        feed = std::make_shared<TSFeed>(QStringLiteral("news"));
        feed->setSection(TSSection::sectionWithIdentifier("news", "News"));
    }
    // This also runs when an ASSERT ends a test early, so the shared settings are undone here and
    // not at the end of the tests that change them. The links between items are taken apart pair
    // by pair from the list that refer() keeps.
    void TearDown() override
    {
        for (const auto& [item, referrer] : referrals)
            item->removeReferredByItems({ referrer }, false);
        TSNanoAttributionParts::setMakers({});
        TSServiceCatalogue::setShared(nullptr);
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugEnableNewAttribution"));
        PhoneViewTest::TearDown();
    }
    void refer(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& referrer)
    {
        item->addReferredByItems({ referrer }, false);
        referrals.emplace_back(item, referrer);
    }
    // Call this before building a bar that should have a button row or a follow button, since the
    // bars get those parts from the makers.
    void installRowAndFollowButton()
    {
        TSNanoAttributionParts::Makers makers;
        makers.miniSocialButtons = [] { return std::make_shared<BarsTestMiniRow>(); };
        makers.followButton = [] { return std::make_shared<BarsTestFollowButton>(); };
        makers.followButtonMaxSize = [] { return platform::Size(60, 30); };
        TSNanoAttributionParts::setMakers(makers);
    }
    // Feed and item are set before measuring, because the height depends on what they give the bar
    // to show. The proposed height of 0 is only an input: the frame takes the size the bar answers
    // with. A test that wants another feed must replace the fixture's before the call.
    std::shared_ptr<TSAttributionProfileBar> profileBar(
        const std::shared_ptr<TSItem>& item, float width = 320)
    {
        auto bar = std::make_shared<TSAttributionProfileBar>();
        bar->setBackgroundColor(platform::Color::white(0.97f, 1));
        bar->setDelegate(taps);
        bar->setFeed(feed);
        bar->setItem(item);
        const platform::Size size = bar->sizeThatFits(platform::Size(width, 0));
        bar->setFrame(platform::Rect(platform::Point(), size));
        bar->layoutIfNeeded();
        return bar;
    }
    std::shared_ptr<TSAttributionActionBar> actionBar(const std::shared_ptr<TSItem>& item, float width = 320)
    {
        auto bar = std::make_shared<TSAttributionActionBar>();
        bar->setBackgroundColor(platform::Color::white(0.97f, 1));
        bar->setDelegate(taps);
        bar->setFeed(feed);
        bar->setItem(item);
        const platform::Size size = bar->sizeThatFits(platform::Size(width, 0));
        bar->setFrame(platform::Rect(platform::Point(), size));
        bar->layoutIfNeeded();
        return bar;
    }

    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<BarsTestTaps> taps = std::make_shared<BarsTestTaps>();
    std::vector<std::pair<std::shared_ptr<TSItem>, std::shared_ptr<TSItem>>> referrals;
};

} // namespace

TEST_F(AttributionBarsTest, ARetweetNamesTheResharerAboveTheBlockThatShowsTheOriginalAuthor)
{
    auto article = barsArticle(QStringLiteral("a"));
    auto retweet = barsUpdate(
        QStringLiteral("rt"), QStringLiteral("twitter"), QStringLiteral("bo"), QStringLiteral("Bo"));
    retweet->setOriginalItem(barsUpdate(
        QStringLiteral("tw"), QStringLiteral("twitter"), QStringLiteral("ana"), QStringLiteral("Ana")));
    refer(article, retweet);
    auto bar = profileBar(article);
    ASSERT_TRUE(bar->retweetLabel());
    EXPECT_FALSE(bar->retweetLabel()->isHidden());
    // The line begins with the icon, which takes part in the string, so the text is compared from
    // its end.
    EXPECT_TRUE(bar->retweetAttributedString()->string().endsWith(QStringLiteral(" Bo retweeted")));
    EXPECT_EQ(bar->retweetAttributedString()->imageCount(), 1) << "the retweet icon leads the line";
    ASSERT_TRUE(bar->titleLabel());
    EXPECT_EQ(bar->titleAttributedString()->string(), QStringLiteral("Ana"));
    EXPECT_GT(bar->titleLabel()->frame().origin.y, bar->retweetLabel()->frame().maxY());
    testsupport::renderForLooking(*bar, QStringLiteral("profile-bar-retweet-320"));
}

TEST_F(AttributionBarsTest, TheSubtitleLinksTheMagazineUnlessItIsTheSectionOnScreen)
{
    struct Row {
        const char* name;
        QString feedID;
        bool shown;
        bool linked;
    };
    // The second feed has the same identifier as the magazine link, so naming it would only repeat
    // the section on screen. The link check applies just to the row whose subtitle is shown.
    for (const Row& row : { Row { "another section", QStringLiteral("news"), true, true },
             Row { "the magazine itself", QStringLiteral("mag/art"), false, false } }) {
        SCOPED_TRACE(row.name);
        feed = std::make_shared<TSFeed>(row.feedID);
        feed->setSection(TSSection::sectionWithIdentifier(row.feedID.toUtf8().constData(), "Shown"));
        auto flip = barsUpdate(
            QStringLiteral("f"), QStringLiteral("tessary"), QStringLiteral("ada"), QStringLiteral("Ada"));
        flip->setSectionLinks(
            { barsLink(kTSSectionLinkTypeMagazine, QStringLiteral("mag/art"), QStringLiteral("Art")) });
        auto bar = profileBar(flip);
        EXPECT_EQ(bar->shouldShowSubtitleLabel(), row.shown);
        if (row.shown) {
            EXPECT_EQ(bar->subtitleAttributedString()->string(), QStringLiteral("Art"));
            EXPECT_EQ(!bar->subtitleAttributedString()->urlRanges().empty(), row.linked);
        }
    }
    // An original flip by the same author names no "from".
    auto flip = barsUpdate(
        QStringLiteral("f2"), QStringLiteral("tessary"), QStringLiteral("ada"), QStringLiteral("Ada"));
    auto earlier = barsUpdate(
        QStringLiteral("f1"), QStringLiteral("tessary"), QStringLiteral("ada"), QStringLiteral("Ada"));
    earlier->setSectionLinks(
        { barsLink(kTSSectionLinkTypeMagazine, QStringLiteral("mag/old"), QStringLiteral("Old")) });
    // Both updates carry the author ID "ada". The earlier one has a magazine link that could be
    // named, so the shared author is what keeps the line away.
    flip->setOriginalFlipItem(earlier);
    EXPECT_FALSE(profileBar(flip)->shouldShowOriginalFlipForItem(flip));
}

TEST_F(AttributionBarsTest, AFollowButtonTakesThePlaceOfTheSubtitleTimestampAndServiceIcon)
{
    installRowAndFollowButton();
    auto status = barsUpdate(QStringLiteral("s"), QStringLiteral("twitter"), QStringLiteral("ana"),
        QStringLiteral("Ana Lucia Fernandes de Albuquerque e Vasconcelos"));
    status->setPostedDate(platform::Date::now());
    auto author = barsLink(kTSSectionLinkTypeAuthor, QStringLiteral("twitter/ana"), QStringLiteral("Ana"));
    platform::Value::Dictionary info;
    // Two conditions have to meet for the button: the author link's section info offers the follow
    // action, and the bar's owner allows it through setCanShowFollowButton(). The plain bar meets
    // only the first and keeps its subtitle and timestamp.
    info.set(QStringLiteral("showFollowAction"), true);
    author->setSectionInfo(info);
    status->setSectionLinks(
        { author, barsLink(kTSSectionLinkTypeMagazine, QStringLiteral("mag/art"), QStringLiteral("Art")) });
    status->setReason(QStringLiteral("Popular"));
    auto plain = profileBar(status);
    EXPECT_FALSE(plain->shouldShowFollowButton()) << "the owner has not allowed one";
    EXPECT_TRUE(plain->shouldShowSubtitleLabel());
    EXPECT_TRUE(plain->shouldShowTimestampLabel());

    auto bar = std::make_shared<TSAttributionProfileBar>();
    bar->setCanShowFollowButton(true);
    bar->setFeed(feed);
    bar->setItem(status);
    bar->setFrame(platform::Rect(0, 0, 320, bar->sizeThatFits(platform::Size(320, 0)).height));
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->followButton());
    EXPECT_FALSE(bar->followButton()->isHidden());
    EXPECT_FALSE(bar->shouldShowSubtitleLabel());
    EXPECT_FALSE(bar->shouldShowTimestampLabel());
    EXPECT_FALSE(bar->shouldShowServiceImage());
    // The long name is cut short of the button.
    EXPECT_LE(bar->titleLabel()->frame().maxX(), bar->followButton()->frame().origin.x - 4);
    testsupport::renderForLooking(*bar, QStringLiteral("profile-bar-follow-320"));
}

TEST_F(AttributionBarsTest, ABarWithNothingToShowMeasuresNothingAndATallAvatarCentresTheColumn)
{
    auto empty = std::make_shared<TSAttributionProfileBar>();
    // With no item there is no text, and hiding the avatar removes the last thing that would give
    // the bar a height.
    empty->setForceHideAuthorAvatarView(true);
    EXPECT_EQ(empty->sizeThatFits(platform::Size(320, 0)).height, 0) << "the insets are not added";

    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana"));
    auto bar = std::make_shared<TSAttributionProfileBar>();
    bar->setCanShowDividerLine(true);
    bar->setFeed(feed);
    bar->setItem(status);
    bar->setFrame(platform::Rect(0, 0, 320, bar->sizeThatFits(platform::Size(320, 0)).height));
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->titleLabel() && bar->authorAvatarView() && bar->dividerLine());
    const platform::Rect avatar = bar->authorAvatarView()->frame();
    EXPECT_EQ(avatar.size.width, 40);
    const float line = bar->titleLabel()->frame().size.height;
    const float expectedY = 10 + float(std::ceil((40.0 - double(line)) / 2.0));
    EXPECT_FLOAT_EQ(bar->titleLabel()->frame().origin.y, expectedY) << "half the difference, rounded up";
    EXPECT_FLOAT_EQ(bar->dividerLine()->frame().origin.y, avatar.maxY() + 10);
    EXPECT_EQ(bar->dividerLine()->frame().size.width, 120);
}

TEST_F(AttributionBarsTest, SharersFillTheRowAsFarAsTheyFitAndUnusedOnesHide)
{
    auto article = barsArticle(QStringLiteral("a"));
    // Of the eight referring updates one is the primary source and stands as the bar's author,
    // which leaves seven for the row. The label still counts eight, because it includes the
    // primary.
    refer(article,
        barsUpdate(
            QStringLiteral("s0"), QStringLiteral("tessary"), QStringLiteral("u0"), QStringLiteral("Zero")));
    for (int i = 1; i <= 7; ++i)
        refer(article,
            barsUpdate(QStringLiteral("s%1").arg(i), QStringLiteral("tessary"), QStringLiteral("u%1").arg(i),
                QStringLiteral("Friend %1").arg(i)));
    ASSERT_EQ(
        article->uniqueAuthorSecondarySourceItemsExcludingAuthorItem(article->primarySourceItem()).size(),
        7u);
    auto bar = profileBar(article, 300);
    ASSERT_TRUE(bar->shouldShowAlsoPostedByViews());
    EXPECT_FALSE(bar->shouldShowTitleLabel()) << "the row takes the name block's place";
    ASSERT_TRUE(bar->alsoSharedByLabel());
    EXPECT_EQ(bar->alsoSharedByLabel()->text(), QStringLiteral("Shared by 8 of your friends"));
    // The row starts 8 after the author's avatar (at 60), 48 a sharer; after the fourth (ending at
    // 244) the next would end at 292, past the content's right edge at 288.
    int shown = 0;
    for (const auto& view : bar->alsoSharedByAuthorViews())
        shown += view->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 4);
    for (const auto& view : bar->alsoSharedByAuthorViews()) {
        if (!view->isHidden()) {
            // The right edge of the content is the bar's width less the inset of 12: 300 - 12 =
            // 288.
            EXPECT_LE(view->frame().maxX(), 288);
        }
    }

    // A tap on a sharer, even just outside its picture, names that sharer.
    const platform::Rect second = bar->alsoSharedByAuthorViews()[1]->frame();
    // The sharers are 40 wide with 8 between them, so 2 points past the second still lies in the
    // gap before the third and has to count for the second.
    bar->handleTap(platform::Point(second.maxX() + 2, second.origin.y + 5));
    ASSERT_EQ(taps->authors.size(), 1u);
    EXPECT_EQ(taps->authors[0].second, bar->alsoSharedByAuthorViews()[1]->context());
    EXPECT_EQ(taps->authors[0].first, bar->alsoSharedByAuthorViews()[1].get());
    testsupport::renderForLooking(*bar, QStringLiteral("profile-bar-sharers-300"));

    // Fewer sharers hide the views they leave; none hides the row.
    auto fewer = barsArticle(QStringLiteral("b"));
    for (int i = 0; i < 4; ++i)
        refer(fewer,
            barsUpdate(QStringLiteral("t%1").arg(i), QStringLiteral("tessary"), QStringLiteral("v%1").arg(i),
                QStringLiteral("V%1").arg(i)));
    // The same bar is given the new item, so views made for the longer list are still there. Of
    // the four updates one is the primary, so three sharers show.
    bar->setItem(fewer);
    bar->layoutIfNeeded();
    shown = 0;
    for (const auto& view : bar->alsoSharedByAuthorViews())
        shown += view->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 3);
    // An article that nobody shared leaves no sharers, and views from the earlier items must not
    // stay visible with old faces.
    bar->setItem(barsArticle(QStringLiteral("c")));
    bar->layoutIfNeeded();
    for (const auto& view : bar->alsoSharedByAuthorViews())
        EXPECT_TRUE(view->isHidden());
}

TEST_F(AttributionBarsTest, TapsOnTheBarOpenTheAuthorOrTheSocialCardOrNothing)
{
    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("twitter"), QStringLiteral("ana"), QStringLiteral("Ana"));
    auto bar = profileBar(status);
    const platform::Rect avatar = bar->authorAvatarView()->frame();
    // Five points left of the picture is outside its frame but inside its touch area. The point at
    // x = 300 below is far from the avatar and falls to the bar itself.
    bar->handleTap(platform::Point(avatar.origin.x - 5, avatar.origin.y + 5));
    ASSERT_EQ(taps->authors.size(), 1u) << "the avatar's touch area reaches past it";
    EXPECT_EQ(taps->authors[0].first, bar->authorAvatarView());
    EXPECT_EQ(taps->authors[0].second, status);
    bar->handleTap(platform::Point(300, avatar.origin.y + 5));
    ASSERT_EQ(taps->cards.size(), 1u) << "a status opens its card";

    // An article's author without an own-service identity opens nothing.
    auto article = barsArticle(QStringLiteral("a"));
    article->setSectionLinks(
        { barsLink(kTSSectionLinkTypeAuthor, QStringLiteral("site/x"), QStringLiteral("The Site")) });
    auto other = profileBar(article);
    // The article has an author link but no status behind it, so the count of cards stays at the 1
    // left by the tap on the first bar.
    other->handleTap(platform::Point(300, 20));
    EXPECT_EQ(taps->cards.size(), 1u);
}

TEST_F(AttributionBarsTest, TheBarHoldsItsDelegateWeakly)
{
    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("twitter"), QStringLiteral("ana"), QStringLiteral("Ana"));
    auto bar = profileBar(status);
    // The fixture holds the one strong reference to the tap recorder, so this destroys it while
    // the bar lives on. Nothing after this point may use taps.
    taps.reset();
    EXPECT_FALSE(bar->delegate());
    // The owner is gone: a tap that would have reached it does nothing.
    bar->handleTap(platform::Point(bar->authorAvatarView()->frame().midX(), 20));
    bar->handleTap(platform::Point(300, 20));
}

TEST_F(AttributionBarsTest, ABurstOfSocialChangesForTheAuthorIsOneRelayoutAndAnEqualItemKeepsTheTexts)
{
    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("twitter"), QStringLiteral("ana"), QStringLiteral("Ana"));
    auto bar = profileBar(status);
    int snapshots = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto token = center.addObserver(
        kTSViewNeedsSnapshotNotification, {}, [&](const platform::Notification&) { ++snapshots; });
    // Two posts concern this bar's item and one concerns another. They only mark a relayout as
    // pending; it runs when the clock advances, so the burst ends in a single snapshot request.
    center.post(kTSSocialActivityCountDidChangeNotification, status);
    center.post(kTSSocialActionPerformedNotification, status);
    center.post(kTSSocialActivityCountDidChangeNotification,
        barsUpdate(QStringLiteral("x"), QStringLiteral("twitter"), QStringLiteral("x"), QStringLiteral("X")));
    EXPECT_TRUE(bar->isRelayoutPending());
    advance(0.1);
    EXPECT_FALSE(bar->isRelayoutPending());
    EXPECT_EQ(snapshots, 1);
    // Posted alone, the other item's change must leave nothing pending. Inside the burst above
    // this could not be seen, because the bar's own posts had already set the flag.
    center.post(kTSSocialActivityCountDidChangeNotification,
        barsUpdate(QStringLiteral("x"), QStringLiteral("twitter"), QStringLiteral("x"), QStringLiteral("X")));
    EXPECT_FALSE(bar->isRelayoutPending()) << "another item's change is not ours";

    const auto title = bar->titleAttributedString();
    auto same = barsUpdate(
        QStringLiteral("s"), QStringLiteral("twitter"), QStringLiteral("ana"), QStringLiteral("Ana"));
    bar->setItem(same);
    // The comparison is of pointers: the bar still holds the first object, not the equal one it
    // was just given. The title is compared the same way, so the text was not built again.
    EXPECT_EQ(bar->item(), status) << "an equal item changes nothing";
    EXPECT_EQ(bar->titleAttributedString(), title);
}

TEST_F(AttributionBarsTest, TheActionBarIs56HighAndItsRowStartsAfterTheFlipButtonsCount)
{
    installRowAndFollowButton();
    struct Row {
        const char* name;
        QString service;
        std::int32_t shares;
        QString title;
        float gap;
    };
    // Both rows have the same share count, so the service alone decides whether it is shown: 1234
    // becomes "1.2k" on the own service, and another service shows no title. The distance to the
    // button row differs too, 20 after a count and 24 without one.
    for (const Row& row : { Row { "own service, flipped 1,234 times", QStringLiteral("tessary"), 1234,
                                QStringLiteral("1.2k"), 20 },
             Row { "another service", QStringLiteral("twitter"), 1234, QString(), 24 } }) {
        SCOPED_TRACE(row.name);
        auto status
            = barsUpdate(QStringLiteral("s"), row.service, QStringLiteral("ana"), QStringLiteral("Ana"));
        status->setShareCount(row.shares);
        barsMakeFlippable(*status);
        auto bar = actionBar(status);
        EXPECT_EQ(bar->frame().size.height, 56);
        EXPECT_EQ(bar->flipButtonTitle(), row.title);
        ASSERT_TRUE(bar->flipButton() && bar->socialButtonsView());
        EXPECT_FLOAT_EQ(
            bar->socialButtonsView()->frame().origin.x, bar->flipButton()->frame().maxX() + row.gap);
    }
    // Only the send button: the row starts at the content's left edge.
    auto plain = barsUpdate(
        QStringLiteral("p"), QStringLiteral("twitter"), QStringLiteral("bo"), QStringLiteral("Bo"));
    auto bar = actionBar(plain);
    EXPECT_EQ(bar->frame().size.height, 56);
    // Passes when the flip button was not made as well as when it exists but is hidden; a bar may
    // create it only when needed.
    EXPECT_FALSE(bar->flipButton() && !bar->flipButton()->isHidden());
    EXPECT_EQ(bar->socialButtonsView()->frame().origin.x, 12);
    EXPECT_TRUE(bar->shouldShowSendButton());
    EXPECT_FALSE(bar->shouldShowShareButton());
    EXPECT_FALSE(bar->shouldShowCommentButton()) << "comments only on the own service";
}

TEST_F(AttributionBarsTest, ATopicThatWouldRunIntoTheButtonsGivesWayAndIsAskedAgainForANewItem)
{
    installRowAndFollowButton();
    // The topic has to be set before a bar is built, because the bar asks for it while it is being
    // prepared.
    taps->topic = barsLink(
        kTSSectionLinkTypeTopic, QStringLiteral("topic/space"), QStringLiteral("Space exploration"));
    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana"));
    barsMakeFlippable(*status);
    status->setCanLike(true);
    auto wide = actionBar(status, 375);
    ASSERT_TRUE(wide->topicButton());
    EXPECT_FALSE(wide->topicButton()->isHidden());
    EXPECT_FLOAT_EQ(wide->topicButton()->frame().maxX(), 375 - 12);
    // The bar has been both measured and laid out by now, yet it asked once, so the answer is kept
    // between the two.
    EXPECT_EQ(taps->topicQuestions, 1);
    wide->topicButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(taps->topics.size(), 1u);
    EXPECT_EQ(taps->topics[0], taps->topic);
    testsupport::renderForLooking(*wide, QStringLiteral("action-bar-topic-375"));

    auto narrow = actionBar(status, 200);
    ASSERT_TRUE(narrow->topicButton());
    // At 200 points the topic does not fit beside the buttons. It is hidden and not squeezed, and
    // the button row then reaches the right inset at 200 - 12 = 188.
    EXPECT_TRUE(narrow->topicButton()->isHidden());
    EXPECT_FLOAT_EQ(narrow->socialButtonsView()->frame().maxX(), 200 - 12) << "the row takes the room";

    narrow->setItem(barsUpdate(
        QStringLiteral("t"), QStringLiteral("tessary"), QStringLiteral("bo"), QStringLiteral("Bo")));
    narrow->layoutIfNeeded();
    // One question for the wide bar, one for the narrow bar and one for its new item: a kept
    // answer must not outlive the item it was given for.
    EXPECT_EQ(taps->topicQuestions, 3);

    // A tap between the buttons asks for the author's social card.
    narrow->handleTap();
    ASSERT_EQ(taps->cards.size(), 1u);
    EXPECT_EQ(taps->cards[0]->remoteID(), QStringLiteral("t"));
}

namespace {

// Plays the page that owns a post view. It reports a header overlap of 44, supplies the topic and
// records taps on the item and on the topic; the remaining answers are empty or neutral.
class BarsTestPage : public TSNanoTimelineItemViewDelegate {
public:
    float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView&) override { return 44; }
    void timelineItemViewDidTap(TSNanoTimelineItemView&) override { ++taps; }
    void timelineItemViewDidTapSection(TSNanoTimelineItemView&, const std::shared_ptr<TSSection>&) override {
    }
    bool isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView&) override { return false; }
    void timelineItemViewDidTapProfileSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>&) override
    {
    }
    void timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView&) override { }
    bool parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(TSNanoTimelineItemView&) override
    {
        return franchiseSubtitle;
    }
    void timelineItemViewDidTapTopicSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>& link) override
    {
        tappedTopics.push_back(link);
    }
    std::shared_ptr<TSSectionLink> timelineItemViewTopicSectionLinkForItem(
        TSNanoTimelineItemView&, const std::shared_ptr<TSItem>&) override
    {
        return topic;
    }
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1ForItemView(TSNanoTimelineItemView&) override
    {
        return nullptr;
    }
    bool franchiseSubtitle = false;
    int taps = 0;
    std::shared_ptr<TSSectionLink> topic;
    std::vector<std::shared_ptr<TSSectionLink>> tappedTopics;
};

} // namespace

TEST_F(AttributionBarsTest, InTheNewStyleAnItemShowsItsProfileBarAndActionBarInPlaceOfTheFooter)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableNewAttribution"), true);
    // Confirms that the preference really follows the default just written. Without it the view
    // would use the old footer and the checks below would fail for an unclear reason.
    ASSERT_TRUE(TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution());
    auto page = std::make_shared<BarsTestPage>();
    page->topic = barsLink(kTSSectionLinkTypeTopic, QStringLiteral("topic/rain"), QStringLiteral("Weather"));
    auto article
        = barsArticle(QStringLiteral("a"), QStringLiteral("Rain returns to the valley after a dry summer"));
    barsMakeFlippable(*article);
    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana"));
    status->setText(QStringLiteral("Good news for the farmers."));
    refer(article, status);

    // The item view answers the social card itself here: a responder above it takes the request.
    auto holder = platform::View::create();
    std::vector<std::shared_ptr<TSItem>> cards;
    holder->handle(
        kTSNanoTryShowSocialCardForItem, [&](std::shared_ptr<TSItem> item) { cards.push_back(item); });
    // Layout is checked at both widths, but the taps run for 320 alone, since the lists and
    // counters they fill are declared outside the loop and are compared with exact counts.
    for (const float width : { 320.f, 375.f }) {
        auto view = std::make_shared<TSNanoTimelinePostView>();
        view->setItem(article);
        view->setFeed(feed);
        view->setDelegate(page);
        holder->addSubview(view);
        view->setFrame(platform::Rect(0, 0, width, 520));
        view->layoutIfNeeded();
        ASSERT_TRUE(view->topProfileBar() && view->bottomActionBar());
        EXPECT_FALSE(view->footerView() && view->footerView()->alpha() > 0) << "the footer gives way";
        EXPECT_EQ(view->topProfileBar()->frame().origin.y, 44) << "below the page header's overlap";
        // The frames the view reports for header and footer must meet the bars exactly, because
        // the title is placed between them: below the profile bar and above the action bar.
        EXPECT_EQ(view->headerFrame().maxY(), view->topProfileBar()->frame().maxY());
        EXPECT_EQ(view->bottomActionBar()->frame().maxY(), 520);
        EXPECT_EQ(view->footerFrame().origin.y, view->bottomActionBar()->frame().origin.y);
        EXPECT_GE(view->titleLabel()->frame().origin.y, view->headerFrame().maxY());
        EXPECT_LE(view->titleLabel()->frame().maxY(), view->footerFrame().origin.y);
        testsupport::renderForLooking(*view, QStringLiteral("post-new-attribution-%1").arg(int(width)));
        if (width != 320)
            continue;
        // A tap on the action bar between its buttons opens the author's card; on the content, the
        // item; the topic reaches the page.
        const platform::Rect bar = view->bottomActionBar()->frame();
        view->handleTapAt(platform::Point(bar.midX(), bar.midY()));
        ASSERT_EQ(cards.size(), 1u);
        // The card is for the update that shared the article, not for the article itself, which
        // has no author set.
        EXPECT_EQ(cards[0], status);
        view->handleTapAt(platform::Point(width / 2, 300));
        // Exactly one tap: this one. The earlier tap on the action bar must not have reached the
        // page as a tap on the item.
        EXPECT_EQ(page->taps, 1);
        auto* topic = view->bottomActionBar()->topicButton();
        ASSERT_TRUE(topic && !topic->isHidden());
        topic->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        ASSERT_EQ(page->tappedTopics.size(), 1u);
        EXPECT_EQ(page->tappedTopics[0], page->topic);
        view->removeFromSuperview();
    }
}

TEST_F(AttributionBarsTest, TheSocialLayersRowShowsTheCountsAndSendsItsTapsUpFromTheBar)
{
    // The real row has to be installed before actionBar() runs, because the bar makes its button
    // row from the makers in place at that time.
    TSNanoMiniSocialButtonsRow::install();
    auto status = barsUpdate(
        QStringLiteral("s"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana"));
    status->setCanLike(true);
    status->setCanReply(true);
    status->setCommentCount(3);
    auto bar = actionBar(status);
    auto* row = dynamic_cast<TSNanoMiniSocialButtonsRow*>(bar->socialButtonsView());
    ASSERT_TRUE(row) << "the installed row, not a stand-in";
    EXPECT_GT(row->frame().size.width, 0);
    TSMiniSocialButtonsView& buttons = row->buttonsView();
    EXPECT_EQ(buttons.frame(), row->bounds());
    EXPECT_FALSE(buttons.miniLikeButton()->isHidden());
    EXPECT_EQ(buttons.miniCommentButton()->title(), QStringLiteral("3"));
    EXPECT_FALSE(buttons.miniSendButton()->isHidden()) << "the bar turns send on";

    // The bar's own answers: like goes up the responder chain, send with the item.
    auto host = std::make_shared<platform::View>(platform::Rect(0, 0, 320, 100));
    QStringList heard;
    std::shared_ptr<TSItem> sent;
    host->handle(kTSLikeButtonTapped, [&](platform::Control* sender) {
        heard << "like";
        // The like message carries the button and not the item, so the receiver has to find the
        // item in the button's context. Send passes the item itself.
        EXPECT_EQ(dynamic_cast<TSButton*>(sender)->context(), status);
    });
    host->handle(kTSShowSendToFriendViewControllerForItem, [&](std::shared_ptr<TSItem> item) {
        heard << "send";
        sent = item;
    });
    // The handlers sit on the host, so the bar must be its subview before the buttons fire;
    // otherwise the responder chain would not lead there.
    host->addSubview(bar);
    for (TSButton* button : { static_cast<TSButton*>(buttons.miniLikeButton()),
             static_cast<TSButton*>(buttons.miniSendButton()) })
        button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(heard, QStringList({ "like", "send" }));
    EXPECT_EQ(sent, status);
    // After removal the maker is empty again, so bars built later get no row from it. If an ASSERT
    // ends the test before this line, TearDown clears the makers.
    TSNanoMiniSocialButtonsRow::uninstall();
    EXPECT_FALSE(TSNanoAttributionParts::makers().miniSocialButtons);
}

/*
 * Drives a TSPrimarySourceView through its public calls and reads back its texts, frames and
 * avatars. The fixture supplies a story referred to by Ana's status update, a delegate with
 * settable answers and a view of 400 by 80 points, but sets no item, so a test can adjust the
 * delegate or the sharers first. A test then calls setItem and, where frames or visibility matter,
 * layoutIfNeeded before it looks. Taps and links travel the other way, from the view to the
 * delegate or to a view above it, which record them for the test.
 */
#include "ItemViewsATestSupport.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSPicture.h"
#include "pad/items/TSPrimarySourceView.h"
#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"

using namespace itemviewsa;
using platform::Rect;

namespace {

const QString kPrimarySourceViewTwitter = QStringLiteral("twitter");
const QString kPrimarySourceViewTessary = QStringLiteral("tessary");

// The attribution block's owner, with settable answers; records the taps it is told of.
class PrimarySourceViewOwner : public TSPrimarySourceViewDelegate {
public:
    // The three answers are read from the fields at the moment the view asks, so a test sets the
    // fields before it sets the item.
    bool shouldShowAuthorForPrimarySourceView(TSPrimarySourceView&) override { return author; }
    bool shouldShowDateForPrimarySourceView(TSPrimarySourceView&) override { return date; }
    bool shouldShowPickButtonForPrimarySourceView(TSPrimarySourceView&) override { return pick; }
    void socialAttributionViewTapped(
        TSPrimarySourceView&, platform::View* view, const std::shared_ptr<TSItem>& item) override
    {
        // Only the latest tap is kept, while the count grows over the whole test. A second tap is
        // therefore expected to bring the count to 2, not 1.
        tappedView = view;
        tappedItem = item;
        ++taps;
    }
    bool author = true;
    bool date = true;
    bool pick = false;
    // Not owned, and only compared with the address of an avatar view; the item below is held by
    // shared pointer instead.
    platform::View* tappedView = nullptr;
    std::shared_ptr<TSItem> tappedItem;
    int taps = 0;
};

// A view above the block that takes the links the block passes on.
class LinkCatcher : public platform::View {
public:
    LinkCatcher()
    {
        // Addresses are kept in order of arrival, repeats included, so a test can compare the
        // whole list at once.
        handle(kAttributedLabelTappedURL, [this](TSLabel*, platform::URL url, platform::Rect, QString) {
            urls.push_back(url.absoluteString());
        });
    }
    std::vector<QString> urls;
};

class PrimarySourceViewTest : public ItemViewsTest {
protected:
    void SetUp() override
    {
        ItemViewsTest::SetUp();
        story = article(QStringLiteral("story"), QStringLiteral("A story"));
        // Two hours (7200 seconds) before the current platform clock, so the story has the same
        // age on every run.
        story->setPostedDate(
            platform::Date::fromTimeIntervalSince1970(platform::Clock::current()->now() - 7200));
        story->setSourceURLString(QStringLiteral("https://example.com/story"));
        ana = update(QStringLiteral("tw-ana"), kPrimarySourceViewTwitter, QStringLiteral("ana"),
            QStringLiteral("Ana"));
        // This reference is what makes Ana the author item of the story; sharers added later join
        // her and do not replace her.
        refer(story, ana);
        owner = std::make_shared<PrimarySourceViewOwner>();
        view = TSPrimarySourceView::create(Rect(0, 0, 400, 80));
        view->setFeed(feed());
        view->setDelegate(owner);
        root->addSubview(view);
    }
    void TearDown() override
    {
        // Also runs after a test that has already taken the view out of its parent, so the call
        // has to be harmless the second time.
        view->removeFromSuperview();
        ItemViewsTest::TearDown();
    }
    // Adds two more sharers of the story beside Ana.
    void addTwoOtherSharers()
    {
        refer(story,
            update(QStringLiteral("tw-bo"), kPrimarySourceViewTwitter, QStringLiteral("bo"),
                QStringLiteral("Bo")));
        refer(story,
            update(QStringLiteral("tw-cy"), kPrimarySourceViewTwitter, QStringLiteral("cy"),
                QStringLiteral("Cy")));
    }
    static bool shows(const std::shared_ptr<platform::View>& subview)
    {
        // A missing view, a hidden one and a fully transparent one all count as not shown. Only
        // the view's own state is read; a hidden parent goes unnoticed.
        return subview && !subview->isHidden() && subview->alpha() > 0;
    }

    std::shared_ptr<TSPost> story;
    std::shared_ptr<TSStatusUpdate> ana;
    std::shared_ptr<PrimarySourceViewOwner> owner;
    std::shared_ptr<TSPrimarySourceView> view;
};

TEST_F(PrimarySourceViewTest, TheOwnerDecidesAuthorAndDateTheDataTheRest)
{
    ana->setVisibilityDisplayName(QStringLiteral("Friends"));
    struct Row {
        const char* name;
        bool hasOwner;
        bool author;
        bool date;
        bool showsName;
        bool showsAvatar;
        bool subtitleHasDate;
    };
    // The first row sets both flags to true yet expects neither name nor date: without a delegate
    // the flags are not consulted, and both stay off.
    for (const Row& row : std::vector<Row> {
             { "no owner", false, true, true, false, false, false },
             { "author and date", true, true, true, true, true, true },
             { "author only", true, true, false, true, true, false },
             { "date only", true, false, true, false, false, true },
         }) {
        SCOPED_TRACE(row.name);
        // A new view for each row keeps texts and layout of the previous row from leaking into
        // this one.
        auto fresh = TSPrimarySourceView::create(Rect(0, 0, 400, 80));
        owner->author = row.author;
        owner->date = row.date;
        if (row.hasOwner)
            fresh->setDelegate(owner);
        fresh->setFeed(feed());
        fresh->setItem(story);
        fresh->layoutIfNeeded();
        // The author item is found from the story alone, so it is Ana even in the rows where her
        // name is not shown.
        EXPECT_EQ(fresh->authorItem(), ana);
        EXPECT_EQ(fresh->shouldShowAuthorName(), row.showsName);
        EXPECT_EQ(shows(fresh->authorAvatarView()), row.showsAvatar);
        EXPECT_EQ(shows(fresh->titleLabel()), row.showsName);
        // A string contains the empty string, so the rows that expect false also fail if
        // dateText() is empty.
        EXPECT_EQ(fresh->subtitleText().contains(fresh->dateText()), row.subtitleHasDate);
        // The visibility needs no one's leave.
        EXPECT_TRUE(fresh->subtitleText().endsWith(QStringLiteral("Friends")));
        EXPECT_FALSE(shows(fresh->miniPickButton()));
        if (row.showsName) {
            EXPECT_EQ(fresh->titleLabel()->text(), QStringLiteral("Shared by Ana"));
        }
    }
}

TEST_F(PrimarySourceViewTest, OtherSharersShowAsAvatarsUnlessTheTitleIsInline)
{
    addTwoOtherSharers();
    view->setItem(story);
    view->layoutIfNeeded();
    ASSERT_EQ(view->alsoSharedByItems().size(), 2u);
    EXPECT_TRUE(view->shouldShowAlsoPostedByViews());
    EXPECT_FALSE(shows(view->titleLabel()));
    EXPECT_FALSE(shows(view->subtitleLabel()));
    ASSERT_TRUE(shows(view->authorAvatarView()));
    ASSERT_EQ(view->alsoSharedByAuthorViews().size(), 2u);
    // The row follows the author's avatar at 8-point steps.
    EXPECT_EQ(view->authorAvatarView()->frame(), Rect(0, 0, 32, 32));
    // The author's avatar ends at 32 and a gap of 8 puts the first of the row at 40; that one ends
    // at 72, which puts the next at 80.
    EXPECT_EQ(view->alsoSharedByAuthorViews()[0]->frame(), Rect(40, 0, 32, 32));
    EXPECT_EQ(view->alsoSharedByAuthorViews()[1]->frame(), Rect(80, 0, 32, 32));
    EXPECT_EQ(view->sizeThatFits(platform::Size(400, 0)).height, 36);

    view->setShowTitleInline(true);
    // The frame keeps its size here, and an unchanged size alone brings no new layout, so the
    // switch to the inline title is followed by a forced one.
    view->forceRelayoutAndUpdateAttributedStrings();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->shouldShowAlsoPostedByViews());
    EXPECT_TRUE(shows(view->titleLabel()));
    EXPECT_TRUE(view->titleLabel()->text().startsWith(QStringLiteral("Shared by Ana")));
    EXPECT_TRUE(view->titleLabel()->text().endsWith(QStringLiteral("A story")));
    // The count includes the author: Ana, Bo and Cy make 3, although alsoSharedByItems() holds
    // only two.
    EXPECT_TRUE(view->subtitleText().endsWith(QStringLiteral("Shared by 3 of your friends")));
}

TEST_F(PrimarySourceViewTest, AvatarRowStopsWhereTheNextAvatarWouldNotFit)
{
    for (const char* name : { "Bo", "Cy", "Di", "Ed", "Flo" }) {
        const QString n = QString::fromLatin1(name);
        refer(story, update(QStringLiteral("tw-") + n, kPrimarySourceViewTwitter, n.toLower(), n));
    }
    view->setItem(story);
    view->layoutIfNeeded();
    ASSERT_EQ(view->alsoSharedByItems().size(), 5u);
    // The cap limits the avatar views, not the items: all five sharers stay in the list above. The
    // checks on row[2] below need the cap to be at least 3.
    EXPECT_EQ(
        view->alsoSharedByAuthorViews().size(), std::size_t(TSPrimarySourceView::kMaxAlsoSharedAvatars));

    // 150 wide: the first row avatar at 40 leaves room (80 + 32 ≤ 150); the second at 80 does not.
    view->setFrame(Rect(0, 0, 150, 80));
    view->layoutIfNeeded();
    const auto& row = view->alsoSharedByAuthorViews();
    EXPECT_FALSE(row[0]->isHidden());
    EXPECT_FALSE(row[1]->isHidden());
    // The second avatar spans 80 to 112 and fits. The third would span 120 to 152, past the width
    // of 150, so it is hidden but remains in the list.
    EXPECT_TRUE(row[2]->isHidden());
}

TEST_F(PrimarySourceViewTest, LinesEndBeforeTheMiniButtonAndHeightsAddUp)
{
    owner->pick = true;
    view->setItem(story);
    view->layoutIfNeeded();
    ASSERT_TRUE(shows(view->miniPickButton()));
    const Rect button = view->miniPickButton()->frame();
    // The button sits in the bottom right corner of the 400 by 80 view.
    EXPECT_EQ(button.maxX(), 400);
    EXPECT_EQ(button.maxY(), 80);
    // Avatar, then the lines 8 points right of it, ending 8 points short of the button.
    EXPECT_EQ(view->titleLabel()->frame().minX(), 40);
    EXPECT_EQ(view->titleLabel()->frame().minY(), -1);
    // An upper bound rather than an exact edge, since a short title may end earlier.
    EXPECT_LE(view->titleLabel()->frame().maxX(), button.minX() - 8);
    EXPECT_EQ(view->subtitleLabel()->frame().minX(), 40);
    EXPECT_EQ(view->subtitleLabel()->frame().minY(), view->titleLabel()->frame().maxY() + 2 - 1);
    const float title = view->attributedTitle()->calculatedLineHeight();
    const float subtitle = view->attributedSubtitle()->calculatedLineHeight();
    // Each line counts one point less than its height and 2 points lie between them, with 36 as
    // the minimum. Line heights of 22 and 18 would give 21 + 17 + 2 = 40; 18 and 15 would give 33,
    // raised to 36. The offered height of 999 plays no part.
    EXPECT_EQ(view->sizeThatFits(platform::Size(400, 999)),
        platform::Size(400, std::max(title - 1 + subtitle - 1 + 2, 36.0f)));

    // Nothing but the button: the button's height.
    auto bare = article(QStringLiteral("bare"));
    bare->setSourceURLString(QStringLiteral("https://example.com/bare"));
    // With no sharer referred, no posted date set and the author switched off, no text or avatar
    // is left; pick is still true from above. The minimum of 36 does not apply then.
    owner->author = false;
    view->setItem(bare);
    EXPECT_EQ(view->sizeThatFits(platform::Size(400, 999)).height, 32);
}

TEST_F(PrimarySourceViewTest, LayoutRunsOnlyForANewSizeOrNewContent)
{
    view->setItem(story);
    view->layoutIfNeeded();
    const auto title = view->attributedTitle();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // Compares the title objects, not their words, so a title rebuilt with the same text would
    // count as a change.
    EXPECT_EQ(view->attributedTitle(), title);
    view->setItem(story);
    EXPECT_EQ(view->attributedTitle(), title);
    view->forceRelayoutAndUpdateAttributedStrings();
    // Forcing clears the remembered size and rebuilds the title at once; the size is recorded
    // again only by the layout that follows.
    EXPECT_EQ(view->lastLayoutSize(), platform::Size());
    EXPECT_NE(view->attributedTitle(), title);
    view->layoutIfNeeded();
    EXPECT_EQ(view->lastLayoutSize(), platform::Size(400, 80));
}

TEST_F(PrimarySourceViewTest, ANewItemBringsItsOwnAttributionAndNotifications)
{
    view->setItem(story);
    view->layoutIfNeeded();
    ASSERT_EQ(view->authorItem(), ana);

    auto other = article(QStringLiteral("other"), QStringLiteral("Another story"));
    auto bo = update(
        QStringLiteral("tw-bo"), kPrimarySourceViewTwitter, QStringLiteral("bo"), QStringLiteral("Bo"));
    refer(other, bo);
    view->setItem(other);
    view->layoutIfNeeded();
    EXPECT_EQ(view->authorItem(), bo);
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("Shared by Bo"));

    int snapshots = 0;
    // The observer writes to snapshots by reference. That counter is declared before the token and
    // so outlives it.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSViewNeedsSnapshotNotification, {}, [&](const platform::Notification&) { ++snapshots; });
    // The old author's likes no longer concern the view.
    const auto title = view->attributedTitle();
    platform::NotificationCenter::defaultCenter().post(kTSSocialActivityCountDidChangeNotification, ana);
    EXPECT_EQ(view->attributedTitle(), title);
    // The new one's rebuild the texts, and the page snapshot follows a turn later.
    platform::NotificationCenter::defaultCenter().post(kTSSocialActionPerformedNotification, bo);
    // The texts are already new when post returns, while the snapshot request is still outstanding
    // until time is advanced.
    EXPECT_NE(view->attributedTitle(), title);
    EXPECT_EQ(snapshots, 0);
    advance(0.05);
    EXPECT_EQ(snapshots, 1);
}

TEST_F(PrimarySourceViewTest, TapsReportTheAvatarAndItemTheyLandOn)
{
    addTwoOtherSharers();
    view->setItem(story);
    // Laid out from the window down, because the taps below are given in window coordinates and
    // must find every view in its place.
    window->layoutIfNeeded();
    ASSERT_EQ(view->alsoSharedByAuthorViews().size(), 2u);
    const auto& bo = view->alsoSharedByAuthorViews()[0];

    // The centre of the first avatar in the row: it starts at 40 and is 32 wide, so 40 + 16 = 56
    // across and 16 down.
    tap(view->convertPointToView(platform::Point(56, 16), nullptr));
    advance(0.5);
    ASSERT_EQ(owner->taps, 1);
    EXPECT_EQ(owner->tappedView, bo.get());
    EXPECT_EQ(owner->tappedItem, view->alsoSharedByItems()[0]);

    // Empty space stands for the author.
    tap(view->convertPointToView(platform::Point(300, 60), nullptr));
    // The point (300, 60) lies right of the last avatar, which ends at 112, and below the row,
    // which ends at 32.
    advance(0.5);
    ASSERT_EQ(owner->taps, 2);
    EXPECT_EQ(owner->tappedView, view->authorAvatarView().get());
    EXPECT_EQ(owner->tappedItem, ana);
}

TEST_F(PrimarySourceViewTest, CommentaryLinksOfTheAttributionGoToTheOwnerOthersGoOn)
{
    auto catcher = std::make_shared<LinkCatcher>();
    root->addSubview(catcher);
    // Moves the view from the root to the catcher, which makes the catcher an ancestor that
    // passed-on links can reach.
    catcher->addSubview(view);
    view->setItem(story);
    view->layoutIfNeeded();

    // The label callback is called directly, without a touch. The last part of the address is the
    // identifier of Ana's update, which is how the link is matched to the attribution.
    view->attributedLabelTappedURL(view->titleLabel().get(),
        platform::URL(QStringLiteral("tessary://showCommentary/tw-ana")), Rect(), QStringLiteral("Ana"));
    EXPECT_EQ(owner->taps, 1);
    EXPECT_EQ(owner->tappedItem, ana);
    EXPECT_TRUE(catcher->urls.empty());

    // One link has the commentary form but names an identifier outside this attribution, the other
    // is an ordinary web address. Both must pass the delegate by, so its count stays at 1.
    for (const char* url : { "tessary://showCommentary/someone-else", "https://example.com/a" }) {
        view->attributedLabelTappedURL(
            view->titleLabel().get(), platform::URL(QString::fromLatin1(url)), Rect(), QString());
    }
    EXPECT_EQ(owner->taps, 1);
    EXPECT_EQ(catcher->urls,
        (std::vector<QString> { QStringLiteral("tessary://showCommentary/someone-else"),
            QStringLiteral("https://example.com/a") }));
    view->removeFromSuperview();
    catcher->removeFromSuperview();
}

TEST_F(PrimarySourceViewTest, MagazineNameLinksOnlyOutsideThatMagazine)
{
    auto flip = update(
        QStringLiteral("flip"), kPrimarySourceViewTessary, QStringLiteral("bo"), QStringLiteral("Bo"));
    auto link = std::make_shared<TSSectionLink>();
    link->setType(kTSSectionLinkTypeMagazine);
    link->setIdentifier(QStringLiteral("mag/gardens"));
    link->setDisplayName(QStringLiteral("Gardens"));
    flip->setSectionLinks({ link });
    auto piece = article(QStringLiteral("piece"), QStringLiteral("Roses"));
    refer(piece, flip);

    // The second section equals the identifier of the magazine link, so the feed shown is that
    // magazine itself and its name is left out of the title.
    for (const auto& [section, shown] : std::vector<std::pair<QString, bool>> {
             { QStringLiteral("news"), true }, { QStringLiteral("mag/gardens"), false } }) {
        SCOPED_TRACE(section.toStdString());
        auto fresh = TSPrimarySourceView::create(Rect(0, 0, 400, 80));
        fresh->setDelegate(owner);
        fresh->setFeed(feed(section));
        fresh->setItem(piece);
        ASSERT_EQ(fresh->shouldShowInMagazineText(), shown);
        const auto title = fresh->attributedTitle();
        // Gives -1 when the name is absent, which is what the hidden case checks for. The last
        // occurrence is taken so that an earlier use of the same word is not mistaken for the
        // magazine name.
        const int at = int(title->string().lastIndexOf(QStringLiteral("Gardens")));
        if (!shown) {
            EXPECT_LT(at, 0);
            continue;
        }
        ASSERT_GE(at, 0);
        // std::get throws if the attribute at this place holds no string, so a name without a link
        // fails the test too.
        EXPECT_EQ(
            std::get<QString>(title->valueAtLocation(at, kTSURLAttributeName)), link->showSectionURLString());
    }
}

TEST_F(PrimarySourceViewTest, APictureWithoutAuthorIsAttributedToItsAlbum)
{
    auto album = std::make_shared<TSAlbum>();
    album->setRemoteID(QStringLiteral("album"));
    auto picture = std::make_shared<TSPicture>();
    picture->setRemoteID(QStringLiteral("picture"));
    // Membership in the album is the only tie given to the picture; no status update refers to it.
    album->setItems({ picture });
    view->setItem(picture);
    EXPECT_EQ(view->authorItem(), album);
    // Going back to the story shows that the album does not linger as author from the previous
    // item.
    view->setItem(story);
    EXPECT_EQ(view->authorItem(), ana);
}

TEST_F(PrimarySourceViewTest, RendersTheAttributionOfAFlippedStory)
{
    ana->setVisibilityDisplayName(QStringLiteral("Public"));
    story->setReason(QStringLiteral("Popular in Science"));
    owner->pick = true;
    view->setItem(story);
    view->setBackgroundColor(platform::Color::white(1));
    // The height is asked for after the item is set, because it depends on the item's texts; the
    // view is then laid out at exactly that height.
    view->setFrame(Rect(0, 0, 400, view->sizeThatFits(platform::Size(400, 0)).height));
    view->layoutIfNeeded();
    EXPECT_TRUE(shows(view->subtitleLabel()));
    renderForLooking(*view, QStringLiteral("primary-source"));
}

} // namespace

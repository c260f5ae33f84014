// The comments view: which sections an item's activity makes, the summaries in words, the rows it
// reuses, and what a posted reply, a loading row and a link tap set off.
#include "support/SocialTestSupport.h"

#include "foundation/TSRootActions.h"
#include "layout/text/TSLabel.h"
#include "model/TSComment.h"
#include "model/TSSectionLink.h"
#include "model/TSShare.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/TSAvatarTableViewCell.h"
#include "social/TSCommentsView.h"
#include "support/ui/RenderForLooking.h"
#include "user/TSService.h"

using namespace socialtest;

namespace {

// The id is made from the name, so two likes by the same name carry the same id.
std::shared_ptr<TSItem> commentsLike(const char* name)
{
    return TSLike::likeFromDictionary(socialJSON(
        QStringLiteral(R"({"type": "like", "id": "l-%1", "authorDisplayName": "%1", "service": "tessary"})")
            .arg(QLatin1String(name))
            .toUtf8()
            .constData()));
}

// With flip set the share also carries a link to a magazine named after the author, which is what
// makes the view list it under magazines. The same name gives the same ids throughout.
std::shared_ptr<TSItem> commentsShare(const char* name, bool connection, bool flip = false)
{
    // The JSON object is left open here, so that the flip's section links can still be added
    // before the closing brace goes on at the return.
    QString json
        = QStringLiteral(R"({"type": "share", "id": "s-%1", "authorDisplayName": "%1", "connection": %2)")
              .arg(QLatin1String(name), connection ? QStringLiteral("true") : QStringLiteral("false"));
    if (flip)
        json += QStringLiteral(
            R"(, "sectionLinks": [{"type": "magazine", "remoteid": "mag-%1", "title": "Mag %1"}])")
                    .arg(QLatin1String(name));
    return TSShare::shareFromDictionary(socialJSON((json + QStringLiteral("}")).toUtf8().constData()));
}

// The name and text go into the JSON as they are, so they must not hold quotes or backslashes.
std::shared_ptr<TSItem> commentsComment(const char* name, const char* text)
{
    return TSComment::commentFromDictionary(socialJSON(
        QStringLiteral(R"({"type": "comment", "id": "c-%1", "authorDisplayName": "%1", "text": "%2"})")
            .arg(QLatin1String(name), QLatin1String(text))
            .toUtf8()
            .constData()));
}

// The owner of the comments, writing down what it is asked for.
class CommentsOwner : public TSCommentsViewDelegate {
public:
    // Stands for a refetch of the item's activity; the posted-reply test waits for this word.
    void tryFetchCommentaryForCommentsView(TSCommentsView&) override
    {
        heard << QStringLiteral("commentary");
    }
    void tryLoadMoreCommentsForCommentsView(TSCommentsView&) override { heard << QStringLiteral("more"); }
    void commentsViewDidSelectSection(TSCommentsView&, const std::shared_ptr<TSSectionLink>&) override
    {
        heard << QStringLiteral("section");
    }
    void commentsViewDidTapCommentActionButton(
        TSCommentsView&, platform::View&, const std::shared_ptr<TSItem>&) override
    {
        heard << QStringLiteral("action");
    }
    void commentsViewDidTapShowAllLikesForItem(TSCommentsView&, const std::shared_ptr<TSItem>&) override
    {
        heard << QStringLiteral("likes");
    }
    void commentsViewDidTapShowAllSharesForItem(TSCommentsView&, const std::shared_ptr<TSItem>&) override
    {
        heard << QStringLiteral("shares");
    }
    // One word per request in the order they came, repeats included, so a test can check both
    // count and order.
    QStringList heard;
};

// The root above the comments: hears the posted reply.
class CommentsRoot : public platform::View {
public:
    CommentsRoot()
        : platform::View(platform::Rect(0, 0, 320, 480))
    {
        // The view sends this action up its chain of superviews; a handler on the root shows that
        // it got all the way up.
        handle(kTSAddCommentViewDidPostComment,
            [this](std::shared_ptr<TSItem> item, QString text, TSRootMentionLinks links) {
                posted = text;
                postedItem = item;
                // Only the number of links is kept.
                postedLinks = links.size();
            });
        // Hears the link taps that the comments view passes on instead of giving them to its
        // owner.
        handle(kAttributedLabelTappedURL,
            [this](TSLabel*, platform::URL url, platform::Rect, QString) { links << url.absoluteString(); });
    }
    QString posted;
    std::shared_ptr<TSItem> postedItem;
    std::size_t postedLinks = 0;
    QStringList links;
};

class TSCommentsViewTest : public SocialTest {
protected:
    // The item is made here but not handed to the view; load() does that, so a test can first add
    // likes, shares or a service name to it.
    void SetUp() override
    {
        SocialTest::SetUp();
        item = sharedPost();
        comments->setDelegate(owner);
        root->addSubview(comments);
        comments->setFrame(root->bounds());
    }
    // Sets the item, rebuilds the table's data, then lays out the view before its table, since the
    // table's rows depend on the size the view gives it. Calling it again after a change shows the
    // changed item.
    void load()
    {
        comments->setItem(item);
        comments->reloadCommentsTable();
        comments->layoutIfNeeded();
        comments->commentsTableView()->layoutIfNeeded();
    }

    std::shared_ptr<TSPost> item;
    std::shared_ptr<CommentsOwner> owner = std::make_shared<CommentsOwner>();
    std::shared_ptr<CommentsRoot> root = std::make_shared<CommentsRoot>();
    std::shared_ptr<TSCommentsView> comments = std::make_shared<TSCommentsView>();
};

TEST_F(TSCommentsViewTest, TheSectionsFollowTheActivityInTheirFixedOrder)
{
    load();
    // An item with no activity still has its comments section, and nothing else.
    EXPECT_EQ(comments->tableViewSectionIdentifiers(), QStringList { QStringLiteral("comments") });

    // One item for each kind of section: a like, a plain share, and a share that is really a flip
    // into a magazine.
    item->addReferredByItems(
        { commentsLike("Ann"), commentsShare("Bo", false), commentsShare("Cy", false, true) });
    comments->setShowLoadingRow(true);
    comments->setNanoShowSourceItemInline(true);
    load();
    // Sections without content are left out, as the first load showed, but those present keep this
    // order, whatever order the items were added in.
    EXPECT_EQ(comments->tableViewSectionIdentifiers(),
        (QStringList { "originalItem", "magazines", "likes", "shares", "comments", "loading" }));
    // A flip is a magazine, never a share.
    ASSERT_EQ(comments->shares().size(), 1u);
    EXPECT_EQ(comments->shares().front()->authorDisplayName(), "Bo");
    ASSERT_EQ(comments->magazines().size(), 1u);
    EXPECT_EQ(comments->magazines().front()->displayName(), "Mag Cy");
}

TEST_F(TSCommentsViewTest, OnTwitterConnectionsShareFirstTheLastConnectionLeading)
{
    item->setServiceName(QStringLiteral("twitter"));
    // Connections and others are mixed on purpose, so that the expected order cannot come about
    // just by keeping the order of arrival.
    item->addReferredByItems({ commentsShare("Ann", false), commentsShare("Bo", true),
        commentsShare("Cy", false), commentsShare("Dee", true) });
    load();
    QStringList order;
    for (const auto& share : comments->shares())
        order << share->authorDisplayName();
    // Each connection goes to the very front, so Dee, met after Bo, ends up before him; Ann and Cy
    // keep their own order behind them.
    EXPECT_EQ(order, (QStringList { "Dee", "Bo", "Ann", "Cy" }));
}

// The total is the larger of the count and the number of names listed. Exactly two people who are
// both listed are named; otherwise the first is named and the rest counted: 5 likes with two names
// give "Ann and 4 others", and 0 likes with three names give 3 - 1 = 2 others.
TEST_F(TSCommentsViewTest, LikeSummariesCountThePeopleListedAndThoseCounted)
{
    struct Row {
        const char* name;
        std::vector<const char*> likers;
        std::uint32_t likeCount;
        QString summary;
    };
    const Row rows[] = {
        { "one of one", { "Ann" }, 1, QStringLiteral("Ann") },
        { "one listed of two", { "Ann" }, 2, QStringLiteral("Ann and 1 other") },
        { "two of two", { "Ann", "Bo" }, 2, QStringLiteral("Ann and Bo") },
        { "two listed of five", { "Ann", "Bo" }, 5, QStringLiteral("Ann and 4 others") },
        // A count below the names listed counts the names.
        { "count behind", { "Ann", "Bo", "Cy" }, 0, QStringLiteral("Ann and 2 others") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh post for each row, or the likers of the rows before would add up.
        item = sharedPost();
        for (const char* liker : row.likers)
            item->addReferredByItems({ commentsLike(liker) });
        item->setLikeCount(row.likeCount);
        load();
        EXPECT_EQ(comments->likesSubtitle(), row.summary);
    }
}

TEST_F(TSCommentsViewTest, AMissingMagazineLinkIsSkippedAndAnEqualOneListedOnce)
{
    // No magazine link of its own, and the same flip through two shares.
    item->addReferredByItems({ commentsShare("Ann", false, true), commentsShare("Ann", false, true) });
    load();
    // Both shares are built from the name "Ann" and so point to the same magazine, which is listed
    // once.
    EXPECT_EQ(comments->magazines().size(), 1u);
}

TEST_F(TSCommentsViewTest, AReusedAvatarRowKeepsNoLinkFromTheLikesRow)
{
    // A like and a share give two avatar rows of the same cell class in sections 0 and 1, which is
    // what lets one be reused as the other.
    item->addReferredByItems({ commentsLike("Ann"), commentsShare("Bo", false) });
    load();
    auto& table = *comments->commentsTableView();
    ASSERT_GE(table.visibleCells().size(), 2u);
    const auto likesRow = std::dynamic_pointer_cast<TSAvatarTableViewCell>(table.visibleCells().front());
    ASSERT_TRUE(likesRow);
    // Checked first, since the rest proves something only if the row did carry the link before its
    // reuse.
    EXPECT_EQ(likesRow->subtitleURLString(), TSCommentsView::kShowLikesURLString);
    // The rows go back to the reuse queue; made again as shares rows, none keeps the likes link.
    table.reloadData();
    // Two turns, because two avatar rows were on show and either of them could be the one handed
    // out.
    for (int turn = 0; turn < 2; ++turn) {
        // Row 0 of section 1, the shares.
        const auto sharesRow = std::dynamic_pointer_cast<TSAvatarTableViewCell>(
            comments->cellForRowAtIndexPath(table, platform::IndexPath::forRow(0, 1)));
        ASSERT_TRUE(sharesRow);
        EXPECT_TRUE(sharesRow->subtitleURLString().isEmpty());
    }
}

TEST_F(TSCommentsViewTest, OnlyTheFirstCommentCarriesTheHeaderAndTheLoadingRowAsksEachTime)
{
    // With no likes or shares the comments are section 0 and the loading row is section 1.
    comments->setComments({ commentsComment("Ann", "First"), commentsComment("Bo", "Second") });
    comments->setShowLoadingRow(true);
    load();
    auto& table = *comments->commentsTableView();
    const auto first = std::dynamic_pointer_cast<TSCommentTableViewCell>(
        comments->cellForRowAtIndexPath(table, platform::IndexPath::forRow(0, 0)));
    const auto second = std::dynamic_pointer_cast<TSCommentTableViewCell>(
        comments->cellForRowAtIndexPath(table, platform::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->headerTitle().isEmpty());
    EXPECT_TRUE(second->headerTitle().isEmpty());
    const auto loading = comments->cellForRowAtIndexPath(table, platform::IndexPath::forRow(0, 1));
    // Showing the table in load() may already have asked for more, so the record is emptied to
    // count just the two calls below.
    owner->heard.clear();
    comments->willDisplayCell(table, *loading, platform::IndexPath::forRow(0, 1));
    comments->willDisplayCell(table, *loading, platform::IndexPath::forRow(0, 1));
    // The view does not remember that it asked; holding back a second request is left to its
    // owner.
    EXPECT_EQ(owner->heard, (QStringList { "more", "more" }));
}

// A reused comment row gives a longer name its whole width, not the last name's.
TEST_F(TSCommentsViewTest, AReusedCommentRowFitsALongerName)
{
    auto row = std::make_shared<TSCommentTableViewCell>();
    // 600 points is wide enough that the longer name is not held back by the row itself.
    row->setFrame(platform::Rect(0, 0, 600, 80));
    row->setItem(commentsComment("Bo", "First"));
    row->layoutIfNeeded();
    // Taken before the row changes its item, as the same label is measured again below.
    const float shortWidth = row->authorNameLabel()->frame().size.width;
    row->setItem(commentsComment("Bartholomew Ashcombe", "Second"));
    row->setNeedsLayout();
    row->layoutIfNeeded();
    // Two letters against twenty: three times the width is a loose bound that holds without
    // knowing the font's exact measures.
    EXPECT_GT(row->authorNameLabel()->frame().size.width, shortWidth * 3);
    // One displayed line with the full name means it was neither wrapped nor cut short.
    EXPECT_EQ(
        row->authorNameLabel()->displayedLines(), QStringList { QStringLiteral("Bartholomew Ashcombe") });
}

TEST_F(TSCommentsViewTest, APostedReplyGoesUpTheChainAndTheOwnServiceRefetchesASecondLater)
{
    load();
    const auto& field = comments->addCommentView();
    ASSERT_TRUE(field);
    field->setText(QStringLiteral("Nice one"));
    // Calls the delegate method the field would call, so the test needs neither the Send button
    // nor a signed-in account.
    comments->didPostCommentInView(*field);
    EXPECT_EQ(root->posted, "Nice one");
    EXPECT_EQ(root->postedItem, item);
    // The field is emptied once the text has been handed on, ready for the next reply.
    EXPECT_TRUE(field->text().isEmpty());
    // Half a second is too early; with the 0.6 added below, 1.1 seconds have passed, just over the
    // one-second wait.
    advance(0.5);
    EXPECT_FALSE(owner->heard.contains(QStringLiteral("commentary")));
    advance(0.6);
    EXPECT_TRUE(owner->heard.contains(QStringLiteral("commentary")));
}

TEST_F(TSCommentsViewTest, AnItemThatCannotBeRepliedToHasNoReplyField)
{
    // Must come before load(), where the view decides whether to make a reply field.
    item->setCanReply(false);
    load();
    EXPECT_FALSE(comments->addCommentView());
    // Without the field the table takes the whole height, with no gap left at the bottom.
    EXPECT_EQ(comments->commentsTableView()->bounds().size.height, comments->bounds().size.height);
}

TEST_F(TSCommentsViewTest, TheShowAllLinksAreTheOwnersAndOtherLinksGoOnUp)
{
    load();
    // The two links of the view's own are only markers for a request, so they go to the owner and
    // do not reach the root.
    comments->attributedLabelTappedURL(
        nullptr, platform::URL(TSCommentsView::kShowLikesURLString), {}, QString());
    comments->attributedLabelTappedURL(
        nullptr, platform::URL(TSCommentsView::kShowFlipsURLString), {}, QString());
    // An ordinary address is not the owner's business; the root's handler gets it unchanged.
    comments->attributedLabelTappedURL(
        nullptr, platform::URL(QStringLiteral("https://example.com/x")), {}, QString());
    EXPECT_EQ(owner->heard, (QStringList { "likes", "shares" }));
    EXPECT_EQ(root->links, QStringList { QStringLiteral("https://example.com/x") });
}

TEST_F(TSCommentsViewTest, RenderedWithLikesAndComments)
{
    item->setTitle(QStringLiteral("Flood defences at Brackwater hold"));
    item->addReferredByItems({ commentsLike("Ann Lee"), commentsLike("Bo Carr") });
    // More likes than the two people listed, so the picture shows a summary with a count: by the
    // rule tested above, "Ann Lee and 6 others".
    item->setLikeCount(7);
    comments->setComments({ commentsComment("Cy Dunn", "The new wall did its job."),
        commentsComment("Dee Ford", "Good to hear, the river was high this week.") });
    comments->setNanoShowSourceItemInline(true);
    load();
    // Nothing is asserted; the picture is there for a person to look at.
    testsupport::renderForLooking(*root, QStringLiteral("social-comments-phone"));
}

} // namespace

// The row of social buttons: which buttons an item gets, how wide the row is, where the buttons
// stand, and what each sends up the responder chain.
#include "support/SocialTestSupport.h"

#include "social/TSCuratorButton.h"
#include "social/TSLikeButton.h"
#include "social/TSShareButton.h"
#include "social/TSSocialButtonView.h"
#include "support/Rows.h"
#include "ui/TSHinting.h"

#include <functional>

using namespace socialtest;
using platform::Rect;

namespace {

// Asks the button row the same question in two ways, through static functions that judge an item
// and through a built row whose buttons and frames can be inspected, and expects the answers to
// agree. rowFor() gives a row its item, fits it, hangs it under a ListeningView and lays it out,
// so frames are ready and a tap can travel up to the listener, which keeps the action names and
// their contexts. The capability table compares a Shown value with both answers, while the layout
// tests add up button widths and gaps. The author button takes a second item, separate from the
// one the row is about.
struct Shown {
    bool flip, action, like, share, comment;
};

class TSSocialButtonViewTest : public SocialTest {
protected:
    // The order matters: the fitted size depends on the item's buttons, and the frames depend on
    // that size. The row remains under the shared listener until it is removed.
    std::shared_ptr<TSSocialButtonView> rowFor(const std::shared_ptr<TSItem>& item)
    {
        auto row = std::make_shared<TSSocialButtonView>();
        row->setItem(item);
        row->sizeToFit();
        listener->addSubview(row);
        row->layoutIfNeeded();
        return row;
    }
    // A button that was never made and one that is hidden both count as not shown, so tests need
    // not know which of the two the row chose.
    static bool shown(const platform::View* button) { return button && !button->isHidden(); }

    std::shared_ptr<ListeningView> listener = std::make_shared<ListeningView>();
};

TEST_F(TSSocialButtonViewTest, AnItemGetsTheButtonsItsCapabilitiesAllow)
{
    // change is applied to a fresh post, so one case cannot leak into the next. The expected flags
    // stand in the order of Shown: flip, action, like, share, comment.
    struct Row {
        const char* name;
        bool phone;
        std::function<void(TSPost&)> change;
        Shown expected;
    };
    // The first case is the full set and the others take something away from it. Two are less
    // obvious: without a service name both like and share go, and on a phone the comment button
    // alone is missing.
    const Row rows[] = {
        { "everything", false, [](TSPost&) {}, { true, true, true, true, true } },
        { "no link", false,
            [](TSPost& p) {
                // The link is removed as an address and as a permission. Flip and action both
                // depend on it; like, share and comment do not.
                p.setSourceURLString(QString());
                p.setCanShareLink(false);
            },
            { false, false, true, true, true } },
        { "cannot like", false, [](TSPost& p) { p.setCanLike(false); }, { true, true, false, true, true } },
        { "no service to like on", false, [](TSPost& p) { p.setServiceName(QString()); },
            { true, true, false, false, true } },
        { "cannot share", false, [](TSPost& p) { p.setCanShare(false); }, { true, true, true, false, true } },
        { "cannot reply", false, [](TSPost& p) { p.setCanReply(false); }, { true, true, true, true, false } },
        { "on a phone", true, [](TSPost&) {}, { true, true, true, true, false } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The current device is shared state, so it is set in every round, for the tablet too, and
        // no case depends on what the one before it left behind.
        if (row.phone) {
            auto phone = std::make_shared<platform::DeviceInfo>();
            phone->setIdiom(platform::UserInterfaceIdiom::Phone);
            platform::DeviceInfo::setCurrentForTesting(phone);
        } else {
            testsupport::useTabletDevice();
        }
        auto post = sharedPost();
        row.change(*post);
        EXPECT_EQ(TSSocialButtonView::showCuratorButtonForItem(post, false), row.expected.flip);
        EXPECT_EQ(TSSocialButtonView::showActionButtonForItem(post), row.expected.action);
        EXPECT_EQ(TSSocialButtonView::showLikeButtonForItem(post, false), row.expected.like);
        EXPECT_EQ(TSSocialButtonView::showShareButtonForItem(post, false), row.expected.share);
        EXPECT_EQ(TSSocialButtonView::showCommentButtonForItem(post, false), row.expected.comment);
        // The row shows exactly those; a veto takes a button away whatever the item allows.
        auto bar = rowFor(post);
        EXPECT_EQ(shown(bar->curatorButton()), row.expected.flip);
        EXPECT_EQ(shown(bar->actionButton()), row.expected.action);
        EXPECT_EQ(shown(bar->likeButton()), row.expected.like);
        EXPECT_EQ(shown(bar->shareButton()), row.expected.share);
        EXPECT_EQ(shown(bar->commentButton()), row.expected.comment);
        // The second argument is the veto. It is tried in every round, so it must also give false
        // where the item has already ruled the button out.
        EXPECT_FALSE(TSSocialButtonView::showLikeButtonForItem(post, true));
        EXPECT_FALSE(TSSocialButtonView::showCuratorButtonForItem(post, true));
        // The listener serves all the rounds, so the row is taken away before the next one is
        // added.
        bar->removeFromSuperview();
    }
}

// The row's hints: the flip button's own first, then each shown button's under its tag.
TEST_F(TSSocialButtonViewTest, TheRowAsksForTheHintsOfTheButtonsItShows)
{
    // Notes the tag at the point where a hint would be shown, so the order of the requests can be
    // compared without putting anything on screen.
    class RecordingHinting : public TSHinting {
    public:
        QStringList tags;

    protected:
        void showHintWithTag(platform::View&, const QString& tag) override { tags << tag; }
    };
    auto hinting = std::make_shared<RecordingHinting>();
    TSHinting::setShared(hinting);
    auto post = sharedPost();
    // With replies off there is no comment button, so four tags are expected and none for
    // commenting. Their order is flip, like, share, action, which is not the order in which the
    // buttons stand.
    post->setCanReply(false);
    rowFor(post)->tryShowHint();
    // The shared hinting is put back before the check, so a failure cannot leave the recorder in
    // place for other tests. The local pointer keeps the recorded tags readable.
    TSHinting::setShared(nullptr);
    EXPECT_EQ(hinting->tags,
        (QStringList { QStringLiteral("curatorButton"), QStringLiteral("likeButton"),
            QStringLiteral("shareButton"), QStringLiteral("actionButton") }));
}

TEST_F(TSSocialButtonViewTest, ARenrenAlbumHasNoCommentButton)
{
    auto album = std::make_shared<TSAlbum>();
    album->setServiceName(QStringLiteral("renren"));
    album->setCanReply(true);
    EXPECT_FALSE(TSSocialButtonView::showCommentButtonForItem(album, false));
    // The same album with the same permission now gets the button, which shows that the service
    // name alone made the difference.
    album->setServiceName(QStringLiteral("tessary"));
    EXPECT_TRUE(TSSocialButtonView::showCommentButtonForItem(album, false));
}

TEST_F(TSSocialButtonViewTest, ButtonsStandRightToLeftThirtyPointsApartAndFillTheWidthAsked)
{
    auto post = sharedPost();
    // Worked out from the item before any row exists; the fitted row must come to exactly this
    // width.
    const float width = TSSocialButtonView::widthForItem(post, nullptr);
    auto bar = rowFor(post);
    EXPECT_FLOAT_EQ(bar->frame().size.width, width);
    EXPECT_FLOAT_EQ(bar->frame().size.height, TSSocialButtonView::kHeight);
    // From the left: comment, share, like, action, flip, the last one ending at the right edge.
    const std::vector<platform::View*> leftToRight { bar->commentButton(), bar->shareButton(),
        bar->likeButton(), bar->actionButton(), bar->curatorButton() };
    float images = 0;
    for (std::size_t i = 0; i < leftToRight.size(); ++i) {
        // Stops the test at a missing button, since the next line reads its frame.
        ASSERT_TRUE(shown(leftToRight[i])) << i;
        images += leftToRight[i]->frame().size.width;
        // The first button has no left neighbour. For the others the gap runs from the neighbour's
        // right edge to this button's left edge.
        if (i > 0) {
            EXPECT_FLOAT_EQ(leftToRight[i]->frame().minX() - leftToRight[i - 1]->frame().maxX(), 30) << i;
        }
        EXPECT_FLOAT_EQ(leftToRight[i]->frame().midY(), bar->bounds().midY()) << "centred: " << i;
    }
    EXPECT_FLOAT_EQ(leftToRight.back()->frame().maxX(), bar->bounds().maxX());
    // Five buttons have four gaps between them, so the row is their widths plus 120, with no
    // margin at either end.
    EXPECT_FLOAT_EQ(width, images + 4 * 30);

    // Insets let the buttons reach outside the row: the row is that much smaller.
    auto inset = std::make_shared<TSSocialButtonView>();
    inset->setItem(post);
    inset->setInsets(platform::EdgeInsets(4, 0, 4, 0));
    // The height is 40 less 4 at the top and 4 at the bottom, which gives 32; the width keeps its
    // value because the side insets are 0. The zero size passed in does not limit the result.
    EXPECT_EQ(inset->sizeThatFits(platform::Size()), platform::Size(width, 32));

    // Left-justified, the leftmost button starts at the left inset.
    bar->setLeftJustify(true);
    // The row has been laid out already, so it must be marked again or layoutIfNeeded() would have
    // nothing to do.
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    EXPECT_FLOAT_EQ(bar->commentButton()->frame().minX(), 0);
}

TEST_F(TSSocialButtonViewTest, AnItemThatQualifiesForNothingGetsAnEmptyRow)
{
    // A post without a link, that cannot be liked, shared or answered.
    auto post = std::make_shared<TSPost>();
    post->setCanShareLink(false);
    EXPECT_FLOAT_EQ(TSSocialButtonView::widthForItem(post, nullptr), 0);
    auto bar = std::make_shared<TSSocialButtonView>();
    bar->setItem(post);
    bar->setInsets(platform::EdgeInsets(0, 3, 0, 5));
    // The insets reach outside an empty row; its fitted width is still none, never less.
    EXPECT_EQ(bar->sizeThatFits(platform::Size(500, 500)), platform::Size(0, 40));
    bar->layoutIfNeeded();
    // Stricter than the shown() checks: buttons that do not apply are not added at all, not even
    // hidden.
    EXPECT_TRUE(bar->subviews().empty());
}

TEST_F(TSSocialButtonViewTest, EachButtonSendsItsActionUpTheChainWithTheItemAsContext)
{
    auto post = sharedPost();
    auto bar = rowFor(post);
    // The casts bring the different button classes to one pointer type, which the braced list
    // needs. The taps follow this order, and the names heard below must follow it too.
    for (TSButton* button :
        { static_cast<TSButton*>(bar->likeButton()), static_cast<TSButton*>(bar->shareButton()),
            bar->actionButton(), bar->commentButton(), static_cast<TSButton*>(bar->curatorButton()) })
        button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(listener->heard,
        QStringList({ "likeButtonTapped:", "shareButtonTapped:", "actionButtonTapped:",
            "commentButtonTapped:", "showFlipToMagazineView:" }));
    // The contexts are kept beside the names, so an action sent without its item would fail here
    // even though its name was right.
    for (const auto& context : listener->contexts)
        EXPECT_EQ(context, post) << "the item (the action button's: its root item, here the same)";
}

} // namespace

TEST_F(TSSocialButtonViewTest, TheAuthorButtonStandsLeftmostForAnAuthorWithActionsAndSendsTheAuthoredItem)
{
    testsupport::useTabletDevice();
    auto post = sharedPost();
    // Like, action and flip remain. The author button must therefore come out leftmost without the
    // comment button, which otherwise stands at that end.
    post->setCanShare(false);
    post->setCanReply(false);
    // An author without a section link, whom nobody can follow, mute or report, has no actions.
    auto anonymous = sharedPost();
    EXPECT_FALSE(TSSocialButtonView::showHumanoidButtonForItem(anonymous, nullptr));
    // A missing item is a valid question with the answer no.
    EXPECT_FALSE(TSSocialButtonView::showHumanoidButtonForItem(nullptr, nullptr));
    // Built from feed data so that the author comes with a section link of type author, which is
    // what the anonymous post above lacks.
    const auto authored = TSItemFactory::itemFromFeedDictionary(socialJSON(
        R"({"type":"post","id":"p","service":"tessary","authorUsername":"bo","userid":"5",
            "sectionLinks":[{"type":"author","remoteid":"tessary/user%2F5","title":"Bo","service":"tessary",
            "feedType":"profile","canAddToTessary":true,"author":{"userid":"5","authorUsername":"bo"}}]})"));
    ASSERT_TRUE(authored);
    ASSERT_TRUE(TSSocialButtonView::showHumanoidButtonForItem(authored, nullptr));

    // Put together by hand because the row is measured twice, before and after it learns of the
    // author, which rowFor() leaves no room for.
    auto bar = std::make_shared<TSSocialButtonView>();
    bar->setItem(post);
    const float without = bar->sizeThatFits(platform::Size()).width;
    bar->setHumanoidItem(authored);
    const float with = bar->sizeThatFits(platform::Size()).width;
    bar->sizeToFit();
    listener->addSubview(bar);
    bar->layoutIfNeeded();
    ASSERT_TRUE(shown(bar->humanoidButton()));
    // One more button costs its own width plus one more gap.
    EXPECT_FLOAT_EQ(
        with - without, bar->humanoidButton()->frame().width() + TSSocialButtonView::kButtonToButtonMargin);
    EXPECT_FLOAT_EQ(bar->humanoidButton()->frame().minX(), 0) << "the leftmost button";
    bar->humanoidButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Must hold before contexts.back() is read, because that call needs at least one entry.
    ASSERT_EQ(listener->heard, QStringList { "humanoidButtonTapped:" });
    // The row's own item is post, so this shows that the author button sends the item it was given
    // and not the one the other buttons send.
    EXPECT_EQ(listener->contexts.back(), authored);
}

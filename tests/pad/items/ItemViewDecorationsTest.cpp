/*
 * Selects, restyles, loads and animates a TestItemView, then checks which decoration views exist,
 * where they sit and how opaque they are. The fixture supplies a post and a recording owner, and
 * makeView joins them to a view under the root that has already been laid out. After that a test
 * changes a flag on the view, its owner, its feed or its meter, runs layout again and looks at the
 * result, because decorations are made, moved and dropped during layout. The title block has its
 * own pass, layoutTitleView, which comes after the normal layout. Where a decoration fades, the
 * test must call advance before it checks the end state.
 */
#include "ItemViewTestSupport.h"

#include "foundation/TSStringManager.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Layer.h"
#include "support/ui/Geometry.h"
#include "ui/TSButton.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSProgressView.h"

#include <gtest/gtest.h>

using itemviewtest::FakeSocialCard;
using itemviewtest::TestItemView;
using platform::Rect;

namespace {

class ItemViewDecorations : public itemviewtest::ItemViewWindowTest {
protected:
    // Both debug keys are removed after every test, whether or not the test set them. They live in
    // the standard user defaults, which outlast the fixture, so a key left on would add order
    // labels or topic pills to the views of later tests.
    void TearDown() override
    {
        for (const char* key : { "DebugShowFeedItemOrder", "DebugShowTopics" })
            platform::UserDefaults::standard()->removeObjectForKey(QString::fromLatin1(key));
        ItemViewWindowTest::TearDown();
    }

    // The delegate and item are in place before the view joins the root and before selection, so
    // the one layout at the end already sees all of them. The returned view therefore has the
    // decorations of its first state, and a test needs another layout only after changing
    // something.
    std::shared_ptr<TestItemView> makeView(const Rect& frame, bool selected)
    {
        auto view = std::make_shared<TestItemView>(frame);
        view->setDelegate(owner);
        view->setItem(post);
        root->addSubview(view);
        view->setSelected(selected);
        view->layoutIfNeeded();
        return view;
    }

    // Googletest builds a new fixture for each test, so a flag set on the owner in one test, such
    // as headerGradient, is back at its default in the next.
    std::shared_ptr<itemviewtest::RecordingOwner> owner = std::make_shared<itemviewtest::RecordingOwner>();
    // The title and source address are what the title block test compares against. The post is
    // also new for each test, which lets the topic test put section links on it without affecting
    // the others.
    std::shared_ptr<TSPost> post = [] {
        auto p = std::make_shared<TSPost>();
        p->setTitle(QStringLiteral("Rivers return to the old city"));
        p->setSourceURLString(QStringLiteral("https://example.org/rivers"));
        return p;
    }();
};

// Which decorations the detail shows for each social bar style, and where the card sits.
TEST_F(ItemViewDecorations, SocialBarStylesPlaceCardRowAndCloseButton)
{
    // A cardY of 1000 - 54 = 946 puts the 54 point card along the foot of the view, while 1000
    // puts it just below the bottom edge, out of sight but still present. The content inset stays
    // 36 + 54 = 90 in both cases and falls to 36 only when there is no card. The cardY of the
    // "neither" row is never read, because its card flag is false.
    const struct {
        const char* name;
        int style;
        bool inlineNavigation;
        bool close, card, row;
        float cardY; // in a 800 x 1000 view
        float contentBottomInset;
    } rows[] = {
        { "card", 0, false, true, true, false, 1000 - 54, 36 + 54 },
        { "button row", 1, false, true, true, true, 1000, 36 + 54 },
        { "neither", 2, false, false, false, false, 0, 36 },
        { "button row, navigating inline", 1, true, false, true, true, 1000, 36 + 54 },
        { "card, navigating inline", 0, true, false, true, false, 1000, 36 + 54 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // makeView is not used here because it selects and lays out at once. The style has to be
        // set before selection, and the inline navigation before the first layout, so that each
        // row opens directly in its final state.
        auto view = std::make_shared<TestItemView>(Rect(0, 0, 800, 1000));
        view->setItem(post);
        root->addSubview(view);
        view->setSocialBarStyle(row.style);
        view->setSelected(true);
        view->setWebViewNavigatingInline(row.inlineNavigation);
        view->layoutIfNeeded();
        EXPECT_EQ(view->closeButton() != nullptr, row.close);
        // These two are assertions because the blocks below dereference the views. A mismatch ends
        // the whole test, so the rows after it do not run.
        ASSERT_EQ(view->socialCardView() != nullptr, row.card);
        ASSERT_EQ(view->socialButtonView() != nullptr, row.row);
        if (row.card) {
            EXPECT_TRUE(testsupport::near(view->socialCardView()->frame(), Rect(0, row.cardY, 800, 54)));
            // The card stays fully opaque even when it is parked at y = 1000: its position hides
            // it, not its alpha.
            EXPECT_FLOAT_EQ(view->socialCardView()->alpha(), 1);
        }
        if (row.row) {
            // 18 from the right, 7 from the bottom, under the card in the subview order.
            EXPECT_TRUE(testsupport::near(
                view->socialButtonView()->frame(), Rect(800 - 18 - 120, 1000 - 7 - 30, 120, 30)));
            // Subviews later in the list are drawn on top, so a smaller iterator means further
            // back.
            const auto& subs = view->subviews();
            EXPECT_LT(std::find(subs.begin(), subs.end(), view->socialButtonView()),
                std::find(subs.begin(), subs.end(), view->socialCardView()));
            // Opened straight into this style, the row still acts on the card's author item.
            const auto* buttons
                = dynamic_cast<itemviewtest::FakeSocialButtonRow*>(view->socialButtonView().get());
            ASSERT_TRUE(buttons);
            EXPECT_EQ(buttons->item, post);
            EXPECT_EQ(buttons->style, 3u);
        }
        // The inset is measured up from the foot of the view: content ending at y = 910 gives 90,
        // and content ending at 964 gives 36.
        const auto content = view->contentFrame();
        EXPECT_FLOAT_EQ(1000 - content.maxY(), row.contentBottomInset);
        // Without this the views of earlier rows would pile up under the root.
        view->removeFromSuperview();
    }
}

TEST_F(ItemViewDecorations, RoadblockHidesTheSocialBarsAndProgressAndComesFirst)
{
    // The first half runs without a meter and proves that the card and the progress view do show
    // in this setup. Their absence in the second half can then only come from the roadblock.
    auto view = makeView(Rect(0, 0, 800, 1000), true);
    view->setSocialBarStyle(TSItemView::kSocialBarButtons);
    view->web = std::make_shared<platform::View>();
    view->webFrame = Rect(36, 200, 728, 700);
    view->webLoading = true;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    ASSERT_TRUE(view->socialCardView());
    ASSERT_TRUE(view->webProgressView());

    // Giving the view a meter does not lay it out, so setNeedsLayout has to follow before the
    // roadblock can appear.
    view->meter = std::make_shared<itemviewtest::FakeMeter>();
    view->meter->roadblock = true;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    advance(0.5); // the progress fades out
    EXPECT_FALSE(view->socialButtonView());
    // Either outcome is accepted for the card: removed altogether, or kept and fully transparent.
    EXPECT_TRUE(!view->socialCardView() || view->socialCardView()->alpha() == 0);
    EXPECT_FALSE(view->webProgressView());
    ASSERT_TRUE(view->roadblockView());
    EXPECT_TRUE(testsupport::near(view->roadblockView()->frame(), view->bounds()));
    // Over the content and the web view; only the close button and transparent views come after it.
    const auto& subs = view->subviews();
    // The iterator is checked against end before it is compared and stepped past, since
    // incrementing end would be undefined.
    auto it = std::find(subs.begin(), subs.end(), view->roadblockView());
    ASSERT_NE(it, subs.end());
    // This also proves that the web view is still a subview: if it were missing, find would return
    // end, which is not less than the roadblock's position.
    EXPECT_LT(std::find(subs.begin(), subs.end(), view->web), it);
    for (++it; it != subs.end(); ++it)
        EXPECT_TRUE(*it == view->closeButton() || (*it)->alpha() == 0);
    EXPECT_TRUE(view->isShowingRoadblockView());
}

// A magazine's progress goes once its first page is in, whatever the web view's own progress; a page
// that failed shows no progress at all (its error and retry take the place).
TEST_F(ItemViewDecorations, WebProgressFollowsTheMagazineAndStopsOnFailure)
{
    // The view is selected with the default social bar style, so the 54 point card is at the foot
    // and the progress view has to sit above it.
    auto view = makeView(Rect(0, 0, 800, 1000), true);
    view->web = std::make_shared<platform::View>();
    view->webFrame = Rect(36, 200, 728, 700);
    view->magazine = true;
    view->webLoading = true;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    ASSERT_TRUE(view->webProgressView());
    const auto progress = view->webProgressView()->frame();
    // The progress view ends 20 points from the right edge and 20 above the card, so its bottom
    // right corner is at (780, 926).
    EXPECT_FLOAT_EQ(progress.maxX(), 800 - 20);
    EXPECT_FLOAT_EQ(progress.maxY(), 1000 - 54 - 20);

    // webLoading stays true from here to the end of the test. What removes the progress is first
    // the loaded page of the magazine and later the failure, not the end of loading.
    view->firstPageLoaded = true;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->webProgressView());

    view->magazine = false;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    ASSERT_TRUE(view->webProgressView()); // the plain page still loads
    // No setNeedsLayout follows, unlike the plain test fields above, so this setter has to bring
    // about the change by itself.
    view->setWebViewFailedToLoad(true);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->webProgressView());
    EXPECT_FALSE(view->shouldShowWebProgressView());
    // Deselecting forgets the failure.
    view->setSelected(false);
    EXPECT_FALSE(view->webViewFailedToLoad());
}

// The 30 point button keeps 10 points from the edges. It starts in the top right corner at (360,
// 10), moves to the bottom right at (360, 260) when the layout bleeds to the top, and is gone
// while the view is selected.
TEST_F(ItemViewDecorations, CuratorButtonCornerAndWhenItShows)
{
    auto view = makeView(Rect(0, 0, 400, 300), false);
    ASSERT_TRUE(view->curatorButton());
    EXPECT_TRUE(testsupport::near(view->curatorButton()->frame(), Rect(400 - 30 - 10, 10, 30, 30)));
    EXPECT_EQ(view->curatorButton()->context(), post);

    view->setLayoutFullBleedToTopUnselected(true);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_TRUE(testsupport::near(view->curatorButton()->frame(), Rect(360, 300 - 30 - 10, 30, 30)));

    view->setSelected(true);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->curatorButton());

    // Deselecting alone would bring the button back, as the first layout showed. Forcing it hidden
    // before the next layout shows that the flag wins over the unselected state.
    view->setSelected(false);
    view->setForceHideCuratorButton(true);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->curatorButton());
}

// The flip button in the top corner keeps the title's lines out of its corner; a title that starts
// below it (under a popular pill's strip) or a button at the foot of a full-bleed picture leaves the
// title whole.
TEST_F(ItemViewDecorations, TitleRunsAroundTheCornerFlipButton)
{
    // The clearance is given in the title's own coordinates. The kept area starts at (354, 4) in
    // the view, and subtracting the title origin (16, 16) gives (338, -12). Its size is 30 + 6 =
    // 36 each way, so it ends at y = 40 in the view.
    auto view = makeView(Rect(0, 0, 400, 300), false);
    ASSERT_TRUE(view->curatorButton());
    // The button is at (360, 10, 30, 30); 6 points are kept clear left of it and above it.
    EXPECT_TRUE(testsupport::near(
        view->titleClearanceForCuratorButton(Rect(16, 16, 368, 200)), Rect(338, -12, 36, 36)));
    // Both titles just miss the kept area: the first starts at y = 41, one point below its end at
    // 40, and the second ends at x = 16 + 300 = 316, left of its start at 354.
    EXPECT_TRUE(view->titleClearanceForCuratorButton(Rect(16, 41, 368, 200)).isEmpty());
    EXPECT_TRUE(view->titleClearanceForCuratorButton(Rect(16, 16, 300, 200)).isEmpty());

    view->setLayoutFullBleedToTopUnselected(true);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // This title spans y 200 to 290 and reaches x = 384, so it does overlap the button at (360,
    // 260). The result is empty all the same, because a button at the foot takes no room from the
    // title.
    EXPECT_TRUE(view->titleClearanceForCuratorButton(Rect(16, 200, 368, 90)).isEmpty());
}

TEST_F(ItemViewDecorations, DebugOrderLabelNamesTopStoryPositionFirst)
{
    // The default must be on before the views are laid out, as the label is made only in a layout
    // that finds it set.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugShowFeedItemOrder"), true);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("section"));
    auto a = std::make_shared<TSPost>(), b = std::make_shared<TSPost>(), stray = std::make_shared<TSPost>();
    // The same order in both lists means that the label's wording, not its number, tells which
    // list was used: post is third in either one.
    feed->setItems({ a, b, post });
    feed->setTopStories({ a, b, post });

    const struct {
        const char* name;
        std::shared_ptr<TSPost> item;
        bool topStories;
        QString text; // empty: no label
    } rows[] = {
        { "third top story", post, true, QStringLiteral("Top Story 3") },
        { "second in the feed", b, false, QStringLiteral("2") },
        { "in neither list", stray, true, QString() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The feed is shared by all the rows, so clearing its top stories lasts for the rest of
        // the loop. A row that expects a "Top Story" label has to come before any row that clears
        // them.
        if (!row.topStories)
            feed->setTopStories({});
        auto view = std::make_shared<TestItemView>(Rect(0, 0, 400, 300));
        view->setFeed(feed);
        view->setItem(row.item);
        view->layoutIfNeeded();
        if (row.text.isEmpty()) {
            EXPECT_FALSE(view->debugFeedItemOrderLabel());
        } else {
            ASSERT_TRUE(view->debugFeedItemOrderLabel());
            EXPECT_EQ(view->debugFeedItemOrderLabel()->text(), row.text);
            EXPECT_EQ(view->debugFeedItemOrderLabel()->frame().origin, platform::Point());
        }
    }
}

TEST_F(ItemViewDecorations, PageSummaryBadgeSitsInTheContentCornerAndHidesWhenSelected)
{
    // The badge starts from the content corner, 16 points in from the view, and adds 6 more: x =
    // 16 + 6 = 22 and y = 300 - 16 - 6 - 20 = 258.
    auto view = makeView(Rect(0, 0, 400, 300), false);
    view->setShouldShowPageSummaryNumber(true);
    view->setPageSummaryNumber(4);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->pageSummaryNumberView());
    EXPECT_EQ(static_cast<itemviewtest::FakeCircledNumber&>(*view->pageSummaryNumberView()).number, 4u);
    EXPECT_TRUE(
        testsupport::near(view->pageSummaryNumberView()->frame(), Rect(16 + 6, 300 - 16 - 6 - 20, 20, 20)));
    EXPECT_FALSE(view->pageSummaryNumberView()->isHidden());
    view->setSelected(true);
    view->layoutIfNeeded();
    // The selected view keeps the badge and only hides it, so the pointer is still valid here. The
    // curator button, by contrast, is removed.
    EXPECT_TRUE(view->pageSummaryNumberView()->isHidden());
}

TEST_F(ItemViewDecorations, HeaderGradientOnlyWhenTheOwnerAsks)
{
    auto view = makeView(Rect(0, 0, 400, 300), true);
    EXPECT_FALSE(view->headerGradientView());
    // The owner's flag is a plain field that tells the view nothing, so the view has to be marked
    // for layout before it asks again.
    owner->headerGradient = true;
    view->setNeedsLayout();
    view->layoutIfNeeded();
    ASSERT_TRUE(view->headerGradientView());
    EXPECT_TRUE(testsupport::near(view->headerGradientView()->frame(), Rect(0, 0, 300, 90)));
    EXPECT_EQ(view->headerGradientView()->fromEdge(), 1u);
}

// Decorations made during the grid's animation stay transparent and fade in when it ends; the ones
// that should no longer show go.
TEST_F(ItemViewDecorations, SelectionAnimationFadesDecorationsIn)
{
    // Starting unselected gives the view a curator button, which lets the test follow one
    // decoration on its way out while others come in. willBeginAnimatingLayout has to come before
    // the selection, otherwise the new decorations would be made opaque at once.
    auto view = makeView(Rect(0, 0, 800, 1000), false);
    ASSERT_TRUE(view->curatorButton());
    view->willBeginAnimatingLayout();
    view->setSelected(true);
    view->layoutIfNeeded();
    view->layoutTitleView();
    ASSERT_TRUE(view->closeButton());
    ASSERT_TRUE(view->existingTitleView());
    EXPECT_FLOAT_EQ(view->closeButton()->alpha(), 0);
    EXPECT_FLOAT_EQ(view->existingTitleView()->alpha(), 0);
    EXPECT_FLOAT_EQ(view->socialCardView()->alpha(), 0);

    view->didFinishAnimatingLayout();
    EXPECT_FALSE(view->isAnimatingLayout());
    // The button that no longer belongs is gone as soon as the animation ends, before any time has
    // passed. Only the arriving decorations need the fade.
    EXPECT_FALSE(view->curatorButton());
    // The standard animation's spring takes 5/3 of the fade's 0.3 s.
    advance(0.55);
    // The presentation layer holds the opacity as it is on screen at this moment, so this checks
    // that the fade has really finished: 0.3 * 5 / 3 = 0.5 s, and 0.55 s have passed.
    EXPECT_FLOAT_EQ(view->closeButton()->layer()->presentationLayer()->opacity(), 1);
    EXPECT_FLOAT_EQ(view->existingTitleView()->alpha(), 1);
    EXPECT_FLOAT_EQ(view->socialCardView()->alpha(), 1);

    // Closing: the title block goes when the animation back ends.
    view->willBeginAnimatingLayout();
    view->setSelected(false);
    view->layoutIfNeeded();
    view->didFinishAnimatingLayout();
    EXPECT_FALSE(view->existingTitleView());
    EXPECT_FALSE(view->closeButton());
    EXPECT_FALSE(view->socialCardView());
    advance(1.1); // the delayed progress relayout finds nothing to do
}

TEST_F(ItemViewDecorations, TitleFontSizeByPlaceOnThePage)
{
    // The title size depends on where the view sits in the page, so the root needs a known height.
    // Half of 768 is 384, which puts a view at y = 0 in the upper half and one at y = 500 in the
    // lower.
    root->setFrame(Rect(0, 0, 1024, 768));
    // Each later row differs from the first in one respect: the second in its y, the third in
    // being small, with a height of 149, and the fourth in selection alone, which turns 36 into
    // 32.
    const struct {
        const char* name;
        Rect frame;
        bool selected;
        float size;
    } rows[] = {
        { "large, upper half", Rect(0, 0, 700, 500), false, 36 },
        { "large, lower half", Rect(0, 500, 700, 500), false, 24 },
        { "short", Rect(0, 0, 300, 149), false, 20 },
        { "selected", Rect(0, 0, 700, 500), true, 32 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto view = makeView(row.frame, row.selected);
        EXPECT_FLOAT_EQ(view->fontForTitle()->pointSize(), row.size);
        view->removeFromSuperview();
    }
}

TEST_F(ItemViewDecorations, TitleBlockIsLaidOutInTheContentFrameWhileSelected)
{
    auto view = makeView(Rect(0, 0, 800, 1000), false);
    // Running the title pass on an unselected view must create nothing, so the block found later
    // comes from the selection.
    view->layoutTitleView();
    EXPECT_FALSE(view->existingTitleView());

    view->setSelected(true);
    view->layoutIfNeeded();
    view->layoutTitleView();
    ASSERT_TRUE(view->existingTitleView());
    // The shared pointer keeps the block alive after the view drops it below. Without it the
    // reference would dangle when its superview is checked at the end.
    const auto kept = std::static_pointer_cast<itemviewtest::FakeTitleBlock>(view->existingTitleView());
    auto& block = *kept;
    // The block keeps the 36 point content margin on both sides: 800 - 2 * 36 = 728 wide.
    EXPECT_TRUE(testsupport::near(block.frame(), Rect(36, 60, 728, 80)));
    EXPECT_EQ(block.title, post->title());
    EXPECT_TRUE(block.hyperlink);
    EXPECT_FLOAT_EQ(block.alpha(), 1);
    EXPECT_EQ(block.delegate.lock().get(), static_cast<TSItemTitleBlockDelegate*>(view.get()));
    // The primary source shows only in the page, not in the detail.
    EXPECT_FALSE(view->shouldShowPrimarySourceForTitleView(block));

    view->setSelected(false);
    view->layoutTitleView();
    EXPECT_FALSE(view->existingTitleView());
    EXPECT_EQ(block.superview(), nullptr);
}

TEST_F(ItemViewDecorations, TopStoryPillOnlyOverTheUnselectedView)
{
    // A status update long enough to grow beyond the small size class.
    auto update = std::make_shared<TSStatusUpdate>();
    update->setText(QString(80, QLatin1Char('x')));
    update->setIsTopStory(true);
    auto view = std::make_shared<TestItemView>(Rect(0, 0, 500, 400));
    view->setItem(update);
    root->addSubview(view);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->topStoryView());
    // The expected title goes through the string manager too, so the check does not depend on the
    // language the tests run in.
    EXPECT_EQ(view->topStoryView()->title(),
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("POPULAR_STORY")));
    EXPECT_EQ(view->topStoryView()->frame().origin, platform::Point(16, 10));
    EXPECT_FLOAT_EQ(view->topStoryView()->alpha(), 1);
    // The pill must not take touches, so that a tap on it still reaches the item under it.
    EXPECT_FALSE(view->topStoryView()->isUserInteractionEnabled());

    view->setSelected(true);
    view->layoutIfNeeded();
    // Selecting makes the pill transparent but does not remove it, which is why it can still be
    // dereferenced here.
    EXPECT_FLOAT_EQ(view->topStoryView()->alpha(), 0);
}

TEST_F(ItemViewDecorations, TopicPillsThatDoNotFitStayTransparent)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugShowTopics"), true);
    std::vector<std::shared_ptr<TSSectionLink>> links;
    for (const char* name : { "Rivers", "Cities", "Climate", "Engineering", "History" }) {
        auto link = std::make_shared<TSSectionLink>();
        link->setType(kTSSectionLinkTypeTopic);
        link->setDisplayName(QString::fromLatin1(name));
        links.push_back(link);
    }
    // The links have to be on the post before makeView, which lays the view out and makes the
    // pills in one go.
    post->setSectionLinks(links);
    auto view = makeView(Rect(0, 0, 300, 300), false);
    const auto& pills = view->topicViews();
    ASSERT_GE(pills.size(), 2u);
    // Counts the pills shown before the first transparent one. The two assertions after the loop
    // make sure that the row has both kinds, so neither the loop over hidden pills nor the index
    // shown - 1 can be empty or out of range.
    std::size_t shown = 0;
    while (shown < pills.size() && pills[shown]->alpha() > 0)
        ++shown;
    ASSERT_GT(shown, 0u);
    ASSERT_LT(shown, links.size());
    // Every pill after the first one that did not fit is transparent too, and the shown ones fit.
    for (std::size_t i = shown; i < pills.size(); ++i)
        EXPECT_FLOAT_EQ(pills[i]->alpha(), 0);
    EXPECT_LE(pills[shown - 1]->frame().maxX(), view->contentFrame().maxX());
    EXPECT_EQ(pills[0]->frame().origin, platform::Point(16, 10));
    // Neighbouring pills are 10 points apart, measured from the right edge of one to the left edge
    // of the next.
    EXPECT_FLOAT_EQ(pills[1]->frame().origin.x, pills[0]->frame().maxX() + 10);
}

TEST_F(ItemViewDecorations, RenderedDetailWithTitleAndDecorations)
{
    auto view = makeView(Rect(0, 0, 600, 700), true);
    view->setShouldShowPageSummaryNumber(true);
    view->setPageSummaryNumber(2);
    view->layoutIfNeeded();
    view->layoutTitleView();
    auto image = view->snapshotImage(1, true);
    ASSERT_TRUE(image);
    // The close button's dark circle sits in the top left corner over the page colour.
    const QImage bitmap = image->uprightBitmap();
    // Gray values run from 0 for black to 255 for white. The limits 160 and 200 are wide enough to
    // tell the dark circle from the light page without depending on exact colours.
    EXPECT_LT(qGray(bitmap.pixel(15, 4)), 160);
    EXPECT_GT(qGray(bitmap.pixel(300, 400)), 200);
    renderForLooking(*view, QStringLiteral("item-view-detail"));

    // Back in the page, as a popular status update: the pill and the badge, no title block.
    auto update = std::make_shared<TSStatusUpdate>();
    update->setText(QString(80, QLatin1Char('x')));
    update->setIsTopStory(true);
    // The same view is reused on purpose: it must drop the title block made for the detail when it
    // changes item and is deselected.
    view->setItem(update);
    view->setSelected(false);
    view->layoutIfNeeded();
    view->layoutTitleView();
    ASSERT_TRUE(view->topStoryView());
    EXPECT_FALSE(view->existingTitleView());
    renderForLooking(*view, QStringLiteral("item-view-unselected"));
}

} // namespace

namespace {

// The web content asked to add a section: "Adding" shows over the magazine until the root controller
// reports the section added, then turns into the "Added" result.
TEST_F(ItemViewDecorations, AddingASectionShowsProgressThenTheResult)
{
    // The order matters: a report that comes before the request is ignored, the request makes the
    // progress view, and the next report replaces it.
    auto view = makeView(Rect(0, 0, 800, 1000), true);
    view->magazine = true;
    view->sectionWasAdded(); // nothing asked: nothing to report
    EXPECT_FALSE(view->addSectionProgressView());

    view->setCanDisplayAddSectionProgressView(true);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->addSectionProgressView());
    // Holding on to the first view keeps its address from being reused, so the later inequality
    // really means that a different view took its place.
    const auto adding = view->addSectionProgressView();
    EXPECT_FLOAT_EQ(adding->alpha(), 1);

    view->sectionWasAdded();
    ASSERT_TRUE(view->addSectionProgressView());
    EXPECT_NE(view->addSectionProgressView(), adding);
    advance(3); // the result shows and goes

    view->setSelected(false); // deselecting forgets the request
    EXPECT_FALSE(view->canDisplayAddSectionProgressView());
}

} // namespace

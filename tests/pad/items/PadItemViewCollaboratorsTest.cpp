/*
 * Runs picture views and a social card with the tablet's collaborators installed, and checks that
 * the adapters pass sizes, items and taps on to the views they wrap. The collaborators are global,
 * so the fixture installs them before each test and resets them after it. Most tests start from
 * `pictureView`, which leaves an unselected view in the root. Selecting it and laying it out again
 * gives the detail state, while priming the image cache and advancing time loads the picture.
 */
#include "ItemViewsATestSupport.h"

#include "foundation/TSColorPalette.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "layout/text/TSLabel.h"
#include "model/TSPicture.h"
#include "pad/items/TSCircledNumberAdapter.h"
#include "pad/items/TSImageScrollerAdapter.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/items/TSPictureView.h"
#include "pad/items/TSPrimarySourceStripView.h"
#include "pad/items/TSSectionItemView.h"
#include "pad/items/TSSocialCardAdapter.h"
#include "pad/items/TSTitleBlockAdapter.h"

using namespace itemviewsa;
using platform::Rect;

namespace {

// Item views as the application sets them up: the tablet's title block, badge and scroller.
class PadItemViewCollaboratorsTest : public ItemViewsTest {
protected:
    void SetUp() override
    {
        ItemViewsTest::SetUp();
        TSPadItemViewCollaborators::install();
    }
    // The view goes first, while its collaborators are still installed. Then the item view makers,
    // the sharer strip and the section parts are reset, so that they do not carry over into later
    // tests. The base tear-down runs last, mirroring the set-up.
    void TearDown() override
    {
        if (view_)
            view_->removeFromSuperview();
        view_.reset();
        TSItemViewCollaborators::resetMakersForTesting({});
        TSMediaItemView::setPrimarySourceStrip({});
        TSSectionItemView::resetPartsForTesting({});
        ItemViewsTest::TearDown();
    }

    // The image has an address and a size but no pixels; a test that needs those calls
    // `primeCache` and lets time pass. Another `remoteID` gives a picture with a different
    // identity.
    static std::shared_ptr<TSPicture> picture(const QString& remoteID = QStringLiteral("picture"))
    {
        auto shown = std::make_shared<TSPicture>();
        shown->setRemoteID(remoteID);
        shown->setTitle(QStringLiteral("Harbour at dawn, seen from the lighthouse"));
        auto image = std::make_shared<TSRemoteImage>();
        image->setLargeURLString(QStringLiteral("https://images.invalid/p.jpg"));
        image->setWidth(1024);
        image->setHeight(768);
        shown->setImage(image);
        return shown;
    }

    // Keeps the view in `view_` as well as returning it, so that tear-down can take it out of the
    // hierarchy even after a failed ASSERT has left the test early. The feed and the item are both
    // set before the first layout.
    std::shared_ptr<TSPictureView> pictureView(Rect frame)
    {
        const auto shown = picture();
        view_ = std::make_shared<TSPictureView>(frame);
        view_->setBackgroundColor(TSColorPalette::pageColor());
        view_->setFeed(feed());
        view_->setItem(shown);
        root->addSubview(view_);
        view_->layoutIfNeeded();
        return view_;
    }

    std::shared_ptr<TSPictureView> view_;
};

TEST_F(PadItemViewCollaboratorsTest, TheDetailShowsTheTitleBlockAboveThePicture)
{
    auto view = pictureView(Rect(0, 0, 700, 520));
    EXPECT_FALSE(view->existingTitleView()) << "no title in the grid";

    view->setSelected(true);
    view->layoutIfNeeded();
    auto* block = dynamic_cast<TSTitleBlockAdapter*>(view->existingTitleView().get());
    ASSERT_TRUE(block);
    // The adapter's own layout pass runs before the inner title view's frame is compared with the
    // adapter's bounds.
    block->layoutIfNeeded();
    const auto& title = block->titleView();
    EXPECT_EQ(title->title(), QStringLiteral("Harbour at dawn, seen from the lighthouse"));
    EXPECT_EQ(title->frame(), block->bounds());
    EXPECT_EQ(block->frame().origin, view->contentFrame().origin);
    EXPECT_GT(block->frame().size.height, 20);
    EXPECT_EQ(block->alpha(), 1);
    EXPECT_GT(title->titleLabel()->frame().size.height, 0);
    EXPECT_EQ(title->backgroundColor(), view->cardColor()) << "the labels paint in the card's colour";
    // The item view's answers reach the title view: no attribution block in the detail.
    EXPECT_FALSE(title->shouldShowPrimarySourceView());
    EXPECT_GE(view->imageView()->frame().minY(), block->frame().maxY() + 12) << "the picture starts below";

    primeCache(*view->imageView());
    advance(1);
    renderForLooking(*view, QStringLiteral("picture-detail-with-title-block"));

    view->setSelected(false);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->existingTitleView()) << "the grid view lets its title block go";
}

TEST_F(PadItemViewCollaboratorsTest, APictureOpenedAsTheGridOpensItHasItsTitleCloseButtonAndSocialRow)
{
    auto view = pictureView(Rect(0, 0, 700, 900));
    primeCache(*view->imageView());
    advance(1);
    // As the grid opens an item: the layout animates, and ends.
    view->willBeginAnimatingLayout();
    // Selection and the first layout fall between the begin and end calls. The end call, a second
    // of time and another layout pass come before the checks, so they see the settled state.
    view->setSelected(true);
    view->layoutIfNeeded();
    view->didFinishAnimatingLayout();
    advance(1);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->isAnimatingLayout()) << "taps are ignored while it is set";
    ASSERT_TRUE(view->existingTitleView());
    EXPECT_EQ(view->existingTitleView()->superview(), view.get());
    ASSERT_TRUE(view->closeButton()) << "the way back";
    EXPECT_EQ(view->closeButton()->superview(), view.get());
    EXPECT_EQ(view->closeButton()->alpha(), 1);
    ASSERT_TRUE(view->socialCardView());
    EXPECT_TRUE(view->socialCardView()->isDescendantOfView(view.get()));
    renderForLooking(*view, QStringLiteral("picture-opened"));

    // A tap on the loaded image shows it full screen, zoomable; a tap on it there puts it back.
    ASSERT_TRUE(view->imageView()->loadedImage());
    EXPECT_TRUE(view->handleTapOnSubview(view->imageView().get(), {}));
    ASSERT_TRUE(view->fullscreenView());
    EXPECT_TRUE(view->imageView()->isDescendantOfView(view->fullscreenView().get()));
    advance(1);
    renderForLooking(*view, QStringLiteral("picture-opened-fullscreen"));
    // The same call on the same view works as a toggle: the first tap moved the image view under
    // the full-screen view, this one returns it to the item view. The checks wait a second so that
    // they see the state after the change.
    EXPECT_TRUE(view->handleTapOnSubview(view->imageView().get(), {}));
    advance(1);
    EXPECT_FALSE(view->fullscreenView());
    EXPECT_EQ(view->imageView()->superview(), view.get());
}

TEST_F(PadItemViewCollaboratorsTest, PageSummaryBadgeIsTheLetteredDisc)
{
    auto view = pictureView(Rect(0, 0, 300, 300));
    view->setShouldShowPageSummaryNumber(true);
    view->setPageSummaryNumber(2);
    view->layoutIfNeeded();
    auto* badge = dynamic_cast<TSCircledNumberAdapter*>(view->pageSummaryNumberView().get());
    ASSERT_TRUE(badge);
    badge->layoutIfNeeded();
    EXPECT_EQ(badge->frame().size, TSCircledNumberView::preferredSize());
    EXPECT_EQ(badge->numberView()->frame(), badge->bounds());
    EXPECT_EQ(badge->numberView()->style(), 1u);
    // The page summary number 2 appears as the second letter of the alphabet.
    EXPECT_EQ(badge->numberView()->numberLabel()->text(), QStringLiteral("B"));
}

TEST_F(PadItemViewCollaboratorsTest, AFullscreenPictureZoomsInTheScrollerAndComesBack)
{
    auto view = pictureView(Rect(0, 0, 700, 520));
    view->setSelected(true);
    view->layoutIfNeeded();
    primeCache(*view->imageView());
    advance(1);
    ASSERT_TRUE(view->imageView()->loadedImage());

    // Goes to full screen directly, not through a tap. After a second the image view hangs in the
    // scroller instead of the item view.
    view->enterFullscreenWithView(view->imageView(), true);
    advance(1);
    auto* scroller = dynamic_cast<TSImageScrollerAdapter*>(view->fullscreenScrollView().get());
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->scrollView()->imageView(), view->imageView());
    EXPECT_EQ(view->imageView()->superview(), scroller->scrollView().get());
    EXPECT_EQ(scroller->scrollView()->bounds().size, scroller->bounds().size);

    // Pinched closed: the scroller tells the item view, which takes the picture back.
    scroller->didPinchClosedImageScrollView(*scroller->scrollView());
    advance(1);
    EXPECT_EQ(view->imageView()->superview(), view.get());
}

// The item view asks with its own tap location and, for a tap on the card's area, with the card it
// knows (the adapter); the card itself answers in its own space.
TEST_F(PadItemViewCollaboratorsTest, TapsOnTheSocialCardReachTheCardInItsOwnSpace)
{
    auto owner = std::make_shared<platform::View>(Rect(0, 0, 700, 520));
    root->addSubview(owner);
    auto card = TSSocialCardAdapter::create(Rect(0, 0, 700, 60));
    owner->addSubview(card);
    const auto status = update(QStringLiteral("s1"), QStringLiteral("tessary"), QStringLiteral("a1"),
        QStringLiteral("Ada Lovelace"));
    card->setFeed(feed());
    card->setItem(status);
    // With the card at (40, 460), a point in the owner's space and the same point in the card's
    // space differ by that offset; with the card at the origin, a missing conversion would go
    // unnoticed. The height is the card's own measurement for a width of 660.
    card->setFrame(Rect(40, 460, 660, card->sizeThatFits(platform::Size(660, 200)).height));
    card->layoutIfNeeded();
    card->cardView()->layoutIfNeeded();
    ASSERT_EQ(card->authorItem(), status);
    ASSERT_TRUE(card->cardView()->authorLabel());

    const Rect label = card->cardView()->authorLabel()->frame();
    // If the label's middle were at (100, 20) in the card, the point passed in would be (140,
    // 480). The sum takes the inner card to start at the adapter's origin.
    const platform::Point inOwner(40 + label.midX(), 460 + label.midY());
    // Here the adapter itself is the tapped view, so the point has to find the author label; the
    // next call passes the label directly. Both must answer with the same status.
    EXPECT_EQ(card->authoredItemToDisplayForTapOnSubview(card.get(), inOwner), status);
    EXPECT_EQ(card->authoredItemToDisplayForTapOnSubview(card->cardView()->authorLabel(), inOwner), status);
    platform::View* anchor = card->socialPopoverFromViewForTappedView(card.get(), inOwner);
    ASSERT_TRUE(anchor);
    EXPECT_TRUE(anchor->isDescendantOfView(card->cardView().get()));
    // Left of the card, in the owner's space: nobody.
    EXPECT_FALSE(card->authoredItemToDisplayForTapOnSubview(card.get(), platform::Point(20, 480)));
    owner->removeFromSuperview();
}

TEST_F(PadItemViewCollaboratorsTest, TheSharerStripComesWithThePictureAndFollowsAReusedView)
{
    auto view = pictureView(Rect(0, 0, 400, 300));
    EXPECT_FALSE(view->existingPrimarySourceView());
    primeCache(*view->imageView());
    advance(1);
    view->layoutIfNeeded();
    auto* strip = dynamic_cast<TSPrimarySourceStripView*>(view->existingPrimarySourceView());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->sourceView()->item(), view->item());
    EXPECT_TRUE(strip->sourceView()->showTitleInline());
    EXPECT_EQ(strip->sourceView()->delegate().get(), strip) << "the strip answers for the view";
    EXPECT_TRUE(strip->sourceView()->isTranslucent()) << "laid over the cropped picture";
    EXPECT_EQ(strip->alpha(), 1);
    EXPECT_LE(strip->frame().maxY(), view->contentFrame().maxY());
    renderForLooking(*view, QStringLiteral("picture-with-sharer-strip"));

    // The view is reused for another picture: the strip it keeps shows the new one.
    const auto next = picture(QStringLiteral("next"));
    view->setItem(next);
    primeCache(*view->imageView());
    advance(1);
    view->layoutIfNeeded();
    // Compares pointers, so making a second strip for the new item would fail here.
    EXPECT_EQ(view->existingPrimarySourceView(), strip);
    EXPECT_EQ(strip->sourceView()->item(), next);
}

} // namespace

/*
 * Places an album's title block above the grid of a franchise page and answers that block's
 * questions about what it may show. The block is made on first use, sized in layoutAccessoryViews,
 * and its height is then taken off the top of the grid in gridFrame. Where an answer is optional,
 * an empty one leaves the choice to the title view. Comment and attribution taps open the social
 * popover, while section taps go to the grid's delegate.
 */
#include "pad/pages/TSAlbumPageView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "layout/TSAlbumPage.h"
#include "layout/text/FontUtility.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSPrimarySourceView.h"
#include "ui/TSButton.h"

TSAlbumPageView::TSAlbumPageView(Key key, const platform::Rect& frame)
    : TSFranchisePageView(key, frame)
{
    handle(kTSCommentButtonTapped, [this](platform::Control* sender) { commentButtonTapped(sender); });
}

TSAlbumPageView::~TSAlbumPageView() = default;

std::shared_ptr<TSAlbumPage> TSAlbumPageView::albumPage() const
{
    // Null when there is no page or it is of another type; album() and its callers rely on this
    // and treat the album as absent.
    return std::dynamic_pointer_cast<TSAlbumPage>(page());
}

std::shared_ptr<TSAlbum> TSAlbumPageView::album() const
{
    const auto page = albumPage();
    return page ? page->album() : nullptr;
}

const std::shared_ptr<TSTitleView>& TSAlbumPageView::titleView()
{
    // Title, item, feed, font and album button are read from the page and feed current at the
    // first call; later calls return the same view as it is.
    if (titleView_)
        return titleView_;
    const auto a = album();
    titleView_ = std::make_shared<TSTitleView>(platform::Rect());
    titleView_->setTitleTextColor(TSColorPalette::textColor());
    titleView_->setBackgroundColor(TSColorPalette::pageColor());
    const QString title = a ? a->title() : QString();
    titleView_->setTitle(title);
    titleView_->setItem(a);
    titleView_->setFeed(feed());
    titleView_->setDelegate(std::shared_ptr<TSTitleViewDelegate>(sharedFrom(this)));
    titleView_->setShowsSocialButtons(true);
    // A title of 49 characters gets size 36, one of 50 gets size 30. If no headline font is found,
    // the view keeps its own.
    if (auto font = headlineFontOfSize(title.size() < kShortTitleLength ? 36 : 30))
        titleView_->setTitleFont(font);
    const auto page = albumPage();
    // The button appears only when this page does not hold the whole album: 40 pictures with 6 on
    // the page show it, 40 of 40 do not.
    titleView_->setShowsPhotoAlbumButton(a && page && a->totalCount() != page->items().size());
    addSubview(titleView_);
    return titleView_;
}

platform::Rect TSAlbumPageView::gridFrame()
{
    platform::Rect frame = TSFranchisePageView::gridFrame();
    // The height is the one layoutAccessoryViews last gave the title. With a height of 60, 80 is
    // taken: a grid at y 100 and 800 high moves to y 180 and 720 high. A title taller than the
    // grid leaves height 0, not a negative one.
    const float taken = titleView()->frame().height() + 20;
    frame.origin.y += taken;
    frame.size.height = std::max(0.0f, frame.height() - taken);
    return frame;
}

void TSAlbumPageView::layoutAccessoryViews()
{
    TSFranchisePageView::layoutAccessoryViews();
    const platform::Rect all = allItemsFrame();
    const auto& title = titleView();
    // This frame is the room the title is measured in. Sizing to fit may also narrow it, so the
    // fitted height is kept and the full width, less 5 on each side, is put back.
    title->setFrame(platform::Rect(all.minX() + 5, all.minY() + 12, all.width() - 10, all.height() - 17));
    title->sizeToFit();
    platform::Rect frame = title->frame();
    frame.size.width = all.width() - 10;
    title->setFrame(frame);
}

void TSAlbumPageView::commentButtonTapped(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    // The item travels as the button's context. Another kind of sender, or another kind of
    // context, gives a null item, and the popover call is still made.
    const auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    showSocialPopoverFromView(
        sender ? std::static_pointer_cast<platform::View>(sender->shared_from_this()) : nullptr, item);
}

std::optional<bool> TSAlbumPageView::shouldShowPrimarySourceForTitleView(TSTitleView&)
{
    if (feed() && feed()->hasSingleContributor())
        return false;
    return std::nullopt;
}

bool TSAlbumPageView::shouldShowPrimarySourceAuthorForTitleView(TSTitleView&)
{
    const auto a = album();
    // Without an album the author is shown.
    return !(a && a->hideLayoutAuthor());
}

bool TSAlbumPageView::shouldShowDateForTitleView(TSTitleView& view)
{
    // Judged by the item the title view holds, which titleView() sets to the album.
    const auto item = view.item();
    return !(item && item->hideTimelineDate());
}

std::optional<bool> TSAlbumPageView::shouldShowSiteAttributionForTitleView(TSTitleView&)
{
    if (feed() && feed()->hasSingleSiteAttributionText())
        return false;
    return std::nullopt;
}

std::optional<bool> TSAlbumPageView::shouldShowAuthorAttributionForTitleView(TSTitleView&)
{
    if (feed() && feed()->hasSingleAuthorDisplayName())
        return false;
    return std::nullopt;
}

std::optional<bool> TSAlbumPageView::shouldShowVisibilityForTitleView(TSTitleView& view)
{
    // The reverse of the primary source answer: a source that is hidden (false) gives true here,
    // and no answer stays no answer.
    const auto primary = shouldShowPrimarySourceForTitleView(view);
    return primary ? std::optional<bool>(!*primary) : std::nullopt;
}

std::optional<bool> TSAlbumPageView::shouldShowCuratorButtonForTitleView(TSTitleView& view)
{
    // A pick button already shown in the source view rules out the curator button, whatever the
    // album allows.
    if (const auto& primary = view.existingPrimarySourceView();
        primary && primary->shouldShowMiniPickButton())
        return false;
    const auto a = album();
    return a && a->canFlip() && TSPreferences::sharedInstance()->shouldShowFlipButton();
}

void TSAlbumPageView::showSectionForItem(TSTitleView&, const std::shared_ptr<TSItem>& item)
{
    if (const auto d = delegate())
        d->gridViewDidTapShowSectionForItem(*this, item);
}

void TSAlbumPageView::socialAttributionViewTapped(
    TSTitleView&, platform::View* tapped, const std::shared_ptr<TSItem>& item)
{
    // Taking a shared pointer from the raw one requires that the tapped view is already owned by a
    // shared pointer.
    showSocialPopoverFromView(
        tapped ? std::static_pointer_cast<platform::View>(tapped->shared_from_this()) : nullptr, item);
}

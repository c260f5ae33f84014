/*
 * Hosts the cover view of a section inside a timeline item and stands between it and the responder
 * chain. Layout makes the cover view when there is none, and setting a cover throws the old one
 * away to force that. While a cover with a section is observed, activity in that section redraws
 * it in place. Questions from the cover view are answered from the feed's section, and its
 * requests are sent up the responder chain as actions.
 */
#include "TSNanoTimelineSectionCoverView.h"

#include "TSNanoTimelineActions.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "platform/base/NotificationCenter.h"
#include "ui/TSAvatarView.h"
#include "user/TSSocialController.h"

TSNanoTimelineSectionCoverView::TSNanoTimelineSectionCoverView()
{
    // In a constructor this virtual call reaches the version of this class, even if a subclass
    // overrides it.
    setBackgroundColor(preferredBackgroundColor());
}

TSNanoTimelineSectionCoverView::~TSNanoTimelineSectionCoverView() = default;

std::shared_ptr<TSSectionCover> TSNanoTimelineSectionCoverView::sectionCover() const
{
    return std::dynamic_pointer_cast<TSSectionCover>(item());
}

// Taken from the feed, not from the cover's own section(); null without a feed.
std::shared_ptr<TSSection> TSNanoTimelineSectionCoverView::feedSection() const
{
    return feed() ? feed()->section() : nullptr;
}

void TSNanoTimelineSectionCoverView::setSectionCover(const std::shared_ptr<TSSectionCover>& cover)
{
    setItem(cover);
    // The cover view is created for one cover, and layout makes a new one only when the member is
    // null. Without this step the old cover would stay on screen.
    invalidateSectionCoverView();
}

void TSNanoTimelineSectionCoverView::invalidateSectionCoverView()
{
    // Taken out of the view tree before the pointer is dropped, so that the old cover does not
    // stay beside the one the next layout adds.
    if (sectionCoverView_)
        sectionCoverView_->removeFromSuperview();
    sectionCoverView_.reset();
    forceRelayoutAndResnapshot();
}

platform::Rect TSNanoTimelineSectionCoverView::itemContentFrame() const
{
    platform::Rect frame = TSNanoTimelineItemView::itemContentFrame();
    // Lowers the top by 2 and keeps the bottom edge: y 40 and height 400 become 42 and 398, still
    // ending at 440.
    frame.origin.y += 2;
    frame.size.height -= 2;
    return frame;
}

void TSNanoTimelineSectionCoverView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSNanoTimelineItemView::beginObservingNotificationsForItem(item);
    auto cover = std::dynamic_pointer_cast<TSSectionCover>(item);
    if (!cover || !cover->section())
        return;
    // The section's likes, comments and figures redraw the cover in place.
    activityObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSectionActivityDidChangeNotification, {}, [this](const platform::Notification& n) {
            // The cover is read again at each notification, so the comparison is with the item
            // shown now. isEqual() lets another object for the same section match; a notification
            // without a sender is ignored.
            auto cover = sectionCover();
            if (!cover || !cover->section() || !n.sender() || !cover->section()->isEqual(*n.sender()))
                return;
            if (sectionCoverView_)
                sectionCoverView_->forceRelayout();
            setNeedsSnapshot(this);
        });
}

void TSNanoTimelineSectionCoverView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSNanoTimelineItemView::stopObservingNotificationsForItem(item);
    // The handler holds a plain pointer to this view, so the observation must not outlive the
    // item's observing. This can also run with nothing registered, as a cover without a section
    // returns early above.
    activityObservation_.cancel();
}

void TSNanoTimelineSectionCoverView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    auto cover = sectionCover();
    if (!cover)
        return;
    if (!sectionCoverView_) {
        sectionCoverView_ = TSSectionCoverView::create(cover);
        sectionCoverView_->setDelegate(
            std::static_pointer_cast<TSSectionCoverViewDelegate>(sharedFrom(this)));
        addSubview(sectionCoverView_);
    }
    // The cover view takes the whole bounds, while the content frame tells it separately which
    // area lies below the header. Both are renewed on each pass.
    sectionCoverView_->setContentFrame(itemContentFrame());
    sectionCoverView_->setFrame(bounds());
}

// Climbs from the tapped view to this one, so a tap on something nested inside a picture counts as
// well. A null view gives true.
bool TSNanoTimelineSectionCoverView::shouldShowDetailsForTapLocation(platform::Point, platform::View* view)
{
    // A tap on an author's picture shows that author, never the cover's detail.
    for (platform::View* v = view; v && v != this; v = v->superview())
        if (dynamic_cast<TSAvatarView*>(v))
            return false;
    return true;
}

std::shared_ptr<TSItem> TSNanoTimelineSectionCoverView::authoredItemToDisplayForTapOnSubview(
    platform::View* subview)
{
    // The base class has the first say; the cover view is asked only when it finds no author.
    if (auto author = TSNanoTimelineItemView::authoredItemToDisplayForTapOnSubview(subview))
        return author;
    return sectionCoverView_ ? sectionCoverView_->authoredItemToDisplayForTapOnSubview(subview) : nullptr;
}

void TSNanoTimelineSectionCoverView::singleTapGestureRecognized()
{
    // Assigned on every tap, so a tap beside the stories clears the previous choice. It must be
    // set before the action is sent: the action carries only this view, and the chosen story is
    // read from selectedCoverItem().
    selectedCoverItem_
        = sectionCoverView_ ? sectionCoverView_->coverItemToSelectForTapOnSubview(lastTappedView()) : nullptr;
    if (selectedCoverItem_) {
        ts_onResponderChain(this, kTSNanoShowDetailsForView, static_cast<platform::View*>(this));
        return;
    }
    // Reached when no story was hit; the early return above keeps one tap from being handled
    // twice.
    TSNanoTimelineItemView::singleTapGestureRecognized();
}

bool TSNanoTimelineSectionCoverView::isPrivateSection(TSSectionCoverView&)
{
    // Without a feed or section the answer is no, here and in canShareSection().
    auto section = feedSection();
    return section && section->magazineVisibility() == QLatin1String("private");
}

bool TSNanoTimelineSectionCoverView::canShareSection(TSSectionCoverView&)
{
    auto section = feedSection();
    return section && section->canShare();
}

void TSNanoTimelineSectionCoverView::showShareActionsFromRect(TSSectionCoverView&, const platform::Rect& rect)
{
    ts_onResponderChain(
        this, kTSShowSectionShareActions, feedSection(), rect, static_cast<platform::View*>(this), true);
}

void TSNanoTimelineSectionCoverView::showAuthorPopoverForItem(
    TSSectionCoverView&, const std::shared_ptr<TSItem>& item, platform::View* fromView)
{
    // The root's popover, which shows the author's profile for a view inside the cover.
    ts_onResponderChain(this, kTSDisplayAuthorPopoverForTappedView,
        fromView ? fromView : static_cast<platform::View*>(this), item);
}

void TSNanoTimelineSectionCoverView::addContributor(
    TSSectionCoverView&, const std::shared_ptr<TSSectionLink>& contributor)
{
    // The magazine is the one this timeline shows.
    ts_onResponderChain(this, kTSAddContributorToMagazine, contributor, feedSection());
}

void TSNanoTimelineSectionCoverView::showMagazineContributors(TSSectionCoverView& view)
{
    ts_onResponderChain(
        this, kTSShowMagazineContributors, std::static_pointer_cast<TSItem>(view.sectionCover()));
}

void TSNanoTimelineSectionCoverView::showMagazineLikes(TSSectionCoverView& view)
{
    ts_onResponderChain(this, kTSShowMagazineLikes, std::static_pointer_cast<TSItem>(view.sectionCover()));
}

void TSNanoTimelineSectionCoverView::showMagazineComments(TSSectionCoverView& view)
{
    ts_onResponderChain(this, kTSShowMagazineComments, std::static_pointer_cast<TSItem>(view.sectionCover()));
}

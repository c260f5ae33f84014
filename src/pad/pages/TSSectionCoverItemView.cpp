/*
 * Hosts the view of a section cover inside a page's item view. The cover view is made during
 * layout for the current item; a new item throws it away, while activity in the cover's section
 * only lays it out again, and both mark the snapshot as out of date. Requests from the cover view
 * come back here as delegate calls, and most go on up the responder chain as actions. Until the
 * first layout with a cover there is no cover view, and the methods that use it allow for that.
 */
#include "pad/pages/TSSectionCoverItemView.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/Trampolines.h"
#include "model/TSFeed.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "ui/TSButton.h"
#include "user/TSSocialController.h"

TSSectionCoverItemView::TSSectionCoverItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
}

TSSectionCoverItemView::~TSSectionCoverItemView() = default;

void TSSectionCoverItemView::registerItemViewClass()
{
    // The factory knows the class by this string, so it is a lookup key and not just a label.
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSSectionCoverItemView"),
        [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSSectionCoverItemView>(frame);
        });
}

std::shared_ptr<TSSectionCover> TSSectionCoverItemView::sectionCover() const
{
    // Null for an item of another type, in which case layout makes no cover view.
    return std::dynamic_pointer_cast<TSSectionCover>(item());
}

void TSSectionCoverItemView::setSectionCover(const std::shared_ptr<TSSectionCover>& cover)
{
    setItem(cover);
}

void TSSectionCoverItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    // The base takes the item first, then the old cover view goes, since it was created for the
    // previous cover. Setting the same item again also rebuilds it.
    TSItemView::setItem(item);
    invalidateSectionCoverView();
}

void TSSectionCoverItemView::invalidateSectionCoverView()
{
    if (sectionCoverView_) {
        // The parent view holds its own reference, so clearing only the member would leave the old
        // cover on screen.
        sectionCoverView_->removeFromSuperview();
        sectionCoverView_.reset();
    }
    setNeedsLayout();
    setNeedsSnapshot(this);
}

void TSSectionCoverItemView::relayoutSectionCoverView()
{
    // Keeps the existing view, unlike invalidateSectionCoverView, and so suits changes within the
    // same cover.
    if (sectionCoverView_)
        sectionCoverView_->forceRelayout();
    setNeedsSnapshot(this);
}

bool TSSectionCoverItemView::shouldPreloadSnapshotForFlipping() const
{
    // The platform has no motion parallax, so a snapshot always stands for the cover.
    return true;
}

platform::Point TSSectionCoverItemView::curatorButtonOrigin() const
{
    const platform::Rect content = contentFrame();
    // The button sits in the bottom left corner: with the content ending at 1000 and a button 44
    // high, y is 956. Without a button the height counts as 0.
    const float height = curatorButton() ? curatorButton()->frame().height() : 0;
    return { content.minX(), content.maxY() - height };
}

std::shared_ptr<TSRemoteImage> TSSectionCoverItemView::fullBleedImage() const
{
    // Also null when the cover's image is not a remote image.
    if (!sectionCoverView_)
        return nullptr;
    return std::dynamic_pointer_cast<TSRemoteImage>(sectionCoverView_->coverImage());
}

platform::Rect TSSectionCoverItemView::contentFrame() const
{
    platform::Rect frame = TSItemView::contentFrame();
    if (const auto delegate = this->delegate()) {
        // The delegate takes a non-const view, hence the cast. A header of 60 turns a frame at y 0
        // and 1024 high into one at y 60 and 964 high; a header taller than the frame leaves
        // height 0. Without a delegate the base frame is used whole.
        const float header
            = delegate->itemViewHeaderFrame(const_cast<TSSectionCoverItemView&>(*this)).height();
        frame.origin.y += header;
        frame.size.height = std::max(0.0f, frame.height() - header);
    }
    return frame;
}

void TSSectionCoverItemView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    const auto cover = sectionCover();
    if (!cover)
        return;
    // Made once for each item; later passes only update the frames below.
    if (!sectionCoverView_) {
        sectionCoverView_ = TSSectionCoverView::create(cover);
        // Weak, because this view owns the cover view and a strong reference back would keep both
        // alive for good.
        sectionCoverView_->setDelegate(std::weak_ptr<TSSectionCoverViewDelegate>(sharedFrom(this)));
        addSubview(sectionCoverView_);
    }
    sectionCoverView_->setContentFrame(contentFrame());
    sectionCoverView_->setFrame(bounds());
}

void TSSectionCoverItemView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSItemView::beginObservingNotificationsForItem(item);
    // The section is not used as a filter here, so sectionActivityDidChange compares the sender
    // itself. The handler holds a plain pointer to this view, which is why the token is a member
    // and goes away with it.
    activityToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSectionActivityDidChangeNotification, {},
        [this](const platform::Notification& notification) { sectionActivityDidChange(notification); });
}

void TSSectionCoverItemView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSItemView::stopObservingNotificationsForItem(item);
    // Replacing the token with an empty one ends the observation for the old item.
    activityToken_ = {};
}

void TSSectionCoverItemView::sectionActivityDidChange(const platform::Notification& notification)
{
    const auto cover = sectionCover();
    const auto section = cover ? cover->section() : nullptr;
    // Compared with isEqual and not by address, so another object for the same section counts too.
    // A missing cover, section or sender means the notification is ignored.
    if (section && notification.sender() && section->isEqual(*notification.sender()))
        relayoutSectionCoverView();
}

std::shared_ptr<TSItem> TSSectionCoverItemView::authoredItemToDisplayForTapOnSubview(
    platform::View* subview, platform::Point)
{
    return sectionCoverView_ ? sectionCoverView_->authoredItemToDisplayForTapOnSubview(subview) : nullptr;
}

bool TSSectionCoverItemView::handleTapOnSubview(platform::View* subview, platform::Point location)
{
    // The base has the first say, for example on a subview it handles itself. Any other tap is
    // reported as a tap on the cover as a whole, and the result is true either way, so no tap is
    // passed on as unhandled.
    if (TSItemView::handleTapOnSubview(subview, location))
        return true;
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSItemViewDidTapSectionCoverItemView,
        static_cast<TSItemView*>(this));
    return true;
}

std::shared_ptr<TSSection> TSSectionCoverItemView::feedSection() const
{
    // Without a feed the section is null, and both questions below are then answered with false.
    return feed() ? feed()->section() : nullptr;
}

bool TSSectionCoverItemView::isPrivateSection(TSSectionCoverView&)
{
    const auto section = feedSection();
    // An exact, case-sensitive match; any other visibility value counts as not private.
    return section && section->magazineVisibility() == QStringLiteral("private");
}

bool TSSectionCoverItemView::canShareSection(TSSectionCoverView&)
{
    const auto section = feedSection();
    return section && section->canShare();
}

void TSSectionCoverItemView::showShareActionsFromRect(TSSectionCoverView&, const platform::Rect& rect)
{
    // The section may be null here; the action is sent all the same.
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSShowSectionShareActions, feedSection(),
        rect, static_cast<platform::View*>(this), true);
}

void TSSectionCoverItemView::showAuthorPopoverForItem(
    TSSectionCoverView&, const std::shared_ptr<TSItem>& item, platform::View* fromView)
{
    showAuthorPopoverForTappedView(fromView, item);
}

void TSSectionCoverItemView::addContributor(
    TSSectionCoverView& view, const std::shared_ptr<TSSectionLink>& contributor)
{
    // The section comes from the cover of the view that asked. If that view has no cover, the
    // action still goes out with a null section.
    const auto cover = view.sectionCover();
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSAddContributorToMagazine, contributor,
        cover ? cover->section() : nullptr);
}

void TSSectionCoverItemView::showMagazineContributors(TSSectionCoverView& view)
{
    // The cover is passed as its base item type, as it is for likes and comments below.
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSShowMagazineContributors,
        std::static_pointer_cast<TSItem>(view.sectionCover()));
}

void TSSectionCoverItemView::showMagazineLikes(TSSectionCoverView& view)
{
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSShowMagazineLikes,
        std::static_pointer_cast<TSItem>(view.sectionCover()));
}

void TSSectionCoverItemView::showMagazineComments(TSSectionCoverView& view)
{
    ts_onResponderChain(static_cast<platform::Responder*>(this), kTSShowMagazineComments,
        std::static_pointer_cast<TSItem>(view.sectionCover()));
}

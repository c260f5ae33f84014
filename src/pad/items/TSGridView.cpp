/*
 * Keeps a page's item views in step with its page and feed, answers those views' questions about
 * style and full bleed, and passes their taps on. Views enter viewsForItems_ through viewForItem,
 * which copies the page-wide modes and feed settings into each new view, and leave it through
 * removeViewForItem when setPage finds their item gone. The style predicates store nothing: they
 * are worked out from the current page, layout and feed on each call. Taps go to the weakly held
 * delegate, or for author actions up the responder chain, and most handlers do nothing without a
 * delegate. setUp has to run once after construction, since the notification handlers are
 * registered there.
 */
#include "pad/items/TSGridView.h"

#include "foundation/CollectionUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/Trampolines.h"
#include "items/TSAudioPlayerNotifications.h"
#include "layout/TSCoverPage.h"
#include "layout/TSGridPage.h"
#include "layout/TSStaticLayout.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSVideo.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Keyboard.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>

using platform::Rect;

namespace {

// Names the delayed call so that it can be scheduled and cancelled by the same key; setUp binds it
// to the method.
constexpr platform::Action<void()> kUnsetLightweightIfNeeded { "unsetLightweightIfNeeded" };

bool voiceOverRunning()
{
    return platform::ScreenReader::shared().isRunning();
}

} // namespace

TSGridViewDelegate::~TSGridViewDelegate() = default;

TSGridView::TSGridView(Key, const Rect& frame)
    : TSPageView(frame)
{
}

// Separate from the constructor because weakFrom(this) needs a shared_ptr that already owns the
// page, which is not so until make_shared has returned. create() calls it right after.
void TSGridView::setUp()
{
    TS_ASSERT_MAIN_THREAD();
    handle(kUnsetLightweightIfNeeded, [this] { unsetLightweightIfNeeded(); });
    prepareGestureRecognizers();

    auto& center = platform::NotificationCenter::defaultCenter();
    // Every handler below captures this weak pointer, so a registered observer does not keep the
    // page alive, and one that fires during or after its destruction finds nothing to lock.
    auto weak = weakFrom(this);
    notificationTokens_.push_back(center.addObserver(
        platform::kKeyboardWillShowNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->keyboardWillShow(n);
        }));
    notificationTokens_.push_back(center.addObserver(
        platform::kKeyboardWillHideNotification, {}, [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->keyboardWillHide(n);
        }));
    // The two snapshot observers name this page as sender, so a snapshot of another page does not
    // reach this page's delegate. The other observers here pass no sender.
    notificationTokens_.push_back(center.addObserver(kTSViewWillSnapshotNotification,
        platform::SenderIdentity(this), [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                if (auto d = self->delegate())
                    d->gridViewWillSnapshot(*self);
        }));
    notificationTokens_.push_back(center.addObserver(kTSViewDidSnapshotNotification,
        platform::SenderIdentity(this), [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                if (auto d = self->delegate())
                    d->gridViewDidSnapshot(*self);
        }));
    // The audio player lives in the media layer; its notifications are known here by name.
    notificationTokens_.push_back(
        center.addObserver(QStringLiteral("kTSAudioPlayerPlaybackDidStartNotification"), {},
            [weak](const platform::Notification& n) {
                if (auto self = weak.lock())
                    self->audioPlayerDidStart(n.sender());
            }));
    // These two need no more than a new footer layout, so they share a handler; the start
    // notification above has its own because it also passes on the sender.
    for (const auto* name :
        { "kTSAudioPlayerBufferingDidStartNotification", "kTSAudioPlayerDidResetNotification" }) {
        notificationTokens_.push_back(
            center.addObserver(QString::fromLatin1(name), {}, [weak](const platform::Notification&) {
                if (auto self = weak.lock())
                    self->layoutFooterView();
            }));
    }
    notificationTokens_.push_back(
        center.addObserver(kTSReachabilityChangedNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->reachabilityDidChange();
        }));
    setTintColor(TSColorPalette::buttonColor());
}

TSGridView::~TSGridView()
{
    // Popovers go first, while the members their cleanup touches still exist. The usage events,
    // observation tokens and gesture recognizers are released after them.
    if (playbackPopoverController_) {
        playbackPopoverController_->dismissForEndingOwner();
        playbackPopoverController_.reset();
    }
    if (socialPopoverController_) {
        socialPopoverController_->dismissForEndingOwner();
        cleanupSocialPopover();
    }
    socialCardViewEventV2_.reset();
    socialCardViewEventV1_.reset();
    feedLoadingToken_ = {};
    notificationTokens_.clear();
    clearGestureRecognizers();
    // The item views hold the page weakly: they see it gone without being told.
}

// --- Page and feed -------------------------------------------------------------------------------

void TSGridView::setPage(const std::shared_ptr<TSPage>& newPage)
{
    TS_ASSERT_MAIN_THREAD();
    // Taken before the base class stores the new page, as the comparison below needs both.
    const auto oldPage = page();
    TSPageView::setPage(newPage);
    // Setting the same page again stops here: no view is dropped, no layout is requested and the
    // delegate is not told.
    if (oldPage == newPage)
        return;

    const TSItemList newItems = newPage ? newPage->items() : TSItemList();
    // Views of items found on both pages are kept. Going from items A, B, C to B, C, D removes the
    // view of A alone; the view of D is made when viewForItem is first asked for it.
    if (oldPage) {
        for (const auto& item : oldPage->items()) {
            if (containsObject(newItems, item))
                continue;
            // Checked for each departing item while any detail is open, since a page change is not
            // expected then.
            if (selectedView_) {
                TS_ASSERT(false,
                    platform::format(
                        "About to unexpectedly kick user out of detail view because the selected "
                        "page changed from=%@ to=%@",
                        oldPage->description(), newPage ? newPage->description() : QStringLiteral("(null)")));
            }
            removeViewForItem(item);
        }
    }
    // removeViewForItem leaves selectedView_ alone, so a detail whose item has left the page is
    // closed here, without animation because its view is already out of the page. The shared
    // pointer has kept that view alive until now.
    if (selectedView_ && !containsObject(newItems, selectedView_->item()))
        setSelectedView(nullptr, false);
    setNeedsLayoutAllItems(true);
    if (auto d = delegate())
        d->gridViewDidUpdateLayout(*this);
}

void TSGridView::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // Compared by object equality, so an equal feed held in another object leaves the present one,
    // and its observer, in place.
    if (platform::objectsEqual(feed.get(), feed_.get()))
        return;
    // The old feed's observation ends before the feed is replaced. With a null feed the token
    // stays empty and nothing is observed.
    feedLoadingToken_ = {};
    feed_ = feed;
    if (feed_) {
        auto weak = weakFrom(this);
        feedLoadingToken_ = feed_->addObserver(kTSFeedLoadingKey, [weak](const platform::KeyValueChange&) {
            if (auto self = weak.lock())
                self->feedLoadingDidChange();
        });
    }
    setNeedsLayout();
}

// Called when the feed's loading state changes. The layout request covers the live page, and the
// notification covers the picture of it used for flipping.
void TSGridView::feedLoadingDidChange()
{
    setNeedsLayout();
    notifyPageViewDidChange();
}

void TSGridView::notifyPageViewDidChange()
{
    platform::NotificationCenter::defaultCenter().post(kTSPageViewDidChangeNotification, sharedFrom(this));
}

bool TSGridView::isSectionCover() const
{
    // Decided by the page's type, not by its items. No page gives false, because casting a null
    // pointer gives null.
    return std::dynamic_pointer_cast<TSCoverPage>(page()) != nullptr;
}

TSItemList TSGridView::items() const
{
    return page() ? page()->items() : TSItemList();
}

// Null without a page or for a page that is not a grid page. The predicates that look for a static
// layout then behave as if no special boxes were present.
std::shared_ptr<TSGridLayout> TSGridView::layout() const
{
    auto gridPage = std::dynamic_pointer_cast<TSGridPage>(page());
    return gridPage ? gridPage->layout() : nullptr;
}

// --- Item views ----------------------------------------------------------------------------------

std::shared_ptr<TSItemView> TSGridView::viewForItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return nullptr;
    // An item must belong to the page to get a view, which also stops a late request from bringing
    // back the view of an item that has left.
    TSItemList candidates = items();
    // On a cover page the page's own list does not serve for the stories shown inside the cover,
    // so any item other than a cover is looked up among the feed's cover items instead.
    if (isSectionCover() && !std::dynamic_pointer_cast<TSSectionCover>(item) && feed_
        && feed_->sectionCover())
        candidates = feed_->sectionCover()->items();
    if (!containsObject(candidates, item))
        return nullptr;
    if (auto it = viewsForItems_.find(item.get()); it != viewsForItems_.end())
        return it->second;

    auto view = TSItemViewFactory::itemViewWithItem(item, Rect(0, 0, 100, 100));
    if (!view)
        return nullptr;
    // The delegate is set before the item, so that anything the view asks while taking its item
    // already reaches this grid.
    view->setDelegate(std::static_pointer_cast<TSItemViewDelegate>(sharedFrom(this)));
    view->setItem(item);
    view->setFeed(feed_);
    // An author or site name shared by the whole feed is not repeated on each item. These settings
    // are read from the feed once, when the view is made.
    view->setShowsPrimarySourceAuthor(showItemPrimarySourceAuthorForItem(item));
    view->setShouldShowSiteAttribution(!(feed_ && feed_->hasSingleSiteAttributionText()));
    view->setShouldShowAuthorAttribution(!(feed_ && feed_->hasSingleAuthorDisplayName()));
    // Copying both modes here is what lets their setters ignore views that do not exist yet.
    view->setLightweight(lightweight_);
    view->setDisableUsageLogging(disableUsageLogging_);
    addSubview(view);
    // Registered before the preparation below, which calls the delegate: should that call lead
    // back to viewForItem for this item, it finds this view and does not build a second one.
    viewsForItems_[item.get()] = view;
    prepareToDisplayItemView(*view, item);
    return view;
}

// Applies the settings that depend on the layout and on the kind of view. It runs once per view,
// from viewForItem, after the view has its item and feed.
void TSGridView::prepareToDisplayItemView(TSItemView& view, const std::shared_ptr<TSItem>& item)
{
    auto staticLayout = std::dynamic_pointer_cast<TSStaticLayout>(layout());
    const bool hideImages = staticLayout && staticLayout->hideImages();
    const bool hidePrimarySourceViews = staticLayout && staticLayout->hidePrimarySourceViews();
    auto& hooks = TSGridItemViewHooks::of(view);

    if (hasPageSummary()) {
        hooks.setShouldShowPageSummaryNumber(true);
        // Summary numbers count from 1 in page order: the third item has index 2 and shows 3. An
        // item that is not in the page's list gets 0.
        const std::size_t index = indexOfObject(items(), item);
        hooks.setPageSummaryNumber(index == kTSNotFoundIndex ? 0 : static_cast<std::uint32_t>(index + 1));
    }
    if (TSGridItemViewIsKind(view, TSGridItemViewKind::Post)) {
        if (shouldShowItemNumbers()) {
            // The enumeration number comes from the delegate, not from the position on this page.
            // Having no delegate counts as not found.
            const auto d = delegate();
            const std::uint32_t index
                = d ? d->gridViewDisplayedIndexOfItem(*this, item) : TSGridViewDelegate::kNotFound;
            if (index == TSGridViewDelegate::kNotFound) {
                TS_ASSERT(false,
                    platform::format("Couldn't find item in items array in enumerated section. item=%@ "
                                     "items=%@ section=%@",
                        item->description(), QString::number(items().size()),
                        feed_ && feed_->section() ? feed_->section()->description()
                                                  : QStringLiteral("(null)")));
            }
            hooks.setEnumerationIndex(index);
        }
        if (hideImages)
            hooks.setForceHideImage(true);
    } else if (TSGridItemViewIsKind(view, TSGridItemViewKind::SectionGroup) && staticLayout) {
        // A layout with both box types takes the first branch, so it gets 2 by 2 tiles and not 2
        // by 3. With neither, the view keeps its own tiling.
        if (staticLayout->boxTypes().contains(kTSBoxTypeMulti2))
            hooks.setPageboxPortraitTiles(2, 2);
        else if (staticLayout->boxTypes().contains(kTSBoxTypeGrid6))
            hooks.setPageboxPortraitTiles(2, 3);
    } else if (TSGridItemViewIsKind(view, TSGridItemViewKind::Media)) {
        hooks.setForceHidePrimarySource(hidePrimarySourceViews);
    }
}

void TSGridView::removeViewForItem(const std::shared_ptr<TSItem>& item)
{
    auto it = viewsForItems_.find(item.get());
    if (it == viewsForItems_.end())
        return;
    // This copy keeps the view alive after the map entry is erased, for the steps below. Erasing
    // first also means that a lookup made during the removal no longer finds it.
    auto view = it->second;
    viewsForItems_.erase(it);
    // Cleared only if it is still this grid, so a view that has meanwhile been given another
    // delegate keeps it.
    if (view->delegate().get() == static_cast<TSItemViewDelegate*>(this))
        view->setDelegate(nullptr);
    view->removeFromSuperview();
    if (onDeckView_ == view)
        onDeckView_.reset();
}

// Has side effects: each missing view is built and added as a subview. Items without a view are
// left out, so the result can be shorter than items() and its indexes need not match.
std::vector<std::shared_ptr<TSItemView>> TSGridView::allItemViews()
{
    std::vector<std::shared_ptr<TSItemView>> views;
    for (const auto& item : items()) {
        if (auto view = viewForItem(item))
            views.push_back(std::move(view));
    }
    return views;
}

std::vector<std::shared_ptr<TSItemView>> TSGridView::existingItemViews() const
{
    std::vector<std::shared_ptr<TSItemView>> views;
    views.reserve(viewsForItems_.size());
    for (const auto& [item, view] : viewsForItems_)
        views.push_back(view);
    return views;
}

bool TSGridView::showItemPrimarySourceAuthorForItem(const std::shared_ptr<TSItem>& item) const
{
    // With a single contributor the name would be the same on every item, so the feed's answer
    // comes before the item's own wish. A null item counts as not hiding its author.
    if (feed_ && feed_->hasSingleContributor())
        return false;
    return !(item && item->hideLayoutAuthor());
}

bool TSGridView::shouldShowItemNumbers() const
{
    return feed_ && feed_->section() && feed_->section()->isEnumerated();
}

// --- Page-wide modes -----------------------------------------------------------------------------

void TSGridView::setLightweight(bool lightweight)
{
    if (lightweight == lightweight_)
        return;
    // Stored before the loop, because allItemViews may build views and those read the flag as they
    // are made.
    lightweight_ = lightweight;
    for (const auto& view : allItemViews())
        view->setLightweight(lightweight);
    // The page's size has not changed, only what its views draw, so the remembered size is cleared
    // along with the layout request.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSGridView::unsetLightweightIfNeeded()
{
    // Withdraws a call still waiting from deferredUnsetLightweightIfNeeded, so a direct call is
    // not followed by a second one.
    ts_cancelDelayed(this, kUnsetLightweightIfNeeded);
    const auto d = delegate();
    // A page that is not visible, or has no delegate to say so, stays lightweight, and nothing
    // here schedules another try.
    if (!d || !d->gridViewIsVisible(*this) || !lightweight_)
        return;
    auto weak = weakFrom(this);
    platform::View::animate(0.2, [weak] {
        if (auto self = weak.lock())
            self->setLightweight(false);
    });
}

void TSGridView::deferredUnsetLightweightIfNeeded()
{
    // Scheduled on a weak reference, so the half-second wait does not prolong the page's life.
    // Visibility is judged when the call runs, not now.
    ts_afterDelay(weakFrom(this), 0.5, kUnsetLightweightIfNeeded);
}

void TSGridView::setDisableUsageLogging(bool disable)
{
    if (disable == disableUsageLogging_)
        return;
    disableUsageLogging_ = disable;
    // Touches existing views only, unlike setLightweight: a view made later takes the flag in
    // viewForItem, so none has to be built for this.
    for (const auto& view : existingItemViews())
        view->setDisableUsageLogging(disable);
}

bool TSGridView::isMediaOnlyPage() const
{
    if (hasPageBox())
        return false;
    const TSItemList list = items();
    // Needed because all_of is true for an empty list, which would make an empty page count as
    // media only.
    if (list.empty())
        return false;
    return std::all_of(list.begin(), list.end(), [](const std::shared_ptr<TSItem>& item) {
        return std::dynamic_pointer_cast<TSPicture>(item) || std::dynamic_pointer_cast<TSVideo>(item);
    });
}

bool TSGridView::useMediaOnlyStyle()
{
    if (!isMediaOnlyPage())
        return false;
    // Without summaries, one view that should not be cropped rules the style out for the whole
    // page. Of three pictures where one avoids cropping the answer is false; the same page with an
    // item summary box gives true, as the views are not asked. Asking them may build them, which
    // is why this method is not const.
    if (!hasItemSummaries() && !hasPageSummary()) {
        for (const auto& view : allItemViews()) {
            if (view->shouldAvoidImageCrop())
                return false;
        }
    }
    return true;
}

// Dark style is for a cover page that has items and no extra boxes; an empty cover stays in the
// normal style.
bool TSGridView::useDarkStyle() const
{
    return isSectionCover() && !items().empty() && !hasPageBox() && !hasPageSummary() && !hasItemSummaries();
}

bool TSGridView::layoutSupportsFullBleed() const
{
    auto staticLayout = std::dynamic_pointer_cast<TSStaticLayout>(layout());
    // Full bleed is allowed unless a static layout forbids it, so a page with another layout, or
    // none, supports it.
    return !(staticLayout && staticLayout->shouldPreventFullBleed());
}

bool TSGridView::hasPageSummary() const
{
    auto staticLayout = std::dynamic_pointer_cast<TSStaticLayout>(layout());
    return staticLayout && staticLayout->boxTypes().contains(QStringLiteral("pageSummary"));
}

bool TSGridView::hasItemSummaries() const
{
    auto staticLayout = std::dynamic_pointer_cast<TSStaticLayout>(layout());
    return staticLayout && staticLayout->boxTypes().contains(QStringLiteral("itemSummary"));
}

bool TSGridView::hasProfileView() const
{
    // Looks at the views made so far, not at the items, so it is false until a profile item's view
    // has been built.
    return std::any_of(viewsForItems_.begin(), viewsForItems_.end(),
        [](const auto& entry) { return TSGridItemViewIsKind(*entry.second, TSGridItemViewKind::Profile); });
}

std::shared_ptr<platform::Object> TSGridView::pageBoxGroup() const
{
    // The first item in page order with a group decides. Group items whose group is null are
    // passed over.
    for (const auto& item : items()) {
        if (auto groupItem = std::dynamic_pointer_cast<TSSectionGroupItem>(item)) {
            if (groupItem->sectionGroup())
                return groupItem->sectionGroup();
        }
    }
    return nullptr;
}

bool TSGridView::hasPageBox() const
{
    return pageBoxGroup() != nullptr;
}

std::shared_ptr<platform::View> TSGridView::pageBoxView() const
{
    const auto group = pageBoxGroup();
    if (!group)
        return nullptr;
    // Searches the existing views without building any, so the result is null until the group's
    // view has been made, even when hasPageBox() is true.
    for (const auto& item : items()) {
        auto it = viewsForItems_.find(item.get());
        if (it == viewsForItems_.end()
            || !TSGridItemViewIsKind(*it->second, TSGridItemViewKind::SectionGroup))
            continue;
        const auto& hooks = TSGridItemViewHooks::of(*it->second);
        if (platform::objectsEqual(hooks.pageboxSectionGroup().get(), group.get()))
            return hooks.pageboxView();
    }
    return nullptr;
}

// --- As the item views' delegate -----------------------------------------------------------------

void TSGridView::itemViewDidPressClose(TSItemView& view)
{
    // A close from a view that is not selected, or during a layout animation, is ignored, so a
    // second tap while the detail shrinks has no effect.
    if (&view != selectedView_.get() || animatingLayout_)
        return;
    if (view.backButtonShouldSkipLayoutView()) {
        // Deselecting lets go of selectedView_, and the delegate may then change the page. This
        // reference keeps the view alive until its flag is reset.
        auto keep = selectedView_;
        setSelectedView(nullptr, false);
        if (auto d = delegate())
            d->gridViewDidTapBackButton(*this, nullptr);
        // The flag serves for one close: the next one returns to the layout as usual.
        keep->setBackButtonShouldSkipLayoutView(false);
    } else {
        setSelectedView(nullptr, true);
    }
}

// The page index without the cover, which takes index 0 when the feed has one. With a cover,
// displayed pages 1, 2, 3 become 0, 1, 2; without one the index is unchanged.
std::int32_t TSGridView::pageNumberForFullBleed() const
{
    std::int32_t number = static_cast<std::int32_t>(displayedPageIndex_);
    if (feed_ && feed_->sectionCover() && displayedPageIndex_ > 0)
        --number;
    return number;
}

std::optional<bool> TSGridView::allowFullBleedLayoutForItemView(TSItemView& view)
{
    bool allow = true;
    // Posts may bleed on even page numbers only. With a cover, displayed page 1 has number 0 and
    // may, and page 2 has number 1 and may not, unless the debug default is set. Other kinds of
    // view do not depend on the page number.
    if (TSGridItemViewIsKind(view, TSGridItemViewKind::Post)) {
        const bool odd = (pageNumberForFullBleed() % 2) != 0;
        allow = !(
            odd && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugFullBleedLayout")));
    }
    // A running screen reader or a page box overrules the choice above, including the debug
    // default.
    if (voiceOverRunning() || hasPageBox())
        allow = false;
    return allow && layoutSupportsFullBleed();
}

std::optional<bool> TSGridView::forceFullBleedLayoutForItemView(TSItemView&)
{
    if (voiceOverRunning() || !layoutSupportsFullBleed())
        return false;
    // A media-only page forces full bleed when it has at least two views. The count is of views
    // actually made, so an item the factory has no view for does not count.
    return useMediaOnlyStyle() && allItemViews().size() > 1;
}

bool TSGridView::itemViewIsRemovedFromFeed(TSItemView& view)
{
    const auto d = delegate();
    return d && d->gridViewItemViewIsRemovedFromFeed(*this, view);
}

bool TSGridView::itemViewShouldBeAccessible(TSItemView& view)
{
    // With a detail open only that view is offered to accessibility, which keeps the screen reader
    // off the items lying behind it.
    return !selectedView_ || selectedView_.get() == &view;
}

void TSGridView::itemViewDidUpdateProvenance(TSItemView& view)
{
    // A view whose item is not in the page's own list, such as a story inside a cover, does not
    // cause a new layout or snapshot.
    if (!containsObject(items(), view.item()))
        return;
    setNeedsLayoutAllItems(true);
    notifyPageViewDidChange();
}

bool TSGridView::itemViewShouldDrawHeaderGradient(TSItemView& view)
{
    // The view has to touch the top edge exactly: on a page bleeding to the top, views in lower
    // rows have a larger y and draw no gradient.
    return fullBleedToTop_ && view.frame().origin.y == 0
        && !TSGridItemViewIsKind(view, TSGridItemViewKind::Profile)
        && !TSGridItemViewIsKind(view, TSGridItemViewKind::SectionCover);
}

bool TSGridView::itemViewShouldDrawFooterGradient(TSItemView& view)
{
    // The same test against the page's bottom edge. Profile views are excluded at the top but not
    // here.
    return fullBleedToBottom_ && view.frame().maxY() == bounds().maxY()
        && !TSGridItemViewIsKind(view, TSGridItemViewKind::SectionCover);
}

Rect TSGridView::itemViewHeaderFrame(TSItemView& view)
{
    const auto& header = headerView();
    // Given in the item view's own coordinates. For an untransformed view placed 300 points down
    // the page, a header at the page's top comes out at y = -300.
    return header->convertRectToView(header->bounds(), &view);
}

Rect TSGridView::itemViewFooterFrame(TSItemView& view)
{
    const auto& footer = footerView();
    return footer->convertRectToView(footer->bounds(), &view);
}

Rect TSGridView::itemViewHeaderGradientFrame(TSItemView& view)
{
    Rect r = itemViewHeaderFrame(view);
    // Reaches 60 points below the header, so that the gradient runs on past it into the content.
    return Rect(r.origin.x, r.origin.y, r.size.width, r.size.height + 60);
}

Rect TSGridView::itemViewFooterGradientFrame(TSItemView& view)
{
    Rect r = itemViewFooterFrame(view);
    // Extends upward: the origin moves up by as much as the height grows, which leaves the bottom
    // edge in place. A footer at y 700 and 48 high gives y 640 and height 108, both ending at 748.
    return Rect(r.origin.x, r.origin.y - 60, r.size.width, r.size.height + 60);
}

void TSGridView::itemViewDidPressSignIn(TSItemView& view, const QString& serviceName)
{
    // The same guard as for closing: only the open detail may ask for sign-in, and not while the
    // layout is animating.
    if (&view != selectedView_.get() || animatingLayout_)
        return;
    if (auto d = delegate())
        d->gridViewSignInButtonTapped(*this, serviceName);
}

void TSGridView::itemViewWasMarkedUnread(TSItemView& view)
{
    // The list holds the items strongly and does not check for repeats, so an item marked unread
    // twice appears twice.
    if (view.item())
        itemsIntentionallyMarkedUnread_.push_back(view.item());
}

void TSGridView::itemViewDidTapShowSection(TSItemView& view, const std::shared_ptr<TSSection>& section)
{
    if (auto d = delegate())
        d->gridViewDidSelectSection(*this, section, &view);
}

void TSGridView::itemViewDidTapShowProfileSection(TSItemView&, const std::shared_ptr<TSSection>& section)
{
    if (auto d = delegate())
        d->gridViewDidSelectProfileSection(*this, section);
}

void TSGridView::didTapShowSectionForItem(TSItemView&, const std::shared_ptr<TSItem>& item)
{
    if (auto d = delegate())
        d->gridViewDidTapShowSectionForItem(*this, item);
}

void TSGridView::itemViewDidTapPromotedActionButtonForItem(TSItemView&, const std::shared_ptr<TSItem>& item)
{
    if (auto d = delegate())
        d->gridViewDidTapPromotedActionButtonForItem(*this, item);
}

void TSGridView::didTapShoppingButton(TSItemView& view, platform::View&)
{
    // Logs only if the logger already exists; a tap here does not create it.
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("priceTagButtonTapped")));
    if (!selectedView_ && view.canSelect()) {
        // Selection needs the shared pointer, and the callback has only a reference, so it is
        // fetched from the map. The address check makes sure that the tapped view is the one
        // registered for the item, not another view showing it.
        auto found = viewsForItems_.find(view.item().get());
        if (found != viewsForItems_.end() && found->second.get() == &view)
            setSelectedView(found->second);
    }
}

void TSGridView::itemViewDidTapShowSidebar(TSItemView&)
{
    if (auto d = delegate())
        d->gridViewTitleButtonTapped(*this, gridTitleButton().get());
}

void TSGridView::itemViewDidTapShowFriends(TSItemView&)
{
    if (auto d = delegate())
        d->gridViewDidTapShowFriends(*this);
}

void TSGridView::selectedCoverItem(TSItemView&, const std::shared_ptr<TSItem>& item)
{
    // The tapped story is usually not in the page's own list; viewForItem accepts it because it
    // also looks among the cover's items.
    selectItem(item);
}

void TSGridView::itemViewDidTapSectionCoverItemView(TSItemView&)
{
    const auto d = delegate();
    if (!d)
        return;
    // With a screen reader running, the tap turns the page itself instead of showing the hint
    // about flipping.
    if (voiceOverRunning())
        d->gridViewDidTapShowNextPage(*this);
    else
        d->gridViewDidTapShowFlipHint(*this);
}

std::shared_ptr<TSUsageEventV1> TSGridView::sectionViewEventV1ForItemView(TSItemView&)
{
    const auto d = delegate();
    return d ? d->sectionViewEventV1ForGridView(*this) : nullptr;
}

void TSGridView::itemViewDidUpdateLeafbookPageCount(TSItemView& view, std::int32_t count)
{
    if (auto d = delegate())
        d->gridViewItemViewDidUpdateLeafbookPageCount(*this, view, count);
}

void TSGridView::itemViewDidUpdateLeafbookPageIndex(TSItemView& view, std::uint32_t index)
{
    if (auto d = delegate())
        d->gridViewItemViewDidUpdateLeafbookPageIndex(*this, view, index);
}

// --- Author actions ------------------------------------------------------------------------------

void TSGridView::showPopoverForViewController(
    const std::shared_ptr<platform::ViewController>& controller, const Rect& rect, platform::View* view)
{
    ts_onResponderChain(this, kTSShowPopoverForContentViewController, controller, rect, view);
}

void TSGridView::authorActionControllerDidSelectAction(int code, const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    // Null without a feed; the mute cases below cope with that in different ways.
    const auto section = feed_ ? feed_->section() : nullptr;
    switch (code) {
    case 1:
        ts_onResponderChain(this, kTSShowSectionForAuthorOfItem, item);
        break;
    case 2:
        ts_onResponderChain(this, kTSDisplayWebViewWithURL, platform::URL(item->authorURLString()));
        break;
    case 3:
        ts_onResponderChain(this, kTSFollowAuthorOfItem, item);
        break;
    case 4: {
        // Cases 4 and 5 send the same action and differ in the section that goes with it. Here it
        // is the cover stories section, and only if this page's feed shows it; on any other page
        // it stays null.
        std::shared_ptr<TSSection> coverStories;
        if (section) {
            auto candidate = TSSectionManager::defaultManager()->coverStoriesSection();
            if (platform::objectsEqual(section.get(), candidate.get()))
                coverStories = candidate;
        }
        ts_onResponderChain(this, kTSConfirmMuteAuthorOfItem, item, coverStories);
        break;
    }
    case 5:
        // Passes the feed's own section whichever it is, or null when there is none.
        ts_onResponderChain(this, kTSConfirmMuteAuthorOfItem, item, section);
        break;
    case 6:
        ts_onResponderChain(this, kTSConfirmReportAuthorOfItem, item);
        break;
    case 7:
        ts_onResponderChain(this, kTSOpenAuthorOfItemInThirdPartyApp, item);
        break;
    default:
        break;
    }
}

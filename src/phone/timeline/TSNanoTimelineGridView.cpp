/*
 * Lays out one timeline page: a header, item views with divider lines between them, and a profile
 * placeholder or a progress view when there are no items. layoutSubviews runs the steps and skips
 * them while the size is unchanged, so other changes go through forceRelayout. Item views and
 * their frames are made on first demand and kept, and several questions about the header are
 * answered by the first or only item view. Zoom events update the page here and then travel up the
 * responder chain, while taps from item views and the progress view are handed to the delegate.
 */
#include "TSNanoTimelineGridView.h"

#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineGridViewDelegate.h"
#include "TSNanoTimelineHeaderView.h"
#include "TSNanoTimelineItemView.h"
#include "TSNanoTimelineItemViewFactory.h"
#include "TSNanoTimelinePostView.h"
#include "TSNanoTimelineProfilePlaceholderView.h"
#include "TSNanoTimelineSectionItemGroupView.h"

#include "items/TSNanoTimelineStyle.h"

#include "foundation/ColorUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSFeedFailureText.h"
#include "items/TSItemNotifications.h"
#include "layout/TSGridLayout.h"
#include "layout/TSGridPage.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionManaging.h"
#include "model/TSVideo.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Screen.h"
#include "profiles/TSProfilePlaceholderView.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

constexpr platform::ControlAction kNanoGridShowAllItems { "progressViewShowAllItemsButtonTapped:" };
constexpr platform::ControlAction kNanoGridReload { "progressViewReloadButtonTapped:" };
constexpr platform::ControlAction kNanoGridShowNewItems { "progressViewShowNewItemsInFeedTapped:" };

// Matches the exact class: typeid on the dereferenced object gives its dynamic type, so an item of
// a class derived from T does not count. A null item is ruled out before it is dereferenced.
template <typename T> bool nanoGridIsExactly(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return false;
    const TSItem& object = *item;
    return typeid(object) == typeid(T);
}

} // namespace

TSNanoTimelineGridView::TSNanoTimelineGridView()
{
    // No item view exists yet, so this gives the palette colour. layoutSubviews sets the colour
    // again once the views are known.
    setBackgroundColor(preferredBackgroundColor());
    // These three actions are the ones layoutProgressView attaches to its button, so one button
    // can serve different purposes as the progress style changes.
    handle(kNanoGridShowAllItems, [this](platform::Control*) { progressViewShowAllItemsButtonTapped(); });
    handle(kNanoGridReload, [this](platform::Control*) { progressViewReloadButtonTapped(); });
    handle(kNanoGridShowNewItems, [this](platform::Control*) { progressViewShowNewItemsInFeedTapped(); });
    // A zoom re-lays the page out here, then goes on up the chain to the timeline, which holds back
    // its updates and its banner while an item covers the screen.
    handle(kTSNanoWillEnterFullScreen, [this](TSNanoTimelineItemView* view) {
        // A view that does not belong to this page leaves the header flag alone, though the page
        // is still laid out again and the event still passed on.
        if (isOneOfItemViews(view)) {
            headerHiddenForZoom_ = true;
            bringSubviewToFront(view);
        }
        forceRelayout();
        // Starts at the next responder, because a walk starting here would meet this same handler
        // again.
        ts_onResponderChain(nextResponder(), kTSNanoWillEnterFullScreen, view);
    });
    handle(kTSNanoDidEnterFullScreen, [this](TSNanoTimelineItemView* view) {
        // The other stories lie under the zoomed one: their pictures need not move meanwhile.
        for (const auto& other : itemViews())
            if (other.get() != view)
                other->stopAnimatingImageViews();
        forceRelayout();
        ts_onResponderChain(nextResponder(), kTSNanoDidEnterFullScreen, view);
    });
    handle(kTSNanoWillExitFullScreen, [this](TSNanoTimelineItemView* view) {
        forceRelayout();
        for (const auto& other : itemViews())
            if (other.get() != view)
                other->startAnimatingImageViews();
        ts_onResponderChain(nextResponder(), kTSNanoWillExitFullScreen, view);
    });
    handle(kTSNanoDidExitFullScreen, [this](TSNanoTimelineItemView* view) {
        // The header fades in only if this page hid it for the zoom; an exit without a matching
        // entry just lays the page out.
        if (isOneOfItemViews(view) && headerHiddenForZoom_) {
            // The header stays away while the story shrinks back, then fades in over the page.
            headerHiddenForZoom_ = false;
            // Clearing the flag lets layoutHeaderView set the header's alpha to 1. That layout has
            // to happen now, before the alpha is set to 0 for the fade: left for later, it would
            // overwrite the starting value.
            forceRelayout();
            forceLayoutImmediately(this);
            if (headerView_ && shouldShowHeaderView()) {
                headerView_->setAlpha(0);
                // The closure holds its own reference to the header, so the animation does not
                // depend on this view still being there.
                platform::View::animate(
                    kHeaderFadeInDuration, [header = headerView_] { header->setAlpha(1); });
            }
        } else {
            forceRelayout();
        }
        ts_onResponderChain(nextResponder(), kTSNanoDidExitFullScreen, view);
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    // Each of these hides an item or shows it again, which changes how the header lies over the page.
    for (const QString& name : { kTSUserDidMuteAuthorNotification, kTSUserDidUnmuteAuthorNotification,
             kTSItemMarkedInappropriateNotification, kTSItemRemovedFromFeedNotification })
        observations_.push_back(
            center.addObserver(name, {}, [this](const platform::Notification&) { forceRelayout(); }));
}

TSNanoTimelineGridView::~TSNanoTimelineGridView() = default;

void TSNanoTimelineGridView::setPage(std::shared_ptr<TSPage> page)
{
    TSNanoTimelinePageView::setPage(std::move(page));
    // Read after the base has taken the new page, in case the colour depends on it.
    setBackgroundColor(preferredBackgroundColor());
}

void TSNanoTimelineGridView::setFeed(std::shared_ptr<TSFeed> feed)
{
    // An equal feed is ignored even if it is another object, so feed_ goes on pointing to the old
    // one. Going from null to a feed, or back, counts as a change.
    if (feed == feed_ || (feed && feed_ && feed->isEqual(*feed_)))
        return;
    feed_ = std::move(feed);
    // Looks at the member and not at itemViews(), which would build the views just to give them a
    // feed. Views built later receive feed_ as they are made.
    if (itemViews_)
        for (const auto& view : *itemViews_)
            view->setFeed(feed_);
}

void TSNanoTimelineGridView::setProgressPageStyle(TSNanoTimelineProgressPageStyle style)
{
    if (style == progressPageStyle_)
        return;
    progressPageStyle_ = style;
    // The style is read only in layoutProgressView, so nothing changes on screen until the page is
    // laid out again.
    forceRelayout();
}

void TSNanoTimelineGridView::setHeaderViewHidingStyle(TSNanoTimelineHeaderButtonHidingStyle style)
{
    if (style == headerViewHidingStyle_)
        return;
    headerViewHidingStyle_ = style;
    // A header that does not exist yet needs nothing here: layoutHeaderView applies the stored
    // style when it creates one.
    if (headerView_)
        headerView_->setButtonHidingStyle(style);
}

void TSNanoTimelineGridView::setHeaderViewTitleButtonEnabled(bool enabled)
{
    if (enabled == headerViewTitleButtonEnabled_)
        return;
    headerViewTitleButtonEnabled_ = enabled;
    if (headerView_)
        headerView_->setTitleButtonEnabled(enabled);
}

// Marking the view for layout is not enough, since layoutSubviews returns when the size equals
// lastLayoutSize_. Resetting that size makes the next pass do the full work.
void TSNanoTimelineGridView::forceRelayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

std::shared_ptr<TSGridPage> TSNanoTimelineGridView::gridPage() const
{
    return std::dynamic_pointer_cast<TSGridPage>(page());
}

// Null for a page that is not a grid page. framesForViews then divides the page itself.
std::shared_ptr<TSGridLayout> TSNanoTimelineGridView::layout() const
{
    auto grid = gridPage();
    return grid ? grid->layout() : nullptr;
}

// Builds the views on the first call and adds them as subviews, so even a simple question asked
// through here can create them. While shouldPreventLayoutItemView() holds, callers get a shared
// empty list and nothing is kept, which lets a later call build the real one.
const std::vector<std::shared_ptr<TSNanoTimelineItemView>>& TSNanoTimelineGridView::itemViews()
{
    static const std::vector<std::shared_ptr<TSNanoTimelineItemView>> none;
    if (shouldPreventLayoutItemView())
        return none;
    if (itemViews_)
        return *itemViews_;
    std::vector<std::shared_ptr<TSNanoTimelineItemView>> views;
    // A page of sections alone (two or more) is one grid of their tiles.
    const auto& pageItems = items();
    // Three section items become one tile view, while two section items and an article take the
    // ordinary path below. A lone section item also takes that path.
    const bool sectionsOnly = pageItems.size() >= 2
        && std::all_of(pageItems.begin(), pageItems.end(),
            [](const auto& item) { return std::dynamic_pointer_cast<TSSectionItem>(item) != nullptr; });
    if (sectionsOnly) {
        auto group = std::make_shared<TSGroup>();
        for (const auto& item : pageItems)
            group->addItem(item);
        auto view = std::make_shared<TSNanoTimelineSectionItemGroupView>();
        view->setFeed(feed_);
        view->setDelegate(std::shared_ptr<TSNanoTimelineItemViewDelegate>(sharedFrom(this)));
        view->setGroup(group);
        addSubview(view);
        views.push_back(std::move(view));
        // From here on there is one view for several items, so an index into itemViews() must not
        // be used on items().
        itemViews_ = std::move(views);
        return *itemViews_;
    }
    for (const auto& item : pageItems) {
        // A notification about an item shows that item and keeps the notification beside it.
        std::shared_ptr<TSItem> shown = item;
        std::shared_ptr<TSItem> notification;
        // A notification without a content item is shown as itself, and the notification passed to
        // the view stays null.
        if (auto n = std::dynamic_pointer_cast<TSNotification>(item); n && n->contentItem()) {
            shown = n->contentItem();
            notification = item;
        }
        auto view = TSNanoTimelineItemViewFactory::itemViewForItem(shown);
        // An item the factory has no view for is left out, so there can be fewer views than items
        // and later views move up an index.
        if (!view)
            continue;
        view->setItem(shown);
        view->setFeed(feed_);
        view->setDelegate(std::shared_ptr<TSNanoTimelineItemViewDelegate>(sharedFrom(this)));
        view->setNotificationItem(notification);
        addSubview(view);
        views.push_back(std::move(view));
    }
    itemViews_ = std::move(views);
    return *itemViews_;
}

// Compares addresses. A null view is answered before itemViews() is called, so it builds nothing.
bool TSNanoTimelineGridView::isOneOfItemViews(const TSNanoTimelineItemView* view)
{
    if (!view)
        return false;
    const auto& views = itemViews();
    return std::any_of(views.begin(), views.end(), [view](const auto& v) { return v.get() == view; });
}

TSNanoTimelineItemView* TSNanoTimelineGridView::zoomedView()
{
    for (const auto& view : itemViews())
        if (view->isZoomed())
            return view.get();
    return nullptr;
}

// Unlike zoomedView, looks only at views already built, which is what lets it be const. With none
// built the answer is false.
bool TSNanoTimelineGridView::hasZoomedItemView() const
{
    return itemViews_ && std::any_of(itemViews_->begin(), itemViews_->end(), [](const auto& view) {
        return view->isZoomed();
    });
}

void TSNanoTimelineGridView::willDisappear()
{
    for (const auto& view : itemViews())
        view->willDisappear();
}

void TSNanoTimelineGridView::couldAppear()
{
    for (const auto& view : itemViews())
        view->couldAppear();
}

void TSNanoTimelineGridView::didAppear()
{
    for (const auto& view : itemViews())
        view->didAppear();
}

void TSNanoTimelineGridView::tryShowHint()
{
    // The header is not visible during a zoom, so only the item views are asked for hints then.
    if (!isZoomed() && headerView_)
        headerView_->tryShowHint();
    for (const auto& view : itemViews())
        view->tryShowHint();
}

platform::Color TSNanoTimelineGridView::preferredBackgroundColor() const
{
    // A single item view colours the whole page. The member is read directly, so asking for the
    // colour, as the constructor does, builds no views.
    if (itemViews_ && itemViews_->size() == 1)
        return itemViews_->front()->preferredBackgroundColor();
    return TSColorPalette::socialBoxBackgroundColor();
}

bool TSNanoTimelineGridView::shouldUseFullBleedStyleForHeaderAndFooter()
{
    return shouldUseFullBleedHeaderForFirstItemView();
}

bool TSNanoTimelineGridView::shouldShowHeaderTitleButton() const
{
    if (itemViews_ && itemViews_->size() == 1)
        return itemViews_->front()->shouldShowHeaderTitleButton();
    // The placeholder is kept after its first use and merely hidden, so its existence alone does
    // not mean that it is the one showing.
    if (profilePlaceholderView_ && shouldShowProfilePlaceholderView())
        return profilePlaceholderView_->shouldShowHeaderTitleButton();
    return true;
}

bool TSNanoTimelineGridView::shouldShowHeaderDividerLine() const
{
    if (itemViews_ && itemViews_->size() == 1)
        return itemViews_->front()->shouldShowHeaderDividerLine();
    if (profilePlaceholderView_ && shouldShowProfilePlaceholderView())
        return profilePlaceholderView_->shouldShowHeaderDividerLine();
    return true;
}

// Progress view and placeholder both need an empty page and exclude each other, so at most one of
// them covers it.
bool TSNanoTimelineGridView::shouldShowProgressView() const
{
    return items().empty() && !shouldShowProfilePlaceholderView();
}

bool TSNanoTimelineGridView::shouldShowProfilePlaceholderView() const
{
    const auto section = feed_ ? feed_->section() : nullptr;
    if (!section || !section->isTessaryProfile() || !items().empty())
        return false;
    // With magazines hidden the placeholder shows at once, even if the feed is still loading or
    // has failed. Otherwise the feed must be known to be empty: a failed one is left to the
    // progress view, which can offer a reload.
    if (TSPreferences::sharedInstance()->shouldHideMagazines())
        return true;
    return feed_->isEmptyFeed() && !feed_->failedToLoad();
}

// Creates the placeholder only while it should show, so the result can be null. Once made it is
// returned even when it no longer applies.
TSNanoTimelineProfilePlaceholderView* TSNanoTimelineGridView::profilePlaceholderView()
{
    if (!profilePlaceholderView_ && shouldShowProfilePlaceholderView()) {
        profilePlaceholderView_ = std::make_shared<TSNanoTimelineProfilePlaceholderView>();
        profilePlaceholderView_->setFeed(feed_);
        if (const auto& inner = profilePlaceholderView_->profilePlaceholderView())
            inner->setCurrentUser(TSUser::isTessaryProfileSectionForCurrentUser(feed_->section()));
        profilePlaceholderView_->setFrame(bounds());
        addSubview(profilePlaceholderView_);
    }
    return profilePlaceholderView_.get();
}

void TSNanoTimelineGridView::layoutProfilePlaceholderView()
{
    const bool show = shouldShowProfilePlaceholderView();
    if (show) {
        auto* placeholder = profilePlaceholderView();
        // Feed and current-user flag are set again on each pass, since the kept placeholder may
        // have been made for an earlier feed.
        placeholder->setFeed(feed_);
        if (const auto& inner = placeholder->profilePlaceholderView())
            inner->setCurrentUser(TSUser::isTessaryProfileSectionForCurrentUser(feed_->section()));
        placeholder->setFrame(bounds());
    }
    if (profilePlaceholderView_)
        profilePlaceholderView_->setHidden(!show);
}

QString TSNanoTimelineGridView::headerViewSubtitle() const
{
    // A page mixing a sponsored item with others gets no such subtitle; the item has to be alone.
    if (items().size() == 1 && items().front()->isSponsored())
        return TSNanoLocString("SPONSORED_TITLE");
    return QString();
}

bool TSNanoTimelineGridView::shouldShowItemNumbers() const
{
    return feed_ && feed_->section() && feed_->section()->isEnumerated();
}

bool TSNanoTimelineGridView::shouldShowHeaderView()
{
    // An ad in first place removes the header for the whole page; ads further down have no effect.
    if (!items().empty() && items().front()->className() == QLatin1String("TSAd"))
        return false;
    return !isZoomed();
}

bool TSNanoTimelineGridView::shouldShowAddButton() const
{
    auto section = feed_ ? feed_->section() : nullptr;
    if (!section || section->identifier().isEmpty() || !section->canAddToTessary())
        return false;
    // The cover stories section is recognised by its identifier, since the feed may carry a
    // different object for the same section.
    if (auto manager = TSSectionManaging::shared()) {
        auto cover = manager->coverStoriesSection();
        if (cover && cover->identifier() == section->identifier())
            return false;
    }
    // Whether the section is already followed is looked up in one of two places: on the section
    // itself if it is followed on the server, otherwise in the current user's own list of
    // sections.
    if (section->shouldFollowOnServer()) {
        if (section->isTessaryProfileFollowedByCurrentUser())
            return false;
    } else if (TSUser::currentUser()->tocSectionForIdentifier(section->identifier())) {
        return false;
    }
    // feed_ cannot be null here, because the section tested above came from it. A feed with
    // nothing loaded yet offers no button.
    return feed_->itemCount() > 0;
}

float TSNanoTimelineGridView::dividerLineHeight()
{
    return TSNanoHairlineHeight();
}

// Line i lies between views i - 1 and i, and runs from edge to edge if either is full bleed. The
// index > 0 test comes first because index - 1 is unsigned and would wrap for the first view.
float TSNanoTimelineGridView::dividerLineHorizontalInsetAtIndex(std::size_t index)
{
    const auto& views = itemViews();
    const bool fullBleed = (index > 0 && index - 1 < views.size()
                               && views[index - 1]->shouldUseFullBleedStyleForHeaderAndFooter())
        || (index < views.size() && views[index]->shouldUseFullBleedStyleForHeaderAndFooter());
    return fullBleed ? 0 : TSNanoTimelineContentInsets.left;
}

platform::Color TSNanoTimelineGridView::dividerLineColorAtIndex(std::size_t index) const
{
    if (dividerStyleAtIndex(index) == 1)
        return colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
            .value_or(platform::Color::white(0, 0.2f));
    return platform::Color::white(1, 1);
}

// A hidden header keeps the page's width but has no height, so its maxY() can be used without a
// special case. Until the header has been measured, the standard height stands in for it.
platform::Rect TSNanoTimelineGridView::headerFrame()
{
    const platform::Rect b = bounds();
    if (!shouldShowHeaderView())
        return platform::Rect(0, 0, b.size.width, 0);
    if (headerView_ && headerView_->frame().size.height > 0)
        return headerView_->frame();
    return platform::Rect(0, 0, b.size.width, TSNanoTimelineHeaderHeight);
}

// In a page of 320 by 480 with a header 44 high and no footer, the plain frame starts at 44 and is
// 436 high, while the full-bleed one starts at 0 and is 480 high. A footer shortens both from the
// bottom.
platform::Rect TSNanoTimelineGridView::gridFrameWithFullBleedHeader(bool fullBleed)
{
    const platform::Rect b = bounds();
    const float top = fullBleed ? 0 : headerFrame().maxY();
    return platform::Rect(b.origin.x, b.origin.y + top, b.size.width, b.size.height - (top + footerHeight()));
}

platform::Rect TSNanoTimelineGridView::nonFullBleedContentFrame()
{
    const platform::Rect g = nonFullBleedGridFrame();
    const auto& i = TSNanoTimelineContentInsets;
    return platform::Rect(g.origin.x + i.left, g.origin.y + i.top, g.size.width - i.left - i.right,
        g.size.height - i.top - i.bottom);
}

// Divides the page when there is no grid layout, in one of three ways: a half and two quarters,
// two equal halves for a pair of pictures, or equal shares below the header. Zoom is ignored, so
// the result is where a view rests when nothing is enlarged.
platform::Rect TSNanoTimelineGridView::flexibleLayoutFrameForUnselectedViewAtIndex(
    std::size_t i, bool fullBleedHeader)
{
    const auto& views = itemViews();
    const std::size_t n = views.size();
    const platform::Rect b = bounds();
    const platform::Rect fb = fullBleedGridFrame();
    const platform::Rect nb = nonFullBleedGridFrame();
    const float h = headerFrame().size.height;
    platform::Rect frame(b.origin.x, 0, b.size.width, 0);
    const auto& pageItems = items();
    const auto pictures = std::count_if(pageItems.begin(), pageItems.end(),
        [](const std::shared_ptr<TSItem>& item) { return nanoGridIsExactly<TSPicture>(item); });
    if (n == 3 && fullBleedHeader) {
        // A tall first view under the header and two below it.
        const float h1 = std::ceil(fb.size.height * 0.5f);
        // Starting points are rounded up so that views begin on whole units. With a height of 481,
        // h1 is 241 and h2 is 120: the lower views start at 241 and 361, and the last ends at 481.
        const float h2 = std::ceil((fb.size.height - h1) * 0.5f);
        if (i == 0) {
            frame.origin.y = fb.origin.y;
            frame.size.height = fb.size.height * 0.5f;
        } else {
            frame.origin.y = fb.origin.y + h1 + float(i - 1) * h2;
            frame.size.height = h2;
        }
    } else if (n == 2 && pictures == 2) {
        // Both halves are taken from the full-bleed frame, so the first picture lies under the
        // header and gets no extra height for it.
        frame.origin.y = fb.origin.y + float(i) * (fb.size.height * 0.5f);
        frame.size.height = fb.size.height * 0.5f;
    } else {
        // Three views in 436 below a header of 44 get about 145.3 each. The first starts at the
        // top of the page and takes the header's height as well, ceil(189.3) = 190, and the second
        // starts at 44 + 146 = 190. With no views the share is 0, which avoids a division by zero.
        const float p = n ? nb.size.height / float(n) : 0;
        if (i == 0) {
            frame.origin.y = b.origin.y;
            frame.size.height = std::ceil(p + h);
        } else {
            frame.origin.y = nb.origin.y + std::ceil(float(i) * p);
            frame.size.height = std::ceil(p);
        }
    }
    // The view above a divider gives up the line's height, leaving the gap in which
    // layoutItemViewsWithZoomedView draws it. n is tested first because n - 1 would wrap at zero.
    if (n && i < n - 1 && shouldShowDividerLineAtIndex(i + 1))
        frame.size.height -= dividerLineHeight();
    return frame;
}

const std::unordered_map<const TSNanoTimelineItemView*, platform::Rect>&
TSNanoTimelineGridView::framesForViews()
{
    // Kept after the first computation, so the many callers that ask for one view's frame do not
    // repeat the whole division.
    if (framesForViews_)
        return *framesForViews_;
    std::unordered_map<const TSNanoTimelineItemView*, platform::Rect> frames;
    const auto& views = itemViews();
    if (auto gridLayout = layout()) {
        TSLayoutViews objects(views.begin(), views.end());
        const platform::Rect header = headerFrame();
        if (auto laid = gridLayout->layoutForViews(objects, nonFullBleedGridFrame())) {
            for (const auto& view : views) {
                auto found = laid->find(view.get());
                // A view the layout does not place gets no entry, and unselectedFrameForView then
                // returns an empty rectangle for it.
                if (found == laid->end())
                    continue;
                platform::Rect rect = found->second;
                // A view that starts right under the header runs up under it.
                if (rect.minY() == header.maxY()) {
                    // With a header 44 high, a view at y 44 with height 200 becomes one at y 0
                    // with height 244; its lower edge does not move.
                    rect.origin.y -= header.size.height;
                    rect.size.height += header.size.height;
                }
                frames[view.get()] = rect;
            }
        }
    } else {
        // Asked only in this branch. With a grid layout, shouldUseFullBleedHeaderForFirstItemView
        // itself needs the frames from framesForViews, so asking it there would go round in a
        // circle.
        const bool fullBleed = shouldUseFullBleedHeaderForFirstItemView();
        for (std::size_t i = 0; i < views.size(); ++i)
            frames[views[i].get()] = flexibleLayoutFrameForUnselectedViewAtIndex(i, fullBleed);
    }
    framesForViews_ = std::move(frames);
    return *framesForViews_;
}

platform::Rect TSNanoTimelineGridView::unselectedFrameForView(const TSNanoTimelineItemView* view)
{
    const auto& frames = framesForViews();
    auto found = frames.find(view);
    return found == frames.end() ? platform::Rect() : found->second;
}

// Takes the first case that applies: a single view answers for itself, an empty page asks the
// placeholder, a grid layout looks at its first view, two pictures or two videos qualify together,
// and otherwise the first item's image decides.
bool TSNanoTimelineGridView::shouldUseFullBleedHeaderForFirstItemView()
{
    const auto& views = itemViews();
    const auto& pageItems = items();
    auto section = feed_ ? feed_->section() : nullptr;
    if (views.size() == 1)
        return views.front()->shouldUseFullBleedStyleForHeaderAndFooter();
    if (pageItems.empty())
        return shouldShowProfilePlaceholderView() && profilePlaceholderView()
            && profilePlaceholderView()->shouldUseFullBleedStyleForHeaderAndFooter();
    if (layout()) {
        if (views.empty())
            return false;
        const auto& first = views.front();
        const platform::Rect frame = unselectedFrameForView(first.get());
        // A first view that shares its row with another cannot fill the space behind the whole
        // header.
        if (frame.size.width != bounds().size.width)
            return false;
        // A view without a height has not been laid out and cannot answer yet, so the decision
        // comes from its image and the frame planned for it. After layout the view answers for
        // itself.
        if (first->frame().size.height <= 0)
            return TSNanoTimelineItemView::shouldShowImageFullBleed(
                first->item() ? first->item()->contentImage() : nullptr, frame, section);
        return first->shouldUseFullBleedStyleForHeaderAndFooter();
    }
    if (views.size() == 2 && !pageItems.empty()) {
        const auto& a = pageItems.front();
        const auto& z = pageItems.back();
        // Both have to be of the same exact kind: a picture with a video does not qualify here.
        return (nanoGridIsExactly<TSPicture>(a) && nanoGridIsExactly<TSPicture>(z))
            || (nanoGridIsExactly<TSVideo>(a) && nanoGridIsExactly<TSVideo>(z));
    }
    // The frame is the one the first view would get if the answer were yes, since the image has to
    // suit that frame. For three views it is the upper half of the full-bleed area.
    if (!pageItems.empty())
        return TSNanoTimelineItemView::shouldShowImageFullBleed(
            pageItems.front()->contentImage(), flexibleLayoutFrameForUnselectedViewAtIndex(0, true), section);
    return false;
}

void TSNanoTimelineGridView::prepareToDisplayItemView(
    TSNanoTimelineItemView& view, std::size_t index, bool fullBleedHeader)
{
    const bool numbers = shouldShowItemNumbers();
    if (numbers && view.item()) {
        auto franchise = std::dynamic_pointer_cast<TSFranchise>(view.item()->parentGroup());
        // Numbers follow the position in the whole franchise, or else in the whole feed, and not
        // on this page: an item third in the list shows 3 even if it comes first here. An item not
        // found in the list is given no number.
        const TSItemList list = franchise ? franchise->items() : (feed_ ? feed_->items() : TSItemList());
        auto found = std::find(list.begin(), list.end(), view.item());
        if (found != list.end())
            view.setEnumerationIndex(std::int32_t(found - list.begin()) + 1);
    }
    // Counts views and not items, so a page of section tiles, which has a single view, also gets
    // the full-page style.
    const auto count = itemViews().size();
    if (count == 1)
        view.setFullPage(true);
    if (auto* post = dynamic_cast<TSNanoTimelinePostView*>(&view)) {
        if (numbers)
            post->setForceHideImage(true);
        // Set to true or false on every pass, so a post loses the dense layout again when the
        // header stops being full bleed.
        post->setForceHighDensityFullBleedLayout(
            index == 0 && fullBleedHeader && count >= minHighDensityItemCount());
    }
}

void TSNanoTimelineGridView::layoutSubviews()
{
    TSNanoTimelinePageView::layoutSubviews();
    const platform::Size size = bounds().size;
    if (size == lastLayoutSize_)
        return;
    // Remembered before the steps run: if one of them calls forceRelayout, its reset survives and
    // the next pass does the work again.
    lastLayoutSize_ = size;
    // The header comes first because the frames of the items start from its height. The colour
    // comes last because a single item view, built along the way, may decide it.
    layoutHeaderView();
    layoutItemViewsWithZoomedView(zoomedView());
    layoutProfilePlaceholderView();
    layoutProgressView();
    // Views created by the steps above were added on top of the header, so it is raised again.
    // Under a zoomed item it has alpha 0 and covers nothing.
    if (headerView_)
        bringSubviewToFront(headerView_.get());
    setBackgroundColor(preferredBackgroundColor());
}

void TSNanoTimelineGridView::layoutHeaderView()
{
    const bool show = shouldShowHeaderView();
    if (show) {
        // This call also builds the item views. It has to precede the questions about the divider
        // line and the title button, which read itemViews_ without building anything.
        const bool fullBleed = shouldUseFullBleedStyleForHeaderAndFooter();
        const platform::Color background = fullBleed ? platform::Color::clear() : backgroundColor();
        if (!headerView_) {
            headerView_ = std::make_shared<TSNanoTimelineHeaderView>();
            headerView_->setBackgroundColor(background);
            addSubview(headerView_);
        }
        auto d = delegate();
        headerView_->setFeed(feed_);
        headerView_->setSubtitle(headerViewSubtitle());
        headerView_->setShowDividerLine(shouldShowHeaderDividerLine());
        headerView_->setFullBleedBackgroundImageStyle(fullBleed);
        headerView_->setShouldPreventDropshadows(shouldPreventDropshadowsForHeader());
        headerView_->setBackgroundColor(background);
        // Without a delegate there is no close button, as nobody could say that one is wanted.
        headerView_->setShowCloseButton(d && d->gridViewShouldShowCloseButton(*this));
        headerView_->setShowAddButton(shouldShowAddButton());
        headerView_->setShowTitleButton(shouldShowHeaderTitleButton());
        headerView_->setTitleButtonEnabled(headerViewTitleButtonEnabled_);
        headerView_->setButtonHidingStyle(headerViewHidingStyle_);
        // Sizing chooses the height, which headerFrame reports from then on; the width is
        // stretched to the page afterwards so that sizing cannot undo it.
        headerView_->sizeToFit();
        setFrameWidth(headerView_.get(), bounds().size.width);
    }
    // The header is made transparent and not removed, which keeps its frame for the fade-in. The
    // flag holds it at 0 while a story is shrinking back, even if the page is no longer zoomed.
    if (headerView_)
        headerView_->setAlpha(show && !headerHiddenForZoom_ ? 1 : 0);
}

void TSNanoTimelineGridView::layoutItemViewsWithZoomedView(TSNanoTimelineItemView* zoomed)
{
    const auto& views = itemViews();
    if (!views.empty()) {
        // Worked out once before any frame is set. The answer can change when the first view gains
        // a height, and all views in this pass must be prepared with the same one.
        const bool fullBleed = shouldUseFullBleedHeaderForFirstItemView();
        for (std::size_t i = 0; i < views.size(); ++i) {
            TSNanoTimelineItemView& view = *views[i];
            // Only the first view can lie under the header.
            if (i > 0)
                view.setShouldHideTopGradient(true);
            prepareToDisplayItemView(view, i, fullBleed);
            // The zoomed view takes the whole page while the others keep their resting places
            // beneath it, ready for when it shrinks back.
            view.setFrame(&view == zoomed ? bounds() : unselectedFrameForView(&view));
            view.setBackgroundColor(view.preferredBackgroundColor());
            if (i == 0 && !zoomed) {
                // The first view is laid out at once because only then does it know whether it is
                // full bleed. layoutHeaderView may have had to work from an estimate, so the
                // header's style is set again from the view's own answer.
                forceLayoutImmediately(&view);
                if (headerView_) {
                    const bool s = view.shouldUseFullBleedStyleForHeaderAndFooter();
                    headerView_->setBackgroundColor(s ? platform::Color::clear() : backgroundColor());
                    headerView_->setFullBleedBackgroundImageStyle(s);
                    headerView_->setShowDividerLine(view.shouldShowHeaderDividerLine());
                }
            }
            if (shouldShowDividerLineAtIndex(i)) {
                // Lines are kept by index: the first need creates one, later passes reuse it, and
                // one that is not wanted is hidden and not removed.
                auto& line = dividerLineForItemIndexes_[i];
                if (!line) {
                    line = platform::View::create();
                    addSubview(line);
                }
                line->setBackgroundColor(dividerLineColorAtIndex(i));
                const float x = dividerLineHorizontalInsetAtIndex(i);
                const float height = dividerLineHeight();
                // The line ends exactly where the view below it begins. With an inset of 12 in a
                // page 320 wide it starts at 12 and is 296 wide.
                line->setFrame(
                    platform::Rect(x, view.frame().origin.y - height, bounds().maxX() - x - x, height));
                line->setHidden(false);
            } else if (auto found = dividerLineForItemIndexes_.find(i);
                       found != dividerLineForItemIndexes_.end()) {
                found->second->setHidden(true);
            }
        }
    }
    // A zoomed view that now sits in another parent is not raised here, since it is no longer part
    // of this page's stack.
    if (zoomed && zoomed->isDescendantOfView(this)) {
        bringSubviewToFront(zoomed);
        if (headerView_)
            headerView_->setAlpha(0);
    } else if (headerView_ && !views.empty()) {
        insertSubviewAbove(headerView_, views.front().get());
    }
}

// Null if no line was ever made for the index. A line that was made and later hidden is still
// returned.
platform::View* TSNanoTimelineGridView::dividerLineAtIndex(std::size_t index) const
{
    auto found = dividerLineForItemIndexes_.find(index);
    return found == dividerLineForItemIndexes_.end() ? nullptr : found->second.get();
}

void TSNanoTimelineGridView::layoutProgressView()
{
    const bool show = shouldShowProgressView();
    if (show) {
        if (!progressView_) {
            progressView_ = std::make_shared<TSNanoTimelineProgressView>();
            progressView_->setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
            progressView_->setHorizontallyCentered(true);
            progressView_->setBackgroundStyle(0);
            progressView_->setDelegate(std::shared_ptr<TSNanoTimelineProgressViewDelegate>(sharedFrom(this)));
            addSubview(progressView_);
        }
        progressView_->setFeed(feed_);
        progressView_->setFrame(bounds());
        auto self = sharedFrom(static_cast<platform::Responder*>(this));
        // Title, target and action are set together, so a button never shows with the action of an
        // earlier style.
        auto button = [&](const char* title, const platform::ControlAction& action) {
            progressView_->setDoneButtonTitle(TSNanoLocString(title));
            progressView_->setDoneButtonTarget(self);
            progressView_->setDoneButtonAction(action);
        };
        auto section = feed_ ? feed_->section() : nullptr;
        // Only the styles below that offer a button show one: a reload tapped turns to loading
        // without it.
        progressView_->setDoneButtonTitle(QString());
        switch (progressPageStyle_) {
        case TSNanoTimelineProgressPageStyle::Loading:
            progressView_->setShowSpinny(true);
            progressView_->setProgressText(TSNanoLocString("LOADING"));
            break;
        case TSNanoTimelineProgressPageStyle::NoUnreadItems:
            progressView_->setShowSpinny(false);
            progressView_->setProgressText(feed_ ? feed_->noItemsString() : QString());
            button("SHOW_ALL_ITEMS", kNanoGridShowAllItems);
            break;
        case TSNanoTimelineProgressPageStyle::Reload:
            progressView_->setShowSpinny(false);
            progressView_->setProgressText(TSNanoLocString("TAP_TO_RELOAD"));
            button("RELOAD_BUTTON", kNanoGridReload);
            break;
        case TSNanoTimelineProgressPageStyle::NoContent:
            progressView_->setShowSpinny(false);
            // A null string means that there is no failure to report, or no feed; the test is for
            // null and not for empty.
            if (const QString failure = feed_ ? TSFeedFailureText(*feed_) : QString(); !failure.isNull()) {
                // A load that failed is no empty section: it says why nothing shows and offers to
                // try again.
                progressView_->setProgressText(failure);
                button("RELOAD_BUTTON", kNanoGridReload);
            } else if (section && section->noContentDisplayStyle() == QLatin1String("flipsByFriends")) {
                progressView_->setNoContentDisplayStyle(2);
            } else {
                progressView_->setProgressText(feed_ ? feed_->noItemsString() : QString());
                // The usual text stays and the display style is added to it, unlike the friends
                // case above, which sets a style without a text.
                if (section && section->noContentDisplayStyle() == QLatin1String("sharedWithYou"))
                    progressView_->setNoContentDisplayStyle(1);
            }
            break;
        case TSNanoTimelineProgressPageStyle::NewItems:
            progressView_->setShowSpinny(false);
            progressView_->setProgressText(TSNanoLocString("NEW_CONTENT_IN_SECTION"));
            button("SHOW_NEW_STORIES", kNanoGridShowNewItems);
            break;
        // Leaves the spinner and text as they were, though the button's title has already been
        // cleared above.
        case TSNanoTimelineProgressPageStyle::None:
            break;
        }
        progressView_->setNeedsLayout();
    }
    if (progressView_)
        progressView_->setHidden(!show);
}

// This and the other callbacks do nothing when there is no delegate, so a tap that arrives after
// the owner has gone is dropped.
void TSNanoTimelineGridView::progressViewShowAllItemsButtonTapped()
{
    if (auto d = delegate())
        d->gridViewDidTapProgressViewShowAllItems(*this);
}

void TSNanoTimelineGridView::progressViewReloadButtonTapped()
{
    if (auto d = delegate())
        d->gridViewDidTapProgressViewReloadButton(*this);
}

void TSNanoTimelineGridView::progressViewShowNewItemsInFeedTapped()
{
    if (auto d = delegate())
        d->gridViewDidTapProgressViewShowNewItemsButton(*this);
}

void TSNanoTimelineGridView::progressViewDidTapFindFriends(TSNanoTimelineProgressView&)
{
    if (auto d = delegate())
        d->gridViewDidTapFindFriends(*this);
}

// Both rectangles are compared in this view's coordinates. A view from 0 to 240 under a header 44
// high gives 44, and the next one, starting at 240, gives 0. A hidden header has no height, so the
// result is 0 then too.
float TSNanoTimelineGridView::parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView& view)
{
    const platform::Rect mine = view.convertRectToView(view.bounds(), this);
    const platform::Rect overlap = mine.intersection(headerFrame());
    return overlap.isNull() ? 0 : overlap.size.height;
}

void TSNanoTimelineGridView::timelineItemViewDidTap(TSNanoTimelineItemView& view)
{
    if (auto d = delegate())
        d->gridViewDidTapItemView(*this, view);
}

// Passes the tapped view along as the source. The delegate must also accept null there, which is
// what the franchise page's button sends.
void TSNanoTimelineGridView::timelineItemViewDidTapSection(
    TSNanoTimelineItemView& view, const std::shared_ptr<TSSection>& section)
{
    if (auto d = delegate())
        d->gridViewDidTapSection(*this, section, &view);
}

std::shared_ptr<TSUsageSectionViewEventV1> TSNanoTimelineGridView::sectionViewEventV1ForItemView(
    TSNanoTimelineItemView&)
{
    auto d = delegate();
    return d ? d->gridViewSectionViewEventV1(*this) : nullptr;
}

// False until a header has been created, since no subtitle can be showing before that.
bool TSNanoTimelineGridView::parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(
    TSNanoTimelineItemView&)
{
    return headerView_ && headerView_->shouldShowFranchiseStyleTitle();
}

void TSNanoTimelineGridView::timelineItemViewDidTapProfileSection(
    TSNanoTimelineItemView& view, const std::shared_ptr<TSSectionLink>& link)
{
    if (auto d = delegate())
        d->gridViewDidTapProfileSection(*this, link, &view);
}

void TSNanoTimelineGridView::timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView& view)
{
    if (auto d = delegate())
        d->gridViewDidTapPageboxMoreButton(*this, &view);
}

void TSNanoTimelineGridView::timelineItemViewDidTapFindFriends(TSNanoTimelineItemView&)
{
    if (auto d = delegate())
        d->gridViewDidTapFindFriends(*this);
}

void TSNanoTimelineGridView::timelineItemViewDidTapTopicSection(
    TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>& link)
{
    if (auto d = delegate())
        d->gridViewDidTapTopicSection(*this, link);
}

std::shared_ptr<TSSectionLink> TSNanoTimelineGridView::timelineItemViewTopicSectionLinkForItem(
    TSNanoTimelineItemView&, const std::shared_ptr<TSItem>& item)
{
    auto d = delegate();
    return d ? d->gridViewTopicSectionLinkForItem(*this, item) : nullptr;
}

// Without a delegate the item counts as still in the feed.
bool TSNanoTimelineGridView::isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView& view)
{
    auto d = delegate();
    return d && d->gridViewIsItemRemovedFromFeed(*this, view.item());
}

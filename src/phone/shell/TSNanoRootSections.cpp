/*
 * Turns an item, an author, a link or a picked section into a feed through the host's item source,
 * then shows that feed by pushing a timeline, replacing the top screen or switching a timeline
 * already on the stack. Each of these ways ends in didSetSelectedFeed, which must run after the
 * stack has changed because it asks the host what is on top now; the feed selected before is read
 * first and handed along. The usage context is the one piece of state kept here: it waits in its
 * member until that last step passes it to the top timeline and clears it.
 */
#include "TSNanoRootSections.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootSectionsHost.h"
#include "TSNanoTOCViewController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "guide/TSContentGuideDataSource.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>

std::shared_ptr<TSNanoRootSections> TSNanoRootSections::create(TSNanoRootSectionsHost& host)
{
    return std::make_shared<TSNanoRootSections>(Key(), host);
}

TSNanoRootSections::TSNanoRootSections(Key, TSNanoRootSectionsHost& host)
    : host_(host)
{
}

TSNanoRootSections::~TSNanoRootSections() = default;

TSNanoRootSections::TimelinePtr TSNanoRootSections::timelineViewControllerForFeed(
    const FeedPtr& feed, bool reuseLastPoppedTimelineIfPossible)
{
    const auto kept = host_.lastPoppedTimelineViewController();
    // Feeds are compared by pointer, so the kept timeline comes back only for the same feed
    // object. Its page and query are left as they were; a caller that wants others sets them
    // itself.
    if (reuseLastPoppedTimelineIfPossible && kept && kept->selectedFeed() == feed)
        return kept;
    // Reached with reuse turned off as well, so asking for a new timeline also gives up the one
    // kept for coming back.
    host_.forgetLastPoppedTimelineViewController();
    auto timeline = TSNanoTimelineViewController::create(host_.itemSource());
    timeline->setDelegate(host_.timelineDelegate());
    timeline->setSelectedFeed(feed);
    return timeline;
}

// Takes a popover and a presented screen away first, then pushes the feed's timeline. With no feed
// or no navigation controller it returns before touching anything, and a usage context already
// stored stays for the next section shown.
void TSNanoRootSections::showFeed(const FeedPtr& feed, bool animated, std::uint32_t pageIndex)
{
    TS_ASSERT_MAIN_THREAD();
    const auto navigation = host_.nanoNavigationController();
    if (!feed || !navigation)
        return;
    // Read before the push, since didSetSelectedFeed needs the feed that was selected until now.
    const FeedPtr previous = host_.selectedFeed();
    if (host_.isPopoverShown())
        host_.dismissPopoverAnimated(animated);
    if (host_.hasPresentedViewController())
        host_.dismissPresentedViewController();
    auto timeline = timelineViewControllerForFeed(feed, true);
    const auto source = host_.itemSource();
    // A feed due for a refresh has its section's feeds dropped from the source's cache, except
    // while the launch is restoring a section. The timeline was given its feed above, so it goes
    // on with the same object.
    if (feed->needsRefresh() && !host_.isRestoringSectionOnLaunch() && source && feed->section())
        source->uncacheFeedsForSections({ feed->section() });
    // kNotFound means that no page was asked for, and the timeline is then left to its own choice.
    // Any other index is capped while still unsigned, before the cast to a signed type.
    if (pageIndex != kNotFound)
        timeline->setPageIndexToSelect(
            std::int32_t(std::min<std::uint32_t>(pageIndex, kTSFlipIndexNotFound)));
    navigation->pushViewController(timeline, animated);
    didSetSelectedFeed(feed, previous);
}

void TSNanoRootSections::showFeedForSection(
    const SectionPtr& section, bool animated, const platform::Value& fromContext)
{
    const auto source = host_.itemSource();
    if (!section || !source)
        return;
    // An invalid context is the default argument and means that none was given: one stored earlier
    // through setUsageFromContextDictionary then survives and goes to this timeline.
    if (fromContext.isValid())
        usageFromContextDictionary_ = fromContext;
    showFeed(source->feedForSection(section), animated);
}

void TSNanoRootSections::showSectionForItem(const ItemPtr& item)
{
    if (!item)
        return;
    // The item's own link comes first; an item without one borrows the link of its primary source
    // item.
    auto link = item->fullItemSectionLink();
    if (!link && item->primarySourceItem())
        link = item->primarySourceItem()->fullItemSectionLink();
    const auto source = host_.itemSource();
    if (!link || !source)
        return;
    // A section opened from a private one is private too, and one opened from a public one is
    // public. Without a selected feed that has a section, the link keeps the flag it came with.
    if (auto feed = host_.selectedFeed(); feed && feed->section())
        link->setPrivate(feed->section()->isPrivate());
    showFeed(source->feedForSection(link), true);
}

void TSNanoRootSections::showSectionForAuthorOfItem(const ItemPtr& item)
{
    const auto source = host_.itemSource();
    if (!item || !item->authorSectionLink() || !source)
        return;
    auto link = item->authorSectionLink();
    // The section is shown under the author's name as this item gives it.
    link->setDisplayName(item->authorDisplayName());
    if (auto feed = host_.selectedFeed(); feed && feed->section())
        link->setPrivate(feed->section()->isPrivate());
    showFeed(source->feedForSection(link), true);
}

void TSNanoRootSections::showSectionForLink(
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView)
{
    if (!link)
        return;
    if (auto feed = host_.selectedFeed(); feed && feed->section())
        link->setPrivate(feed->section()->isPrivate());
    std::shared_ptr<TSItem> item;
    // Climbs from the tapped view through its superviews to the nearest timeline item view that
    // has an item. A null view, or one outside any item view, leaves the item null.
    for (platform::View* view = fromView.get(); view && !item; view = view->superview())
        if (auto* itemView = dynamic_cast<TSNanoTimelineItemView*>(view))
            item = itemView->item();
    // The usage context falls back to the host's selected item when the climb found none, while
    // the author and service below are added only for an item found there.
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("sectionLink"), host_.selectedSection(), item ? item : host_.selectedItem()));
    context.set(QStringLiteral("linkType"), link->typeString());
    context.set(QStringLiteral("linkTargetType"), link->targetTypeString());
    if (item) {
        context.set(QStringLiteral("userIdentifier"), item->authorID());
        context.set(QStringLiteral("serviceName"), item->serviceName());
    }
    showFeedForSection(link, true, std::move(context).build());
}

// Sorts a pick by its identifier, and the order matters: a service not signed in to goes to its
// sign-in, then come the account login and the whole guide, and whatever is left opens as a
// section. In the first three cases the query is dropped, as no timeline opens.
void TSNanoRootSections::didSelectSection(const SectionPtr& section, const QString& searchQuery)
{
    TS_ASSERT_MAIN_THREAD();
    if (!section)
        return;
    const QString identifier = section->identifier();
    const auto services = TSServiceManager::defaultManager();
    const auto user = TSUser::currentUser();
    // All three must hold: the identifier names a known service, there is a current user, and that
    // user is not signed in to it. Without a user the pick falls through to the checks below.
    if (services && services->serviceWithId(identifier) && user
        && !user->isLoggedIntoServiceNamed(identifier)) {
        host_.presentAccountSetupControllerWithServiceNamed(identifier);
        return;
    }
    if (identifier == QStringLiteral("tessaryAccountLogin")) {
        host_.presentTessaryAccountLoginViewWithContextString(QStringLiteral("sectionPicker"));
        return;
    }
    if (identifier == kFullContentGuideIdentifier) {
        pushFullContentGuide();
        return;
    }
    // The query belongs to the timeline this pick opens, and to none opened later.
    hideContentGuideAndShowSection(section, searchQuery);
}

void TSNanoRootSections::pushFullContentGuide()
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    auto picker = std::make_shared<TSSectionPickerViewController>();
    // sharedFrom needs this object to be owned by a shared pointer, which create() sees to.
    picker->setDelegate(std::static_pointer_cast<TSSectionPickerViewControllerDelegate>(sharedFrom(this)));
    picker->setSectionList(TSContentGuideDataSource::sharedDataSource()->simplifiedUIFullGuideGroupList());
    picker->setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_AX_TITLE")));
    // The picker is no screen of the phone's stack itself: it goes on it inside one, under the
    // system's navigation bar with its back button.
    navigation->pushViewController(std::make_shared<TSNanoPickerScreenViewController>(picker), true);
    // Picked in the search drawer, the guide would come under it: the drawer goes, as it does for
    // a section picked there.
    if (host_.isShowingSearchDrawer())
        host_.hideSearchDrawer();
}

void TSNanoRootSections::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const SectionPtr& section, const QString& searchQuery)
{
    if (section)
        didSelectSection(section, searchQuery);
}

// A controller that is already a screen of the phone's stack is pushed as it is, and any other is
// wrapped in a picker screen first. False tells the picker that nothing was pushed.
bool TSNanoRootSections::sectionPickerPushViewController(TSSectionPickerViewController&,
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation || !controller)
        return false;
    auto screen = std::dynamic_pointer_cast<TSNanoViewController>(controller);
    navigation->pushViewController(
        screen ? screen : std::make_shared<TSNanoPickerScreenViewController>(controller), animated);
    return true;
}

void TSNanoRootSections::sectionPickerDidTapSignInButtonForServiceNamed(
    TSSectionPickerViewController&, const QString& serviceName)
{
    host_.presentAccountSetupControllerWithServiceNamed(serviceName);
}

// Chooses how the section goes on the stack by what it was picked from: a timeline's own drawer,
// the contents drawer, the search drawer, or none of them. The first match wins, and each branch
// reaches didSetSelectedFeed once, directly or through the method it calls.
void TSNanoRootSections::hideContentGuideAndShowSection(const SectionPtr& section, const QString& searchQuery)
{
    const auto source = host_.itemSource();
    if (!section || !source)
        return;
    const FeedPtr feed = source->feedForSection(section);
    // Taken before any branch moves the stack; it also decides below whether the sub-section
    // drawer stays.
    const FeedPtr previous = host_.selectedFeed();
    const auto navigation = host_.nanoNavigationController();
    const std::shared_ptr<TSNanoViewController> top = navigation ? navigation->top() : nullptr;
    // Null unless the screen on top is itself a timeline, which rules out the in-place switch
    // below.
    const auto shown = std::dynamic_pointer_cast<TSNanoTimelineViewController>(top);
    // A pick in a timeline's own drawer (its sub-sections): a service that keeps its sub-sections
    // switches the timeline under the drawer; any other opens the section above it.
    if (!host_.isShowingTOCDrawer() && !host_.isShowingSearchDrawer() && shown && shown->isShowingDrawer()
        && host_.shouldPreserveFSSWhenNavigatingFromSection(
            previous ? previous->section() : nullptr, section)) {
        replaceCurrentTimelineWithFeed(feed);
        if (!searchQuery.isEmpty())
            shown->setSearchQueryString(searchQuery);
        return;
    }
    if (host_.isShowingTOCDrawer()) {
        // The new timeline is put in place without animation before the drawer is told to hide.
        replaceTopViewControllerWithNewTimelineViewControllerForFeed(feed, previous, searchQuery);
        host_.hideTOCDrawer();
        return;
    }
    // From the search drawer the section replaces whatever stood over the bottom of the stack.
    if (host_.isShowingSearchDrawer()) {
        // With the contents at the bottom, a stack of contents, A and B is cut to the contents
        // alone, and the new timeline is then pushed above them: contents, T.
        host_.nanoNavigationController()->popToRootViewControllerAnimated(false);
        replaceTopViewControllerWithNewTimelineViewControllerForFeed(feed, previous, searchQuery);
        host_.hideSearchDrawer();
        return;
    }
    auto timeline = timelineViewControllerForFeed(feed, true);
    // Set even when empty, because a reused timeline may still carry the query of an earlier pick.
    timeline->setSearchQueryString(searchQuery);
    if (feed->needsRefresh() && feed->section())
        source->uncacheFeedsForSections({ feed->section() });
    host_.nanoNavigationController()->pushViewController(timeline, true);
    didSetSelectedFeed(feed, previous);
}

// The closing step of each change of feed, to be called once the new timeline is on the stack. It
// settles which popped timeline is still kept, the feed's reload, the sub-section drawer and the
// usage context.
void TSNanoRootSections::didSetSelectedFeed(const FeedPtr& feed, const FeedPtr& previousFeed)
{
    const auto navigation = host_.nanoNavigationController();
    const std::shared_ptr<TSNanoViewController> top = navigation ? navigation->top() : nullptr;
    const std::shared_ptr<TSNanoViewController> contents = host_.contentsViewController();
    const std::shared_ptr<TSNanoViewController> kept = host_.lastPoppedTimelineViewController();
    // The kept timeline survives while the contents are on top, from where the person may go
    // straight back to it, and while it is itself on top after being reused. Any other screen on
    // top means the person has moved on.
    if (top != contents && top != kept)
        host_.forgetLastPoppedTimelineViewController();
    // A feed that already has items shows those instead of waiting for a reload from scratch: the
    // reload is marked cancelled, and the refresh flag leaves it due for later.
    if (feed && feed->isReloadingFromScratch() && !feed->items().empty()) {
        feed->setCancelledReload(true);
        feed->setNeedsRefresh(true);
    }
    host_.tryUncacheFSSAfterNavigatingFromSection(
        previousFeed ? previousFeed->section() : nullptr, feed ? feed->section() : nullptr);
    if (auto timeline = host_.topTimelineViewController())
        timeline->setUsageFromContextDict(usageFromContextDictionary_);
    // Cleared even when no timeline was on top to take it, so that it can't be credited to a later
    // section.
    usageFromContextDictionary_ = platform::Value();
}

// The pop to the bottom happens in any case; the cover stories follow only once the first launch
// setup is finished, and a timeline already showing them is left as it is.
void TSNanoRootSections::replaceNavStackWithCoverStoriesTimeline()
{
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return;
    navigation->popToRootViewControllerAnimated(false);
    const auto preferences = TSPreferences::sharedInstance();
    if (!preferences || !preferences->isFirstLaunchSetupFinished())
        return;
    const auto top = host_.topTimelineViewController();
    if (top && top->selectedFeed() && top->selectedFeed()->isCoverStoriesFeed())
        return;
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    const auto source = host_.itemSource();
    if (cover && source)
        replaceCurrentTimelineWithFeed(source->feedForSection(cover));
}

// Switches the top timeline to the feed in place, keeping the screen itself. Without a timeline on
// top, a new one replaces the top screen.
void TSNanoRootSections::replaceCurrentTimelineWithFeed(const FeedPtr& feed)
{
    const auto navigation = host_.nanoNavigationController();
    if (!feed || !navigation)
        return;
    if (auto timeline = host_.topTimelineViewController()) {
        // Everything between the stack's bottom and the timeline goes; the timeline stays.
        const auto stack = navigation->stack();
        // Runs over a copy of the stack, so removing screens doesn't shift the indices. With four
        // screens it removes 1 and 2 and keeps 0 and 3; writing i + 1 keeps the unsigned
        // comparison right for an empty stack.
        for (std::size_t i = 1; i + 1 < stack.size(); ++i)
            navigation->removeViewController(stack[i]);
        // Must be read before the switch, after which the timeline answers with the new feed.
        const FeedPtr previous = timeline->selectedFeed();
        timeline->setSelectedFeed(feed);
        didSetSelectedFeed(feed, previous);
        return;
    }
    navigation->replaceTopViewControllerWithViewController(timelineViewControllerForFeed(feed, false));
    didSetSelectedFeed(feed, nullptr);
}

void TSNanoRootSections::replaceTopViewControllerWithNewTimelineViewControllerForFeed(
    const FeedPtr& feed, const FeedPtr& previousFeed, const QString& searchQuery)
{
    const auto navigation = host_.nanoNavigationController();
    if (!feed || !navigation)
        return;
    // A new timeline even when the kept one shows this feed; the kept one is forgotten on the way.
    auto timeline = timelineViewControllerForFeed(feed, false);
    timeline->setSearchQueryString(searchQuery);
    // The contents stay at the bottom: a timeline picked from the drawer goes above them.
    const std::shared_ptr<TSNanoViewController> contents = host_.contentsViewController();
    if (navigation->top() == contents)
        navigation->pushViewController(timeline, false);
    else
        navigation->replaceTopViewControllerWithViewController(timeline);
    didSetSelectedFeed(feed, previousFeed);
}

void TSNanoRootSections::resetNavigationStack()
{
    if (const auto navigation = host_.nanoNavigationController())
        navigation->popToRootViewControllerAnimated(false);
}

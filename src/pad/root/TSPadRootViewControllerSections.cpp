// TSPadRootViewController: selecting a section and the back-button stack.
#include "TSPadRootViewController.h"

#include "TSPadFullscreenWeb.h"
#include "TSPadItemPaging.h"
#include "TSPadRootAdPlacement.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootUsageEvents.h"
#include "TSPadSearchAndGuide.h"
#include "ads/TSAdPlacementController.h"
#include "guide/TSSectionPickerNavigation.h"
#include "platform/ui/NavigationController.h"

#include "usage/TSUsageEventV2.h"

#include "app/TSHistoryController.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "layout/TSPage.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/pages/TSAlbumPageView.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

// Two empty feeds count as the same, and an empty one never equals a real one. So clearing the
// selection when nothing is selected is no change.
bool sameFeed(const TSRootViewController::FeedPtr& a, const TSRootViewController::FeedPtr& b)
{
    if (a == b)
        return true;
    return a && b && a->isEqual(*b);
}

// The table of contents keeps this many leading sections of each list loaded.
constexpr std::size_t kTOCSectionsKeptLoaded = 33;

} // namespace

void TSPadRootViewController::setTocSections(TSPadPageSequence::Sections sections, bool reloadTOC)
{
    // An unchanged list ends the call here, so reloadTOC has an effect only together with a real
    // change.
    const bool changed = pages_.setTocSections(std::move(sections));
    if (!changed)
        return;
    updateTOCViews();
    reloadFlipData(false);
    if (reloadTOC)
        tryReloadingTOCSections();
}

void TSPadRootViewController::selectFeed(const FeedPtr& feed, Index pageIndex)
{
    // Taking the feed builds its pages, and the build selects a page: with nothing selected yet (a
    // section reopened at launch) that would be the first visible one, the cover, and leaving for
    // the cover lets the feed go again. So the requested page is held as the selection while the
    // pages are built, and selected properly once they are there.
    selectedPageIndex_ = pageIndex;
    // setSelectedFeed pulls a held index beyond the first content page back to that page, so the
    // page wanted survives only in pageIndex, which is applied again below.
    setSelectedFeed(feed);
    // With the selection empty, setSelectedPageIndex can't take its shortcut for an already
    // selected page and runs all that follows from a new selection.
    selectedPageIndex_.reset();
    setSelectedPageIndex(pageIndex);
    reloadFlipData(true);
}

void TSPadRootViewController::selectAndFlipToFeed(const FeedPtr& feed, Index pageIndex, bool push)
{
    // A feed already open stays at its present page, whatever pageIndex asks for.
    if (sameFeed(feed, selectedFeed_))
        return;
    // Read before the feed changes, since setSelectedFeed moves the selection and replaces the
    // content pages this answer depends on.
    const bool wasContent = selectedPageIndex_ && pages_.isContentPageIndex(*selectedPageIndex_);
    setSelectedFeed(feed, push);
    // Coming from a content page, setSelectedFeed may already have landed on the wanted page. If
    // the first content page is 5 and page 9 was selected, the index becomes min(9, 5) = 5; a
    // request for 5 then matches, and only the flip data has to be renewed.
    if (!push && selectedPageIndex_ == std::min(pageIndex, pages_.maxPageIndex())) {
        reloadFlipData(true);
        return;
    }
    // A new section arrives with a page turn from a table-of-contents page; from a content page (or
    // with the previous section kept on the back-button stack) the page is simply replaced.
    showPageAtIndex(pageIndex, !push && !wasContent);
}

void TSPadRootViewController::selectAndFlipToSection(
    const SectionPtr& section, bool push, const platform::Value& fromContext)
{
    if (!section || !itemSource())
        return;
    if (fromContext.isValid() && !fromContext.isNull())
        usageFromContextDictionary_ = fromContext;
    selectAndFlipToFeed(itemSource()->feedForSection(section), pages_.firstContentPageIndex(), push);
}

void TSPadRootViewController::showFeed(const FeedPtr& feed)
{
    selectAndFlipToFeed(feed, pages_.firstContentPageIndex(), false);
}

void TSPadRootViewController::showSection(
    const SectionPtr& section, bool push, bool resetStack, const platform::Value& fromContext)
{
    // Emptied before the selection, so a frame pushed by this very call stays on the stack.
    if (resetStack)
        TSHistoryController::sharedController()->resetBackButtonStack();
    selectAndFlipToSection(section, push, fromContext);
    // The section opens in front: a page shown full screen closes at once, a sheet goes.
    if (fullscreenWeb_)
        fullscreenWeb_->closeWebViewAnimated(false);
    if (presentedViewController())
        dismissPresentedViewControllers(true, {});
}

// Works in a fixed order. With push, the old section is packed into a history frame while its
// items, pages and views are still in place; then the feed is swapped and the old state cleared;
// last, the new section gets its view event, ads and pages, taken from frameToRestore if one is
// given.
void TSPadRootViewController::setSelectedFeed(
    const FeedPtr& feed, bool push, const std::shared_ptr<TSHistoryControllerStackFrame>& frameToRestore)
{
    TS_ASSERT_MAIN_THREAD();
    // selectedFeed_ changes before the pages do, so a nested call for the same feed, as when page
    // selection clears the section, ends here.
    if (sameFeed(feed, selectedFeed_))
        return;
    // The old section's news goes with it.
    if (selectedFeed_)
        TSNotificationPresentationManager::sharedManager()->cancelNotificationWithIdentifier(
            selectedFeed_->identifier());
    auto history = TSHistoryController::sharedController();
    if (push && selectedFeed_) {
        auto frame = std::make_shared<TSHistoryControllerStackFrame>();
        frame->setSection(selectedFeed_->section());
        frame->setSectionItems(items_);
        TSHistoryControllerStackFrame::Objects pages;
        for (const auto& page : pages_.contentPages())
            pages.push_back(page);
        frame->setSectionPages(std::move(pages));
        frame->setSectionAdPlacementController(adPlacement_->sectionAdPlacementController());
        frame->setSectionSelectedPageIndex(selectedPageIndex_ ? static_cast<std::int32_t>(*selectedPageIndex_)
                                                              : static_cast<std::int32_t>(kNotFound));
        auto open = selectedItemView();
        if (open && open->item()) {
            // The item comes back open at the page it was on, with its ads.
            frame->setSelectedItem(open->item());
            TSHistoryControllerStackFrame::Objects itemPages;
            for (const auto& page : itemPaging_->itemPages())
                itemPages.push_back(page);
            frame->setSelectedItemPages(std::move(itemPages));
            const auto itemPage = itemPaging_->itemSelectedPageIndex();
            frame->setSelectedItemPageIndex(
                itemPage ? std::int32_t(*itemPage) : std::int32_t(TSHistoryController::kNotFound));
            frame->setSelectedItemAdPlacementController(itemPaging_->itemAdPlacementController());
        }
        // A section of one item (an opened story, or an album shown on its own page) comes back as
        // that item.
        ItemPtr single = open ? open->item() : nullptr;
        if (!single)
            if (auto album = std::dynamic_pointer_cast<TSAlbumPageView>(selectedGridView()))
                single = album->album();
        if (single) {
            const auto feedItems = selectedFeed_->items();
            // One item alone isn't enough: the feed must also carry that item's identifier. A feed
            // "a7" holding just item "a7" qualifies; a feed "news" that happens to hold only "a7"
            // comes back as an ordinary section.
            if (feedItems.size() == 1 && selectedFeed_->identifier() == single->remoteID())
                frame->setSingleItemFeedItem(feedItems.front());
        }
        // The section's view event waits, paused, in the frame.
        if (auto event = usageEvents_->sectionViewEventV2()) {
            event->tryPause();
            frame->setSectionViewEvent(event);
            // Taken out of usageEvents_ before tryFinishLoggingViewEvents runs below, so that the
            // paused event isn't there to be finished while the frame still needs it.
            usageEvents_->setSectionViewEventV2(nullptr);
        }
        history->pushBackButtonStackFrame(frame);
        // The pages read so far stay with the frame; reading here starts again when it comes back.
        const auto& placement
            = open ? adPlacement_->itemAdPlacementController() : adPlacement_->sectionAdPlacementController();
        if (placement)
            placement->didNavigateAway();
    }
    usageEvents_->tryFinishLoggingViewEvents();

    observeFeed(feed);
    selectedFeed_ = feed;
    // Runs after the frame is pushed and selectedFeed_ is set, because the sections to keep are
    // read from both; earlier, the feeds of the new section and of the one just left could be
    // dropped.
    if (feed)
        uncacheSectionsExceptSelectedAndBackButtonStackAndTOCAndAudio();
    dismissPopoverAnimated(true);
    // selectedGridView finds the grid by the selected index, so the old popover has to close
    // before that index is changed below.
    if (auto grid = selectedGridView())
        grid->dismissPopoverAnimated(true);

    // Pages after the first content page belonged to the old section. With the first content page
    // at 5, a selection of 9 becomes 5, while a table-of-contents page at 2 stays 2.
    if (selectedPageIndex_)
        selectedPageIndex_ = std::min(*selectedPageIndex_, pages_.firstContentPageIndex());
    shouldResetPageViews_ = true;
    items_.clear();
    removedItems_.clear();

    // An item open in the old section takes its pages with it.
    if (itemPaging_)
        itemPaging_->resetItemToItemFlippingState();

    // Closing a section stops here: no reload, no view event, and the last viewed feed in the
    // preferences keeps its value.
    if (!feed) {
        adPlacement_->setSectionAdPlacementController(nullptr);
        setItems({});
        setContentPages({});
        updateEndCardPageStyle();
        return;
    }
    // A stale or empty feed is fetched again, except while the launch restore runs or when a frame
    // brings the section's own items back.
    if (!isRestoringSectionOnLaunch() && (feed->needsRefresh() || feed->items().empty()) && itemSource()
        && !frameToRestore) {
        if (feed->section())
            itemSource()->uncacheFeedsForSections({ feed->section() });
        itemSource()->beginReloadingFeeds({ feed });
    }
    usageEvents_->setUsageFromContextDictionary(usageFromContextDictionary_);
    // The paused event is resumed and put back before tryBeginLoggingSectionViewEvent, which so
    // finds it in place; the frame then gives it up, leaving usageEvents_ as the holder.
    if (frameToRestore && frameToRestore->sectionViewEvent()) {
        frameToRestore->sectionViewEvent()->tryUnpause();
        usageEvents_->setSectionViewEventV2(frameToRestore->sectionViewEvent());
        frameToRestore->setSectionViewEvent(nullptr);
    }
    usageEvents_->tryBeginLoggingSectionViewEvent();
    // The context describes one opening only, so both copies are cleared once the event has begun;
    // left in place, it would be credited to the next section too.
    usageEvents_->setUsageFromContextDictionary(platform::Value());
    usageFromContextDictionary_ = platform::Value();
    // A restored section keeps its ad placement; a new one starts its own.
    auto restoredAds = frameToRestore
        ? std::dynamic_pointer_cast<TSAdPlacementController>(frameToRestore->sectionAdPlacementController())
        : nullptr;
    // Also reached when the frame holds no ad placement, since the cast then gives null. Only a
    // placement made here gets its delegate set.
    if (!restoredAds) {
        restoredAds = std::make_shared<TSAdPlacementController>();
        restoredAds->setDelegate(std::static_pointer_cast<TSAdPlacementControllerDelegate>(adPlacement_));
    }
    adPlacement_->setSectionAdPlacementController(restoredAds);
    if (frameToRestore) {
        // A frame whose pages were given up under memory pressure lays its items out again.
        PageList pages;
        for (const auto& object : frameToRestore->sectionPages())
            if (auto page = std::dynamic_pointer_cast<TSPage>(object))
                pages.push_back(page);
        dropAllItemPageViews();
        shouldResetPageViews_ = false;
        items_ = frameToRestore->sectionItems();
        // Items without pages mean a new layout. The list is copied because items_ is emptied
        // before setItems runs. A frame with neither items nor pages takes the other branch and
        // gets no content pages.
        if (pages.empty() && !items_.empty()) {
            auto restoredItems = items_;
            items_.clear();
            shouldResetPageViews_ = true;
            setItems(restoredItems);
        } else {
            setContentPages(std::move(pages));
            updateEndCardPageStyle();
        }
    } else {
        updateItemsFromSource();
    }
    TSPreferences::sharedInstance()->setLastViewedFeed(feed->identifier());
}

// Going back belongs to the back history: it pops the stack, restores the section's place and
// turns back to it.
void TSPadRootViewController::popToBackButtonSection(const SectionPtr& section)
{
    tocFlow_->backHistory().popToBackButtonSection(section);
}

void TSPadRootViewController::escapeCurrentFeed()
{
    tocFlow_->backHistory().didTapBackButton();
}

void TSPadRootViewController::escapeToTopNavigationView()
{
    escapeRepeatedly([this] {
        if (auto grid = selectedGridView(); grid && grid->selectedView()) {
            grid->setSelectedView(nullptr, false);
            return true;
        }
        return false;
    });
}

TSRootViewController::SectionList TSPadRootViewController::navigationStackSections() const
{
    SectionList sections = TSHistoryController::sharedController()->backButtonStackSections();
    if (selectedFeed_ && selectedFeed_->section())
        sections.push_back(selectedFeed_->section());
    return sections;
}

// Collects the sections still needed, then has the item source drop the feeds of every other known
// section.
void TSPadRootViewController::uncacheSectionsExceptSelectedAndBackButtonStackAndTOCAndAudio()
{
    if (!itemSource())
        return;
    SectionList keep;
    auto addAll = [&keep](const SectionList& sections, std::size_t limit) {
        for (std::size_t i = 0; i < sections.size() && i < limit; ++i)
            if (sections[i])
                keep.push_back(sections[i]);
    };
    // The table-of-contents page last visited and its neighbours keep all their sections; before a
    // first visit, the first such page is taken. A missing neighbour, or one without a section
    // list, is skipped.
    const Index lastTOC = lastSelectedTOCPageIndex_.value_or(TSPadPageSequence::firstTOCPageIndex);
    for (std::optional<Index> page : { std::optional<Index>(lastTOC),
             pages_.previousPageIndexBeforeIndex(lastTOC), pages_.nextPageIndexAfterIndex(lastTOC) }) {
        if (!page)
            continue;
        if (const auto* sections = pages_.tocSectionsForAbsolutePageIndex(*page))
            addAll(*sections, sections->size());
    }
    // With 40 sections in the list, those at 0 to 32 are kept, and those at 33 to 39 only if
    // another source here names them.
    if (auto user = TSUser::currentUserIfLoaded())
        addAll(user->tocSectionsWithCoverStories(), kTOCSectionsKeptLoaded);
    addAll(pages_.tocSections(), kTOCSectionsKeptLoaded);
    // The largest size_t stands for no limit: every section that can still be returned to has to
    // keep its feed.
    addAll(navigationStackSections(), std::size_t(-1));
    if (environment().audioPlayerFeed)
        if (auto audio = environment().audioPlayerFeed(); audio && audio->section())
            keep.push_back(audio->section());
    if (environment().sectionManager)
        if (auto notifications = environment().sectionManager->allNotificationsSection())
            keep.push_back(notifications);

    SectionList drop;
    for (const auto& section : itemSource()->knownSections()) {
        // The same section can exist as separate objects, hence isEqual after the pointer test.
        // Entries of keep can be dereferenced because none is added empty.
        const bool kept = std::any_of(keep.begin(), keep.end(),
            [&section](const SectionPtr& k) { return k == section || k->isEqual(*section); });
        if (!kept)
            drop.push_back(section);
    }
    if (!drop.empty())
        itemSource()->uncacheFeedsForSections(drop);
}

void TSPadRootViewController::showSectionForLink(
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>&)
{
    if (!link)
        return;
    // The link takes on the privacy of the section it is opened from; with no section open it
    // keeps its own.
    if (selectedFeed_ && selectedFeed_->section())
        link->setPrivate(selectedFeed_->section()->isPrivate());
    platform::Value::Dictionary context;
    context.set(QStringLiteral("source"), QStringLiteral("sectionLink"));
    if (selectedFeed_ && selectedFeed_->section())
        context.set(QStringLiteral("originSectionIdentifier"), selectedFeed_->section()->identifier());
    selectAndFlipToSection(link, true, context.build());
}

void TSPadRootViewController::showSectionForItem(const ItemPtr& item)
{
    if (!item || !itemSource())
        return;
    auto link = item->fullItemSectionLink();
    // An item without a link of its own falls back to that of its primary source item; if that has
    // none either, nothing opens.
    if (!link && item->primarySourceItem())
        link = item->primarySourceItem()->fullItemSectionLink();
    if (!link)
        return;
    if (selectedFeed_ && selectedFeed_->section())
        link->setPrivate(selectedFeed_->section()->isPrivate());
    selectAndFlipToFeed(itemSource()->feedForSection(link), pages_.firstContentPageIndex(), true);
}

void TSPadRootViewController::showSectionForAuthorOfItem(const ItemPtr& item)
{
    if (item && itemSource()) {
        if (auto link = item->authorSectionLink()) {
            platform::Value::Dictionary context;
            context.set(QStringLiteral("source"), QStringLiteral("authorPopover"));
            // selectAndFlipToFeed takes no context, so it is left in the member for
            // setSelectedFeed to pick up.
            usageFromContextDictionary_ = context.build();
            selectAndFlipToFeed(itemSource()->feedForSection(link), pages_.firstContentPageIndex(), true);
        }
    }
    dismissPopoverAnimated(true);
}

void TSPadRootViewController::showSectionContainingSingleItem(const ItemPtr& item)
{
    if (!item || !itemSource())
        return;
    selectAndFlipToFeed(itemSource()->feedForItem(item), pages_.firstContentPageIndex(), false);
}

void TSPadRootViewController::willResetBackButtonStack(const platform::Notification&)
{
    // The frames' paused events are finished by the usage logging of the section views.
}

void TSPadRootViewController::didResetUser(const platform::Notification& notification)
{
    // The reset replaces sections and pages that a running turn still shows, so it is put off by
    // one second, and again if a turn is running then.
    if (flipViewController_ && flipViewController_->isCurrentlyFlipping()) {
        // Retried once the page has come to rest; dropped with the controller.
        userResetRetryTimer_
            = platform::RunLoop::main().scheduleTimer(1.0, false, [weak = weakFrom(this), notification] {
                  if (auto self = weak.lock())
                      self->didResetUser(notification);
              });
        return;
    }
    TSRootViewController::didResetUser(notification);
    // What the guide showed of the accounts is gone with them.
    if (const auto& navigation = searchAndGuide_->addMoreNavigationController())
        TSSectionPickerNavigation::popAccountSubsectionViewControllers(*navigation);
    dismissPopoverAnimated(true);
    if (auto grid = selectedGridView())
        grid->setSelectedView(nullptr, false);
    setMostRecentNotificationIdentifier(QString());

    auto user = TSUser::currentUser();
    const bool wasCover = selectedPageIndex_ == TSPadPageSequence::coverPageIndex;
    if (user && user->tessaryAccount()) {
        const auto before = selectedPageIndex_;
        setShouldUpdateCachedMagazines(true);
        // No reload is asked for here: selecting a table-of-contents page starts one through
        // setSelectedPageIndex.
        setTocSections(user->tocSectionsWithCoverStories(), false);
        if (wasCover)
            return;
        uncachePageViewsExceptViews({});
        // Emptied so that showPageAtIndex doesn't return early when the first table-of-contents
        // page was selected already; the views were just uncached and this page has to be set up
        // again.
        selectedPageIndex_.reset();
        showPageAtIndex(TSPadPageSequence::firstTOCPageIndex, before != TSPadPageSequence::firstTOCPageIndex);
        return;
    }
    // With no account, a finished setup is undone and first launch begins again; an unfinished one
    // is left as it stands.
    if (!isFirstLaunchSetupFinished())
        return;
    pastFirstLaunchCover_ = false;
    firstLaunchPickedSections_.clear();
    setFirstLaunchSetupFinished(false);
    setTocSections(user ? user->tocSectionsWithCoverStories() : SectionList(), false);
    if (TSPreferences::sharedInstance()->shouldAllowFirstLaunchSetup()) {
        showPageAtIndex(TSPadPageSequence::coverPageIndex, true);
    } else {
        addInitialFirstLaunchSectionsWithoutPicker();
        showPageAtIndex(TSPadPageSequence::coverPageIndex, false);
    }
}

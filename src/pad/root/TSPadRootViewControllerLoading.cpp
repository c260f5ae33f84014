// TSPadRootViewController: loading the feeds of the table of contents and of the selected section.
#include "TSPadRootViewController.h"

#include "TSPadRootUsageEvents.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "ui/TSProgressView.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <functional>

// Watches one feed at a time: the old observations are dropped before the new one is added, so
// moving to another section leaves no callback from the previous feed. A null feed simply ends the
// watching.
void TSPadRootViewController::observeFeed(const FeedPtr& feed)
{
    feedObservations_.clear();
    if (!feed)
        return;
    // The callback holds the root weakly, so the observation does not keep it alive. The key
    // changes both when loading starts and when it ends; asking the selected feed whether it is
    // still loading lets only the end through.
    feedObservations_.push_back(
        feed->addObserver(kTSFeedLoadingKey, [weak = weakFrom(this)](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (self && self->selectedFeed_ && !self->selectedFeed_->isLoading())
                self->selectedFeedDidFinishLoading();
        }));
}

namespace {

// The reload overlay's cancel button: the overlay goes, the reload itself goes on.
class ReloadOverlayCancel : public TSProgressViewDelegate {
public:
    explicit ReloadOverlayCancel(std::function<void(TSProgressView&)> cancelled)
        : cancelled_(std::move(cancelled))
    {
    }
    void progressViewDidPressCancel(TSProgressView& view) override { cancelled_(view); }

private:
    std::function<void(TSProgressView&)> cancelled_;
};

} // namespace

// Holds the event until didFinishLoadingFeed sees a feed whose section has this identifier, and
// logs it there with the outcome. A second event for the same identifier replaces the first; a
// null event or an empty identifier is ignored.
void TSPadRootViewController::recordAddServiceEvent(
    const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event)
{
    if (event && !serviceIdentifier.isEmpty())
        addServiceEventsForServiceNames_[serviceIdentifier] = std::move(event);
}

void TSPadRootViewController::hideSelectedSectionReloadOverlay()
{
    if (!selectedSectionReloadProgressView_)
        return;
    // The delegate is detached from the view before both pointers are released, so a cancel press
    // can no longer reach the root through an overlay that is on its way out.
    selectedSectionReloadProgressView_->stopShowingImmediately(true);
    selectedSectionReloadProgressView_->setDelegate({});
    selectedSectionReloadProgressView_.reset();
    reloadOverlayDelegate_.reset();
}

void TSPadRootViewController::selectedFeedDidFinishLoading()
{
    // The overlay pointer doubles as the mark of a covered reload. If the person cancelled the
    // overlay, the pointer is already null and this finish is treated like any other: the page on
    // screen stays and only updateItemsFromSource runs.
    if (selectedSectionReloadProgressView_) {
        // A reload from scratch ends on the section's first page, with nothing open over it, and
        // shows what it brought: the stories it found take the place of those on screen, even when
        // newer ones came in at the top (which, read in passing, would only be offered).
        escapeToTopNavigationView();
        if (selectedFeed_)
            setItems(selectedFeed_->items());
        // The first content page is asked for only after setItems has run, and the overlay is
        // taken away last, so these changes are made while it is still up.
        showPageAtIndex(pages_.firstContentPageIndex(), true);
        hideSelectedSectionReloadOverlay();
    }
    updateItemsFromSource();
    // The refresh card is set after the loading card is cleared, so a feed whose server asked for
    // a refresh ends with the refresh card whatever the first test did.
    if (endCardPageStyle() == kEndCardStyleLoading && !shouldShowLoadingPageForSelectedFeed())
        setEndCardPageStyle(kEndCardStyleNone);
    if (selectedFeed_ && selectedFeed_->serverRequestedRefresh())
        setEndCardPageStyle(kEndCardStyleRefresh);
}

// Handles the end of a load for any feed, not only the selected one, which is why the steps below
// that concern the selected section compare feeds first. Until first launch setup is finished
// nothing is handled, and recorded service events stay in the map.
void TSPadRootViewController::didFinishLoadingFeed(
    const std::shared_ptr<TSItemSource>&, const FeedPtr& feed, const platform::ErrorPtr& error)
{
    if (!isFirstLaunchSetupFinished() || !feed)
        return;
    if (const auto section = feed->section()) {
        if (auto it = addServiceEventsForServiceNames_.find(section->identifier());
            it != addServiceEventsForServiceNames_.end()) {
            // Success is logged as the absence of an error. Erasing the entry makes the event a
            // one-time matter: a later reload of the same section finds nothing to log.
            logUsageEvent(it->second, !error, feed->lastFetchItemCount());
            addServiceEventsForServiceNames_.erase(it);
        }
    }
    // The table of contents shows the feeds' tiles: a finished feed redraws its page.
    updateTOCViews();
    usageEvents_->tryFinishLoggingTOCLoadEvent();
    if (environment().sectionManager && feed->section()
        && feed->section() == environment().sectionManager->allNotificationsSection())
        tryShowNotificationSummaryWithFeed(feed);
    if (error)
        handleLoadingError(error, feed);
    // Lowered after the error handling, so the first feed to finish after reloadAllSections is
    // handled with the flag still raised. If three feeds fail in turn, only the first is handled
    // that way, unless the flag is raised again in between.
    setCanShowUnderConstructionAlert(false);
    // The feed is known to be non-null here, so an expired weak pointer, which locks to null,
    // cannot match. Resetting it gives each request at most one failure message.
    if (feed == reloadAskedForFeed_.lock()) {
        reloadAskedForFeed_.reset();
        // A reload the person asked for that failed says so, whether or not the stories on screen
        // stay: the section is not up to date.
        if (error && feed == selectedFeed_)
            showUserFeedbackText(
                TSLocalizedStringForKey(TSReachability::isOffline() ? QStringLiteral("TOC_NO_INTERNET")
                                                                    : QStringLiteral("REFRESH_FAILED")),
                2.0, true);
    }
}

void TSPadRootViewController::handleLoadingError(const platform::ErrorPtr& error, const FeedPtr& feed)
{
    // The common handling runs first and for any feed; the loading card belongs to the selected
    // section, so another feed's failure leaves it alone.
    TSRootViewController::handleLoadingError(error, feed);
    if (feed && feed == selectedFeed_ && endCardPageStyle() == kEndCardStyleLoading)
        setEndCardPageStyle(kEndCardStyleNone);
}

void TSPadRootViewController::reachabilityDidChange(const platform::Notification&)
{
    // Only the loss of the connection matters here: a loading card would otherwise wait for
    // stories that cannot arrive. Coming back online changes nothing in this method.
    if (TSReachability::isOffline() && endCardPageStyle() == kEndCardStyleLoading)
        setEndCardPageStyle(kEndCardStyleNone);
}

void TSPadRootViewController::tryReloadingTOCSections()
{
    // The load event is begun before any feed is asked to reload, because didFinishLoadingFeed
    // tries to finish it on every feed it handles.
    if (usageEvents_)
        usageEvents_->beginLoggingTOCLoadEvent();
    if (selectedPageIndex_)
        loadSectionsIfNeededForPageAtIndexAndAdjacentPages(*selectedPageIndex_);
    tryUpdateMagazineFeeds();
    tryFetchNotificationsCount();
}

void TSPadRootViewController::loadSectionsIfNeededForPageAtIndexAndAdjacentPages(Index index)
{
    // Turns an absolute page index into one relative to the table of contents, so
    // firstTOCPageIndex + 2 becomes 2. A missing neighbour, or one outside the table of contents,
    // is skipped.
    auto reloadIfTOC = [this](std::optional<Index> page) {
        if (page && pages_.isTOCPageIndex(*page))
            tryReloadingSectionsForTOCPageIndex(*page - TSPadPageSequence::firstTOCPageIndex);
    };
    reloadIfTOC(index);
    if (TSPreferences::sharedInstance()->shouldFetchAdjacentTOCPages()) {
        reloadIfTOC(pages_.previousPageIndexBeforeIndex(index));
        reloadIfTOC(pages_.nextPageIndexAfterIndex(index));
    }
}

void TSPadRootViewController::tryReloadingSectionsForTOCPageIndex(Index relative)
{
    if (!isFirstLaunchSetupFinished() || !itemSource())
        return;
    // Called for its effect, not its result: the page's view is asked for before its feeds load,
    // since updateTOCViews redraws only the views that exist when a feed finishes.
    tocViewAtIndex(relative, true);
    TSPadPageSequence::Sections sections;
    if (const auto* onPage = pages_.tocSectionsForRelativePageIndex(relative))
        sections = *onPage;
    // The cover stories are loaded along with the first page of the table of contents. They are
    // compared by pointer and by identifier, so a page that already lists them does not ask for
    // the same feed twice. The list is a copy, so adding to it leaves the page sequence as it was.
    if (relative == 0 && environment().sectionManager) {
        auto cover = environment().sectionManager->coverStoriesSection();
        if (cover && std::none_of(sections.begin(), sections.end(), [&cover](const SectionPtr& s) {
                return s == cover || (s && s->identifier() == cover->identifier());
            }))
            sections.push_back(cover);
    }
    if (!pages_.pageShowsLiveContent(relative))
        return;
    std::vector<FeedPtr> feeds;
    QStringList identifiers;
    for (const auto& section : sections) {
        if (!section || isPlaceholderSection(section))
            continue;
        auto feed = itemSource()->feedForSection(section);
        // A feed is fetched when it is stale or has never been tried, but not while it is loading.
        // One that was tried before and does not ask for a refresh is left out.
        if (feed && (feed->needsRefresh() || !feed->hasAttemptedLoad()) && !feed->isLoading()) {
            feeds.push_back(feed);
            identifiers << feed->identifier();
        }
    }
    if (feeds.empty())
        return;
    itemSource()->beginReloadingFeeds(feeds);
    TS_LOG_VERBOSE(platform::format(QStringLiteral("Begin reloading feeds for TOC index %d: %@"), relative,
        identifiers.join(QStringLiteral(", "))));
}

void TSPadRootViewController::reloadAllSections(const std::shared_ptr<platform::Object>& sender)
{
    TSRootViewController::reloadAllSections(sender);
    uncacheSectionsExceptSelectedAndBackButtonStackAndTOCAndAudio();
    // Raised before the loads start, so that it is already up when the first of them finishes.
    setCanShowUnderConstructionAlert(true);
    tryReloadingTOCSections();
}

void TSPadRootViewController::reloadSelectedSection()
{
    if (selectedItemView())
        TS_ASSERTION_FAILURE(QStringLiteral("Can't reload selected section while an item is selected"));
    if (!selectedFeed_) {
        TS_ASSERTION_FAILURE(QStringLiteral("Reloading selected feed is nil"));
        return;
    }
    shouldResetSectionCoverView_ = true;
    shouldResetPageViews_ = true;
    // Noted before the reload begins, so that didFinishLoadingFeed recognises the request however
    // soon the feed reports back.
    reloadAskedForFeed_ = selectedFeed_;
    if (itemSource())
        itemSource()->beginReloadingFeeds({ selectedFeed_ });
    // A section that lets go of its items while it reloads is covered until they come back, unless
    // the page on screen shows the loading itself.
    const auto grid = selectedGridView();
    // Asked after the reload has begun, since that is what puts the feed into this state. The last
    // condition keeps a second reload from laying another overlay over the first.
    if (selectedFeed_->isReloadingFromScratch() && !(grid && grid->showsFeedLoadingProgress())
        && !selectedSectionReloadProgressView_) {
        selectedSectionReloadProgressView_
            = TSProgressView::create(TSLocalizedStringForKey(QStringLiteral("LOADING")), true);
        reloadOverlayDelegate_
            = std::make_shared<ReloadOverlayCancel>([weak = weakFrom(this)](TSProgressView& view) {
                  auto self = weak.lock();
                  // The comparison makes sure that a press on an earlier overlay does not clear a
                  // newer one.
                  if (self && self->selectedSectionReloadProgressView_.get() == &view) {
                      view.setDelegate({});
                      self->selectedSectionReloadProgressView_.reset();
                      self->reloadOverlayDelegate_.reset();
                  }
              });
        selectedSectionReloadProgressView_->setDelegate(reloadOverlayDelegate_);
        selectedSectionReloadProgressView_->startShowingInFullscreenOverlayView();
    }
}

bool TSPadRootViewController::canLoadMore() const
{
    return selectedFeed_ && !selectedFeed_->isLoading() && !selectedFeed_->loadMoreFromPageKey().isEmpty();
}

// Tells whether the list on screen still ends where the feed's list ends, comparing the item
// pointers. With A, B, C on screen and N, A, B, C in the feed, both end in C and more may be
// appended. If the feed now holds D, E, F, its next page would not follow C, so the answer is no.
bool TSPadRootViewController::loadMoreAllowedForCurrentItems() const
{
    if (!selectedFeed_ || items_.empty() || !items_.back())
        return false;
    const auto feedItems = selectedFeed_->items();
    return !feedItems.empty() && feedItems.back() == items_.back();
}

void TSPadRootViewController::tryLoadMoreBasedOnPageIndex()
{
    if (!selectedPageIndex_ || !pages_.isContentPageIndex(*selectedPageIndex_))
        return;
    auto preferences = TSPreferences::sharedInstance();
    const Index fromEnd = preferences->isLowBandwidth()
        ? 0
        : static_cast<Index>(std::max(0, preferences->feedFetchLoadMorePagesFromEndCount()));
    const Index maxIndex = pages_.maxPageIndex();
    // With a highest index of 10 and a count of 3, loading starts from page 7; on low bandwidth
    // the count is 0 and only page 10 qualifies. When the count reaches or exceeds the highest
    // index the threshold is 0, so every content page qualifies.
    const Index threshold = maxIndex > fromEnd ? maxIndex - fromEnd : 0;
    if (*selectedPageIndex_ >= threshold)
        loadMoreFromEnd(false);
}

void TSPadRootViewController::loadMoreFromEnd(bool)
{
    if (!canLoadMore())
        return;
    if (loadMoreAllowedForCurrentItems()) {
        if (itemSource())
            itemSource()->beginLoadingMoreItemsForFeed(selectedFeed_);
    } else if (!items_.empty()) {
        TS_LOG_VERBOSE(QStringLiteral("Skipping load more because we're viewing cached content but the item "
                                      "source has new content. We will show the end card page."));
    }
}

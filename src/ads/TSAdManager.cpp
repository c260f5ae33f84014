/*
 * Moves one ad at a time from the server to a page: a change of section or item starts a query,
 * the first usable ad in the answer becomes the waiting one, and viewing it frees the place for
 * the next query. The waiting ad and the pending request together decide whether a query may
 * start, so both are cleared before a new one is wanted. Pictures are loaded ahead, with each ad
 * told when its own arrive. Views, skips, clicks and unplaced ads leave as independent requests
 * whose outcome does not change this state.
 */
#include "ads/TSAdManager.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <limits>

using platform::Value;

namespace {

bool adManagerSameObject(const platform::Object* a, const platform::Object* b)
{
    return platform::objectsEqual(a, b);
}

std::shared_ptr<platform::UserDefaults> adManagerDefaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

std::shared_ptr<TSAdManager> TSAdManager::create()
{
    // The observer is added here and not in the constructor because a weak pointer to the manager
    // exists only once make_shared has returned. Holding it weakly keeps the notification center
    // from prolonging the manager's life.
    auto manager = std::make_shared<TSAdManager>(Key());
    const std::weak_ptr<TSAdManager> weak = manager;
    manager->imageObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        TSImageDidLoadNotification, {}, [weak](const platform::Notification& notification) {
            if (const auto strong = weak.lock())
                strong->imageDidLoad(notification);
        });
    return manager;
}

TSAdManager::TSAdManager(Key)
{
}

TSAdManager::~TSAdManager()
{
    if (pendingRequest_)
        pendingRequest_->cancel();
}

std::shared_ptr<TSAdManager> TSAdManager::defaultManager()
{
    // Gives null both when nothing is installed and when the installed manager is of another
    // class.
    return std::dynamic_pointer_cast<TSAdManager>(TSAdManaging::shared());
}

bool TSAdManager::isAdTrackingLimited()
{
    return adManagerDefaults()->boolForKey(kTSLimitAdTrackingKey);
}

bool TSAdManager::isTrackableURLString(const QString& urlString)
{
    const platform::URL url(urlString);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

Value TSAdManager::adQueryParameters() const
{
    Value::Dictionary parameters;
    if (currentSection_)
        parameters.set(QStringLiteral("section"), Value(currentSection_->identifier()));
    if (currentItem_)
        parameters.set(QStringLiteral("item"), Value(currentItem_->remoteID()));
    // The page count is sent even when it is zero, whereas section and item are left out when
    // absent.
    parameters.set(QStringLiteral("pages"), Value(static_cast<std::int64_t>(unviewedContentPagesRemaining_)));
    // This platform has no advertising identifier, so none is sent; the server is still told when
    // the person asks not to be tracked.
    if (isAdTrackingLimited())
        parameters.set(QStringLiteral("lat"), Value(QStringLiteral("1")));
    return std::move(parameters).build();
}

// --- What is read ---------------------------------------------------------------------------------

void TSAdManager::didSetSelectedSection(const std::shared_ptr<TSSection>& section,
    const std::shared_ptr<TSItem>& item, bool /*hasFetchedNextAdSuccessfullyAtLeastOnce*/,
    std::int32_t unviewedContentPagesRemaining)
{
    TS_ASSERT_MAIN_THREAD();
    // Stored before the early return, so that naming the same section and item again still
    // refreshes the count for the next query.
    unviewedContentPagesRemaining_ = unviewedContentPagesRemaining;
    if (adManagerSameObject(section.get(), currentSection_.get())
        && adManagerSameObject(item.get(), currentItem_.get()))
        return;
    currentSection_ = section;
    currentItem_ = item;
    // The waiting ad and the pending request belong to the previous section or item, and either
    // one would make fetchNextAdIfNeeded return at once. Cancelling comes second, so a request
    // started by an observer of the unplaced notification is dropped too. That observer already
    // sees the new section and item.
    logUnplacedImpressionForNextAd();
    cancelPendingRequest();
    if (section)
        fetchNextAdIfNeeded();
}

// Choosing a section this way passes a null item, so an item named earlier is forgotten and the
// change alone is enough to trigger a new query.
void TSAdManager::didSetSelectedSection(
    const std::shared_ptr<TSSection>& section, bool hasFetchedNextAdSuccessfullyAtLeastOnce)
{
    didSetSelectedSection(
        section, nullptr, hasFetchedNextAdSuccessfullyAtLeastOnce, unviewedContentPagesRemaining_);
}

void TSAdManager::didSetSelectedItem(
    const std::shared_ptr<TSItem>& item, bool hasFetchedNextAdSuccessfullyAtLeastOnce)
{
    didSetSelectedSection(
        currentSection_, item, hasFetchedNextAdSuccessfullyAtLeastOnce, unviewedContentPagesRemaining_);
}

void TSAdManager::setUnviewedContentPagesRemaining(std::int32_t remaining)
{
    // Does not ask again: the new count goes out with the next query, whenever that is made.
    unviewedContentPagesRemaining_ = remaining;
}

void TSAdManager::didReloadSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    // A null section counts as a reload of the current one; a reload of some other section leaves
    // everything as it is.
    if (section && !adManagerSameObject(section.get(), currentSection_.get()))
        return;
    logUnplacedImpressionForNextAd();
    cancelPendingRequest();
    // The interval starts afresh, so pages read before the reload do not bring the next ad nearer.
    contentPagesViewedSinceLastAd_ = 0;
    fetchNextAdIfNeeded();
}

std::int32_t TSAdManager::contentPagesUntilNextAd() const
{
    // An ad that gives 0 gets the default of 3. With 1 page viewed the result is 2, with 3 it is
    // 0, and with 5 it is -2. Both sides are made signed before subtracting, since an unsigned
    // difference would wrap to a huge number instead of going below zero. Zero or less means that
    // an ad is due.
    const std::uint32_t wanted = nextAd_ && nextAd_->minPagesBeforeShown() > 0
        ? nextAd_->minPagesBeforeShown()
        : kTSAdDefaultMinPagesBeforeShown;
    return static_cast<std::int32_t>(wanted) - static_cast<std::int32_t>(contentPagesViewedSinceLastAd_);
}

void TSAdManager::didViewContentPage()
{
    ++contentPagesViewedSinceLastAd_;
}

// --- Fetching ---------------------------------------------------------------------------------------

void TSAdManager::fetchNextAdIfNeeded()
{
    TS_ASSERT_MAIN_THREAD();
    // These checks make the call cheap to repeat, so it can follow every page view without
    // starting a second request.
    if (nextAd_ || pendingRequest_ || !currentSection_)
        return;
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(kTSAdQueryMethod, adQueryParameters());
    // Remembered before the request begins, because both completion handlers ignore a request that
    // is not the pending one.
    pendingRequest_ = request;
    request->setContext(Value(request->url().absoluteString()));
    // The manager owns the request and the request owns its blocks, so a strong capture here would
    // be a reference cycle.
    const std::weak_ptr<TSAdManager> weak = weakFrom(this);
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& ended) {
        if (const auto self = weak.lock())
            self->didFinishAdRequest(std::dynamic_pointer_cast<TSJSONRequest>(ended));
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& ended) {
        if (const auto self = weak.lock())
            self->didFailAdRequest(std::dynamic_pointer_cast<TSJSONRequest>(ended));
    });
    request->begin();
}

void TSAdManager::cancelPendingRequest()
{
    if (!pendingRequest_)
        return;
    // The member is emptied before cancel is called, so a completion block run by the cancellation
    // no longer matches and is ignored.
    auto request = std::move(pendingRequest_);
    pendingRequest_.reset();
    request->cancel();
}

void TSAdManager::didFinishAdRequest(const std::shared_ptr<TSJSONRequest>& request)
{
    // Drops late answers of requests that were cancelled or replaced, which would otherwise
    // install an ad meant for another section or item.
    if (!request || request != pendingRequest_)
        return;
    pendingRequest_.reset();
    const Value result = request->result();
    const Value ads = result.value(QStringLiteral("ads"));
    std::shared_ptr<TSAd> ad;
    // The first image ad wins and the rest of the answer is dropped. The reset matters when no
    // candidate fits: without it the last ad of another type would remain in the variable after
    // the loop.
    for (const Value& candidate : ads.elements()) {
        ad = TSAd::adWithDictionary(candidate);
        if (ad && ad->type() == QLatin1String("image"))
            break;
        ad.reset();
    }
    // Nothing is waiting or pending now, so the next call of fetchNextAdIfNeeded asks the server
    // again.
    if (!ad) {
        TS_LOG_INFO(QStringLiteral("The ad server had no ad for this page"));
        return;
    }
    ad->setDebugRequestString(request->url().absoluteString());
    ad->setDebugResponseString(QString::fromUtf8(platform::JSON::write(result)));
    // Set before the prefetch and the notification, since observers of either may read nextAd.
    // Pictures already in memory are announced during the prefetch, and therefore before the ad
    // itself is.
    nextAd_ = ad;
    prefetchImagesForAd(ad);
    Value::Dictionary info;
    // The current section and item are still those of the query, because changing them cancels the
    // pending request and its answer would not have got this far.
    if (currentSection_)
        info.set(
            QStringLiteral("section"), Value(std::static_pointer_cast<platform::Object>(currentSection_)));
    if (currentItem_)
        info.set(QStringLiteral("item"), Value(std::static_pointer_cast<platform::Object>(currentItem_)));
    auto self = sharedFrom(this);
    platform::NotificationCenter::defaultCenter().post(
        kTSAdManagerNextAdDidBecomeReadyNotification, self, std::move(info).build());
}

void TSAdManager::didFailAdRequest(const std::shared_ptr<TSJSONRequest>& request)
{
    if (!request || request != pendingRequest_)
        return;
    // A failure is only logged and no timer is set; clearing the request lets a later call of
    // fetchNextAdIfNeeded try again.
    pendingRequest_.reset();
    const auto error = request->error();
    TS_LOG_INFO(platform::format(QStringLiteral("Ad request failed: %@"),
        error ? error->localizedDescription() : QStringLiteral("unknown")));
}

void TSAdManager::prefetchImagesForAd(const std::shared_ptr<TSAd>& ad)
{
    TS_ASSERT_MAIN_THREAD();
    if (!ad)
        return;
    auto cache = TSImageCache::sharedCache();
    for (const auto orientation :
        { platform::InterfaceOrientation::Portrait, platform::InterfaceOrientation::LandscapeLeft }) {
        const auto image = ad->remoteImageForInterfaceOrientation(orientation);
        if (!image)
            continue;
        // A picture already in memory is announced at once and never enters the waiting list, as
        // no load is requested for it.
        if (cache->hasInMemoryImageForRemoteImage(image, TSImageCache::kImageSizeLarge)) {
            ad->postImageDidBecomeReady(orientation);
            continue;
        }
        // Listed before the load is requested, so that a notice arriving during the call already
        // finds its entry. The ad is held weakly: waiting for a picture does not keep a discarded
        // ad alive.
        prefetching_.emplace_back(image->uniqueIdentifier(), ad);
        cache->imageForRemoteImage(image, TSImageCache::kImageSizeLarge);
    }
}

void TSAdManager::imageDidLoad(const platform::Notification& notification)
{
    const auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(notification.sender());
    if (!notice || prefetching_.empty())
        return;
    // The list is moved out and rebuilt, because an observer of the ready notification may
    // prefetch another ad and append to it during the loop. Entries whose ad is gone are dropped,
    // and those waiting for another picture are put back.
    auto waiting = std::move(prefetching_);
    prefetching_.clear();
    for (auto& [identifier, weakAd] : waiting) {
        const auto ad = weakAd.lock();
        if (!ad)
            continue;
        if (identifier != notice->uniqueIdentifier()) {
            prefetching_.emplace_back(identifier, weakAd);
            continue;
        }
        // The entry holds no orientation, so both are compared; one picture may serve the two of
        // them.
        for (const auto orientation :
            { platform::InterfaceOrientation::Portrait, platform::InterfaceOrientation::LandscapeLeft }) {
            const auto image = ad->remoteImageForInterfaceOrientation(orientation);
            if (image && image->uniqueIdentifier() == identifier)
                ad->postImageDidBecomeReady(orientation);
        }
    }
}

// --- Views and clicks --------------------------------------------------------------------------------

void TSAdManager::didViewAd(const std::shared_ptr<TSAd>& ad)
{
    TS_ASSERT_MAIN_THREAD();
    if (!ad)
        return;
    // Every view restarts the page interval, including a repeated view of an ad whose impression
    // was logged before.
    contentPagesViewedSinceLastAd_ = 0;
    // Turning back to an older ad must not use up a newer one that is still waiting, so only a
    // match is released. This has to happen before the fetch below, which does nothing while an ad
    // waits.
    if (nextAd_ && adManagerSameObject(nextAd_.get(), ad.get()))
        nextAd_.reset();
    // The identifiers are kept for the manager's whole life, so an ad served again under the same
    // identifier counts no second impression.
    if (!loggedImpressions_.contains(ad->identifier())) {
        loggedImpressions_.insert(ad->identifier());
        report(QStringLiteral("impression"), ad->impressionValue(), ad);
        callTrackingURLs(ad->impressionTrackingURLs());
    }
    fetchNextAdIfNeeded();
}

void TSAdManager::didSkipAd(const std::shared_ptr<TSAd>& ad)
{
    TS_ASSERT_MAIN_THREAD();
    // An ad already seen is not reported as skipped. A skip is not recorded in the set, so the
    // ad's first real view afterwards still logs its impression.
    if (!ad || loggedImpressions_.contains(ad->identifier()))
        return;
    report(QStringLiteral("skip"), ad->impressionValue(), ad);
}

void TSAdManager::didTapHotspot(const Value& hotspot, const std::shared_ptr<TSAd>& ad)
{
    TS_ASSERT_MAIN_THREAD();
    if (!ad)
        return;
    const QString value = hotspot.value(QStringLiteral("clickValue")).toString();
    // A hot spot without a click value is reported with the ad's impression value. Clicks are not
    // limited to one per ad: each tap reports and calls the tracking addresses.
    report(QStringLiteral("click"), value.isEmpty() ? ad->impressionValue() : value, ad);
    callTrackingURLs(ad->clickTrackingURLs());
}

void TSAdManager::didTapButton(const TSAdButtonModel& button, const std::shared_ptr<TSAd>& ad)
{
    TS_ASSERT_MAIN_THREAD();
    if (!ad)
        return;
    report(
        QStringLiteral("click"), button.clickValue.isEmpty() ? ad->impressionValue() : button.clickValue, ad);
    callTrackingURLs(ad->clickTrackingURLs());
}

void TSAdManager::logUnplacedImpressionForNextAd()
{
    if (!nextAd_)
        return;
    // Taken out of the member before posting, so an observer that calls back finds no waiting ad
    // and cannot have it logged twice. The local pointer keeps the ad alive through the report.
    auto ad = std::move(nextAd_);
    nextAd_.reset();
    auto self = sharedFrom(this);
    platform::NotificationCenter::defaultCenter().post(
        kTSAdManagerWillLogUnplacedImpressionForNextAdNotification, self,
        Value::Dictionary { { QStringLiteral("ad"), Value(std::static_pointer_cast<platform::Object>(ad)) } }
            .build());
    report(QStringLiteral("unplaced"), ad->impressionValue(), ad);
}

// --- Promoted content ----------------------------------------------------------------------------------

void TSAdManager::logPromotedContentImpressionWithValueString(const QString& value)
{
    TS_ASSERT_MAIN_THREAD();
    // An empty value is a caller's error here, while the item variants below test for it first and
    // quietly do nothing.
    if (value.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to log an empty promoted content impression"));
        return;
    }
    report(QStringLiteral("promotedImpression"), value, nullptr);
}

void TSAdManager::logPromotedContentClickWithValueString(const QString& value)
{
    TS_ASSERT_MAIN_THREAD();
    if (value.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to log an empty promoted content click"));
        return;
    }
    report(QStringLiteral("promotedClick"), value, nullptr);
}

void TSAdManager::tryLogPromotedContentImpressionForItem(const std::shared_ptr<TSItem>& item)
{
    // Items that are not sponsored or carry no value are normal in a feed, so callers can pass any
    // item without checking.
    if (!item || !item->isSponsored() || item->impressionValue().isEmpty())
        return;
    logPromotedContentImpressionWithValueString(item->impressionValue());
}

void TSAdManager::tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& item)
{
    // Without a click value the tracking addresses are not called either.
    if (!item || !item->isSponsored() || item->clickValue().isEmpty())
        return;
    logPromotedContentClickWithValueString(item->clickValue());
    QStringList urls;
    // Elements that are not strings are left out, and the others go on to the address check in
    // callTrackingURLs.
    for (const Value& url : item->clickTrackingURLStrings().elements())
        if (url.isString())
            urls.append(url.toString());
    callTrackingURLs(urls);
}

// --- Reports
// -------------------------------------------------------------------------------------------------

void TSAdManager::report(const QString& event, const QString& value, const std::shared_ptr<TSAd>& ad)
{
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("event"), Value(event));
    parameters.set(QStringLiteral("value"), Value(value));
    // Promoted content passes a null ad, and its report then has no "ad" entry.
    if (ad)
        parameters.set(QStringLiteral("ad"), Value(ad->identifier()));
    if (isAdTrackingLimited())
        parameters.set(QStringLiteral("lat"), Value(QStringLiteral("1")));
    auto request = TSHTTPRequest::requestWithMethodName<TSHTTPRequest>(
        kTSAdReportMethod, std::move(parameters).build());
    // A report that cannot go now waits in the retry queue rather than being lost.
    request->setCanQueueForRetry(true);
    request->beginWithCompletionBlock([](const TSHTTPRequest::Pointer&) {});
}

void TSAdManager::callTrackingURLs(const QStringList& urls)
{
    // Each address is requested on its own, so an unsuitable one does not hold back the others.
    // Unlike the reports, these requests are not marked for the retry queue.
    for (const QString& text : urls) {
        if (!isTrackableURLString(text)) {
            TS_LOG_WARNING(QStringLiteral("Skipping an ad tracking address that is not a web address"));
            continue;
        }
        auto request = TSHTTPRequest::requestWithURL<TSHTTPRequest>(platform::URL(text));
        // A tracker's redirect may only lead on to another web address.
        request->setRedirectCheck([](const platform::URL& next) {
            return TSAdManager::isTrackableURLString(next.absoluteString());
        });
        request->beginWithCompletionBlock([](const TSHTTPRequest::Pointer&) {});
    }
}

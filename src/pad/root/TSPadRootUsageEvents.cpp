#include "pad/root/TSPadRootUsageEvents.h"

#include "layout/TSPage.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSSection.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadRootUsageEventsHost.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"

#include <utility>

namespace {

const QString kUsageTag = QStringLiteral("[usage]");
const QString kDeprecated = QStringLiteral("deprecated");
const QString kFullscreenWebview = QStringLiteral("fullscreenWebview");

void addUsageEventToLogger(const std::shared_ptr<TSUsageEvent>& event)
{
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

void setIfNotEmpty(TSUsageEventV1& event, const QString& value, const QString& key)
{
    if (!value.isEmpty())
        event.setInteractionDataValue(platform::Value(value), key);
}

} // namespace

TSPadRootUsageEvents::TSPadRootUsageEvents(TSPadRootUsageEventsHost& host)
    : host_(host)
{
}

TSPadRootUsageEvents::~TSPadRootUsageEvents() = default;

void TSPadRootUsageEvents::tryFinishLoggingViewEvents()
{
    TS_ASSERT_MAIN_THREAD();
    tryFinishLoggingSectionViewEvent();
    tryFinishLoggingViewOnWebEvent();
    tryFinishLoggingFranchiseViewEvent();
    tryFinishLoggingSectionPreviewPageViewEvent();
}

void TSPadRootUsageEvents::tryBeginLoggingSectionViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    const auto feed = host_.selectedFeed();
    // Made-up sections (the add-more tile and the like) are no reading.
    if (!feed || feed->isSynthetic())
        return;
    const auto section = feed->section();
    TS_LOG_VERBOSE(platform::format("%@ Started viewing section with id %@", kUsageTag,
        section ? section->identifier() : feed->identifier()));

    if (!sectionViewEventV2_) {
        const QString navFrom = usageFromContextDictionary_.value(QStringLiteral("source")).toString();
        sectionViewEventV2_ = TSUsageFactoryV2::sectionViewedEventForFeed(feed);
        auto enter = TSUsageFactoryV2::sectionEnterEventForFeed(feed);
        if (!navFrom.isEmpty()) {
            if (sectionViewEventV2_)
                sectionViewEventV2_->setEventDataValue(platform::Value(navFrom), TSUsageV2::NavFrom);
            if (enter)
                enter->setEventDataValue(platform::Value(navFrom), TSUsageV2::NavFrom);
        }
        addUsageEventToLogger(enter);
    }
    if (!sectionViewEventV1_) {
        sectionViewEventV1_ = TSUsageFactoryV1::sectionViewEventWithFeed(feed, usageFromContextDictionary_);
        sectionViewEventV1_->beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(
            feed->sidebarSectionGroupList());
        sectionViewEventV1_->setInteractionDataValue(platform::Value(true), kDeprecated);
    }
    TSUsageLogger::sharedLogger()->logAndSendEnterEventWithIdentifier(
        QStringLiteral("section"), nullptr, feed, true);
}

void TSPadRootUsageEvents::tryFinishLoggingSectionViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    const auto feed = host_.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    if (auto event = std::exchange(sectionViewEventV2_, nullptr)) {
        event->takePropertiesFromSection(section);
        event->finish();
        addUsageEventToLogger(event);
    }
    if (auto event = std::exchange(sectionViewEventV1_, nullptr)) {
        if (section) {
            setIfNotEmpty(*event, section->partnerIdentifier(), QStringLiteral("partnerID"));
            setIfNotEmpty(*event, section->sponsoredCampaign(), QStringLiteral("sponsoredCampaign"));
        }
        event->finish();
        const platform::Value from = event->interactionDataValueForKey(QStringLiteral("from"));
        event->setSectionIdentifierForFeed(feed, from);
        addUsageEventToLogger(event);
    }
}

void TSPadRootUsageEvents::tryBeginLoggingViewOnWebEventForItem(
    const std::shared_ptr<TSItem>& item, const QString& sourceURLString)
{
    TS_ASSERT_MAIN_THREAD();
    if (sourceURLString.isEmpty())
        return;
    TS_LOG_VERBOSE(
        platform::format("%@ Started viewing web view for item with url=%@", kUsageTag, sourceURLString));
    // A page replacing another drops the first pair unlogged: its time belongs to the new one.
    viewOnWebUsageEventV2_ = TSUsageFactoryV2::webItemViewedEventForURLString(sourceURLString);
    addUsageEventToLogger(TSUsageFactoryV2::webItemEnterEventForURLString(sourceURLString));

    const platform::Value from = sectionViewEventV1_
        ? sectionViewEventV1_->interactionDataValueForKey(QStringLiteral("from"))
        : platform::Value();
    viewOnWebUsageEventV1_
        = TSUsageFactoryV1::itemViewEventForItem(item, QStringLiteral("webview"), host_.selectedFeed(), from);
    viewOnWebUsageEventV1_->setInteractionDataValue(
        platform::Value(kFullscreenWebview), QStringLiteral("contentType"));
    viewOnWebUsageEventV1_->setInteractionDataValue(platform::Value(true), kDeprecated);
}

void TSPadRootUsageEvents::tryFinishLoggingViewOnWebEvent()
{
    TS_ASSERT_MAIN_THREAD();
    const auto itemView = host_.selectedItemView();
    if (auto event = std::exchange(viewOnWebUsageEventV2_, nullptr)) {
        event->finish();
        addUsageEventToLogger(event);
        // The web page covered the item: its time is not time on the item.
        if (itemView)
            itemView->updateItemViewEventDurationOffset(-static_cast<float>(event->duration()));
    }
    if (auto event = std::exchange(viewOnWebUsageEventV1_, nullptr)) {
        event->finish();
        if (itemView) {
            itemView->addViewEventToSelectedViewEvent(*event, kFullscreenWebview);
            TS_LOG_VERBOSE(
                platform::format("%@ Finished viewing web view for %@ item with id %@ for %.2f seconds",
                    kUsageTag, event->interactionDataValueForKey(QStringLiteral("itemType")).toString(),
                    event->contentIdentifier(), event->duration()));
        } else {
            addUsageEventToLogger(event);
        }
    }
}

void TSPadRootUsageEvents::beginLoggingTOCLoadEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (!tocLoadEvent_)
        tocLoadEvent_ = TSUsageFactoryV1::tocLoadEvent();
}

void TSPadRootUsageEvents::tryFinishLoggingTOCLoadEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (!tocLoadEvent_)
        return;
    const auto sections = host_.tocSections();
    std::uint64_t failed = 0;
    std::uint64_t succeeded = 0;
    for (const auto& section : sections) {
        const auto feed = host_.feedForSection(section);
        if (feed && feed->isLoading())
            return; // a later end of loading finishes it
        // A feed that never loaded but did not fail counts as a success.
        if (feed && feed->failedToLoad())
            ++failed;
        else
            ++succeeded;
    }
    auto event = std::exchange(tocLoadEvent_, nullptr);
    event->finish();
    event->setInteractionDataValue(
        platform::Value(static_cast<std::uint64_t>(sections.size())), QStringLiteral("tiles"));
    event->setInteractionDataValue(platform::Value(failed), QStringLiteral("tilesFailed"));
    event->setInteractionDataValue(platform::Value(succeeded), QStringLiteral("tilesSucceeded"));
    addUsageEventToLogger(event);
}

void TSPadRootUsageEvents::beginLoggingSubsectionNavigationUsageEvent(
    const std::shared_ptr<TSUsageEventV1>& event)
{
    TS_ASSERT_MAIN_THREAD();
    fssNavigationUsageEvent_ = event;
    fssNavigationSelections_ = platform::Value::Array();
}

void TSPadRootUsageEvents::addSubsectionNavigationSelection(const platform::Value& selection)
{
    fssNavigationSelections_.append(selection);
}

void TSPadRootUsageEvents::tryFinishLoggingSubsectionNavigationUsageEvent()
{
    TS_ASSERT_MAIN_THREAD();
    // The finished event stays until the sidebar opens again; a second end must not finish it anew
    // once it is on its way.
    if (!fssNavigationUsageEvent_ || fssNavigationUsageEvent_->isPendingUpload())
        return;
    fssNavigationUsageEvent_->setInteractionDataValue(
        platform::Value(fssNavigationSelections_), QStringLiteral("selections"));
    fssNavigationUsageEvent_->setInteractionDataValue(
        platform::Value(static_cast<std::uint64_t>(fssNavigationSelections_.size())), QStringLiteral("tap"));
    fssNavigationUsageEvent_->finish();
    addUsageEventToLogger(fssNavigationUsageEvent_);
}

void TSPadRootUsageEvents::tryBeginLoggingFranchiseViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (franchiseViewEvent_)
        return;
    const auto franchise = host_.franchiseOfSelectedPageView();
    if (!franchise)
        return;
    franchiseViewEvent_
        = TSUsageFactoryV1::franchiseDisplayedEventForFranchise(franchise, host_.selectedFeed());
    setIfNotEmpty(*franchiseViewEvent_, franchise->partnerID(), QStringLiteral("partnerID"));
    setIfNotEmpty(*franchiseViewEvent_, franchise->sponsoredCampaign(), QStringLiteral("sponsoredCampaign"));
    franchiseViewEvent_->setInteractionDataValue(
        platform::Value(static_cast<std::uint64_t>(host_.existingPagesForFranchise(franchise).size())),
        QStringLiteral("numPages"));
    TS_LOG_VERBOSE(
        platform::format("%@ Started viewing franchise with id %@", kUsageTag, franchise->remoteID()));
    TSUsageLogger::sharedLogger()->logAndSendEnterEventWithIdentifier(QStringLiteral("franchise"));
}

void TSPadRootUsageEvents::tryFinishLoggingFranchiseViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (auto event = std::exchange(franchiseViewEvent_, nullptr)) {
        event->finish();
        addUsageEventToLogger(event);
    }
}

void TSPadRootUsageEvents::tryUpdateFranchiseViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (franchiseViewEvent_) {
        const auto franchise = host_.franchiseOfSelectedPageView();
        const QString open
            = franchiseViewEvent_->interactionDataValueForKey(QStringLiteral("franchiseID")).toString();
        if (!franchise || open != franchise->remoteID())
            tryFinishLoggingFranchiseViewEvent();
    }
    tryBeginLoggingFranchiseViewEvent();
}

void TSPadRootUsageEvents::tryBeginLoggingSectionPreviewPageViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (sectionPreviewPageViewEvent_ || !host_.isSelectedPageViewSectionPreviewPage())
        return;
    const auto feed = host_.selectedFeed();
    sectionPreviewPageViewEvent_ = TSUsageFactoryV1::sectionPreviewPageViewEventForFeed(feed);
    TS_LOG_VERBOSE(platform::format("%@ Started viewing section preview page in feed: %@", kUsageTag,
        feed ? feed->identifier() : QString()));
}

void TSPadRootUsageEvents::tryFinishLoggingSectionPreviewPageViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (auto event = std::exchange(sectionPreviewPageViewEvent_, nullptr)) {
        event->finish();
        addUsageEventToLogger(event);
    }
}

void TSPadRootUsageEvents::tryUpdateSectionPreviewPageViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (sectionPreviewPageViewEvent_ && !host_.isSelectedPageViewSectionPreviewPage())
        tryFinishLoggingSectionPreviewPageViewEvent();
    tryBeginLoggingSectionPreviewPageViewEvent();
}

void TSPadRootUsageEvents::setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard)
{
    TS_ASSERT_MAIN_THREAD();
    namespace values = TSUsageV2Values;
    const auto grid = host_.selectedGridView();
    const auto itemView = host_.selectedItemView();
    QString from;
    if (fromPasteboard)
        from = values::kNavFromClipboard;
    else if (grid && grid->isAudioPopoverVisible())
        from = values::kNavFromAudioPlayback;
    else if (grid && grid->isSocialPopoverVisible())
        from = values::kNavFromSocialCard;
    else if (itemView && itemView->isWebViewNavigatingInline())
        from = values::kNavFromLinkMode;
    else if (host_.selectedItem())
        from = values::kNavFromDetail;
    else
        from = values::kNavFromLayout;
    TSUsageLogger::sharedLogger()->setStateStashValue(values::kItemFlipNavFromStateStashKey, from);
}

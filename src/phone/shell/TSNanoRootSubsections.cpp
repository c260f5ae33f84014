// TSNanoRootViewController: the timelines' questions and news, and the drawer of a service's
// sub-sections: a section picker that a timeline opens under its header, kept between openings while
// the service keeps it.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSignInFlow.h"
#include "foundation/TSPreferences.h"
#include "guide/TSSectionPickerViewController.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>

namespace {

// Phones this short leave no lid under the drawer.
constexpr float kShortPhoneHeight = 480;

std::shared_ptr<TSService> serviceOfFeed(const std::shared_ptr<TSFeed>& feed)
{
    const auto section = feed ? feed->section() : nullptr;
    const auto services = TSServiceManager::defaultManager();
    return section && services ? services->service(section->serviceName()) : nullptr;
}

} // namespace

// --- The timelines' questions --------------------------------------------------------------------------

std::optional<bool> TSNanoRootViewController::timelineViewControllerShouldUncacheFeed(
    TSNanoTimelineViewController&, const FeedPtr&)
{
    return !isRestoringSectionOnLaunch();
}

std::optional<bool> TSNanoRootViewController::timelineViewControllerShouldEnableTitleButton(
    TSNanoTimelineViewController& timeline)
{
    return shouldEnableTimelineHeaderViewTitleButtonForFeed(timeline.selectedFeed());
}

std::optional<bool> TSNanoRootViewController::timelineViewControllerShouldFlipToTop(
    TSNanoTimelineViewController&)
{
    return !isPopoverShown();
}

bool TSNanoRootViewController::timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&)
{
    return !isShowingTOCDrawer() && !isShowingSearchDrawer()
        && !(quickSearch_ && quickSearch_->isPresented());
}

bool TSNanoRootViewController::timelineViewControllerShouldShowCloseButton(
    TSNanoTimelineViewController& timeline)
{
    if (!navigation_)
        return true;
    const auto& stack = navigation_->stack();
    const auto it = std::find_if(stack.begin(), stack.end(),
        [&](const Controller& controller) { return controller.get() == &timeline; });
    if (it == stack.end())
        return true;
    // The tab interface's cover stories sit right above the tabs and have nothing to go back to.
    const auto index = std::distance(stack.begin(), it);
    return TSPreferences::sharedInstance()->interfaceType() == 2 ? index > 1 : index > 0;
}

bool TSNanoRootViewController::shouldEnableTimelineHeaderViewTitleButtonForFeed(const FeedPtr& feed) const
{
    if (subsectionNavigationController_)
        return true;
    if (!feed)
        return false;
    if (const auto list = feed->sidebarFSSSectionGroupList(); list && !list->sections().empty())
        return true;
    const auto service = serviceOfFeed(feed);
    return service && service->isSubscriptionService();
}

// --- The timelines' news -------------------------------------------------------------------------------

void TSNanoRootViewController::timelineViewControllerDidSetSelectedFeed(
    TSNanoTimelineViewController& timeline, const FeedPtr& feed)
{
    if (navigation_) {
        const auto& stack = navigation_->stack();
        if (std::any_of(
                stack.begin(), stack.end(), [&](const Controller& c) { return c.get() == &timeline; }))
            uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    }
    if (subsectionNavigationController_)
        if (auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(
                subsectionNavigationController_->topViewController()))
            picker->setSelectedSection(feed ? feed->section() : nullptr);
}

void TSNanoRootViewController::timelineViewControllerDidFinishLoadingFeed(
    TSNanoTimelineViewController& timeline, const FeedPtr& feed)
{
    timeline.setHeaderViewTitleButtonEnabled(shouldEnableTimelineHeaderViewTitleButtonForFeed(feed));
}

bool TSNanoRootViewController::isSubsectionDrawerView(platform::View* view) const
{
    return view && subsectionNavigationController_ && subsectionNavigationController_->isViewLoaded()
        && subsectionNavigationController_->view().get() == view;
}

void TSNanoRootViewController::timelineViewControllerDidShowDrawer(
    TSNanoTimelineViewController&, platform::View* contentView)
{
    if (!isSubsectionDrawerView(contentView))
        return;
    // The drawer's navigation is timed until this drawer closes, even when the sub-sections are
    // dropped (the person left the service) before it does.
    subsectionDrawerView_ = platform::View::sharedFrom(contentView);
    subsectionNavigationSelections_.clear();
    subsectionNavigationUsageEvent_
        = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("fssSelected"));
    flows().readMarks().tryFetchUnreadCounts();
}

void TSNanoRootViewController::timelineViewControllerDidCloseDrawer(
    TSNanoTimelineViewController&, platform::View* contentView)
{
    const auto timed = subsectionDrawerView_.lock();
    if (contentView && (isSubsectionDrawerView(contentView) || timed.get() == contentView)) {
        subsectionDrawerView_.reset();
        finishSubsectionNavigationUsageEvent();
    }
}

void TSNanoRootViewController::finishSubsectionNavigationUsageEvent()
{
    const auto& event = subsectionNavigationUsageEvent_;
    if (!event)
        return;
    platform::Value::Array picked;
    for (const QString& name : subsectionNavigationSelections_)
        picked.append(platform::Value(name));
    event->setInteractionDataValue(std::move(picked).build(), QStringLiteral("selections"));
    event->setInteractionDataValue(
        platform::Value(std::uint64_t(subsectionNavigationSelections_.size())), QStringLiteral("tap"));
    event->finish();
    addPhoneUsageEvent(event);
}

// --- The sub-section drawer ------------------------------------------------------------------------------

void TSNanoRootViewController::timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController& timeline)
{
    const FeedPtr feed = timeline.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    const auto service = serviceOfFeed(feed);
    const auto list = feed ? feed->sidebarFSSSectionGroupList() : nullptr;
    if (!subsectionNavigationController_) {
        auto picker = std::make_shared<TSSectionPickerViewController>();
        picker->setSectionList(list);
        picker->setTitle(section ? section->displayName() : QString());
        picker->setDelegate(
            std::static_pointer_cast<TSSectionPickerViewControllerDelegate>(sharedFrom(this)));
        picker->setHideAddSectionButtons(true);
        picker->setServiceName(section ? section->serviceName() : QString());
        picker->setShowSignInPromptView(service && service->isSubscriptionService());
        picker->setDisplayStyle(1);
        picker->setAlwaysShowSectionHeaderView(true);
        auto navigation = platform::NavigationController::create(picker);
        navigation->setNavigationBarHidden(true);
        subsectionNavigationController_ = navigation;
    }
    if (!service || !service->preserveFSSWhenNavigatingSubsections()) {
        const auto& controllers = subsectionNavigationController_->viewControllers();
        if (auto first = controllers.empty()
                ? nullptr
                : std::dynamic_pointer_cast<TSSectionPickerViewController>(controllers.front()))
            first->setSectionList(list);
    }
    if (platform::Screen::mainScreen().bounds().size.height > kShortPhoneHeight)
        timeline.openDrawerAndDisplayViewController(
            subsectionNavigationController_, kSubsectionDrawerContext);
    else
        timeline.openDrawerAndDisplayViewController(
            subsectionNavigationController_, 0, kSubsectionDrawerContext);
}

bool TSNanoRootViewController::isInSubsectionDrawer(const TSSectionPickerViewController& picker) const
{
    if (!subsectionNavigationController_)
        return false;
    const auto& controllers = subsectionNavigationController_->viewControllers();
    return std::any_of(controllers.begin(), controllers.end(),
        [&](const std::shared_ptr<platform::ViewController>& c) { return c.get() == &picker; });
}

void TSNanoRootViewController::sectionPickerDidPickSection(
    TSSectionPickerViewController& picker, const SectionPtr& section, const QString& searchQuery)
{
    if (isInSubsectionDrawer(picker) && section) {
        subsectionNavigationSelections_ << section->displayName();
        platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("masthead"), selectedSection(), selectedItem()));
        if (const auto group = section->parentGroup()) {
            context.set(QStringLiteral("sectionGroupIdentifier"), group->identifier());
            context.set(QStringLiteral("strategy"), group->strategy());
        }
        usageFromContextDictionary_ = std::move(context).build();
    }
    if (section)
        didSelectSection(section, searchQuery);
}

void TSNanoRootViewController::sectionPickerDidDrillIntoSection(
    TSSectionPickerViewController& picker, const SectionPtr& section)
{
    if (isInSubsectionDrawer(picker) && section)
        subsectionNavigationSelections_ << section->displayName();
}

void TSNanoRootViewController::sectionPickerDidTryPickingDisabledSection(
    TSSectionPickerViewController&, const SectionPtr& section)
{
    const QString service = section ? section->serviceName() : QString();
    if (const auto controller
        = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(service))
        controller->tryShowFSSLimitedAccessWarning();
}

void TSNanoRootViewController::sectionPickerDidTapSignInButtonForServiceNamed(
    TSSectionPickerViewController&, const QString& serviceName)
{
    presentAccountSetupControllerWithServiceNamed(
        serviceName, nullptr, 0, QStringLiteral("usageSocialLoginOriginFSS"), QString());
}

void TSNanoRootViewController::sectionPickerDidTapURL(
    TSSectionPickerViewController&, const platform::URL& url)
{
    displayWebViewWithURL(url);
}

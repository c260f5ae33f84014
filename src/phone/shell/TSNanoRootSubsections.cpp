/*
 * Keeps one navigation controller with a section picker at its root, opens it as a timeline's
 * drawer, and reports what is picked in it. Showing the drawer starts a usage event, the picker's
 * callbacks gather section names while it is open, and closing it finishes the event and hands it
 * to the host. A pick also goes to the host, which is told to select the section. The kept
 * controller is shared state: while it is set, the title button is enabled, its pickers count as
 * the drawer's, and the next opening uses it again, so dropping it changes all three.
 */
#include "TSNanoRootSubsections.h"

#include "TSNanoRootSubsectionsHost.h"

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
constexpr float kSubsectionsShortPhoneHeight = 480;

// Gives null for a null feed, a feed without a section, or a missing service manager, so callers
// can pass whatever feed they have and test just the result.
std::shared_ptr<TSService> subsectionsServiceOfFeed(const std::shared_ptr<TSFeed>& feed)
{
    const auto section = feed ? feed->section() : nullptr;
    const auto services = TSServiceManager::defaultManager();
    return section && services ? services->service(section->serviceName()) : nullptr;
}

} // namespace

std::shared_ptr<TSNanoRootSubsections> TSNanoRootSubsections::create(TSNanoRootSubsectionsHost& host)
{
    return std::make_shared<TSNanoRootSubsections>(Key(), host);
}

TSNanoRootSubsections::TSNanoRootSubsections(Key, TSNanoRootSubsectionsHost& host)
    : host_(host)
{
}

TSNanoRootSubsections::~TSNanoRootSubsections() = default;

bool TSNanoRootSubsections::shouldEnableTimelineHeaderViewTitleButtonForFeed(
    const std::shared_ptr<TSFeed>& feed) const
{
    // Asked before the feed, so a kept drawer enables the button even when there is no feed.
    if (subsectionNavigationController_)
        return true;
    if (!feed)
        return false;
    // A missing or empty list does not settle the answer: a subscription service still enables the
    // button below.
    if (const auto list = feed->sidebarFSSSectionGroupList(); list && !list->sections().empty())
        return true;
    const auto service = subsectionsServiceOfFeed(feed);
    return service && service->isSubscriptionService();
}

bool TSNanoRootSubsections::isSubsectionDrawerView(platform::View* view) const
{
    // isViewLoaded() is asked before view(), so that merely comparing does not cause the drawer's
    // view to be made.
    return view && subsectionNavigationController_ && subsectionNavigationController_->isViewLoaded()
        && subsectionNavigationController_->view().get() == view;
}

void TSNanoRootSubsections::timelineDidShowDrawer(platform::View* contentView)
{
    // Drawers other than the sub-sections' are ignored, so they neither restart the timing nor
    // clear the names.
    if (!isSubsectionDrawerView(contentView))
        return;
    // The drawer's navigation is timed until this drawer closes, even when the sub-sections are
    // dropped (the person left the service) before it does.
    subsectionDrawerView_ = platform::View::sharedFrom(contentView);
    // Cleared on showing and not on closing, so the last visit's names can still be read until the
    // next drawer shows.
    subsectionNavigationSelections_.clear();
    subsectionNavigationUsageEvent_
        = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("fssSelected"));
    host_.tryFetchUnreadCounts();
}

void TSNanoRootSubsections::timelineDidCloseDrawer(platform::View* contentView)
{
    const auto timed = subsectionDrawerView_.lock();
    // Either match will do: the kept controller's view, or the view remembered on showing, in case
    // the controller has been dropped or replaced since. The null test matters because an expired
    // weak pointer also yields null and would match a null contentView.
    if (contentView && (isSubsectionDrawerView(contentView) || timed.get() == contentView)) {
        subsectionDrawerView_.reset();
        finishSubsectionNavigationUsageEvent();
    }
}

void TSNanoRootSubsections::finishSubsectionNavigationUsageEvent()
{
    const auto& event = subsectionNavigationUsageEvent_;
    // There is no event until a sub-section drawer has first been shown.
    if (!event)
        return;
    platform::Value::Array picked;
    for (const QString& name : subsectionNavigationSelections_)
        picked.append(platform::Value(name));
    // The names keep the order of the taps, and drilling into a section counts like picking one:
    // drilling into World and then picking Asia gives the selections World and Asia and a tap
    // count of 2.
    event->setInteractionDataValue(std::move(picked).build(), QStringLiteral("selections"));
    event->setInteractionDataValue(
        platform::Value(std::uint64_t(subsectionNavigationSelections_.size())), QStringLiteral("tap"));
    event->finish();
    host_.addUsageEvent(event);
}

void TSNanoRootSubsections::openDrawerForTimeline(TSNanoTimelineViewController& timeline)
{
    const auto feed = timeline.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    const auto service = subsectionsServiceOfFeed(feed);
    const auto list = feed ? feed->sidebarFSSSectionGroupList() : nullptr;
    // Title, service name and sign-in prompt are set only when the picker is made; a kept drawer
    // opens again with the ones it has. Code that needs them renewed must drop the controller
    // first.
    if (!subsectionNavigationController_) {
        auto picker = std::make_shared<TSSectionPickerViewController>();
        picker->setSectionList(list);
        picker->setTitle(section ? section->displayName() : QString());
        // sharedFrom(this) needs the object to be owned by a shared pointer, which create() sees
        // to.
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
    // A service that preserves its drawer finds it again as it was left. For the others the list
    // is renewed from the present feed, on the first controller and not the top one, since the top
    // one may be a level the person drilled into.
    if (!service || !service->preserveFSSWhenNavigatingSubsections()) {
        const auto& controllers = subsectionNavigationController_->viewControllers();
        if (auto first = controllers.empty()
                ? nullptr
                : std::dynamic_pointer_cast<TSSectionPickerViewController>(controllers.front()))
            first->setSectionList(list);
    }
    // The comparison is strict: a screen 480 high takes the second call, with its explicit 0, and
    // one 568 high takes the first. Both pass the context string by which
    // keepDrawerOfShownTimeline() knows the drawer again.
    if (platform::Screen::mainScreen().bounds().size.height > kSubsectionsShortPhoneHeight)
        timeline.openDrawerAndDisplayViewController(
            subsectionNavigationController_, kSubsectionDrawerContext);
    else
        timeline.openDrawerAndDisplayViewController(
            subsectionNavigationController_, 0, kSubsectionDrawerContext);
}

void TSNanoRootSubsections::selectSection(const SectionPtr& section)
{
    // The mark goes to the picker on top, which is the level the person sees. If something other
    // than a section picker is on top, nothing is marked.
    if (subsectionNavigationController_)
        if (auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(
                subsectionNavigationController_->topViewController()))
            picker->setSelectedSection(section);
}

bool TSNanoRootSubsections::keepDrawerOfShownTimeline(
    const std::shared_ptr<TSNanoTimelineViewController>& shown)
{
    // The context is checked because a timeline may be showing a drawer of another kind. The
    // drawer on screen replaces the kept one, so later calls work on what the person sees.
    if (shown && shown->isShowingDrawer() && shown->drawerContext() == kSubsectionDrawerContext) {
        subsectionNavigationController_
            = std::dynamic_pointer_cast<platform::NavigationController>(shown->drawerViewController());
        return true;
    }
    // The service asked is that of the host's selected feed. With no feed or no service the kept
    // drawer is dropped.
    const auto service = subsectionsServiceOfFeed(host_.selectedFeed());
    if (!service || !service->preserveFSSWhenNavigatingSubsections())
        subsectionNavigationController_.reset();
    return false;
}

void TSNanoRootSubsections::tryUncacheFSSAfterNavigatingFromSection(
    const SectionPtr& previous, const SectionPtr& section)
{
    // A drawer whose view is in a window is left alone whatever the host's rule says, so it is not
    // dropped while on screen; the rule is asked only for one that is out of sight.
    if (subsectionNavigationController_
        && !(subsectionNavigationController_->isViewLoaded()
            && subsectionNavigationController_->view()->window())
        && !host_.shouldPreserveFSSWhenNavigatingFromSection(previous, section))
        subsectionNavigationController_.reset();
}

bool TSNanoRootSubsections::isInSubsectionDrawer(const TSSectionPickerViewController& picker) const
{
    if (!subsectionNavigationController_)
        return false;
    const auto& controllers = subsectionNavigationController_->viewControllers();
    // Searches the whole stack, so pickers reached by drilling down count too, and compares
    // addresses, so another picker with this same delegate does not.
    return std::any_of(controllers.begin(), controllers.end(),
        [&](const std::shared_ptr<platform::ViewController>& c) { return c.get() == &picker; });
}

void TSNanoRootSubsections::sectionPickerDidPickSection(
    TSSectionPickerViewController& picker, const SectionPtr& section, const QString& searchQuery)
{
    if (isInSubsectionDrawer(picker) && section) {
        subsectionNavigationSelections_ << section->displayName();
        // Built before didSelectSection() is called, while the host still answers with the section
        // and item the person is leaving.
        platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("masthead"), host_.selectedSection(), host_.selectedItem()));
        if (const auto group = section->parentGroup()) {
            context.set(QStringLiteral("sectionGroupIdentifier"), group->identifier());
            context.set(QStringLiteral("strategy"), group->strategy());
        }
        host_.setUsageFromContextDictionary(std::move(context).build());
    }
    // A pick from a picker outside the drawer skips the names and the usage context above but
    // still opens its section.
    if (section)
        host_.didSelectSection(section, searchQuery);
}

void TSNanoRootSubsections::sectionPickerDidDrillIntoSection(
    TSSectionPickerViewController& picker, const SectionPtr& section)
{
    // Only the name is noted; drilling down opens nothing in the timeline.
    if (isInSubsectionDrawer(picker) && section)
        subsectionNavigationSelections_ << section->displayName();
}

void TSNanoRootSubsections::sectionPickerDidTryPickingDisabledSection(
    TSSectionPickerViewController&, const SectionPtr& section)
{
    const QString service = section ? section->serviceName() : QString();
    // A service without a subscription controller gets no warning.
    if (const auto controller
        = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(service))
        controller->tryShowFSSLimitedAccessWarning();
}

void TSNanoRootSubsections::sectionPickerDidMarkAllAsReadForSection(
    TSSectionPickerViewController&, const SectionPtr& section)
{
    host_.markAllItemsReadInSection(section);
}

void TSNanoRootSubsections::sectionPickerDidTapSignInButtonForServiceNamed(
    TSSectionPickerViewController&, const QString& serviceName)
{
    // The null says that no existing account is to be logged in to again, and the origin string
    // tells that the request came from this drawer.
    host_.presentAccountSetupControllerWithServiceNamed(
        serviceName, nullptr, 0, QStringLiteral("usageSocialLoginOriginFSS"), QString());
}

void TSNanoRootSubsections::sectionPickerDidTapURL(TSSectionPickerViewController&, const platform::URL& url)
{
    host_.displayWebViewWithURL(url);
}

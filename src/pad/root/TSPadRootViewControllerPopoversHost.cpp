/*
 * Answers the popovers' questions about the tablet root and carries their requests into it.
 * Section changes and the closing of the back history go through the contents flow, while read
 * marks and magazines go through the common flows. Parts that can be absent, such as the item
 * actions or the selected grid page, are tested and lead to false or to no action; the contents
 * flow is used without a test and must exist by then. Beside its link to the root, the class adds
 * one piece of state, the usage event of a sub-section showing, which is opened by the begin
 * method and closed by the finish method.
 */
#include "TSPadRootViewControllerPopoversHost.h"
#include "user/TSSubscriptionServiceController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"

#include "TSPadRootItemActions.h"
#include "TSPadRootScreens.h"
#include "TSPadRootSectionChanges.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "guide/TSSectionPickerViewController.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "pad/items/TSGridView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"

TSPadRootViewControllerPopoversHost::TSPadRootViewControllerPopoversHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

std::shared_ptr<TSPopoverController> TSPadRootViewControllerPopoversHost::popoverController() const
{
    return root_.popoverController();
}

void TSPadRootViewControllerPopoversHost::setPopoverController(
    const std::shared_ptr<TSPopoverController>& popover)
{
    root_.setPopoverController(popover);
}

bool TSPadRootViewControllerPopoversHost::popoverShouldDismiss(
    const std::shared_ptr<TSPopoverController>& popover)
{
    // The magazine flow decides, so it can keep a popover open.
    return root_.flows().magazines().popoverShouldDismiss(popover);
}

bool TSPadRootViewControllerPopoversHost::isSelectedGridPopoverVisible() const
{
    const auto grid = root_.selectedGridView();
    // This is the grid page's own popover, apart from the one in the root's slot. With no grid
    // page selected the answer is false.
    return grid && grid->isPopoverVisible();
}

void TSPadRootViewControllerPopoversHost::dismissSelectedGridPopoverAnimated(bool animated)
{
    if (auto grid = root_.selectedGridView())
        grid->dismissPopoverAnimated(animated);
}

bool TSPadRootViewControllerPopoversHost::shouldTryFlipToSectionCover() const
{
    // Without item actions there is no flip to try, and tryFlipToSectionCover does nothing in the
    // same case.
    return root_.itemActions() && root_.itemActions()->shouldTryFlipToSectionCover();
}

void TSPadRootViewControllerPopoversHost::tryFlipToSectionCover()
{
    if (root_.itemActions())
        root_.itemActions()->tryFlipToSectionCover();
}

std::shared_ptr<platform::ViewController> TSPadRootViewControllerPopoversHost::makeSubsectionPicker(
    const SubsectionPickerSettings& settings)
{
    const auto screens = TSPadRootScreens::shared();
    // The picker comes from a factory in the shared screens. When none is set the result is null.
    return screens->subsectionPicker ? screens->subsectionPicker(settings) : nullptr;
}

bool TSPadRootViewControllerPopoversHost::isSubscriptionService(const QString& serviceName) const
{
    // An empty name is turned down before the lookup. Any other name counts when the manager has a
    // subscription controller for it.
    return !serviceName.isEmpty()
        && TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(serviceName) != nullptr;
}

void TSPadRootViewControllerPopoversHost::didPickSection(
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    root_.tocFlow()->sectionChanges().didPickSection(section, searchQuery);
}

void TSPadRootViewControllerPopoversHost::updateTOCForReorderedSection(
    const std::shared_ptr<TSSection>& section)
{
    root_.tocFlow()->sectionChanges().updateTOCForReorderedSection(section);
}

std::shared_ptr<TSSection> TSPadRootViewControllerPopoversHost::tocHistorySection() const
{
    // This is a static call, so unlike the dismissal below it does not need the root's contents
    // flow.
    return TSPadRootBackHistory::tocHistorySection();
}

void TSPadRootViewControllerPopoversHost::backHistoryPopoverDidDismiss()
{
    root_.tocFlow()->backHistory().backHistoryPopoverDidDismiss();
}

void TSPadRootViewControllerPopoversHost::showLastSelectedTOCViewAnimated(bool animated)
{
    root_.showLastSelectedTOCViewAnimated(animated);
}

void TSPadRootViewControllerPopoversHost::popToBackButtonSection(const std::shared_ptr<TSSection>& section)
{
    root_.popToBackButtonSection(section);
}

void TSPadRootViewControllerPopoversHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount, const QString& fromContext)
{
    // A sign-in started from a popover carries no Facebook settings and no lightbox, hence the 0
    // and the empty identifier.
    root_.presentAccountSetupControllerWithServiceNamed(
        serviceName, reloginAccount, 0, fromContext, QString());
}

void TSPadRootViewControllerPopoversHost::displayWebViewWithURL(const platform::URL& url)
{
    root_.displayWebViewWithURL(url);
}

void TSPadRootViewControllerPopoversHost::showSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    root_.showSectionForAuthorOfItem(item);
}

void TSPadRootViewControllerPopoversHost::setSubsectionPickerSectionGroupList(
    const std::shared_ptr<platform::ViewController>& picker, const std::shared_ptr<TSSectionGroupList>& list)
{
    // Only a TSSectionPickerViewController can take the list. A null picker or another kind of
    // controller fails the cast and is left alone.
    if (auto sectionPicker = std::dynamic_pointer_cast<TSSectionPickerViewController>(picker))
        sectionPicker->setSectionList(list);
}

bool TSPadRootViewControllerPopoversHost::preservesSubsectionsWhenNavigating(const QString& serviceName) const
{
    const auto service
        = serviceName.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(serviceName);
    // An empty or unknown name leaves service null, which gives false.
    return service && service->preserveFSSWhenNavigatingSubsections();
}

void TSPadRootViewControllerPopoversHost::tryFetchUnreadCounts()
{
    root_.flows().readMarks().tryFetchUnreadCounts();
}

void TSPadRootViewControllerPopoversHost::beginSubsectionNavigationUsageEvent(
    const std::shared_ptr<TSSectionGroupList>&)
{
    // Beginning again while an event is still open replaces it, and the earlier one is not logged.
    // The section list is not read.
    fssNavigationUsageEvent_ = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("fssSelected"));
}

void TSPadRootViewControllerPopoversHost::tryFinishLoggingSubsectionNavigationUsageEvent(
    const QStringList& selections)
{
    // Moving the event out empties the field, so a second finish for the same showing stops at the
    // test below and the showing is logged at most once.
    auto event = std::move(fssNavigationUsageEvent_);
    if (!event)
        return;
    platform::Value::Array picked;
    for (const auto& name : selections)
        picked.append(platform::Value(name));
    event->setInteractionDataValue(std::move(picked).build(), QStringLiteral("selections"));
    // The tap value is the number of selections: picking "A" and then "B" gives the list A, B and
    // a tap of 2, and picking nothing gives an empty list and 0.
    event->setInteractionDataValue(platform::Value(std::uint64_t(selections.size())), QStringLiteral("tap"));
    event->finish();
    // Logging does not bring the logger into being. If there is none yet, the event is finished
    // but not handed on.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

void TSPadRootViewControllerPopoversHost::tryShowFSSLimitedAccessAlertViewForServiceName(
    const QString& serviceName)
{
    const auto manager = TSServiceManager::defaultManager();
    // The warning belongs to the subscription controller, so a service without one shows nothing.
    if (const auto partner = manager ? manager->subscriptionServiceControllerWithId(serviceName) : nullptr)
        partner->tryShowFSSLimitedAccessWarning();
}

void TSPadRootViewControllerPopoversHost::markAllItemsReadInSection(const std::shared_ptr<TSSection>& section)
{
    // Marking works on a feed, so the section is first turned into its feed. If the item source,
    // section, feed or social controller is missing, nothing is marked.
    const auto feed = root_.itemSource() && section ? root_.itemSource()->feedForSection(section) : nullptr;
    if (feed && root_.socialController())
        root_.socialController()->markAllItemsReadInFeed(feed);
}

void TSPadRootViewControllerPopoversHost::followAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    if (root_.itemActions())
        root_.itemActions()->followAuthorOfItem(item);
}

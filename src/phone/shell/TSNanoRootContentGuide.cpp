// TSNanoRootViewController: the content guide on the stack, what its screens and the first-launch
// screen ask of the root, and what the guide reports.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "foundation/TSPreferences.h"
#include "guide/TSContentGuideDataSource.h"
#include "guide/TSNanoContentGuideActions.h"
#include "guide/TSNanoFirstLaunchActions.h"
#include "guide/TSSearchBar.h"
#include "model/TSSection.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

namespace {

inline const QString kPhoneGuideFirstLaunchTileOrigin
    = QStringLiteral("usageSocialLoginOriginFirstLaunchPlaceholderTile");
// A new post without an item.
constexpr std::int32_t kPhoneGuideComposeRequestType = 7;

} // namespace

void TSNanoRootViewController::registerGuideActions()
{
    handle(kTSPresentFirstLaunchAccountSetupForServiceName, [this](QString serviceName) {
        presentAccountSetupControllerWithServiceNamed(
            serviceName, nullptr, 0, kPhoneGuideFirstLaunchTileOrigin, QString());
    });
    handle(kTSPresentTessaryAccountLoginViewWithContextString,
        [this](QString context) { presentTessaryAccountLoginViewWithContextString(context); });
    handle(kTSPresentTessaryAccountSetupViewWithContextString,
        [this](QString context) { presentTessaryAccountSetupViewWithContextString(context, QString()); });
    handle(kTSNanoComposeButtonTapped,
        [this](platform::Control*) { showComposeForItem(nullptr, kPhoneGuideComposeRequestType); });
}

// --- Showing and hiding --------------------------------------------------------------------------------

bool TSNanoRootViewController::isContentGuideVisible() const
{
    return navigation_ && TSNanoContentGuideViewController::isContentGuideScreen(navigation_->top().get());
}

void TSNanoRootViewController::toggleContentGuide()
{
    if (isShowingTOCDrawer() || isContentGuideVisible())
        hideContentGuideAnimated(true);
    else
        showContentGuide(std::shared_ptr<platform::Object>());
}

void TSNanoRootViewController::showContentGuide(const std::shared_ptr<platform::Object>&)
{
    showContentGuideWithPreselectedSectionIdentifierPath({}, QString());
}

void TSNanoRootViewController::showContentGuide(
    const QStringList& selectionPath, const QString& scrollToSection)
{
    showContentGuideWithPreselectedSectionIdentifierPath(selectionPath, scrollToSection);
}

std::shared_ptr<TSNanoContentGuideViewController>
TSNanoRootViewController::newRootContentGuideViewController()
{
    auto guide = std::make_shared<TSNanoContentGuideViewController>();
    guide->setDelegate(std::static_pointer_cast<TSNanoContentGuideViewControllerDelegate>(sharedFrom(this)));
    guide->setContentGuideDataSource(TSContentGuideDataSource::sharedDataSource());
    guide->setShowCustomNavBar(true);
    guide->customNavBar()->setShowBackButton(true);
    guide->customNavBar()->setShowBottomLine(true);
    if (navigation_)
        guide->setNanoNavigationController(navigation_);
    return guide;
}

void TSNanoRootViewController::showContentGuideWithPreselectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    if (!navigation_)
        return;
    if (TSPreferences::sharedInstance()->interfaceType() == 1) {
        // The simple interface keeps the reader's sections in the drawer.
        showTOCDrawer();
    } else {
        auto guide = newRootContentGuideViewController();
        auto shown = guide->viewControllerToPushForSelectedSectionIdentifierPath(path);
        auto screen = std::dynamic_pointer_cast<TSNanoViewController>(shown);
        navigation_->pushViewController(screen ? screen : guide, true);
        if (!scrollToSectionIdentifier.isEmpty())
            guide->setSelectedSectionIdentifierPath({}, scrollToSectionIdentifier);
    }
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated()) {
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("contentGuide open")));
        logger->logAndSendEnterEventWithIdentifier(QStringLiteral("content_guide"));
    }
    flows().readMarks().tryFetchUnreadCounts();
}

void TSNanoRootViewController::hideContentGuideAnimated(bool animated)
{
    if (isShowingTOCDrawer()) {
        hideTOCDrawerAnimated(animated, {});
        return;
    }
    if (!navigation_ || navigation_->stack().empty())
        return;
    // Down to the first screen that is not the guide's; all the guide's, the bottom one.
    const auto& stack = navigation_->stack();
    Controller target = stack.front();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!TSNanoContentGuideViewController::isContentGuideScreen(it->get())) {
            target = *it;
            break;
        }
    if (target != navigation_->top())
        navigation_->popToViewController(target, animated);
}

// --- What the guide reports ----------------------------------------------------------------------------

void TSNanoRootViewController::contentGuideViewControllerDidPickSection(
    TSNanoContentGuideViewController& guide, const std::shared_ptr<TSSection>& section,
    const QString& searchQuery)
{
    if (!section)
        return;
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        TSNanoContentGuideViewController::kUsageContext, selectedSection(), selectedItem()));
    context.set(QStringLiteral("rootGroupIdentifier"), guide.selectionPathRootGroupIdentifier());
    usageFromContextDictionary_ = std::move(context).build();
    didSelectSection(section, searchQuery);
}

void TSNanoRootViewController::contentGuideViewControllerDidTryPickingDisabledSection(
    TSNanoContentGuideViewController&, const std::shared_ptr<TSSection>& section)
{
    const QString service = section ? section->serviceName() : QString();
    if (const auto controller
        = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(service))
        controller->tryShowFSSLimitedAccessWarning();
}

void TSNanoRootViewController::contentGuideViewControllerDidTapSearchView(
    TSNanoContentGuideViewController&, TSSearchBar& bar)
{
    presentQuickSearchForSearchView(&bar, true);
}

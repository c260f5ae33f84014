/*
 * Adapts the guide's split view controller and fullscreen controller to the interfaces the tablet
 * root uses, and registers them with the root's shared set of screens. The content guide passes
 * its calls on to split_. The drawer passes its calls to presenter_ and, as that presenter's
 * delegate, turns the did-show and did-hide callbacks into calls of the two stored handlers.
 * install() and uninstall() work on a copy of the shared TSPadRootScreens and then publish the
 * copy.
 */
#include "pad/root/TSPadSearchAndGuideScreens.h"

#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"
#include "pad/root/TSPadSubsectionPickerViewController.h"

#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSContentGuideDataSource.h"

// The data source is set at construction, so the split controller has it before viewController()
// can hand it out.
TSPadSearchAndGuideContentGuide::TSPadSearchAndGuideContentGuide()
    : split_(std::make_shared<TSAddMoreSplitViewController>())
{
    split_->setContentGuideDataSource(TSContentGuideDataSource::sharedDataSource());
}

TSPadSearchAndGuideContentGuide::~TSPadSearchAndGuideContentGuide() = default;

std::shared_ptr<platform::ViewController> TSPadSearchAndGuideContentGuide::viewController()
{
    return split_;
}

void TSPadSearchAndGuideContentGuide::setSelectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    split_->setSelectedSectionIdentifierPath(path, scrollToSectionIdentifier);
}

// Reads the selection from split_ at each call; no copy is kept here that could go stale.
QStringList TSPadSearchAndGuideContentGuide::selectedSectionIdentifierPath() const
{
    return split_->selectionPath();
}

void TSPadSearchAndGuideContentGuide::selectMasterRowWithIdentifier(const QString& identifier)
{
    split_->selectMasterRowWithIdentifier(identifier);
}

void TSPadSearchAndGuideContentGuide::beginUsageEventLogging()
{
    split_->beginUsageEventLogging();
}

void TSPadSearchAndGuideContentGuide::completeUsageEventLogging()
{
    split_->completeUsageEventLogging();
}

void TSPadSearchAndGuideContentGuide::setDelegate(
    std::weak_ptr<TSAddMoreSplitViewControllerDelegate> delegate)
{
    split_->setDelegate(std::move(delegate));
}

// --- The drawer ----------------------------------------------------------------------------------------

std::shared_ptr<TSPadSearchAndGuideDrawer> TSPadSearchAndGuideDrawer::create()
{
    // The delegate is set after make_shared because a constructor has no shared_ptr to its own
    // object yet. A drawer made without this step would not pass on shows and hides to its
    // handlers.
    auto drawer = std::make_shared<TSPadSearchAndGuideDrawer>();
    drawer->presenter_->setDelegate(std::static_pointer_cast<TSAddMoreFullscreenControllerDelegate>(drawer));
    return drawer;
}

TSPadSearchAndGuideDrawer::TSPadSearchAndGuideDrawer()
    : presenter_(std::make_shared<TSAddMoreFullscreenController>())
{
}

bool TSPadSearchAndGuideDrawer::isVisible() const
{
    return presenter_->isVisible();
}

void TSPadSearchAndGuideDrawer::setShowFromLeft(bool fromLeft)
{
    presenter_->setShowFromLeft(fromLeft);
}

void TSPadSearchAndGuideDrawer::setRibbonButton(const std::shared_ptr<platform::View>& button)
{
    presenter_->setRibbonButton(button);
}

void TSPadSearchAndGuideDrawer::setDrawerWidth(float width)
{
    presenter_->setDrawerWidth(width);
}

void TSPadSearchAndGuideDrawer::showAddMoreViewController(
    const std::shared_ptr<platform::ViewController>& controller,
    const std::shared_ptr<platform::View>& inView, bool animated)
{
    presenter_->showAddMoreViewController(controller, inView, animated);
}

std::shared_ptr<platform::View> TSPadSearchAndGuideDrawer::fullscreenView() const
{
    return presenter_->fullscreenView();
}

void TSPadSearchAndGuideDrawer::hideAddMoreViewControllerAnimated(bool animated)
{
    presenter_->hideAddMoreViewControllerAnimated(animated);
}

// Replaces both handlers together. An empty function is allowed and simply means that event goes
// unreported.
void TSPadSearchAndGuideDrawer::setHandlers(ShowHideHandler didShow, ShowHideHandler didHide)
{
    didShow_ = std::move(didShow);
    didHide_ = std::move(didHide);
}

void TSPadSearchAndGuideDrawer::addMoreFullscreenControllerDidShow(
    TSAddMoreFullscreenController&, bool animated)
{
    // Holds the drawer until the handler returns, since the handler may drop the last other
    // reference to it.
    auto self = sharedFrom(this);
    if (didShow_)
        didShow_(*this, animated);
}

void TSPadSearchAndGuideDrawer::addMoreFullscreenControllerDidHide(
    TSAddMoreFullscreenController&, bool animated)
{
    // The same hold as for showing: a drawer may well be released by its owner once it is hidden.
    auto self = sharedFrom(this);
    if (didHide_)
        didHide_(*this, animated);
}

// --- Installing ----------------------------------------------------------------------------------------

void TSPadSearchAndGuideScreens::install()
{
    // Starts from a copy of the current set, so makers installed by others, such as
    // accountSetupScreen, are carried over. The shared set changes only at setShared(), when all
    // four makers are in place.
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    screens->contentGuide = [] { return std::make_shared<TSPadSearchAndGuideContentGuide>(); };
    // Goes through create() rather than make_shared, as only create() connects the drawer to its
    // presenter.
    screens->contentGuideDrawer = [] { return TSPadSearchAndGuideDrawer::create(); };
    screens->quickSearch = [] { return std::make_shared<TSPadSearchAndGuideQuickSearch>(); };
    // Builds a new picker per call from the settings passed in. The lambda captures nothing, so it
    // holds no popovers alive between calls.
    screens->subsectionPicker = [](const TSPadRootPopoversHost::SubsectionPickerSettings& settings) {
        auto picker = TSPadSubsectionPickerViewController::create(settings.popovers);
        picker->setTitle(settings.title);
        picker->setServiceName(settings.serviceName);
        picker->setAlwaysShowSectionHeaderView(true);
        picker->setSectionList(settings.sectionGroupList);
        // The cast gives the lambda the base pointer as its return type, so callers see only a
        // plain view controller.
        return std::static_pointer_cast<platform::ViewController>(picker);
    };
    TSPadRootScreens::setShared(std::move(screens));
}

void TSPadSearchAndGuideScreens::uninstall()
{
    // Empties the four slots that install() fills and keeps the rest. Makers that were there
    // before install() are not brought back.
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    screens->contentGuide = nullptr;
    screens->contentGuideDrawer = nullptr;
    screens->quickSearch = nullptr;
    screens->subsectionPicker = nullptr;
    TSPadRootScreens::setShared(std::move(screens));
}

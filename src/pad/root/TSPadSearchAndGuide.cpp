/*
 * Runs the search overlay and the content guide drawer over the selected page, reaching pages and
 * navigation through the host. A search tap is turned into start and end frames in the container's
 * coordinates, and picks come back through the delegate methods to the host. The guide and its
 * navigation controller are built on first opening and reused, while the drawer around them lasts
 * for one showing. Changed guide data only raises a flag; the rebuild happens once the drawer is
 * hidden, either at once or from the hide handler.
 */
#include "pad/root/TSPadSearchAndGuide.h"

#include "pad/root/TSPadContentGuide.h"
#include "pad/root/TSPadContentGuideDrawer.h"
#include "pad/root/TSPadQuickSearchPresenting.h"

#include "guide/TSSectionPickerViewController.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<TSPadSearchAndGuide> TSPadSearchAndGuide::create(TSPadSearchAndGuideHost& host)
{
    auto guide = std::make_shared<TSPadSearchAndGuide>(Key(), host);
    // Observing starts here and not in the constructor because a weak pointer to the object exists
    // only once a shared pointer owns it. The weak capture keeps the stored observation from
    // holding its own owner alive.
    guide->observations_.push_back(
        platform::NotificationCenter::defaultCenter().addObserver(kTSSectionsJSONDidUpdateNotification, {},
            [weak = guide->weakFrom(guide.get())](const platform::Notification&) {
                if (auto self = weak.lock())
                    self->sectionsJSONDidUpdate();
            }));
    return guide;
}

TSPadSearchAndGuide::TSPadSearchAndGuide(Key, TSPadSearchAndGuideHost& host)
    : host_(host)
{
}

TSPadSearchAndGuide::~TSPadSearchAndGuide() = default;

// --- Quick search --------------------------------------------------------------------------------------

void TSPadSearchAndGuide::tableOfContentsViewDidTapSearchView(const std::shared_ptr<platform::View>& tocView,
    const std::shared_ptr<platform::View>& searchView, platform::Rect barFrame)
{
    TS_ASSERT_MAIN_THREAD();
    const auto search = host_.quickSearchPresentationController();
    const auto container = host_.containerView();
    if (!search || !container || !tocView || !searchView)
        return;
    // The overlay lives in the container, so both frames are converted to its coordinates. A
    // search view 200 wide whose left edge lies 50 into the container has bounds starting at 0 and
    // a converted frame starting at 50.
    const auto from = searchView->convertRectToView(searchView->bounds(), container.get());
    const auto to = tocView->convertRectToView(barFrame, container.get());
    search->setTranslucent(true);
    search->presentQuickSearch(from, to, container, true, false);
}

void TSPadSearchAndGuide::gridViewDidTapSearchButton(const std::shared_ptr<platform::View>& searchButton,
    const std::shared_ptr<platform::View>& headerView, platform::Rect barFrame, bool headerIsTranslucent)
{
    TS_ASSERT_MAIN_THREAD();
    const auto search = host_.quickSearchPresentationController();
    const auto container = host_.containerView();
    if (!search || !container || !searchButton || !headerView)
        return;
    // Set only after the checks above, so an early return can't leave the header in its searching
    // state with no overlay to end it. removeSearchOverlayAnimated() clears it again.
    host_.setSelectedPageSearching(true);
    const auto from = searchButton->convertRectToView(searchButton->bounds(), container.get());
    const auto to = headerView->convertRectToView(barFrame, container.get());
    search->setTranslucent(headerIsTranslucent);
    search->presentQuickSearch(from, to, container, true, true);
}

void TSPadSearchAndGuide::showSearchWithTerm(const QString& term)
{
    TS_ASSERT_MAIN_THREAD();
    // Opening comes first, since it keeps the old search text; the given term then replaces it.
    presentQuickSearch();
    if (auto search = host_.quickSearchPresentationController())
        search->setSearchTerm(term);
}

void TSPadSearchAndGuide::presentQuickSearch()
{
    TS_ASSERT_MAIN_THREAD();
    host_.escapeToTopNavigationView();
    if (host_.isCoverOrAdPageSelected()) {
        // Switches without animation, and the checks below are asked again afterwards, so a start
        // from the cover continues with the contents page now selected.
        host_.showLastSelectedTOCViewAnimated(false);
        host_.forceReloadFlipViewAtSelectedIndex();
    }
    if (host_.isSectionPageSelected() || host_.isTOCPageSelected())
        host_.fakeTapOnSelectedPageSearch();
}

bool TSPadSearchAndGuide::isSearchOverlayPresented() const
{
    const auto search = host_.quickSearchPresentationController();
    return search && search->isPresented();
}

void TSPadSearchAndGuide::updateQuickSearchLayoutIfNeeded()
{
    const auto search = host_.quickSearchPresentationController();
    if (!search || !search->isPresented())
        return;
    // Other kinds of page have no search bar for the overlay to line up with, so its frame stays
    // as it was.
    if (!host_.isTOCPageSelected() && !host_.isSectionPageSelected())
        return;
    const auto page = host_.selectedPageView();
    const auto frame = host_.selectedPageFrameForQuickSearchBar();
    // In the overlay's parent, the container, as the frame it was presented towards: the root view
    // would put it off by the status bar above the container.
    const auto container = host_.containerView();
    if (page && frame && container)
        search->updateParentSearchBarFrame(page->convertRectToView(*frame, container.get()));
}

void TSPadSearchAndGuide::searchPresentationControllerDidSelectSection(
    const std::shared_ptr<TSSection>& section, const QString& searchTerm, const QString& usageExitPath)
{
    // Must come before the pick: the stored context is meant for the next section view, which the
    // pick leads to. The search text goes into that context only, and the pick itself gets an
    // empty query.
    host_.setUsageContextForSearch(searchTerm, usageExitPath);
    host_.didPickSection(section, QString());
}

void TSPadSearchAndGuide::searchPresentationControllerDidFinishSearching()
{
    removeSearchOverlayAnimated(true);
}

void TSPadSearchAndGuide::searchPresentationControllerDidSelectSection(TSQuickSearchPresentationController&,
    const std::shared_ptr<TSSection>& section, const QString& searchTerm, const QString& usageExitPath)
{
    // Drops the controller argument and joins the plain overload, so both entry points behave
    // alike.
    searchPresentationControllerDidSelectSection(section, searchTerm, usageExitPath);
}

void TSPadSearchAndGuide::searchPresentationControllerDidFinishSearching(TSQuickSearchPresentationController&)
{
    searchPresentationControllerDidFinishSearching();
}

void TSPadSearchAndGuide::removeSearchOverlayAnimated(bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (host_.isSectionPageSelected()) {
        if (animated) {
            // The header's search control comes back once the overlay has started to shrink.
            endSearching_
                = platform::RunLoop::main().scheduleTimer(kEndSearchingDelay, false, [weak = weakFrom(this)] {
                      if (auto self = weak.lock())
                          self->host_.setSelectedPageSearching(false);
                  });
        } else {
            host_.setSelectedPageSearching(false);
        }
    } else if (host_.isTOCPageSelected()) {
        host_.setSelectedPageSearching(false);
    }
    // Runs whatever page is selected, so the overlay also goes when the page underneath has no
    // search state to clear.
    if (auto search = host_.quickSearchPresentationController())
        search->dismissQuickSearchAnimated(animated);
}

// --- Content guide -------------------------------------------------------------------------------------

bool TSPadSearchAndGuide::isContentGuideVisible() const
{
    // The drawer is released after hiding, so a null drawer simply means the guide is closed.
    return drawer_ && drawer_->isVisible();
}

void TSPadSearchAndGuide::showContentGuide()
{
    QStringList path;
    // Taking the waiting identifier also clears it, so it is used for one opening. With "profile"
    // waiting, this call passes the path ["profile"] and the next one an empty path, which leaves
    // the guide's selection alone.
    if (!sectionIdentifierToSelect_.isEmpty())
        path << std::exchange(sectionIdentifierToSelect_, QString());
    showContentGuideWithPreselectedSectionIdentifierPath(path, QString());
}

void TSPadSearchAndGuide::toggleContentGuide()
{
    if (isContentGuideVisible())
        hideContentGuide();
    else
        showContentGuide();
}

void TSPadSearchAndGuide::hideContentGuide()
{
    hideContentGuideAnimated(true);
}

void TSPadSearchAndGuide::hideContentGuideAnimated(bool animated)
{
    // The visibility check also covers the null drawer, so hiding a closed guide does nothing.
    if (isContentGuideVisible())
        drawer_->hideAddMoreViewControllerAnimated(animated);
}

void TSPadSearchAndGuide::addMoreSplitViewControllerDidPickSection(TSAddMoreSplitViewController& controller,
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    const auto master = controller.masterViewController();
    // The picked section may lie below the selected master row, so the group is taken from that
    // row. With no master or no selection the host gets an empty group.
    const auto root = master ? master->selectedSection() : nullptr;
    host_.contentGuideDidPickSection(section, searchQuery, root ? root->groupIdentifier() : QString());
}

void TSPadSearchAndGuide::hideContentGuide(TSAddMoreSplitViewController&)
{
    hideContentGuide();
}

void TSPadSearchAndGuide::addMoreSplitViewControllerDidReorderSection(
    TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section)
{
    host_.contentGuideDidReorderSection(section);
}

void TSPadSearchAndGuide::addMoreSplitViewControllerDidPressTessaryAccountSignIn(
    TSAddMoreSplitViewController&)
{
    host_.contentGuideDidPressTessaryAccountSignIn();
}

void TSPadSearchAndGuide::addMoreSplitViewControllerDidPressTessaryAccountCreate(
    TSAddMoreSplitViewController&)
{
    host_.contentGuideDidPressTessaryAccountCreate();
}

void TSPadSearchAndGuide::addMoreSplitViewControllerDidTryPickingDisabledSection(
    TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section)
{
    host_.contentGuideDidTryPickingDisabledSection(section);
}

std::shared_ptr<platform::ViewController>
TSPadSearchAndGuide::addMoreSplitViewControllerSignInViewControllerForServiceNamed(
    TSAddMoreSplitViewController&, const QString& serviceName, const QString& usageOrigin,
    const QString& facebookStatusText)
{
    return host_.contentGuideSignInViewControllerForServiceNamed(
        serviceName, usageOrigin, facebookStatusText);
}

void TSPadSearchAndGuide::addMoreSplitViewControllerDidMarkAllAsReadForSection(
    TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section)
{
    host_.contentGuideDidMarkAllAsReadForSection(section);
}

void TSPadSearchAndGuide::showContentGuideWithPreselectedSection(
    const std::shared_ptr<TSSection>& section, const std::shared_ptr<TSSection>& drillDownSection)
{
    QStringList path;
    const QString first = section ? section->identifier() : QString();
    // A drill-down only makes sense below its parent. Sections "a" and "b" give ["a", "b"], but a
    // null first section gives an empty path even when a drill-down is passed.
    if (!first.isEmpty()) {
        path << first;
        if (drillDownSection && !drillDownSection->identifier().isEmpty())
            path << drillDownSection->identifier();
    }
    showContentGuideWithPreselectedSectionIdentifierPath(path, QString());
}

void TSPadSearchAndGuide::showContentGuideWithPreselectedSectionScrollTo(
    const std::shared_ptr<TSSection>& section, const QString& scrollToSectionIdentifier)
{
    QStringList path;
    if (section && !section->identifier().isEmpty())
        path << section->identifier();
    // The scroll target counts only along with a section: with an empty path the guide isn't asked
    // to select or scroll.
    showContentGuideWithPreselectedSectionIdentifierPath(path, scrollToSectionIdentifier);
}

void TSPadSearchAndGuide::showContentGuideWithPreselectedSectionIdentifier(const QString& identifier)
{
    showContentGuideWithPreselectedSectionIdentifierPath(
        identifier.isEmpty() ? QStringList() : QStringList { identifier }, QString());
}

void TSPadSearchAndGuide::showContentGuideWithPreselectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    // Read before anything is shown, because the drawer is told at the end whether this is a fresh
    // opening or a change of path in an open guide.
    const bool wasVisible = isContentGuideVisible();
    if (!navigation_) {
        // The former setting is put back afterwards rather than plain true, so a caller that had
        // animations switched off finds them still off.
        const bool animationsWereOn = platform::View::areAnimationsEnabled();
        platform::View::setAnimationsEnabled(false);
        contentGuide_ = host_.makeContentGuide();
        if (contentGuide_)
            contentGuide_->setDelegate(
                std::static_pointer_cast<TSAddMoreSplitViewControllerDelegate>(sharedFrom(this)));
        auto root = contentGuide_ ? contentGuide_->viewController() : nullptr;
        // An empty controller stands in when there is no guide, so navigation_ is set from here on
        // and the code below can use it unchecked.
        if (!root)
            root = std::make_shared<platform::ViewController>();
        navigation_ = platform::NavigationController::create(root);
        navigation_->setNavigationBarHidden(true);
        platform::View::setAnimationsEnabled(animationsWereOn);
    }
    if (!path.isEmpty() && contentGuide_) {
        // Called for its effect alone: asking for the view loads it before the path is applied.
        if (auto controller = contentGuide_->viewController())
            controller->view();
        contentGuide_->setSelectedSectionIdentifierPath(path, scrollToSectionIdentifier);
    }
    navigation_->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleHeight | platform::AutoresizingFlexibleLeftMargin);
    // The hide handler releases the drawer, so a reopened guide gets a new one and the setup runs
    // again. If none can be made, the guide and its selection stay ready for a later call.
    if (!drawer_) {
        drawer_ = host_.makeContentGuideDrawer();
        if (!drawer_)
            return;
        drawer_->setShowFromLeft(false);
        // The handlers are stored in a drawer this object owns; a strong capture would make the
        // two keep each other alive.
        const auto weak = weakFrom(this);
        drawer_->setHandlers(
            [weak](TSPadContentGuideDrawer& drawer, bool animated) {
                if (auto self = weak.lock())
                    self->addMoreFullscreenControllerDidShow(drawer, animated);
            },
            [weak](TSPadContentGuideDrawer& drawer, bool animated) {
                if (auto self = weak.lock())
                    self->addMoreFullscreenControllerDidHide(drawer, animated);
            });
    }
    // Set on each showing and not just when the drawer is made, since another page with another
    // ribbon button may be selected by now.
    drawer_->setRibbonButton(host_.currentPageRibbonButton());
    drawer_->setDrawerWidth(kDrawerWidth);
    drawer_->showAddMoreViewController(navigation_, host_.containerView(), !wasVisible);
    host_.tryFetchUnreadCounts();
}

void TSPadSearchAndGuide::selectContentGuideSectionIdentifier(const QString& identifier)
{
    // An existing guide moves its selection directly. Without one the identifier waits for
    // showContentGuide(); the openings with a given path don't use it up.
    if (contentGuide_)
        contentGuide_->selectMasterRowWithIdentifier(identifier);
    else
        sectionIdentifierToSelect_ = identifier;
}

bool TSPadSearchAndGuide::resetContentGuideIfAsked()
{
    // While the guide is open the flag stays raised and nothing is torn down under the reader's
    // hands; the hide handler tries again.
    if (!shouldResetContentGuide_ || isContentGuideVisible())
        return false;
    // The superview holds its own reference to the view, so it is detached before the controllers
    // are released. Views that were not loaded are left unloaded.
    if (contentGuide_)
        if (auto controller = contentGuide_->viewController(); controller && controller->isViewLoaded())
            controller->view()->removeFromSuperview();
    contentGuide_.reset();
    if (navigation_ && navigation_->isViewLoaded())
        navigation_->view()->removeFromSuperview();
    // Goes together with the guide: the next opening builds a new guide only when navigation_ is
    // null.
    navigation_.reset();
    shouldResetContentGuide_ = false;
    return true;
}

void TSPadSearchAndGuide::tryResetContentGuide()
{
    resetContentGuideIfAsked();
}

void TSPadSearchAndGuide::sectionsJSONDidUpdate()
{
    shouldResetContentGuide_ = true;
    // With the guide open the reset is put off and the ribbon stays still. A guide that was not
    // built yet counts as reset, so the ribbon can bounce before the first opening too.
    if (!resetContentGuideIfAsked())
        return;
    const auto search = host_.quickSearchPresentationController();
    if (host_.isFlipping() || (search && search->isPresented()))
        return;
    // New content to announce on the ribbon.
    if (auto ribbon = host_.currentPageRibbonButton())
        host_.bounceRibbonButton(ribbon);
}

void TSPadSearchAndGuide::settingDidChange(const platform::Notification& notification)
{
    if (notification.userInfo()[QStringLiteral("settingName")].toString()
        != QStringLiteral("GoogleReaderDisabled"))
        return;
    // Takes the same route as new guide data, but without the ribbon bounce.
    shouldResetContentGuide_ = true;
    tryResetContentGuide();
}

void TSPadSearchAndGuide::addMoreFullscreenControllerDidShow(
    TSPadContentGuideDrawer& drawer, bool /*animated*/)
{
    // A late callback from a drawer that is no longer the current one must not start usage logging
    // for the guide.
    if (&drawer != drawer_.get())
        return;
    if (contentGuide_)
        contentGuide_->beginUsageEventLogging();
}

void TSPadSearchAndGuide::addMoreFullscreenControllerDidHide(
    TSPadContentGuideDrawer& drawer, bool /*animated*/)
{
    if (&drawer != drawer_.get())
        return;
    // Holds the object to the end of the method, in case one of the calls below releases its last
    // outside owner.
    auto self = sharedFrom(this);
    if (contentGuide_)
        contentGuide_->completeUsageEventLogging();
    // Drops a sign-in screen so that the next opening starts at the guide's root. Other pushed
    // screens are kept, as part of the state the guide returns to.
    if (navigation_ && host_.isAccountSetupScreen(navigation_->topViewController()))
        navigation_->popToRootViewControllerAnimated(false);
    // Carries out a reset asked for while the guide was open. It relies on the drawer already
    // reporting itself hidden when it calls this handler. Logging and popping come earlier because
    // the reset discards the objects they need.
    tryResetContentGuide();
    drawer_.reset();
}

bool TSPadSearchAndGuide::isNotificationsListShowing() const
{
    if (!isContentGuideVisible() || !contentGuide_ || !navigation_)
        return false;
    const auto path = contentGuide_->selectedSectionIdentifierPath();
    // The list shows only when the first path entry is the notifications row and the guide's root
    // is alone on the stack. With one screen pushed the size is 2 and the answer is false.
    return !path.isEmpty() && path.front() == kNotificationsRow && navigation_->viewControllers().size() == 1;
}

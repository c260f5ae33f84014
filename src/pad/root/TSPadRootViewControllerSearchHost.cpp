/*
 * Gives quick search and the content guide their view of the tablet root: it supplies their
 * screens, tells them what is selected and turns their picks into section changes. Requests about
 * the selected page try the grid page first and then the contents page, and on other pages do
 * nothing or give an empty result. The quick search controller is made on first request and kept,
 * while the factories for the guide and its drawer are asked again at each call. Section picks end
 * in the contents flow, but disabled sections and mark-all-read requests go to the popovers.
 */
#include "TSPadRootViewControllerSearchHost.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootPopovers.h"
#include "TSPadRootScreens.h"
#include "TSPadRootSectionChanges.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootTOCPageView.h"
#include "TSPadRootViewController.h"
#include "TSPadSearchAndGuide.h"
#include "TSPadSearchAndGuideQuickSearch.h"

#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "flip/TSFlipViewController.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadAccountSetup.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/Value.h"
#include "toc/TSRibbonButton.h"

TSPadRootViewControllerSearchHost::TSPadRootViewControllerSearchHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

std::shared_ptr<TSPadQuickSearchPresenting>
TSPadRootViewControllerSearchHost::quickSearchPresentationController() const
{
    // The delegate is attached only when the controller is made, not on later calls. The first
    // request must therefore come after the root has its search and guide, or the kept controller
    // would stay without a delegate.
    if (!quickSearch_) {
        const auto screens = TSPadRootScreens::shared();
        // A factory set in the shared screens goes before the built-in quick search. If it returns
        // null, nothing is kept and the next call asks it again.
        quickSearch_ = screens->quickSearch ? screens->quickSearch()
                                            : std::make_shared<TSPadSearchAndGuideQuickSearch>();
        // The root owns both the host and its search and guide.
        if (quickSearch_ && root_.searchAndGuide())
            quickSearch_->setSearchDelegate(root_.searchAndGuide());
    }
    return quickSearch_;
}

std::shared_ptr<TSPadContentGuide> TSPadRootViewControllerSearchHost::makeContentGuide()
{
    const auto screens = TSPadRootScreens::shared();
    // A missing guide factory is logged as well as giving null; a missing drawer factory below
    // gives null without a message.
    if (!screens->contentGuide)
        TSPadRootScreens::logMissing("contentGuide");
    return screens->contentGuide ? screens->contentGuide() : nullptr;
}

std::shared_ptr<TSPadContentGuideDrawer> TSPadRootViewControllerSearchHost::makeContentGuideDrawer()
{
    const auto screens = TSPadRootScreens::shared();
    return screens->contentGuideDrawer ? screens->contentGuideDrawer() : nullptr;
}

void TSPadRootViewControllerSearchHost::tryFetchUnreadCounts()
{
    root_.flows().readMarks().tryFetchUnreadCounts();
}

std::shared_ptr<platform::View> TSPadRootViewControllerSearchHost::rootView() const
{
    // Null until the root's view is loaded, so a request from here does not touch the view too
    // early.
    return root_.isViewLoaded() ? root_.view() : nullptr;
}

bool TSPadRootViewControllerSearchHost::isSectionPageSelected() const
{
    return root_.selectedGridView() != nullptr;
}

bool TSPadRootViewControllerSearchHost::isCoverOrAdPageSelected() const
{
    // The cover is settled first, since it needs neither a page index nor the ad placement.
    if (root_.isShowingCover())
        return true;
    // The test is whether there is an index, not what it is, so page 0 is still checked against
    // the ad pages. With no selected page or no ad placement the answer is false.
    const auto index = root_.selectedPageIndex();
    return index && root_.adPlacement()
        && root_.adPlacement()->isAdPageAtIndex(static_cast<std::int32_t>(*index));
}

std::shared_ptr<TSPadRootTOCPageView> TSPadRootViewControllerSearchHost::selectedTOCPage() const
{
    // Both conditions must hold: a contents page is selected, and its view is of the expected
    // class.
    return isTOCPageSelected() ? std::dynamic_pointer_cast<TSPadRootTOCPageView>(root_.selectedPageView())
                               : nullptr;
}

std::optional<platform::Rect> TSPadRootViewControllerSearchHost::selectedPageFrameForQuickSearchBar() const
{
    if (auto grid = root_.selectedGridView())
        return grid->frameForQuickSearchBar();
    if (auto page = selectedTOCPage())
        return page->frameForQuickSearchBar();
    // An empty optional means that the page has no place for the bar, which a zero rectangle could
    // not say clearly.
    return std::nullopt;
}

void TSPadRootViewControllerSearchHost::setSelectedPageSearching(bool searching)
{
    if (auto grid = root_.selectedGridView())
        grid->setSearching(searching);
    else if (auto page = selectedTOCPage())
        page->setSearching(searching);
}

void TSPadRootViewControllerSearchHost::fakeTapOnSelectedPageSearch()
{
    if (auto grid = root_.selectedGridView())
        grid->fakeTapOnSearch();
    else if (auto page = selectedTOCPage())
        page->fakeTapOnSearch();
}

bool TSPadRootViewControllerSearchHost::isFlipping() const
{
    const auto& flip = root_.flipViewController();
    // Without a flip controller nothing can be flipping.
    return flip && flip->isCurrentlyFlipping();
}

void TSPadRootViewControllerSearchHost::escapeToTopNavigationView()
{
    root_.escapeToTopNavigationView();
}

void TSPadRootViewControllerSearchHost::showLastSelectedTOCViewAnimated(bool animated)
{
    root_.showLastSelectedTOCViewAnimated(animated);
}

void TSPadRootViewControllerSearchHost::forceReloadFlipViewAtSelectedIndex()
{
    root_.forceReloadFlipViewAtSelectedIndex();
}

void TSPadRootViewControllerSearchHost::setUsageContextForSearch(
    const QString& searchTerm, const QString& exitPath)
{
    // The source, term and exit path are always set, while the section and item are added only
    // when there is one. With a section open, no item and the term "news", the context holds
    // source, sectionIdentifier, searchTerm and exitPath, and has no itemIdentifier key.
    platform::Value::Dictionary context { { "source", "search" } };
    if (const auto section = root_.selectedSection())
        context.set(QStringLiteral("sectionIdentifier"), section->identifier());
    if (const auto item = root_.selectedItem())
        context.set(QStringLiteral("itemIdentifier"), item->remoteID());
    context.set(QStringLiteral("searchTerm"), searchTerm);
    context.set(QStringLiteral("exitPath"), exitPath);
    root_.setUsageFromContextDictionary(std::move(context).build());
}

void TSPadRootViewControllerSearchHost::didPickSection(
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    root_.tocFlow()->sectionChanges().didPickSection(section, searchQuery);
}

void TSPadRootViewControllerSearchHost::contentGuideDidPickSection(
    const std::shared_ptr<TSSection>& section, const QString& searchQuery, const QString& rootGroupIdentifier)
{
    // A pick in the guide also carries the identifier of its root group and takes a different
    // route from a quick search pick, which goes to didPickSection.
    root_.tocFlow()->sectionChanges().addMoreDidPickSection(section, searchQuery, rootGroupIdentifier);
}

void TSPadRootViewControllerSearchHost::contentGuideDidReorderSection(
    const std::shared_ptr<TSSection>& section)
{
    root_.tocFlow()->sectionChanges().addMoreDidReorderSection(section);
}

void TSPadRootViewControllerSearchHost::contentGuideDidPressTessaryAccountSignIn()
{
    root_.tocFlow()->sectionChanges().addMoreDidPressTessaryAccountSignIn();
}

void TSPadRootViewControllerSearchHost::contentGuideDidPressTessaryAccountCreate()
{
    root_.tocFlow()->sectionChanges().addMoreDidPressTessaryAccountCreate();
}

void TSPadRootViewControllerSearchHost::contentGuideDidTryPickingDisabledSection(
    const std::shared_ptr<TSSection>& section)
{
    // The guide hands a disabled section to the same object that handles section pickers in
    // popovers. Without popovers the tap is dropped.
    if (const auto& popovers = root_.popovers())
        popovers->sectionPickerDidTryPickingDisabledSection(section);
}

void TSPadRootViewControllerSearchHost::contentGuideDidMarkAllAsReadForSection(
    const std::shared_ptr<TSSection>& section)
{
    if (const auto& popovers = root_.popovers())
        popovers->sectionPickerDidMarkAllAsReadForSection(section);
}

std::shared_ptr<platform::ViewController>
TSPadRootViewControllerSearchHost::contentGuideSignInViewControllerForServiceNamed(
    const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
{
    // The controller is handed back for the caller to show; this host presents nothing itself.
    // Account setup must already exist.
    return root_.accountSetup()->accountSetupViewControllerToPushWithServiceNamed(
        serviceName, usageOrigin, facebookStatusText);
}

bool TSPadRootViewControllerSearchHost::isAccountSetupScreen(
    const std::shared_ptr<platform::ViewController>& controller) const
{
    return isServiceSignInScreen(controller);
}

std::shared_ptr<platform::View> TSPadRootViewControllerSearchHost::currentPageRibbonButton() const
{
    // Only the table-of-contents pages carry the ribbon.
    const auto toc = std::dynamic_pointer_cast<TSPadRootTOCPageView>(root_.selectedPageView());
    // No selected page, or a page of another class, fails the cast and gives no button.
    return toc ? toc->ribbonButton() : nullptr;
}

void TSPadRootViewControllerSearchHost::bounceRibbonButton(const std::shared_ptr<platform::View>& button)
{
    // The button travels as a plain view, so its class is checked here. The cast accepts null, and
    // a view that is not a ribbon button is left alone.
    if (auto* ribbon = dynamic_cast<TSRibbonButton*>(button.get()))
        ribbon->bounce();
}

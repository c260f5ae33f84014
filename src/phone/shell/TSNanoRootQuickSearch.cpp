#include "TSNanoRootQuickSearch.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootQuickSearchHost.h"

#include "TSNanoRootDrawers.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "guide/TSSearchBar.h"
#include "model/TSSection.h"
#include "notifications/TSNotificationListViewController.h"
#include "phone/guide/TSNanoSearchViewController.h"
#include "phone/shell/TSNanoTOCViewController.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "toc/TSTOCView.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <utility>

namespace {

// How long the quick search takes to grow into place; the floor clips it until then.
constexpr double kQuickSearchClipTime = TSQuickSearchPresentationController::kMoveDuration
    + TSQuickSearchPresentationController::kRevealDuration;
constexpr float kQuickSearchBarHeight = 44;
constexpr std::int32_t kQuickSearchSimpleInterface = 1;
constexpr std::int32_t kQuickSearchTabInterface = 2;

std::int32_t quickSearchInterfaceType()
{
    const auto preferences = TSPreferences::sharedInstance();
    return preferences ? preferences->interfaceType() : 0;
}

} // namespace

std::shared_ptr<TSNanoRootQuickSearch> TSNanoRootQuickSearch::create(TSNanoRootQuickSearchHost& host)
{
    return std::make_shared<TSNanoRootQuickSearch>(Key(), host);
}

TSNanoRootQuickSearch::TSNanoRootQuickSearch(Key, TSNanoRootQuickSearchHost& host)
    : host_(host)
{
}

TSNanoRootQuickSearch::~TSNanoRootQuickSearch() = default;

std::shared_ptr<platform::View> TSNanoRootQuickSearch::mainFloor() const
{
    const auto navigation = host_.nanoNavigationController();
    return navigation && navigation->isViewLoaded() ? navigation->view() : nullptr;
}

void TSNanoRootQuickSearch::ensurePresentationController()
{
    if (quickSearch_)
        return;
    quickSearch_ = std::make_shared<TSQuickSearchPresentationController>();
    quickSearch_->setDelegate(
        std::static_pointer_cast<TSSearchPresentationControllerDelegate>(sharedFrom(this)));
}

bool TSNanoRootQuickSearch::isPresentedOverStack() const
{
    if (!isPresented())
        return false;
    const auto drawer = drawerView_.lock();
    return !drawer || quickSearch_->parentView() != drawer;
}

void TSNanoRootQuickSearch::presentInDrawerView(const std::shared_ptr<platform::View>& view)
{
    if (!view)
        return;
    ensurePresentationController();
    if (quickSearch_->isPresented())
        return;
    drawerView_ = view;
    // The search box is a bar along the drawer's top, its results below it; a box as tall as the
    // drawer would put the field in its middle and the results past its bottom.
    const platform::Rect bounds = view->bounds();
    const platform::Rect from(bounds.origin.x, bounds.origin.y, bounds.size.width, kQuickSearchBarHeight);
    const platform::Rect to(from.origin.x, from.origin.y + 10, from.size.width, from.size.height);
    quickSearch_->presentQuickSearch(from, to, view, true, false);
    // The keyboard comes up only when asked for.
    dismissKeyboard();
}

void TSNanoRootQuickSearch::presentKeyboard()
{
    if (quickSearch_ && quickSearch_->searchBar())
        quickSearch_->searchBar()->searchTextField()->becomeFirstResponder();
}

void TSNanoRootQuickSearch::dismissKeyboard()
{
    if (quickSearch_ && quickSearch_->searchBar())
        quickSearch_->searchBar()->searchTextField()->resignFirstResponder();
}

void TSNanoRootQuickSearch::presentQuickSearchForSearchView(
    platform::Object* searchView, bool presentKeyboard)
{
    const std::int32_t interfaceType = quickSearchInterfaceType();
    if (TSNanoRootDrawers::isSearchInDrawer()) {
        host_.showSearchDrawerAnimated(true, [weak = weakFrom(this), presentKeyboard](bool) {
            if (auto self = weak.lock(); self && presentKeyboard)
                self->presentKeyboard();
        });
        return;
    }
    const auto navigation = host_.nanoNavigationController();
    if (!navigation || !navigation->top())
        return;
    ensurePresentationController();
    // In the simple and tab interfaces a search already shown starts again where it is asked for.
    if ((interfaceType == kQuickSearchSimpleInterface || interfaceType == kQuickSearchTabInterface)
        && quickSearch_->isPresented())
        temporarilyClipToBoundsAndDismissQuickSearchAnimated(false);
    auto present = [weak = weakFrom(this),
                       search = std::weak_ptr<platform::Object>(
                           searchView ? platform::Object::sharedFrom(searchView) : nullptr)] {
        auto self = weak.lock();
        const auto navigation = self ? self->host_.nanoNavigationController() : nullptr;
        if (!navigation || !navigation->top())
            return;
        auto top = navigation->top()->view();
        self->stopScrollingToTopUnderSearch();
        const platform::Rect bounds = top->bounds();
        // Without a search box to grow from, the box grows from the search button's corner.
        platform::Rect from(bounds.maxX() - kQuickSearchBarHeight, bounds.origin.y, kQuickSearchBarHeight,
            kQuickSearchBarHeight);
        if (auto view = std::dynamic_pointer_cast<platform::View>(search.lock()); view && view->window())
            from = view->convertRectToView(view->bounds(), top.get());
        const platform::Rect to(bounds.origin.x, bounds.origin.y + 10, bounds.size.width, from.size.height);
        self->temporarilyClipToBoundsAndPresentQuickSearchFromFrame(from, to, top, true, true);
    };
    if (host_.isShowingTOCDrawer())
        host_.hideTOCDrawerAnimated(true, [present](bool) { present(); });
    else
        present();
}

void TSNanoRootQuickSearch::presentQuickSearchForContents(
    TSNanoTOCViewController& contents, platform::View* searchView)
{
    const auto container = host_.containerView();
    const auto page = contents.selectedTOCView();
    // A page without a search bar of its own (the phone's pages draw none) has nowhere for the bar
    // to grow to: the search then opens over the screen on top, as from any search box.
    if (!container || !page || page->frameForQuickSearchBar().size.height <= 0) {
        presentQuickSearchForSearchView(searchView, true);
        return;
    }
    ensurePresentationController();
    const platform::Rect from = searchView && searchView->window()
        ? searchView->convertRectToView(searchView->bounds(), container.get())
        : platform::Rect();
    const platform::Rect to = page->convertRectToView(page->frameForQuickSearchBar(), container.get());
    stopScrollingToTopUnderSearch();
    temporarilyClipToBoundsAndPresentQuickSearchFromFrame(from, to, container, true, true);
}

void TSNanoRootQuickSearch::removeSearchOverlayAnimated(bool animated)
{
    const auto navigation = host_.nanoNavigationController();
    const auto top = navigation ? navigation->top() : nullptr;
    if (const auto contents = std::dynamic_pointer_cast<TSNanoTOCViewController>(top)) {
        if (const auto page = contents->selectedTOCView())
            page->setSearching(false);
    } else if (const auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(top)) {
        if (const auto header = timeline->headerView())
            header->setSearching(false);
    }
    temporarilyClipToBoundsAndDismissQuickSearchAnimated(animated);
}

void TSNanoRootQuickSearch::stopScrollingToTopUnderSearch()
{
    // A tap on the status bar would turn the timeline, or scroll the list, under the search.
    if (auto flip = host_.topFlipViewController())
        flip->setFlipsToTop(false);
    if (const auto list = host_.topNotificationViewController()) {
        list->setScrollsToTop(false);
        listNotScrollingToTop_ = list;
    }
}

void TSNanoRootQuickSearch::searchButtonTapped(platform::Control* sender)
{
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->logEventWithIdentifierLocally(QStringLiteral("nanoSearchButtonTapped"));
    presentQuickSearchForSearchView(sender, true);
}

void TSNanoRootQuickSearch::showSearchWithTerm(const QString& term)
{
    host_.escapeToTopNavigationView();
    if (const auto navigation = host_.nanoNavigationController())
        navigation->popToRootViewControllerAnimated(false);
    // The tab interface searches on its search tab.
    if (quickSearchInterfaceType() == kQuickSearchTabInterface) {
        if (const auto search = host_.selectSearchTab())
            search->setSearchTerm(term);
        return;
    }
    presentQuickSearchForSearchView(nullptr, term.isEmpty());
    if (quickSearch_ && !term.isEmpty())
        quickSearch_->setSearchTerm(term);
}

void TSNanoRootQuickSearch::temporarilyClipToBoundsAndPresentQuickSearchFromFrame(platform::Rect fromFrame,
    platform::Rect toFrame, const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText,
    bool animated)
{
    auto floor = mainFloor();
    if (!quickSearch_ || !floor)
        return;
    const bool clipped = floor->clipsToBounds();
    const bool alreadyShown = quickSearch_->isPresented();
    floor->setClipsToBounds(true);
    quickSearch_->presentQuickSearch(fromFrame, toFrame, parentView, keepOldSearchText, animated);
    // The floor clips only while the search grows. A search already shown does not grow again, and
    // its floor goes back to what it was at once.
    auto restore = [weakFloor = std::weak_ptr<platform::View>(floor), clipped] {
        if (auto floor = weakFloor.lock())
            floor->setClipsToBounds(clipped);
    };
    if (alreadyShown || !animated) {
        restore();
        return;
    }
    quickSearchClipTimer_ = platform::RunLoop::main().scheduleTimer(kQuickSearchClipTime, false, restore);
}

void TSNanoRootQuickSearch::temporarilyClipToBoundsAndDismissQuickSearchAnimated(bool animated)
{
    auto floor = mainFloor();
    if (!quickSearch_ || !floor)
        return;
    const bool clipped = floor->clipsToBounds();
    floor->setClipsToBounds(true);
    quickSearchClipTimer_.reset();
    quickSearch_->dismissQuickSearchAnimated(animated, [weak = weakFrom(this), clipped] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto flip = self->host_.topFlipViewController())
            flip->setFlipsToTop(true);
        if (const auto list = std::exchange(self->listNotScrollingToTop_, {}).lock())
            list->setScrollsToTop(true);
        if (auto floor = self->mainFloor())
            floor->setClipsToBounds(clipped);
        self->host_.tryShowPostFollowHint();
    });
}

void TSNanoRootQuickSearch::dismissIfOverScreen(const std::shared_ptr<TSNanoViewController>& screen)
{
    if (!quickSearch_ || !screen || !screen->isViewLoaded())
        return;
    const auto parent = quickSearch_->parentView();
    if (parent && parent->isDescendantOfView(screen->view().get()))
        temporarilyClipToBoundsAndDismissQuickSearchAnimated(false);
}

void TSNanoRootQuickSearch::didResetUser()
{
    if (!quickSearch_)
        return;
    if (quickSearch_->isPresented())
        temporarilyClipToBoundsAndDismissQuickSearchAnimated(true);
    quickSearch_->uncacheResults();
}

void TSNanoRootQuickSearch::searchPresentationControllerDidSelectSection(
    TSQuickSearchPresentationController& search, const std::shared_ptr<TSSection>& section,
    const QString& searchTerm, const QString& usageExitPath)
{
    // In the simple and tab interfaces a pick from what the search shows before anything is typed is
    // a pick from their guide, not from results.
    const std::int32_t interfaceType = quickSearchInterfaceType();
    const bool browsing
        = (interfaceType == kQuickSearchSimpleInterface || interfaceType == kQuickSearchTabInterface)
        && search.searchText().trimmed().isEmpty();
    if (browsing) {
        host_.setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("simple_content_guide"), host_.selectedSection(), host_.selectedItem()));
    } else {
        platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("search"), host_.selectedSection(), host_.selectedItem()));
        if (!searchTerm.isEmpty())
            context.set(QStringLiteral("searchTerm"), searchTerm);
        if (!usageExitPath.isEmpty())
            context.set(QStringLiteral("exitPath"), usageExitPath);
        host_.setUsageFromContextDictionary(std::move(context).build());
    }
    // The search drawer keeps its search; it closes once the section is shown.
    if (!host_.isShowingSearchDrawer())
        removeSearchOverlayAnimated(false);
    // The term opens this one timeline with it; timelines opened later know nothing of it.
    host_.didSelectSection(section, searchTerm);
}

void TSNanoRootQuickSearch::searchPresentationControllerDidFinishSearching(
    TSQuickSearchPresentationController&)
{
    if (host_.isShowingSearchDrawer())
        host_.hideSearchDrawer();
    else
        removeSearchOverlayAnimated(true);
}

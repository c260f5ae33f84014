#pragma once

#include "guide/TSQuickSearchPresentationController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/Timer.h"
#include "platform/graphics/Geometry.h"

#include <memory>

class TSNanoRootQuickSearchHost;
class TSNanoTOCViewController;
class TSNotificationListViewController;
class TSNanoViewController;
namespace platform {
class Control;
class View;
} // namespace platform

// The phone root's quick search: it grows over the screen on top from the search box or the search
// button's corner, the stack's view clipping it while it grows, and a section picked in it opens
// with the search term. In the simple interface with the testers' setting it lives in the search
// drawer instead, presented there once and kept while the drawer closes and opens again. It is the
// search's delegate. Made with create(); the root owns it. Main thread.
class TSNanoRootQuickSearch : public platform::Object, public TSSearchPresentationControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootQuickSearch>;

    static std::shared_ptr<TSNanoRootQuickSearch> create(TSNanoRootQuickSearchHost& host);
    TSNanoRootQuickSearch(Key, TSNanoRootQuickSearchHost& host);
    ~TSNanoRootQuickSearch() override;
    QString className() const override { return QStringLiteral("TSNanoRootQuickSearch"); }

    // Made on first use.
    const std::shared_ptr<TSQuickSearchPresentationController>& quickSearchPresentationController() const
    {
        return quickSearch_;
    }
    bool isPresented() const { return quickSearch_ && quickSearch_->isPresented(); }
    // Presented over the stack's top screen (not in the search drawer).
    bool isPresentedOverStack() const;
    // The search drawer's own search: presented in the drawer's view without the keyboard (nothing
    // when it is there already), and the keyboard brought up or put away.
    void presentInDrawerView(const std::shared_ptr<platform::View>& view);
    void presentKeyboard();
    void dismissKeyboard();
    void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard);
    // The contents' own search box: the search bar grows from the tapped box to where the selected
    // page keeps its search bar, over the whole container (over the top screen when the page has
    // no bar).
    void presentQuickSearchForContents(TSNanoTOCViewController& contents, platform::View* searchView);
    // Takes the search down, and the screen on top out of its searching look.
    void removeSearchOverlayAnimated(bool animated);
    // A header's search button: counted, then the search over the screen on top.
    void searchButtonTapped(platform::Control* sender);
    // From the top of the stack, with the term typed in (an empty one brings the keyboard).
    void showSearchWithTerm(const QString& term);
    void temporarilyClipToBoundsAndPresentQuickSearchFromFrame(platform::Rect fromFrame,
        platform::Rect toFrame, const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText,
        bool animated);
    void temporarilyClipToBoundsAndDismissQuickSearchAnimated(bool animated);
    // A search growing over a screen that left the stack goes with it.
    void dismissIfOverScreen(const std::shared_ptr<TSNanoViewController>& screen);
    // The user was reset: the search closes and forgets its results.
    void didResetUser();

    void searchPresentationControllerDidSelectSection(TSQuickSearchPresentationController& controller,
        const std::shared_ptr<TSSection>& section, const QString& searchTerm,
        const QString& usageExitPath) override;
    void searchPresentationControllerDidFinishSearching(
        TSQuickSearchPresentationController& controller) override;

private:
    std::shared_ptr<platform::View> mainFloor() const;
    void ensurePresentationController();
    // Status-bar taps stop turning the top timeline and scrolling the top notification list while
    // the search is up; its dismissal turns both back on.
    void stopScrollingToTopUnderSearch();

    TSNanoRootQuickSearchHost& host_;
    // The notification list whose status-bar scrolling the search turned off, until it goes.
    std::weak_ptr<TSNotificationListViewController> listNotScrollingToTop_;
    std::shared_ptr<TSQuickSearchPresentationController> quickSearch_;
    std::unique_ptr<platform::Timer> quickSearchClipTimer_;
    std::weak_ptr<platform::View> drawerView_;
};

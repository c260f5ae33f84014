#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSPadContentGuide;
class TSPadContentGuideDrawer;
class TSPadQuickSearchPresenting;
class TSSection;

// What quick search and the content guide need of the tablet root: the page area, the selected page's
// search bar and ribbon button, the screens of the search and the content guide, and where a found
// section leads. The root implements it once; TSPadSearchAndGuide holds it by reference for the
// root's life. Main thread.
class TSPadSearchAndGuideHost : public virtual TSPadRootState {
public:
    virtual ~TSPadSearchAndGuideHost() = default;

    // --- Screens --------------------------------------------------------------------------------------
    // The common root's quick-search overlay; null when there is none.
    virtual std::shared_ptr<TSPadQuickSearchPresenting> quickSearchPresentationController() const = 0;
    virtual std::shared_ptr<TSPadContentGuide> makeContentGuide() = 0;
    virtual std::shared_ptr<TSPadContentGuideDrawer> makeContentGuideDrawer() = 0;
    virtual void tryFetchUnreadCounts() = 0;
    // Whether a screen pushed in the content guide is a service's sign-in screen.
    virtual bool isAccountSetupScreen(const std::shared_ptr<platform::ViewController>& controller) const = 0;

    // --- The page area and the selected page ----------------------------------------------------------
    virtual std::shared_ptr<platform::View> rootView() const = 0;
    virtual bool isSectionPageSelected() const = 0;
    // The cover (page 0 showing the cover view) or an ad page.
    virtual bool isCoverOrAdPageSelected() const = 0;
    // The selected page view and the frame its search bar grows to, in its own coordinates.
    virtual std::optional<platform::Rect> selectedPageFrameForQuickSearchBar() const = 0;
    virtual void setSelectedPageSearching(bool searching) = 0;
    virtual void fakeTapOnSelectedPageSearch() = 0;
    // The selected page's ribbon button, or null.
    virtual std::shared_ptr<platform::View> currentPageRibbonButton() const = 0;
    virtual void bounceRibbonButton(const std::shared_ptr<platform::View>& button) = 0;
    virtual bool isFlipping() const = 0;

    // --- Navigation -----------------------------------------------------------------------------------
    virtual void escapeToTopNavigationView() = 0;
    virtual void showLastSelectedTOCViewAnimated(bool animated) = 0;
    virtual void forceReloadFlipViewAtSelectedIndex() = 0;
    // Stores the usage context of a section found by search (source "search", the selected section
    // and item, the term and the exit path) for the next section view.
    virtual void setUsageContextForSearch(const QString& searchTerm, const QString& exitPath) = 0;
    virtual void didPickSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    // A section picked in the content guide, with the group of the guide's selected master row.
    virtual void contentGuideDidPickSection(const std::shared_ptr<TSSection>& section,
        const QString& searchQuery, const QString& rootGroupIdentifier)
        = 0;
    // A section moved among the person's contents in the guide's profile screen.
    virtual void contentGuideDidReorderSection(const std::shared_ptr<TSSection>& section) = 0;
    // The own-account Sign In and Create Account of the guide's profile screen.
    virtual void contentGuideDidPressTessaryAccountSignIn() = 0;
    virtual void contentGuideDidPressTessaryAccountCreate() = 0;
    // A disabled section tapped in the guide (its service's limited-access warning), and a row's
    // swipe to mark its section read.
    virtual void contentGuideDidTryPickingDisabledSection(const std::shared_ptr<TSSection>& section) = 0;
    virtual void contentGuideDidMarkAllAsReadForSection(const std::shared_ptr<TSSection>& section) = 0;
    // The sign-in screen the guide pushes for a service, reporting to the root's account handling.
    virtual std::shared_ptr<platform::ViewController> contentGuideSignInViewControllerForServiceNamed(
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
        = 0;
};

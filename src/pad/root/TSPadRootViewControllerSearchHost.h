#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadSearchAndGuideHost.h"

class TSPadRootTOCPageView;
class TSPadRootViewController;

// The tablet root as quick search and the content guide see it: the page area, the selected page's
// search bar, the installed screens, and where a found section leads. Kept by the root for its whole
// life. Main thread.
class TSPadRootViewControllerSearchHost : public TSPadSearchAndGuideHost,
                                          public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerSearchHost(TSPadRootViewController& root);

    std::shared_ptr<TSPadQuickSearchPresenting> quickSearchPresentationController() const override;
    std::shared_ptr<TSPadContentGuide> makeContentGuide() override;
    std::shared_ptr<TSPadContentGuideDrawer> makeContentGuideDrawer() override;
    void tryFetchUnreadCounts() override;
    bool isAccountSetupScreen(const std::shared_ptr<platform::ViewController>& controller) const override;

    std::shared_ptr<platform::View> rootView() const override;
    bool isSectionPageSelected() const override;
    bool isCoverOrAdPageSelected() const override;
    std::optional<platform::Rect> selectedPageFrameForQuickSearchBar() const override;
    void setSelectedPageSearching(bool searching) override;
    void fakeTapOnSelectedPageSearch() override;
    std::shared_ptr<platform::View> currentPageRibbonButton() const override;
    void bounceRibbonButton(const std::shared_ptr<platform::View>& button) override;
    bool isFlipping() const override;

    void escapeToTopNavigationView() override;
    void showLastSelectedTOCViewAnimated(bool animated) override;
    void forceReloadFlipViewAtSelectedIndex() override;
    void setUsageContextForSearch(const QString& searchTerm, const QString& exitPath) override;
    void didPickSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void contentGuideDidPickSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery,
        const QString& rootGroupIdentifier) override;
    void contentGuideDidReorderSection(const std::shared_ptr<TSSection>& section) override;
    void contentGuideDidPressTessaryAccountSignIn() override;
    void contentGuideDidPressTessaryAccountCreate() override;
    void contentGuideDidTryPickingDisabledSection(const std::shared_ptr<TSSection>& section) override;
    void contentGuideDidMarkAllAsReadForSection(const std::shared_ptr<TSSection>& section) override;
    std::shared_ptr<platform::ViewController> contentGuideSignInViewControllerForServiceNamed(
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText) override;

private:
    // The selected page when it is a table-of-contents page.
    std::shared_ptr<TSPadRootTOCPageView> selectedTOCPage() const;

    TSPadRootViewController& root_;
    // Made from the installed screens on first need and kept, so the overlay keeps its state.
    mutable std::shared_ptr<TSPadQuickSearchPresenting> quickSearch_;
};

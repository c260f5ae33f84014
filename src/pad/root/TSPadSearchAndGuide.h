#pragma once

#include "pad/root/TSPadSearchAndGuideHost.h"

#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSQuickSearchPresentationController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class NavigationController;
class Notification;
class View;
} // namespace platform
class TSPadContentGuide;
class TSPadContentGuideDrawer;
class TSSection;

// Quick search and the content guide over the tablet's pages: the search overlay grows out of the
// search bar of a table-of-contents page or of a section page's header, and the content guide opens
// as a drawer from the right at a preselected path. The guide is built on first opening and kept
// with its state until new guide data or a changed setting asks for a fresh one, which waits for the
// drawer to hide. Made with create(); the root owns it. Main thread.
class TSPadSearchAndGuide : public platform::Object,
                            public TSSearchPresentationControllerDelegate,
                            public TSAddMoreSplitViewControllerDelegate {
public:
    static std::shared_ptr<TSPadSearchAndGuide> create(TSPadSearchAndGuideHost& host);
    using Key = platform::ConstructionKey<TSPadSearchAndGuide>;
    TSPadSearchAndGuide(Key, TSPadSearchAndGuideHost& host);
    ~TSPadSearchAndGuide() override;
    QString className() const override { return QStringLiteral("TSPadSearchAndGuide"); }

    static constexpr float kFocusedSearchBarWidth = 360;
    static constexpr float kDrawerWidth = 570;
    static constexpr double kEndSearchingDelay = 0.2;
    inline static const QString kProfileRow = QStringLiteral("profile");
    inline static const QString kAccountsRow = QStringLiteral("accounts");
    inline static const QString kNotificationsRow = QStringLiteral("notifications");

    // --- Quick search ---------------------------------------------------------------------------------
    // A table-of-contents page's search view was tapped; `barFrame` is where the page's search bar
    // grows to, in the page's coordinates.
    void tableOfContentsViewDidTapSearchView(const std::shared_ptr<platform::View>& tocView,
        const std::shared_ptr<platform::View>& searchView, platform::Rect barFrame);
    float tableOfContentsViewFocusedSearchBarWidth() const { return kFocusedSearchBarWidth; }
    // A section page header's search button was tapped; `barFrame` is in the header's coordinates.
    void gridViewDidTapSearchButton(const std::shared_ptr<platform::View>& searchButton,
        const std::shared_ptr<platform::View>& headerView, platform::Rect barFrame, bool headerIsTranslucent);
    float gridViewFocusedSearchBarWidth() const { return kFocusedSearchBarWidth; }
    void showSearchWithTerm(const QString& term);
    // Quick search over the page below: from the contents or the section page, the cover or an ad
    // page giving way to the contents first; the old search text stays.
    void presentQuickSearch();
    void updateQuickSearchLayoutIfNeeded();
    void searchPresentationControllerDidSelectSection(
        const std::shared_ptr<TSSection>& section, const QString& searchTerm, const QString& usageExitPath);
    void searchPresentationControllerDidFinishSearching();
    // TSSearchPresentationControllerDelegate: the overlay's picks and its wish to leave.
    void searchPresentationControllerDidSelectSection(TSQuickSearchPresentationController&,
        const std::shared_ptr<TSSection>& section, const QString& searchTerm,
        const QString& usageExitPath) override;
    void searchPresentationControllerDidFinishSearching(TSQuickSearchPresentationController&) override;
    void removeSearchOverlayAnimated(bool animated);
    bool isSearchOverlayPresented() const;

    // --- Content guide --------------------------------------------------------------------------------
    bool isContentGuideVisible() const;
    void showContentGuide();
    void toggleContentGuide();
    void hideContentGuide();
    void hideContentGuideAnimated(bool animated);
    // TSAddMoreSplitViewControllerDelegate: a section picked in the guide, and the swipe that hides it.
    void addMoreSplitViewControllerDidPickSection(TSAddMoreSplitViewController& controller,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void hideContentGuide(TSAddMoreSplitViewController&) override;
    // The profile row's reorders and own-account buttons.
    void addMoreSplitViewControllerDidReorderSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section) override;
    void addMoreSplitViewControllerDidPressTessaryAccountSignIn(TSAddMoreSplitViewController&) override;
    void addMoreSplitViewControllerDidPressTessaryAccountCreate(TSAddMoreSplitViewController&) override;
    void addMoreSplitViewControllerDidTryPickingDisabledSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section) override;
    std::shared_ptr<platform::ViewController> addMoreSplitViewControllerSignInViewControllerForServiceNamed(
        TSAddMoreSplitViewController&, const QString& serviceName, const QString& usageOrigin,
        const QString& facebookStatusText) override;
    void addMoreSplitViewControllerDidMarkAllAsReadForSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section) override;
    void showContentGuideWithPreselectedSection(const std::shared_ptr<TSSection>& section,
        const std::shared_ptr<TSSection>& drillDownSection = nullptr);
    void showContentGuideWithPreselectedSectionScrollTo(
        const std::shared_ptr<TSSection>& section, const QString& scrollToSectionIdentifier);
    void showContentGuideWithPreselectedSectionIdentifier(const QString& identifier);
    void showContentGuideWithPreselectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier);
    void selectContentGuideSectionIdentifier(const QString& identifier);
    const QString& contentGuideSectionIdentifierToSelect() const { return sectionIdentifierToSelect_; }
    void tryResetContentGuide();
    bool shouldResetContentGuide() const { return shouldResetContentGuide_; }
    void sectionsJSONDidUpdate();
    // After the common root's handling of a changed setting.
    void settingDidChange(const platform::Notification& notification);
    void addMoreFullscreenControllerDidShow(TSPadContentGuideDrawer& drawer, bool animated);
    void addMoreFullscreenControllerDidHide(TSPadContentGuideDrawer& drawer, bool animated);
    bool isNotificationsListShowing() const;
    const std::shared_ptr<TSPadContentGuideDrawer>& addMoreFullscreenController() const { return drawer_; }
    const std::shared_ptr<TSPadContentGuide>& addMoreRootViewController() const { return contentGuide_; }
    const std::shared_ptr<platform::NavigationController>& addMoreNavigationController() const
    {
        return navigation_;
    }

private:
    // Returns whether the reset happened.
    bool resetContentGuideIfAsked();

    TSPadSearchAndGuideHost& host_;
    std::shared_ptr<TSPadContentGuideDrawer> drawer_;
    std::shared_ptr<TSPadContentGuide> contentGuide_;
    std::shared_ptr<platform::NavigationController> navigation_;
    bool shouldResetContentGuide_ = false;
    QString sectionIdentifierToSelect_;
    std::unique_ptr<platform::Timer> endSearching_;
    std::vector<platform::ObservationToken> observations_;
};

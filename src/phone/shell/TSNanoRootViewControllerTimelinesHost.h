/*
 * Gathers seven host bases into one object, so that a screen can be given just the interface it
 * works with while the same instance answers behind all of them. Apart from the constructor, the
 * public methods are overrides, which keeps the screens dependent on the interfaces and not on the
 * root's class. The class adds a single field, a reference to the phone root, so it has no copy of
 * the root's state that could fall out of step. The root therefore has to exist before this object
 * and outlast it.
 */
#pragma once

#include "phone/shell/TSNanoRootViewControllerStateHost.h"

#include "phone/shell/TSNanoProfileScreensHost.h"
#include "phone/shell/TSNanoRootDetailHost.h"
#include "phone/shell/TSNanoRootSubsectionsHost.h"
#include "phone/shell/TSNanoRootTOCHost.h"
#include "phone/shell/TSNanoRootTabBarHost.h"
#include "phone/shell/TSNanoRootTimelinesHost.h"

// A forward declaration is enough, because this header just names the root as a reference. Code
// that calls into the root needs the complete type and has to include its header itself.
class TSNanoRootViewController;

// The phone root as the screens that open sections see it: the timelines, their sub-section drawer,
// the item detail, the contents, the tabs and the profile screens. Kept by the root for its whole
// life. Main thread.
class TSNanoRootViewControllerTimelinesHost : public TSNanoRootTimelinesHost,
                                              public TSNanoRootSubsectionsHost,
                                              public TSNanoRootDetailHost,
                                              public TSNanoRootTOCHost,
                                              public TSNanoRootTabBarHost,
                                              public TSNanoProfileScreensHost,
                                              public TSNanoRootViewControllerStateHost {
public:
    // Binds the reference for good: there is no default constructor, and the object can't be
    // pointed at another root later. Being explicit, it also keeps a root from turning into a host
    // by an unnoticed conversion.
    explicit TSNanoRootViewControllerTimelinesHost(TSNanoRootViewController& root);

    // --- Sections ---------------------------------------------------------------------------------------
    void showFeed(const std::shared_ptr<TSFeed>& feed, bool animated) override;
    void showFeedForSection(const std::shared_ptr<TSSection>& section, bool animated,
        const platform::Value& fromContext) override;
    void showSectionForItem(const std::shared_ptr<TSItem>& item) override;
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView) override;
    void replaceCurrentTimelineWithFeed(const std::shared_ptr<TSFeed>& feed) override;
    void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void setUsageFromContextDictionary(const platform::Value& context) override;
    // The profile grid's own controls.
    void showComposeForNewPost() override;
    void showSearchWithTerm(const QString& term) override;
    void showCreateMagazineView() override;
    void showNotificationList() override;
    void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) override;
    void uncacheSectionsExceptSelectedAndFavoritesAndAudio() override;
    void setAddSectionEventTriggeredByString(const QString& from) override;
    void forgetLastPoppedTimelineViewController() override;
    void reloadAllSections() override;

    // --- The sub-section drawer ---------------------------------------------------------------------------
    bool shouldEnableTimelineHeaderViewTitleButtonForFeed(const std::shared_ptr<TSFeed>& feed) const override;
    // The timeline comes by reference, so the caller must have one; the two drawer notices below
    // take a plain pointer, which shares no ownership of the view.
    void openSubsectionDrawerForTimeline(TSNanoTimelineViewController& timeline) override;
    void subsectionDrawerDidShow(platform::View* contentView) override;
    void subsectionDrawerDidClose(platform::View* contentView) override;
    void selectSectionInSubsectionDrawer(const std::shared_ptr<TSSection>& section) override;
    void tryFetchUnreadCounts() override;
    void markAllItemsReadInSection(const std::shared_ptr<TSSection>& section) override;
    bool shouldPreserveFSSWhenNavigatingFromSection(
        const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const override;

    // --- What the headers and the contents open
    // --------------------------------------------------------------
    void showTOCDrawer() override;
    void hideTOCDrawer() override;
    // The shared pointer makes the caller a co-owner: a screen that stores it keeps the drawer's
    // controller alive for as long as it holds on.
    std::shared_ptr<TSNanoDrawerNavigationController> tocDrawerNavigationController() const override;
    void showContentGuide() override;
    void showContentGuideWithPreselectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier) override;
    void hideContentGuideAnimated(bool animated) override;
    void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) override;
    void presentQuickSearchForContents(
        TSNanoTOCViewController& contents, platform::View* searchView) override;
    void setStatusBarHidden(bool hidden) override;
    void showSettings() override;
    std::shared_ptr<TSNanoTOCViewController> tocViewController() override;
    bool isTabOfTabBar(const platform::ViewController* screen) const override;

    // --- Where items lead
    // ------------------------------------------------------------------------------------
    void didSelectItemInTimeline(
        TSNanoTimelineViewController& timeline, const std::shared_ptr<TSItem>& item) override;
    void showSocialCardForItem(const std::shared_ptr<TSItem>& item) override;
    void showLikes(const std::shared_ptr<TSItem>& item) override;
    void showFindFriendsViewController() override;
    std::shared_ptr<TSProfileViewController> makeProfileViewController(
        const std::shared_ptr<TSSection>& section) override;
    // TSNanoRootWeb has a method with this signature that sends an address other than http or
    // https to openURLFromInside() of its own host. Code that joins the two calls must not send
    // such an address back here, or it would go round without end.
    void displayWebViewWithURL(const platform::URL& url) override;
    void openURLFromInside(const platform::URL& url) override;
    void presentInAppMailComposeForItem(const std::shared_ptr<TSItem>& item,
        const QStringList& emailAddresses, const QString& bodyText, const QString& fromContext) override;
    void showComposeForItemWithService(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service) override;
    void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void actionButtonTapped(platform::Control* sender) override;
    // Takes the address of the page and not the button's view; TSNanoRootWeb reads displayedURL()
    // from the page's view before it makes the call of this name on its host.
    void webViewPickButtonTapped(const platform::URL& displayedURL) override;
    // TSNanoRootWeb implements this delegate interface and sets itself on the containers it
    // presents.
    std::shared_ptr<TSNanoWebContainerViewControllerDelegate> webContainerDelegate() override;

    // --- Sign-in -------------------------------------------------------------------------------------------
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier) override;
    void presentTessaryAccountLoginViewWithContextString(const QString& context) override;
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier) override;

private:
    // Const methods of this class can still call non-const methods of the root, since const
    // doesn't reach through a reference. The compiler therefore won't notice a question, such as
    // isTabOfTabBar(), that changes the root.
    TSNanoRootViewController& root_;
};

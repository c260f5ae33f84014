/*
 * Lets a test root be built without writing an answer for each hook: the template sits between a
 * base root and a test's own class, and its overrides take no action and hand back an empty, zero
 * or false value. It keeps no fields, so one call can't change what another answers. A test's
 * class derives from it, directly or through further layers, and overrides the hooks it wants to
 * observe or steer, while the rest fall through to the answers here. Base can be swapped for
 * another root as long as that class declares these hooks and the type aliases named below.
 */
#pragma once

#include "app/TSRootViewController.h"

// What a test's root answers for the common root's hooks unless the test says otherwise: nothing.
// The hooks are pure on the common root (a device root answers each), so a test root takes these
// answers from here, as the fake hosts take theirs from FlowHostDefaults.
template <class Base = TSRootViewController> class RootHookDefaults : public Base {
public:
    using Base::Base;
    using typename Base::FeedPtr;
    using typename Base::ImagePtr;
    using typename Base::ItemPtr;
    using typename Base::SectionList;
    using typename Base::SectionPtr;
    // The overloads beside the hooks stay visible.
    using Base::presentAccountSetupControllerWithServiceNamed;
    using Base::presentTessaryAccountSetupViewWithContextString;
    using Base::showContentGuide;
    // The signatures must match the base exactly: override stops the build when a hook is renamed
    // or its parameters change, and a pure hook newly added to the base leaves the test roots
    // abstract until it gets an answer in one of their layers.
    FeedPtr selectedFeed() const override { return {}; }
    ItemPtr selectedItem() const override { return {}; }
    // Stays 0 whatever the flip hooks are told, so a test about paging has to override this
    // together with selectedFeed, which is empty here.
    std::uint32_t selectedContentPageIndex() const override { return 0; }
    // Toggling and then asking isContentGuideVisible still gives false, since no state is kept
    // between the two.
    void toggleContentGuide() override { }
    bool isContentGuideVisible() const override { return false; }
    void flipToPreviousPage() override { }
    void flipToNextPage() override { }
    void showFeed(const FeedPtr& /*feed*/) override { }
    void escapeToTopNavigationView() override { }
    void escapeCurrentFeed() override { }
    bool isShowingItemDetail() const override { return false; }
    void showComposeForItem(const ItemPtr& /*item*/, std::int32_t /*type*/) override { }
    // Parameter names stay as comments, so the unused arguments raise no warnings and the
    // signature still reads.
    void showComposeForItemWithService(
        const ItemPtr& /*item*/, const std::shared_ptr<TSServiceDescription>& /*service*/) override
    {
    }
    void showComposeForItemWithAccount(const ItemPtr& /*item*/, std::int32_t /*type*/,
        const std::shared_ptr<TSAccount>& /*account*/) override
    {
    }
    // A null QString, for which isEmpty() is true as well, so code that tests for an empty context
    // sees one here.
    QString inferredContextForUsage() const override { return {}; }
    void reloadSelectedSection() override { }
    bool isShowingAudioControls() const override { return false; }
    // The error is dropped along with the feed, so a failed load passes as silently as a finished
    // one. A test about load failures must override this.
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>& /*itemSource*/, const FeedPtr& /*feed*/,
        const platform::ErrorPtr& /*error*/) override
    {
    }
    void setNavFromValueForUsageWithIsFromPasteboard(bool /*fromPasteboard*/) override { }
    ImagePtr shareByEmailImageForCurrentScreen() const override { return {}; }
    bool shouldPresentCoverStyleEmailComposer() const override { return false; }
    // Declaring this five-argument form hides the base's other overloads of the same name, which
    // is why the using line above is needed. A class that overrides it again has to repeat that
    // line, as TestRoot does.
    void presentAccountSetupControllerWithServiceNamed(const QString& /*serviceName*/,
        const std::shared_ptr<TSAccount>& /*reloginAccount*/, std::uint32_t /*facebookSettings*/,
        const QString& /*fromContext*/, const QString& /*lightboxIdentifier*/) override
    {
    }
    void presentTessaryAccountSetupViewWithContextString(
        const QString& /*context*/, const QString& /*lightboxIdentifier*/) override
    {
    }
    void presentTessaryAccountLoginViewWithContextString(const QString& /*context*/) override { }
    bool isNotificationsListShowing() const override { return false; }
    void showFirstFlipMagazinesHint() override { }
    void showQuickPickUIForItem(const ItemPtr& /*item*/, bool /*fromPasteboard*/, platform::Rect /*rect*/,
        const std::shared_ptr<platform::View>& /*view*/, std::uint32_t /*permittedArrowDirections*/) override
    {
    }
    void tessaryAccountLoginViewControllerDidCancel(
        const std::shared_ptr<platform::ViewController>& /*login*/) override
    {
    }
    // The user is ignored, so the current user is unchanged after this call. A test that needs
    // someone signed in has to set that itself.
    void tessaryAccountLoginViewControllerDidLogin(const std::shared_ptr<platform::ViewController>& /*login*/,
        const std::shared_ptr<TSUser>& /*user*/, const QString& /*successToastMessage*/,
        double /*successToastDuration*/) override
    {
    }
    void tessaryAccountSignUpViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& /*signUp*/, bool /*didCreateNewUser*/) override
    {
    }
    void currentlySelectedMagazineDidFinishEditing() override { }
    std::shared_ptr<platform::Object> displayingFullscreenWebView() const override { return {}; }
    void closeAppStoreWebViewIfNeeded() override { }
    bool isShowingCover() const override { return false; }
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& /*sheet*/, platform::Rect /*rect*/,
        const std::shared_ptr<platform::View>& /*view*/) override
    {
    }
    void showSectionForLink(const std::shared_ptr<TSSectionLink>& /*link*/,
        const std::shared_ptr<platform::View>& /*view*/) override
    {
    }
    void showPopoverForURL(const platform::URL& /*url*/, platform::Rect /*rect*/,
        const std::shared_ptr<platform::View>& /*view*/) override
    {
    }
    // Unlike showPopoverForURL this hook reports an outcome, and false agrees with isPopoverShown:
    // no popover has come up.
    bool showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& /*link*/, platform::Rect /*rect*/,
        const std::shared_ptr<platform::View>& /*view*/) override
    {
        return false;
    }
    bool isPopoverShown() const override { return false; }
    void displayWebViewWithURL(const platform::URL& /*url*/) override { }
    void showSearchWithTerm(const QString& /*term*/) override { }
    // An empty list rather than a null one, so a loop over the stack runs zero times.
    SectionList navigationStackSections() const override { return {}; }
    void accountSetupViewControllerDidFetchAccount(const std::shared_ptr<platform::ViewController>& /*setup*/,
        const std::shared_ptr<TSAccount>& /*account*/, bool /*createdNewTessaryAccount*/,
        const QString& /*successToastMessage*/, double /*successToastDuration*/) override
    {
    }
    void accountSetupViewControllerDidFinish(
        const std::shared_ptr<platform::ViewController>& /*setup*/, bool /*withError*/) override
    {
    }
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const FeedPtr& /*feed*/) override { }
    void showMagazineContributorsViewForSectionCover(const ItemPtr& /*sectionCover*/) override { }
    void showEditMagazineViewForSection(const SectionPtr& /*section*/) override { }
    void showEditMagazineItemsViewForSection(const SectionPtr& /*section*/) override { }
    void showCreatedMagazineInQuickPick(const SectionPtr& /*magazine*/) override { }
    void presentIssueReportForm(const std::shared_ptr<TSIssueReport>& /*report*/) override { }
    void presentInAppMailComposeForItem(const ItemPtr& /*item*/, const QStringList& /*emailAddresses*/,
        const QString& /*bodyText*/, const QString& /*fromContext*/) override
    {
    }
    // These six debug hooks are non-const, unlike shareByEmailImageForCurrentScreen. Constness is
    // part of the signature, so adding const to one would make its override fail to compile.
    ImagePtr debugCurrentCachedImage() override { return {}; }
    ImagePtr debugCurrentLiveImage() override { return {}; }
    ImagePtr debugPreviousCachedImage() override { return {}; }
    ImagePtr debugPreviousLiveImage() override { return {}; }
    ImagePtr debugNextCachedImage() override { return {}; }
    ImagePtr debugNextLiveImage() override { return {}; }
    void debugKeyboardReloadPressed() override { }
    // Asking for the guide through this form doesn't make isContentGuideVisible true either.
    void showContentGuide(const std::shared_ptr<platform::Object>& /*sender*/) override { }
    void showSectionForAuthorOfItem(const ItemPtr& /*item*/) override { }
};

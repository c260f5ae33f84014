/*
 * Supplies the root that tests drive and the fixture that builds it. Calls from the base's flows
 * reach TestRoot first: it answers some from plain fields that a test sets and writes others to a
 * list of strings, while hooks it doesn't override end in the empty answers of the layers beneath.
 * RootTest holds the other half, recording what the root asks of its environment. A test typically
 * calls makeRoot, sets the fields on the root, triggers an action and then compares the lists.
 */
#pragma once

#include "AppTestSupport.h"
#include "FlowHostDefaults.h"
#include "RootHookDefaults.h"

#include "app/TSRootViewController.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace apptest {

// The rows of the root actions and the hooks that a device root answers, answered with nothing: the
// base of the test roots, which stand for a device.
class DeviceAnswersForTests : public FlowHostDefaults<RootHookDefaults<>> {
public:
    using FlowHostDefaults::FlowHostDefaults;
    // These rows take shared pointers by value and views or controls as raw pointers, and the
    // types have to match the base for override to compile. No argument is kept, so a test may
    // pass short-lived objects.
    void answerFollowAuthorOfItem(std::shared_ptr<TSItem>) override { }
    void answerShowPopoverForContentViewController(
        std::shared_ptr<platform::ViewController>, platform::Rect, platform::View*) override
    {
    }
    void answerDisplayShoppingCartWithURL(platform::URL, std::shared_ptr<TSItem>) override { }
    void answerDisplayFullscreenHTML(QString) override { }
    void answerCloseWebView(platform::View*) override { }
    void answerWebViewPickButtonTapped(platform::View*) override { }
    void answerUpdateStatusBarAppearance(bool) override { }
    void answerShowFlipToMagazineView(platform::Control*) override { }
    void answerItemViewDidTapShowSection(std::shared_ptr<TSSection>) override { }
    void answerItemViewDidTapShowProfileSection(TSItemView*, std::shared_ptr<TSSectionLink>) override { }
    void answerItemViewDidTapShowSidebar(TSItemView*) override { }
    void answerItemViewDidTapSectionCoverItemView(TSItemView*) override { }
    void answerShowMagazineLikes(std::shared_ptr<TSItem>) override { }
    void answerShowMagazineComments(std::shared_ptr<TSItem>) override { }
    void answerActionButtonTapped(platform::Control*) override { }
    void answerCommentButtonTapped(platform::Control*) override { }
    void answerCommentaryButtonTapped(platform::Control*) override { }
    void answerHumanoidButtonTapped(platform::Control*) override { }
    void answerPresentQuickSearchForSearchView(platform::Object*, bool) override { }
};

// A device root for tests: answers the hooks the base's flows ask and records what it is told.
class TestRoot : public DeviceAnswersForTests {
public:
    using DeviceAnswersForTests::DeviceAnswersForTests;
    QString className() const override { return QStringLiteral("TestRoot"); }

    // The state queries below read their fields on each call, so a test can change an answer
    // midway without making a new root.
    FeedPtr selectedFeed() const override { return feed; }
    SectionList navigationStackSections() const override { return stackSections; }
    bool isShowingAudioControls() const override { return audioControlsShown; }
    bool isNotificationsListShowing() const override { return notificationsListShown; }
    bool canShowQuickPickUI() const override { return quickPickAvailable; }
    // Records the call and then still runs the base's reload, unlike the recorders below, which
    // stop at the entry. The entry is added first, so it precedes whatever the reload itself
    // causes to be recorded.
    void reloadAllSections(const std::shared_ptr<platform::Object>& sender) override
    {
        calls << QStringLiteral("reloadAllSections");
        // The class name in front is essential: a plain reloadAllSections(sender) would call this
        // override again without end.
        TSRootViewController::reloadAllSections(sender);
    }
    void showReloginAlertForServiceNamed(const QString& service) override
    {
        calls << QStringLiteral("relogin ") + service;
    }
    void showSearchWithTerm(const QString& term) override { calls << QStringLiteral("search ") + term; }
    using TSRootViewController::presentAccountSetupControllerWithServiceNamed;
    void presentAccountSetupControllerWithServiceNamed(const QString& service,
        const std::shared_ptr<TSAccount>& relogin, std::uint32_t facebookSettings, const QString& context,
        const QString& lightbox) override
    {
        // A null relogin account reads as relogin=0 and any other as relogin=1, so the entry shows
        // whether an account was passed but not which. Each arg call fills the lowest-numbered
        // marker left, so the calls must stay in the order of the markers.
        calls << QStringLiteral("signIn %1 relogin=%2 facebook=%3 context=%4 lightbox=%5")
                     .arg(service)
                     .arg(relogin != nullptr)
                     .arg(facebookSettings)
                     .arg(context, lightbox);
    }
    void showQuickPickUIForURLString(const QString& url, bool fromPasteboard, platform::Rect,
        const std::shared_ptr<platform::View>&, std::uint32_t) override
    {
        // The rectangle, view and arrow directions are left out of the entry. The flag prints as a
        // number: url u with fromPasteboard true gives "quickPick u pasteboard=1".
        calls << QStringLiteral("quickPick %1 pasteboard=%2").arg(url).arg(fromPasteboard);
    }

    FeedPtr feed;
    SectionList stackSections;
    bool audioControlsShown = false;
    bool notificationsListShown = false;
    // Starts true, unlike the other flags, so a test of the refused case must switch it off.
    bool quickPickAvailable = true;
    // Entries stay in call order and pile up until a test clears them.
    QStringList calls;
};

// The shell's fresh home, plus a root whose outside world records.
class RootTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The environment the root is made with; its members append to `outside` and `usage`.
    TSRootEnvironment recordingEnvironment();
    // The fixture keeps its own share in testRoot, so a test may ignore the returned pointer.
    std::shared_ptr<TestRoot> makeRoot(std::shared_ptr<TSSection> restoreSection = nullptr);

    // Null until makeRoot has run.
    std::shared_ptr<TestRoot> testRoot;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    QStringList usage; // generic identifiers and metric names, in order
    // Copies of the banners, in the order they were shown.
    std::vector<TSRootEnvironment::Banner> banners;
    bool audioStreaming = false;
};

} // namespace apptest

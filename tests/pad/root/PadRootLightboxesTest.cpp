/*
 * Checks when the root shows its lightboxes and what their buttons lead to. Most tests drive the
 * lightboxes object directly against a fake host that records presentations, popovers and account
 * set-ups, with a fake lightbox standing for the one tapped. One test instead takes the real
 * welcome controller that was presented and presses its buttons, so the tap travels through the
 * controller back to the same handler. State such as a visible popover or a pending hint lives in
 * the host's fields and carries over from one call to the next within a test.
 */
#include "AdsWebUsageTestSupport.h"

#include "notifications/TSLightboxViewController.h"
#include "notifications/TSLightboxViewControlling.h"
#include "pad/root/HostDefaults.h"
#include "pad/root/TSPadRootLightboxes.h"
#include "pad/root/TSPadRootLightboxesHost.h"
#include "platform/ui/ViewController.h"
#include "support/RecordingUsage.h"
#include "ui/TSButton.h"

#include <gtest/gtest.h>

using adswebtest::adPost;

namespace {

class FakeLightbox : public TSLightboxViewControlling {
public:
    // The first-flip lightbox of the host below is also a FakeLightbox and so gives this same
    // identifier, which means the handler cannot tell the two apart by it.
    QString lightboxIdentifier() const override { return QStringLiteral("welcome"); }
    void tryFinishLoggingWithExitPath(const QString& exitPath) override { exitPaths << exitPath; }
    void advanceToNextPage() override { ++pagesAdvanced; }

    QStringList exitPaths;
    int pagesAdvanced = 0;
};

class FakeLightboxHost : public TSPadRootLightboxesHost, public virtual PadRootStateDefaults {
public:
    std::shared_ptr<TSItem> selectedItem() const override { return item; }
    // Being due is set by the test alone; marking the welcome as shown does not change it here.
    bool shouldShowWelcomeLightbox() const override { return welcomeDue; }
    void presentLightboxViewController(const std::shared_ptr<platform::ViewController>& lightbox) override
    {
        presented.push_back(lightbox);
    }
    void setFirstLaunchLightboxAlreadyShown() override { welcomeShown = true; }
    void firstFlipLightboxDidTapButton(TSLightboxViewControlling&, const QString& button) override
    {
        firstFlipButtons << button;
    }
    // Runs the completion immediately, so whatever waits for the screen to close, such as the
    // account set-up, has been recorded by the time the tap returns.
    void dismissModalViewControllerAnimated(std::function<void()> completion) override
    {
        ++dismissals;
        if (completion)
            completion();
    }
    // Context first, then the lightbox's identifier, joined by one space.
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightbox) override
    {
        setups << context + QStringLiteral(" ") + lightbox;
    }
    void prepareToShowQuickPickUIWithIsFromPasteboard(bool) override { ++prepared; }
    // Saying no lets the picker come up within the same call; the callback is dropped.
    bool needsShortURLBeforeQuickPick(const std::shared_ptr<TSItem>&, std::function<void()>) override
    {
        return false;
    }
    bool powerFlipUIEnabled() const override { return false; }
    void showFlipItemViewControllerForItem(const std::shared_ptr<TSItem>&) override { }
    std::shared_ptr<platform::ViewController> makeQuickPickViewController(
        const std::shared_ptr<TSItem>&) override
    {
        return quickPick;
    }
    bool userHasNoMagazines() const override { return noMagazines; }
    FirstFlipLightbox makeFirstFlipLightbox() override { return { firstFlip, firstFlipController }; }
    bool isPopoverVisible() const override { return popoverVisible; }
    void flipPopoverToViewController(const std::shared_ptr<platform::ViewController>& c) override
    {
        flipped.push_back(c);
    }
    // Turns popoverVisible on, which is what makes the next item replace the content instead of
    // opening a second popover.
    void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& c, platform::Rect,
        const std::shared_ptr<platform::View>&, std::uint32_t) override
    {
        popovers.push_back(c);
        popoverVisible = true;
    }
    bool shouldShowFirstFlipMagazinesHint() const override { return hint; }
    // Written to the field that the question above reads, so clearing the hint holds for later
    // calls.
    void setShouldShowFirstFlipMagazinesHint(bool show) override { hint = show; }
    void showFirstFlipMagazinesHintOnSelectedPage() override { ++hintsShown; }
    void uncacheAllPageViews() override { }

    std::shared_ptr<TSItem> item;
    bool welcomeDue = false;
    std::vector<std::shared_ptr<platform::ViewController>> presented;
    bool welcomeShown = false;
    QStringList firstFlipButtons;
    int dismissals = 0;
    QStringList setups;
    int prepared = 0;
    // A different object from firstFlipController, so comparing pointers tells which of the two
    // was shown.
    std::shared_ptr<platform::ViewController> quickPick = std::make_shared<platform::ViewController>();
    bool noMagazines = false;
    std::shared_ptr<FakeLightbox> firstFlip = std::make_shared<FakeLightbox>();
    std::shared_ptr<platform::ViewController> firstFlipController
        = std::make_shared<platform::ViewController>();
    bool popoverVisible = false;
    std::vector<std::shared_ptr<platform::ViewController>> flipped;
    std::vector<std::shared_ptr<platform::ViewController>> popovers;
    bool hint = false;
    int hintsShown = 0;
};

class PadRootLightboxes : public ::testing::Test {
protected:
    FakeLightboxHost host;
    // Declared after the host it refers to, so it is destroyed first.
    std::shared_ptr<TSPadRootLightboxes> lightboxes = TSPadRootLightboxes::create(host);
};

// The welcome lightbox's buttons act by their identifier: whatever a translation makes of their
// titles, the sign-up ones lead to the own account's set-up, next turns the page, anything else
// closes it.
TEST_F(PadRootLightboxes, WelcomeButtonsActByIdentifier)
{
    // Each row gives the button tapped and everything it should cause. Next, for instance, turns
    // one page and leaves no exit path, no dismissal and no set-up; the sign-up buttons turn none,
    // but log createAccount, dismiss once and open the set-up.
    const struct {
        const char* name;
        QString button;
        QStringList exitPaths;
        int pagesAdvanced;
        int dismissals;
        bool setUp;
    } rows[] = {
        { "sign-up title", TSLightboxViewControlling::kButtonSignUpTitle, { "createAccount" }, 0, 1, true },
        { "create account", TSLightboxViewControlling::kButtonSignUpCreateAccount, { "createAccount" }, 0, 1,
            true },
        { "sign up", TSLightboxViewControlling::kButtonSignUp, { "createAccount" }, 0, 1, true },
        { "next", TSLightboxViewControlling::kButtonNext, {}, 1, 0, false },
        { "a localized title is no identifier", QStringLiteral("Sign Up"), { "cancel" }, 0, 1, false },
        { "close", QStringLiteral("close"), { "cancel" }, 0, 1, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Assigns into the same object, so the reference held by lightboxes stays good while the
        // counts and lists start again from their defaults for each row.
        host = FakeLightboxHost();
        auto welcome = std::make_shared<FakeLightbox>();
        lightboxes->lightboxViewControllerDidTapButtonWithIdentifier(welcome, row.button);
        // Holds for every row, including Next, which leaves the lightbox open.
        EXPECT_TRUE(host.welcomeShown);
        EXPECT_EQ(welcome->exitPaths, row.exitPaths);
        EXPECT_EQ(welcome->pagesAdvanced, row.pagesAdvanced);
        EXPECT_EQ(host.dismissals, row.dismissals);
        EXPECT_EQ(host.setups, row.setUp ? QStringList { "lightbox-welcome welcome" } : QStringList());
    }
}

// Someone without magazines gets the first-flip lightbox in place of the picker; its buttons are
// the common root's. A second item while the popover shows replaces its content.
TEST_F(PadRootLightboxes, FirstFlipLightboxStandsInForThePickerWithoutMagazines)
{
    host.noMagazines = true;
    // The rectangle, view and direction only travel on to the popover call, where the fake ignores
    // them.
    lightboxes->showQuickPickUIForItem(adPost(QStringLiteral("a")), false, platform::Rect(), nullptr, 0);
    ASSERT_EQ(host.popovers.size(), 1u);
    EXPECT_EQ(host.popovers.front(), host.firstFlipController);
    lightboxes->lightboxViewControllerDidTapButtonWithIdentifier(
        host.firstFlip, TSLightboxViewControlling::kButtonNext);
    // The button goes on to the common root's handler, so this lightbox turns no page itself and
    // the welcome is not marked as shown.
    EXPECT_EQ(host.firstFlipButtons, QStringList({ "NEXT_BUTTON" }));
    EXPECT_EQ(host.firstFlip->pagesAdvanced, 0);
    EXPECT_FALSE(host.welcomeShown);

    // popoverVisible is still true from the first item. The picker is therefore flipped into the
    // open popover: popovers stays at 1 and flipped gets its first entry.
    host.noMagazines = false;
    lightboxes->showQuickPickUIForItem(adPost(QStringLiteral("b")), false, platform::Rect(), nullptr, 0);
    EXPECT_EQ(host.popovers.size(), 1u);
    ASSERT_EQ(host.flipped.size(), 1u);
    EXPECT_EQ(host.flipped.front(), host.quickPick);
    // Preparation happens for both items, also for the one that got the lightbox instead of the
    // picker.
    EXPECT_EQ(host.prepared, 2);
}

// The welcome comes once it is due, logging from the start; its pages turn with Next, and making an
// account ends its event with that way out.
TEST_F(PadRootLightboxes, TheWelcomeIsShownWhenDueAndTurnsToTheSignUp)
{
    testsupport::ScopedRecordingUsage usage;
    // Before it is due, the call reports false and presents nothing.
    EXPECT_FALSE(lightboxes->tryShowFirstLaunchLightbox());
    EXPECT_TRUE(host.presented.empty());
    host.welcomeDue = true;
    ASSERT_TRUE(lightboxes->tryShowFirstLaunchLightbox());
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_TRUE(host.welcomeShown);
    // The cast proves that the real controller was presented; the steps below need its pages and
    // buttons.
    const auto welcome = std::dynamic_pointer_cast<TSLightboxViewController>(host.presented[0]);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->identifier(), TSLightboxViewController::kWelcomeIdentifier);
    EXPECT_TRUE(welcome->usageEvent());
    welcome->view()->layoutIfNeeded();
    // Presses the single button of each page until the last one: with three pages, at index 0 and
    // 1, stopping at 2. Adding 1 on the left avoids subtracting from an unsigned size, which would
    // wrap round if there were no pages.
    while (welcome->currentPageIndex() + 1 < welcome->pages().size()) {
        ASSERT_EQ(welcome->buttons().size(), 1u);
        welcome->buttons()[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    }
    ASSERT_EQ(welcome->buttons().size(), 2u);
    // On the last page the second button is the one that leads to the account set-up.
    welcome->buttons()[1]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(host.setups, QStringList { "lightbox-welcome welcome" });
    // The event was present after the welcome was shown; the sign-up ends it and lets it go, and
    // the service has then received exactly one event.
    EXPECT_FALSE(welcome->usageEvent());
    EXPECT_EQ(usage.service->identifiers(), QStringList { TSLightboxViewController::kUsageEventIdentifier });
}

TEST_F(PadRootLightboxes, FirstFlipHintWaitsForTheSectionPage)
{
    host.hint = true;
    host.item = adPost(QStringLiteral("open"));
    // With an item open the hint must not show, and must not be used up either, as the later calls
    // still expect it.
    lightboxes->tryShowFirstFlipMagazinesHint();
    EXPECT_EQ(host.hintsShown, 0);
    host.item = nullptr;
    lightboxes->tryShowFirstFlipMagazinesHint();
    // The first of these two calls shows the hint and clears its flag, so the second adds nothing
    // and the count stays at 1.
    lightboxes->tryShowFirstFlipMagazinesHint();
    EXPECT_EQ(host.hintsShown, 1);
}

} // namespace

/*
 * Drives the full-screen web view through a fake host, a fake web engine and a frame clock that
 * moves only when a test calls advance(). The engine records what was loaded and finishes a load
 * on demand, so a test decides the moment of each step. Results are read from the view tree, the
 * host's counters and the identifiers in the recording usage service. The web object is created
 * over the host, so the host has to outlive it. Covered are the slides, the HTML overlay, refused
 * addresses, and the usage events for visits and e-mails.
 */
#include "AdsWebUsageTestSupport.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/ScreenScale.h"

#include "net/TSHTTPRequest.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "pad/root/HostDefaults.h"
#include "pad/root/TSPadFullscreenWeb.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "pad/root/TSPadRootUsageEventsHost.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/FrameClockTest.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV1.h"
#include "web/TSWebContainerView.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using adswebtest::adPost;
using adswebtest::feedWithSection;
using platform::Rect;
using platform::URL;

namespace {

// Plays two hosts at once, so the web view and the usage events see the same feed, item and page.
// Most commands only add to a counter, and tests compare exact counts, so a call made twice fails
// as surely as one left out.
class FakeWebHost : public FullscreenWebHostDefaults, public TSPadRootUsageEventsHost {
public:
    // The web view's side.
    std::shared_ptr<platform::View> view() const override { return rootView; }
    std::shared_ptr<platform::View> containerView() const override { return container; }
    // Begins 20 down and is 1004 high, so it ends at 1024, the bottom of the container. It differs
    // from the container's own frame, which lets the slide test tell that the page comes to rest
    // here.
    Rect containerFrame() const override { return Rect(0, 20, 768, 1004); }
    bool isFirstLaunchSetupFinished() const override { return setUp; }
    bool isPresentingTessaryAccountLoginOrSignUp() const override { return false; }
    std::uint32_t selectedPageIndex() const override { return pageIndex; }
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    std::shared_ptr<TSItem> selectedItem() const override { return item; }
    std::shared_ptr<TSItemView> selectedItemView() const override { return nullptr; }
    // Page 0 stands for the cover, and the starting index of 6 keeps tests off it until one asks
    // for it.
    bool isSelectedPageViewCover() const override { return pageIndex == 0; }
    void selectedPageViewWillHide() override { ++hides; }
    void selectedPageViewWillShow() override { ++shows; }
    void dismissAllPopoversAnimated(bool) override { ++popoverDismissals; }
    // Presents for real through the fixture's controller instead of counting, so that tests can
    // read presentedViewController() and let the transition run.
    void presentFullscreenViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override
    {
        presenter->presentViewController(controller, animated);
    }
    void activeAdPlacementControllerDidNavigateAway() override { ++adNavigations; }
    void tryUpdateActiveAdPlacementControllerPageIndex() override { ++adUpdates; }
    TSPadRootUsageEvents& usageEvents() override { return *events; }

    // The usage events' side.
    std::shared_ptr<TSGridView> selectedGridView() const override { return nullptr; }
    std::vector<std::shared_ptr<TSSection>> tocSections() const override { return {}; }
    std::shared_ptr<TSFeed> feedForSection(const std::shared_ptr<TSSection>&) const override
    {
        return nullptr;
    }
    std::shared_ptr<TSFranchise> franchiseOfSelectedPageView() const override { return nullptr; }
    std::vector<std::shared_ptr<TSPage>> existingPagesForFranchise(
        const std::shared_ptr<TSFranchise>&) const override
    {
        return {};
    }
    bool isSelectedPageViewSectionPreviewPage() const override { return false; }

    std::shared_ptr<platform::View> rootView;
    std::shared_ptr<platform::View> container;
    std::shared_ptr<platform::ViewController> presenter;
    // Made from the host while the host is still being built. Members declared further down, such
    // as feed and item, do not exist yet at that moment, so the events object may take the
    // reference but must not ask for them in its constructor.
    std::unique_ptr<TSPadRootUsageEvents> events = std::make_unique<TSPadRootUsageEvents>(*this);
    bool setUp = true;
    std::uint32_t pageIndex = 6;
    std::shared_ptr<TSFeed> feed = feedWithSection(QStringLiteral("feed/news"));
    std::shared_ptr<TSItem> item = adPost(QStringLiteral("story"));
    // The counters are not reset between steps, so an expected value is the total for the whole
    // test so far.
    int hides = 0;
    int shows = 0;
    int popoverDismissals = 0;
    int adNavigations = 0;
    int adUpdates = 0;
};

class PadFullscreenWeb : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so its clock is there for everything
        // between.
        FrameClockTest::SetUp();
        platform::Application::resetForTesting();
        testsupport::useTabletDevice();
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        // The host is a member and exists before SetUp() runs, but its views can be filled in only
        // once the controller has one. That has to be done before create() is given the host.
        host.rootView = controller->view();
        host.presenter = controller;
        host.container = std::make_shared<platform::View>(Rect(0, 0, 768, 1024));
        host.rootView->addSubview(host.container);
        window->layoutIfNeeded();
        web = TSPadFullscreenWeb::create(host);
        // The service's legal pages, as the configuration names them.
        const auto defaults = platform::UserDefaults::standard();
        // The standard defaults are shared beyond this test, so TearDown() removes both keys
        // again. They have to be set before a test asks TSHTTPRequest for the legal addresses.
        defaults->setObject(
            QStringLiteral("PrivacyPolicyURLString"), QStringLiteral("https://legal.example.com/privacy"));
        defaults->setObject(
            QStringLiteral("TermsOfUseURLString"), QStringLiteral("https://legal.example.com/terms"));
    }
    void TearDown() override
    {
        const auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("PrivacyPolicyURLString"));
        defaults->removeObjectForKey(QStringLiteral("TermsOfUseURLString"));
        // Released while the host still has its views, since the web object works through the
        // host.
        web.reset();
        // Slides cut short end their ignoring of touches before the application goes.
        advance(TSPadFullscreenWeb::kSlideDuration + 1);
        // The host is a member and would keep these views alive past the application's reset, so
        // they are let go by hand, from the container outwards to the window.
        host.container.reset();
        host.rootView.reset();
        host.presenter.reset();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    // Writes the view to $TESSARY_UI_RENDER_DIR/<name>.png when that is set, for a person to look at.
    static void renderForLooking(platform::View& view, const QString& name)
    {
        testsupport::renderForLooking(view, name, 1);
    }
    QStringList loggedIdentifiers() const { return usage.service->identifiers(); }

    // The usage recorder and the engine are declared ahead of the host and the web object. Members
    // are destroyed in reverse order, so both recorders outlast whatever may still report to them.
    adswebtest::ScopedRecordingUsage usage;
    testsupport::FakeWebEngine engine;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    FakeWebHost host;
    std::shared_ptr<TSPadFullscreenWeb> web;
};

// The page slides up from below the container over half a second, deaf to touches meanwhile, and
// slides back down and away on close; the page under it hears both, and the page's own web events
// end with it.
TEST_F(PadFullscreenWeb, SlidesInAndOutOverThePage)
{
    const URL url(QStringLiteral("https://example.com/story"));
    ASSERT_TRUE(web->displayWebViewWithURL(url));
    const auto shown = web->fullscreenWebView();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->superview(), host.container.get());
    ASSERT_TRUE(engine.lastPage());
    ASSERT_EQ(engine.lastPage()->loads().size(), 1u);
    EXPECT_EQ(engine.lastPage()->loads().front().url.absoluteString(), url.absoluteString());
    // Checked before any frame has passed: touches are off, and the host has been told, from the
    // call itself.
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    EXPECT_EQ(host.hides, 1);
    EXPECT_EQ(host.popoverDismissals, 1);
    EXPECT_EQ(host.adNavigations, 1);
    EXPECT_FALSE(web->isShowingCover());

    // A little longer than the slide, so the page has come to rest on the host's containerFrame().
    advance(0.6);
    EXPECT_EQ(shown->frame(), Rect(0, 20, 768, 1004));
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());

    // A second address while one shows keeps the page that is there.
    EXPECT_TRUE(web->displayWebViewWithURL(URL(QStringLiteral("https://example.com/other"))));
    // The true result means that a page is showing, not that the address was taken: the view is
    // the same one and the load count stays at 1.
    EXPECT_EQ(web->fullscreenWebView(), shown);
    EXPECT_EQ(engine.lastPage()->loads().size(), 1u);

    // The test begins the event itself, so that closing has one to end and log as itemViewed.
    host.events->tryBeginLoggingViewOnWebEventForItem(host.item, url.absoluteString());
    engine.lastPage()->finishLoad();
    renderForLooking(*host.rootView, QStringLiteral("fullscreen-web-shown"));
    // Its bar, along the top, holds the page's buttons; its close button closes it.
    ASSERT_TRUE(shown->topNavigationBar());
    EXPECT_EQ(shown->topNavigationBar()->frame().minY(), 0);
    EXPECT_EQ(shown->webView()->frame().minY(), shown->topNavigationBar()->frame().maxY());
    // The close item is not a view, so the test asks the bar for the control that stands for it
    // and taps that.
    const auto close = std::dynamic_pointer_cast<platform::Control>(
        shown->topNavigationBar()->viewForItem(shown->closeItem().get()));
    ASSERT_TRUE(close);
    close->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The page underneath hears of its return as the closing starts, before the web view has gone.
    EXPECT_EQ(host.shows, 1);
    EXPECT_TRUE(web->fullscreenWebView()) << "gone only when the slide ends";
    advance(0.6);
    EXPECT_FALSE(web->fullscreenWebView());
    // The test still holds the view, so it is alive here; the null superview shows that it was
    // taken out of the container.
    EXPECT_EQ(shown->superview(), nullptr);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    EXPECT_FALSE(host.events->viewOnWebUsageEventV2());
    EXPECT_TRUE(loggedIdentifiers().contains("itemViewed"));
    EXPECT_EQ(host.adUpdates, 1);

    web->closeWebViewAnimated(false); // nothing showing: nothing happens
    EXPECT_EQ(host.shows, 1);
}

// A leafbook's picture tapped to zoom: its HTML fades in over everything and goes on its button or
// the page's own close command; a second one replaces the first.
TEST_F(PadFullscreenWeb, HTMLShowsOverEverythingUntilClosed)
{
    const QString html = QStringLiteral("<img src=\"https://pictures.example/big.jpg\">");
    web->displayFullscreenHTML(html);
    const auto shown = web->fullscreenHTMLController();
    ASSERT_TRUE(shown);
    EXPECT_EQ(controller->presentedViewController(), shown);
    EXPECT_EQ(shown->modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
    EXPECT_FALSE(shown->showsToolbars());
    EXPECT_EQ(host.hides, 1);
    EXPECT_EQ(host.popoverDismissals, 1);
    advance(1.0);
    ASSERT_TRUE(engine.lastPage());
    ASSERT_EQ(engine.lastPage()->loads().size(), 1u);
    // The markup reaches the engine as it was given, without an address to fetch it from.
    EXPECT_EQ(engine.lastPage()->loads().front().html, html);
    engine.lastPage()->finishLoad();
    renderForLooking(*window, QStringLiteral("fullscreen-html-shown"));

    // The HTML is no page of ours: the program's links stay shut to it.
    testsupport::ExpectAssertions quiet(0);
    // The result says whether the page was allowed to go there, so false is the refusal.
    EXPECT_FALSE(engine.lastPage()->navigate(URL(QStringLiteral("tessary://showSection/abc"))));

    // Its own bar holds its close button: the picture offers no way out of its own.
    ASSERT_TRUE(shown->showCustomNavBar());
    ASSERT_TRUE(shown->customNavBar()->leftButton());
    shown->customNavBar()->leftButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The web object lets go of the controller as soon as the button is tapped; that the presenter
    // has dropped it too is checked only after the fade has had time to end.
    EXPECT_FALSE(web->fullscreenHTMLController());
    EXPECT_EQ(host.shows, 1);
    advance(1.0);
    EXPECT_FALSE(controller->presentedViewController());

    // The page's close command closes it too; a second picture while one shows takes its place.
    web->displayFullscreenHTML(html);
    advance(1.0);
    const auto first = web->fullscreenHTMLController();
    {
        // Replacing a picture that still shows is reported as one error, yet the replacement goes
        // ahead. The braces end the collecting of messages before the later steps.
        testsupport::ExpectAssertions expect;
        web->displayFullscreenHTML(QStringLiteral("<p>second</p>"));
        EXPECT_EQ(expect.messages(platform::LogFlagError).size(), 1);
    }
    advance(1.0);
    const auto second = web->fullscreenHTMLController();
    // The first controller is still held here, so its address cannot have been reused and the
    // inequality really means a new object.
    ASSERT_TRUE(second && second != first);
    EXPECT_EQ(controller->presentedViewController(), second);
    engine.lastPage()->finishLoad();
    // False here does not mean that nothing happened: the page itself goes nowhere, but the
    // address is taken as a command and the overlay closes.
    EXPECT_FALSE(engine.lastPage()->navigate(URL(QStringLiteral("leafbook:close-action"))));
    advance(1.0);
    EXPECT_FALSE(web->fullscreenHTMLController());
    EXPECT_FALSE(controller->presentedViewController());
}

// An address asked for while the web view slides out opens in a new one.
TEST_F(PadFullscreenWeb, OpeningWhileClosingShowsTheNewPage)
{
    ASSERT_TRUE(web->displayWebViewWithURL(URL(QStringLiteral("https://example.com/a"))));
    advance(0.6);
    const auto first = web->fullscreenWebView();
    web->closeWebView();
    // 0.2 of the half second has passed, so the first view is still on its way out when the second
    // address arrives.
    advance(0.2);
    ASSERT_TRUE(web->displayWebViewWithURL(URL(QStringLiteral("https://example.com/b"))));
    advance(0.6);
    const auto second = web->fullscreenWebView();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // By now 0.8 seconds have passed since the first close, so its slide has ended. That ending
    // must remove the first view alone and leave the second in the container.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), host.container.get());
    EXPECT_EQ(engine.lastPage()->loads().back().url.absoluteString(), "https://example.com/b");
    // However the two slides overlap, touches have to be back on once both are over.
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

// During the first launch the legal pages log leaving the category picker and entering the page,
// and the reverse on close; after set-up they log nothing.
TEST_F(PadFullscreenWeb, FirstLaunchLegalPagesLogTheirVisits)
{
    const struct {
        const char* name;
        URL url;
        bool setUp;
        QStringList onShow;
        QStringList onClose;
    } rows[] = {
        { "privacy policy", TSHTTPRequest::privacyPolicyURL(), false,
            { "firstLaunchCategorySelectorExit", "firstLaunchPrivacyPolicyEnter" },
            { "firstLaunchPrivacyPolicyExit", "firstLaunchCategorySelectorEnter" } },
        { "terms of use", TSHTTPRequest::termsOfUseURL(), false,
            { "firstLaunchCategorySelectorExit", "firstLaunchTermsOfUseEnter" },
            { "firstLaunchTermsOfUseExit", "firstLaunchCategorySelectorEnter" } },
        { "privacy policy after set-up", TSHTTPRequest::privacyPolicyURL(), true, {}, {} },
        { "another page during the first launch", URL(QStringLiteral("https://example.com/")), false, {},
            {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared before each step so that the comparison sees that step alone. Whole lists are
        // compared, so an extra identifier or a wrong order fails too.
        usage.service->events.clear();
        host.setUp = row.setUp;
        ASSERT_TRUE(web->displayWebViewWithURL(row.url));
        EXPECT_EQ(loggedIdentifiers(), row.onShow);
        // A usage context exists exactly when the visit was logged. The ordinary page opened
        // during the first launch has neither.
        EXPECT_EQ(web->usageContext().isEmpty(), row.onShow.isEmpty());
        // The action button follows set-up and not the address: the last row shows an ordinary
        // page, and still has no button because set-up is unfinished.
        EXPECT_EQ(web->showsActionButton(), row.setUp);
        usage.service->events.clear();
        // Without animation the view is gone at once, with no need to advance the clock. It must
        // be gone before the next row, since a page still showing would be kept and the new
        // address not loaded.
        web->closeWebViewAnimated(false);
        EXPECT_EQ(loggedIdentifiers(), row.onClose);
        EXPECT_TRUE(web->usageContext().isEmpty());
        EXPECT_FALSE(web->fullscreenWebView());
    }
}

// Only web addresses open: the program's own commands and other schemes never reach a web view,
// from an ad, a label or a page.
TEST_F(PadFullscreenWeb, RefusesAddressesThatAreNotOfTheWeb)
{
    for (const char* address :
        { "tessary://signOut", "javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.c" }) {
        SCOPED_TRACE(address);
        // A new collector for each address, so that each has to bring its own refusal message.
        testsupport::ExpectAssertions expect;
        EXPECT_FALSE(web->displayWebViewWithURL(URL(QString::fromUtf8(address))));
        EXPECT_FALSE(web->fullscreenWebView());
        EXPECT_TRUE(expect.contains(platform::LogFlagWarning, "Refused"));
    }
    web->attributedLabelTappedURL(URL(QStringLiteral("tessary://showSection/feed%2Fnews")));
    EXPECT_FALSE(web->fullscreenWebView()) << "our own links are the common root's";
    // Still 0 after the four addresses and the label tap, so a refusal comes before the page
    // underneath is told anything.
    EXPECT_EQ(host.hides, 0);

    // A page shown cannot navigate to one of our commands either.
    ASSERT_TRUE(web->displayWebViewWithURL(URL(QStringLiteral("https://example.com/"))));
    advance(0.6);
    engine.lastPage()->finishLoad();
    testsupport::ExpectAssertions expect;
    EXPECT_FALSE(engine.lastPage()->navigate(URL(QStringLiteral("tessary://signOut"))));
    // Only the navigation is refused; the page already open stays up.
    EXPECT_TRUE(web->fullscreenWebView());
}

// The view-on-web event follows the address shown: a new one restarts it, the same one keeps it.
TEST_F(PadFullscreenWeb, InlineNavigationRestartsTheWebEventOnANewAddress)
{
    ASSERT_TRUE(web->displayWebViewWithURL(URL(QStringLiteral("https://example.com/a"))));
    engine.lastPage()->finishLoad();
    host.events->tryBeginLoggingViewOnWebEventForItem(host.item, QStringLiteral("https://example.com/a"));
    // Held so that the checks below compare identity: the same object means the event ran on,
    // another means that a new one was begun.
    const auto first = host.events->viewOnWebUsageEventV2();
    // The address is still the one the event began with, so this report changes nothing.
    web->webViewDidNavigateInline(*web->fullscreenWebView(), false);
    EXPECT_EQ(host.events->viewOnWebUsageEventV2(), first);

    EXPECT_TRUE(engine.lastPage()->navigate(URL(QStringLiteral("https://example.com/b"))));
    engine.lastPage()->finishLoad();
    web->webViewDidNavigateInline(*web->fullscreenWebView(), false);
    EXPECT_NE(host.events->viewOnWebUsageEventV2(), first);
    // One, not two: the event for the first address has ended and been logged, while the one for
    // the second is still running.
    EXPECT_EQ(usage.service->identifiers().count("itemViewed"), 1);
}

// An e-mail counts once sent (mail 2, message 1), marked as from the cover only while the cover
// shows without a web page over it.
TEST_F(PadFullscreenWeb, SentComposersLogOneEmailEvent)
{
    const struct {
        const char* name;
        bool message;
        // Has to be read together with the message flag: 1 is a saved mail but a sent message, so
        // the same number logs nothing in one row and an event in another.
        std::int32_t result;
        std::uint32_t page;
        bool webShown;
        bool logged;
        const char* from; // null: none
    } rows[] = {
        { "mail cancelled", false, 0, 6, false, false, nullptr },
        { "mail saved", false, 1, 6, false, false, nullptr },
        { "mail sent", false, 2, 6, false, true, nullptr },
        { "mail failed", false, 3, 6, false, false, nullptr },
        { "message sent", true, 1, 6, false, true, nullptr },
        { "message cancelled", true, 0, 6, false, false, nullptr },
        { "mail sent from the cover", false, 2, 0, false, true, "cover" },
        { "mail sent under a web page", false, 2, 0, true, true, nullptr },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        usage.service->events.clear();
        host.pageIndex = row.page;
        if (row.webShown) {
            ASSERT_TRUE(web->displayWebViewWithURL(URL(QStringLiteral("https://example.com/"))));
        }
        // The last two rows are both on page 0. Only the first of them counts as the cover,
        // because in the other a web page lies on top.
        EXPECT_EQ(web->shouldPresentCoverStyleEmailComposer(), row.page == 0 && !row.webShown);
        EXPECT_EQ(web->inferredContextForUsage(), row.page == 0 && !row.webShown ? "cover" : QString());
        if (row.message)
            web->messageComposeViewControllerDidFinishWithResult(row.result);
        else
            web->mailComposeControllerDidFinishWithResult(row.result);
        // Null when nothing of that kind was logged since the clearing above, so the check catches
        // a missing event and an unwanted one alike.
        const auto email = usage.service->last<TSUsageEventV1>("email");
        EXPECT_EQ(email != nullptr, row.logged);
        if (email) {
            EXPECT_EQ(email->interactionDataValueForKey("from").toString(), row.from ? row.from : QString());
        }
        // Does nothing in the rows that opened no page, and clears away the page of the row that
        // did.
        web->closeWebViewAnimated(false);
    }
}

} // namespace

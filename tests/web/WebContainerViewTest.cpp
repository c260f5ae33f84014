// The web container on the fake engine: the navigation decision as a table, the program's request
// headers and account cookies, the page values, the history with an HTML root, the load bookkeeping
// and its alert, and the bars of the tablet and the phone (rendered to look at).
#include "web/TSWebContainerView.h"
#include "web/TSWebContainerViewDelegate.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "model/TSPost.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "usage/TSUsageEnvironment.h"

#include <gtest/gtest.h>

using platform::URL;
using platform::WebViewNavigationType;

namespace {

// What the container told its owner.
class ContainerOwner : public TSWebContainerViewDelegate {
public:
    // allowsLeaving starts false, so a test in which an address may leave for another application
    // has to turn it on before navigating.
    bool allowUIAppURLRedirection(TSWebContainerView&) override { return allowsLeaving; }
    void webContainerViewDidTapNavigateToURL(TSWebContainerView&, const URL& url) override
    {
        told << QStringLiteral("tap ") + url.absoluteString();
    }
    void webContainerViewDidTapNavigateInlineToURL(TSWebContainerView&, const URL& url) override
    {
        told << QStringLiteral("inline ") + url.absoluteString();
    }
    void webContainerViewDidNavigateBackForwardToURL(TSWebContainerView&, const URL& url, bool root) override
    {
        // The flag becomes the last word, "root" or "page", so one comparison checks the address
        // and the kind of history entry together.
        told << QStringLiteral("backforward %1 %2").arg(url.absoluteString(), root ? "root" : "page");
    }
    void webContainerViewTriggeredAddSection(TSWebContainerView&) override
    {
        told << QStringLiteral("addSection");
    }
    void webContainerViewDidLoadDocument(TSWebContainerView&) override { told << QStringLiteral("document"); }
    void webContainerViewDidRequestAppSignOut(TSWebContainerView&) override
    {
        told << QStringLiteral("signOut");
    }
    void updateLeafbookPageCount(TSWebContainerView&, std::uint32_t count) override
    {
        told << QStringLiteral("pageCount %1").arg(count);
    }
    void webContainerViewDidCompletelyFinishLoading(TSWebContainerView&, bool success) override
    {
        // Success and failure give different texts. A caller that drops "complete" from the list
        // therefore still sees "complete failed".
        told << (success ? QStringLiteral("complete") : QStringLiteral("complete failed"));
    }
    bool webContainerViewShouldDisableFlipping(TSWebContainerView&) override { return disablesFlipping; }
    bool allowsLeaving = false;
    bool disablesFlipping = false;
    // One text for each call, in the order of the calls. Loading a page adds its own entries, so
    // tests clear the list before the step they judge or filter it for the word they need.
    QStringList told;
};

// Runs the container against a fake engine: make() builds a container and returns its page, the
// test plays the engine's part through that page (navigate, finishLoad, failLoad), and the results
// are read from the owner's list, the opened addresses and the container itself. The application
// handlers and the user defaults are shared by the whole process, so SetUp sets them and TearDown
// takes them back.
class WebContainerViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        auto& app = platform::Application::shared();
        // Collects addresses instead of launching anything. The handler holds this fixture's
        // pointer, so it must be removed from the shared application before the fixture goes away.
        app.setOpenURLHandler([this](const URL& url) {
            opened << url.absoluteString();
            return true;
        });
        // Stands for the applications present on the device. Only these two schemes have a taker,
        // which is why the gopher row of the navigation table ends up inline even though its owner
        // allows leaving.
        app.setCanOpenURLHandler([](const URL& url) {
            const QString scheme = url.scheme();
            return scheme == QLatin1String("https") || scheme == QLatin1String("itms-apps");
        });
        // The optional group has to end in a dot: "cdn.pages.example" fits, "evilpages.example"
        // does not. The value is set before a test makes its container, because the start script
        // already depends on it when make() returns.
        defaults()->setObject(
            QStringLiteral("TrustedWebViewDomainPattern"), QStringLiteral("(.+\\.)?pages\\.example"));
    }
    void TearDown() override
    {
        // The list of visible alerts is static. An alert left open here would be counted by the
        // next test, which checks whether there are any or how many.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        // The container goes while the handlers and defaults it was made with are still in place.
        container.reset();
        auto& app = platform::Application::shared();
        app.setOpenURLHandler({});
        app.setCanOpenURLHandler({});
        // These are all the keys that SetUp or a test of this fixture writes. A test that sets
        // another key must add it here, or the value carries over into the tests after it.
        for (const char* key : { "TrustedWebViewDomainPattern", "DomainBlacklist", "AdvertiseUserAgent",
                 "AdvertiseReferer", "WebViewRefererString" })
            defaults()->removeObjectForKey(QString::fromLatin1(key));
        // The base goes last, mirroring SetUp, where it came first.
        FrameClockTest::TearDown();
    }
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }

    // A container of the address (or HTML), laid out and loading.
    testsupport::FakeWebPage& make(const QString& address, bool magazine = false,
        const QString& html = QString(), const QString& base = QString())
    {
        // The one address serves as both address arguments. An empty base becomes a null URL, and
        // a test with HTML passes the address that HTML is to count as.
        container = TSWebContainerView::create(platform::Rect(0, 0, 768, 1004), URL(address), URL(address),
            true, magazine, html, base.isEmpty() ? URL() : URL(base));
        container->setDelegate(owner);
        // Layout and a round of events come before the page is looked up, since lastPage() is
        // dereferenced without a check and must have a page by then.
        container->layoutIfNeeded();
        testsupport::pumpEvents();
        return *engine.lastPage();
    }

    // Declared before the container, so it is destroyed after it even if TearDown did not get to
    // release the container.
    testsupport::FakeWebEngine engine;
    std::shared_ptr<ContainerOwner> owner = std::make_shared<ContainerOwner>();
    std::shared_ptr<TSWebContainerView> container;
    // Filled by the handler from SetUp; an empty list means that nothing was handed to another
    // application or to the program itself.
    QStringList opened;
};

// Every request passes the decision: what loads in the page, what the owner hears, what leaves for
// another application (after the person confirms) and what is refused.
TEST_F(WebContainerViewTest, TheNavigationDecision)
{
    // The entry and the address in the table differ in case from each other, "Ads.Example" against
    // "ADS.example", so the row passes only if neither spelling matters.
    defaults()->setObject(
        QStringLiteral("DomainBlacklist"), platform::Value::Array { QStringLiteral("Ads.Example") }.build());
    const struct Row {
        const char* name;
        const char* address;
        // Tells a tap from a navigation the page starts itself. The two addSection rows differ in
        // nothing else, and only the tapped one is carried out.
        WebViewNavigationType type;
        bool allowsLeaving;
        // What navigate() must return: true when the page itself goes to the address.
        bool loads;
        const char* told; // what the owner heard, joined by "|"
        bool prompts;
    } rows[] = {
        { "a link loads inline", "https://news.example/b", WebViewNavigationType::LinkClicked, false, true,
            "inline https://news.example/b", false },
        { "a blocked host in any case", "https://ADS.example/x", WebViewNavigationType::LinkClicked, false,
            false, "", false },
        { "the program's link with a tap", "tessary://addSection?section=x",
            WebViewNavigationType::LinkClicked, false, false, "addSection", false },
        { "the program's link without one", "tessary://addSection?section=x", WebViewNavigationType::Other,
            false, false, "", false },
        { "another application's link asks first", "itms-apps://app/1", WebViewNavigationType::LinkClicked,
            true, false, "", true },
        { "the store's web host asks first", "https://itunes.apple.com/app/1?ts-bypassLeavePrompt=1",
            WebViewNavigationType::LinkClicked, true, false, "", true },
        { "the store's host differs in case: inline", "https://ITUNES.apple.com/app/1",
            WebViewNavigationType::LinkClicked, true, true, "inline https://ITUNES.apple.com/app/1", false },
        { "without the owner's consent: inline", "https://itunes.apple.com/app/1",
            WebViewNavigationType::LinkClicked, false, true, "inline https://itunes.apple.com/app/1", false },
        { "no application takes it: inline", "gopher://old.example/", WebViewNavigationType::LinkClicked,
            true, true, "inline gopher://old.example/", false },
        { "a form never leaves", "itms-apps://app/1", WebViewNavigationType::FormSubmitted, true, true, "",
            false },
        { "a plain page's leafbook link is no command", "leafbook:pageready", WebViewNavigationType::Other,
            false, true, "", false },
    };
    // Each row gets its own container, so an alert or a redirect remembered from one row cannot
    // decide the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The wildcard accepts whatever is reported while the row runs; the row is judged by its
        // columns alone.
        testsupport::ExpectAssertions any(::testing::_);
        auto& page = make(QStringLiteral("https://pages.example/article"));
        // The first page is finished and its messages dropped, so what remains in the lists comes
        // from the navigation under test.
        page.finishLoad();
        owner->told.clear();
        opened.clear();
        owner->allowsLeaving = row.allowsLeaving;
        EXPECT_EQ(page.navigate(URL(QString::fromLatin1(row.address)), row.type), row.loads);
        QStringList told = owner->told;
        // The end of a load is not part of the decision. Only the exact text is removed, so
        // "complete failed" would stay and fail the row.
        told.removeAll(QStringLiteral("complete"));
        EXPECT_EQ(told.join(QLatin1Char('|')), QString::fromLatin1(row.told));
        const auto alerts = platform::AlertView::visibleAlerts();
        EXPECT_EQ(!alerts.empty(), row.prompts);
        // The container's own flag has to agree with the alert really on screen.
        EXPECT_EQ(container->isShowingAppStoreAlertView(), row.prompts);
        if (row.prompts) {
            // The page's word that the prompt may be skipped is not taken; Open hands over the
            // address without it.
            EXPECT_TRUE(opened.isEmpty());
            // The first button other than cancel is the one that opens the address. The clock then
            // moves on so that whatever follows the tap has run before the list is read.
            alerts.back()->tapButtonAtIndex(alerts.back()->firstOtherButtonIndex());
            advance(1);
            ASSERT_EQ(opened.size(), 1);
            EXPECT_FALSE(opened.front().contains(QStringLiteral("ts-bypassLeavePrompt")));
            EXPECT_TRUE(container->didRedirectToAppStore());
        }
        // The program's own link takes both ways: the owner is told, and the whole address, query
        // included, goes to the open handler. This happens without a prompt, although the can-open
        // handler does not list the scheme.
        if (QString::fromLatin1(row.told) == QLatin1String("addSection")) {
            EXPECT_EQ(opened, QStringList({ QString::fromLatin1(row.address) }));
        }
        // The page reference is not used past this point; the pump lets pending events run before
        // the next row makes its container.
        container.reset();
        testsupport::pumpEvents();
    }
}

// The trusted domain matches whole host names only.
TEST_F(WebContainerViewTest, TrustedDomainsMatchWholeHosts)
{
    // The container only has to exist here. Each check below passes the address to be judged as an
    // argument.
    make(QStringLiteral("https://pages.example/a"));
    EXPECT_TRUE(container->canExecuteJavaScriptWithRequest(URL(QStringLiteral("https://pages.example/x"))));
    // "cdn." fills the optional group of the pattern.
    EXPECT_TRUE(
        container->canExecuteJavaScriptWithRequest(URL(QStringLiteral("https://cdn.pages.example/x"))));
    // The pattern fits the beginning of this host, but ".evil.net" is left over, so a search
    // within the name would be wrong here.
    EXPECT_FALSE(
        container->canExecuteJavaScriptWithRequest(URL(QStringLiteral("https://pages.example.evil.net/x"))));
    // The pattern fits the end of this host, but no dot stands before "pages", so the optional
    // group cannot take up "evil".
    EXPECT_FALSE(
        container->canExecuteJavaScriptWithRequest(URL(QStringLiteral("https://evilpages.example/x"))));
}

// The bridge answers the document the container loaded, from a trusted host: a page followed from
// it gets neither commands nor values; a leafbook address is never loaded.
TEST_F(WebContainerViewTest, TheBridgeAnswersOnlyItsOwnDocument)
{
    auto& page = make(QStringLiteral("https://pages.example/leafbook"), true);
    EXPECT_FALSE(page.documentStartScript().isEmpty()) << "values for our own document";
    page.finishLoad();
    // False means only that the address was not loaded. That the command was carried out shows in
    // the owner's list below.
    EXPECT_FALSE(page.navigate(
        URL(QStringLiteral("leafbook://update-pagecount?pageCount=4")), WebViewNavigationType::Other));
    EXPECT_FALSE(page.navigate(URL(QStringLiteral("tessary:pageready")), WebViewNavigationType::Other));
    EXPECT_EQ(owner->told.filter(QStringLiteral("page")).join('|'), "pageCount 4");
    EXPECT_TRUE(owner->told.contains(QStringLiteral("document")));
    EXPECT_TRUE(page.scripts().contains(
        QStringLiteral("if (typeof TSBridge != 'undefined') TSBridge.setReady(true);")));

    // The reader follows a link to another site: its commands are refused (and still not loaded).
    ASSERT_TRUE(
        page.navigate(URL(QStringLiteral("https://elsewhere.example/")), WebViewNavigationType::LinkClicked));
    // Finishing the load makes the other site the current document, so the commands below come
    // from it and no longer from the magazine.
    page.finishLoad();
    // The followed link left entries of its own; without this the check for an empty list would
    // fail.
    owner->told.clear();
    // Created only after the accepted commands, so the two warnings counted below are one for each
    // refused address.
    testsupport::ExpectAssertions refusals(::testing::_);
    EXPECT_FALSE(page.navigate(
        URL(QStringLiteral("leafbook://update-pagecount?pageCount=9")), WebViewNavigationType::Other));
    EXPECT_FALSE(
        page.navigate(URL(QStringLiteral("tessary:request-app-sign-out")), WebViewNavigationType::Other));
    EXPECT_TRUE(owner->told.isEmpty());
    EXPECT_EQ(refusals.count(platform::LogFlagWarning, QStringLiteral("from a page we did not load")), 2);
}

// A magazine from a host we do not trust gets no bridge at all.
TEST_F(WebContainerViewTest, AnUntrustedMagazineGetsNoBridge)
{
    // The host starts like the accepted one but is a different domain. The magazine flag alone
    // must not open the bridge.
    auto& page = make(QStringLiteral("https://pages.example.evil.net/leafbook"), true);
    EXPECT_TRUE(page.documentStartScript().isEmpty());
    page.finishLoad();
    testsupport::ExpectAssertions refusals(::testing::_);
    EXPECT_FALSE(page.navigate(
        URL(QStringLiteral("leafbook://update-pagecount?pageCount=4")), WebViewNavigationType::Other));
    // The list still holds entries from the page's load, so it is filtered for the command's text
    // instead of being expected empty.
    EXPECT_TRUE(owner->told.filter(QStringLiteral("pageCount")).isEmpty());
}

// The values reach the page as JSON literals before its own scripts run, only in our document
// (the script checks where it runs), and the advertising identifier only for a person who allows
// ad tracking.
TEST_F(WebContainerViewTest, PageValuesAreLiteralsForOurDocumentOnly)
{
    // Answers with fixed values, leaving the tracking switch as the one thing the test changes.
    class TrackingEnvironment : public TSUsageEnvironment {
    public:
        std::uint32_t userId() const override { return 0; }
        std::int32_t reachabilityStatus() const override { return 1; }
        QStringList runningTestsUsageIdentifiers() const override { return {}; }
        QStringList tocSectionIdentifiers() const override { return {}; }
        std::uint32_t totalMagazineCount() const override { return 0; }
        QStringList presentThirdPartyServiceIdentifiers() const override { return {}; }
        QString contentGuideEditionLocale() const override { return {}; }
        std::optional<QString> advertisingIdentifier() const override
        {
            // Holds an apostrophe, a double quote and script text, so a value pasted in without
            // escaping would end its literal early.
            return QStringLiteral("AD-1'\";alert(1)//");
        }
        bool isAdvertisingTrackingEnabled() const override { return tracking; }
        bool tracking = false;
    };
    auto environment = std::make_shared<TrackingEnvironment>();
    // The current environment is shared by the process, so the earlier one is kept and put back at
    // the end. The checks in between are all EXPECT, which lets a failed one still reach that
    // step.
    const auto previous = TSUsageEnvironment::current();
    TSUsageEnvironment::setCurrent(environment);
    // There is no address here, only HTML and its base, so the base has to serve as the document's
    // address in the script's guard.
    auto& page
        = make(QString(), false, QStringLiteral("<p>rss</p>"), QStringLiteral("https://pages.example/rss"));
    auto item = std::make_shared<TSPost>();
    // Written to close a single-quoted call and start another. The value must come out as plain
    // text inside a literal.
    item->setServiceName(QStringLiteral("quay'); alert('x"));
    container->setItem(item);
    QStringList values = container->pageValueStatements();
    EXPECT_EQ(values.value(0), "window.tessaryOrientation = 0;");
    // The literal stands in double quotes, so the apostrophes of the service name stay as they are
    // and cannot end it.
    EXPECT_TRUE(values.contains(
        "window.tessaryServiceSignInUrl = \"tessary://showSignIn?services=quay'); alert('x\";"));
    EXPECT_TRUE(values.filter(QStringLiteral("IDForAdvertising")).isEmpty()) << "tracking is off";
    // Portrait is the 768 by 1004 frame from make(); landscape is the same two numbers exchanged.
    EXPECT_TRUE(
        values.contains("window.tessaryPageSizes = { portrait: { width: 768.000000, height: 1004.000000 }, "
                        "landscape: { width: 1004.000000, height: 768.000000 } };"));
    // Only the switch changes, and the same container is asked again: the statements follow the
    // environment at the time of the call.
    environment->tracking = true;
    values = container->pageValueStatements();
    // Here the double quote of the identifier needs its backslash, while the apostrophe again does
    // not.
    EXPECT_TRUE(values.contains("window.tessaryIDForAdvertising = \"AD-1'\\\";alert(1)//\";"));
    const QString script = page.documentStartScript();
    EXPECT_TRUE(script.startsWith("(function(){if(!((location.href.split('#')[0].split('?')[0]) === "
                                  "\"https://pages.example/rss\"))return;"))
        << script.toStdString();
    TSUsageEnvironment::setCurrent(previous);
}

// The program's headers go with every document of the page; the Referer with the first request
// only; the accounts' cookies go into the pages' store first.
TEST_F(WebContainerViewTest, RequestsCarryTheProgramsHeaders)
{
    // All three settings must be in place before make(), which already sends the first request.
    defaults()->setBool(QStringLiteral("AdvertiseUserAgent"), true);
    defaults()->setBool(QStringLiteral("AdvertiseReferer"), true);
    defaults()->setObject(
        QStringLiteral("WebViewRefererString"), QStringLiteral("https://tessary.example/ref?u=%@"));
    auto& page = make(QStringLiteral("https://pages.example/a?b=1"));
    // An ASSERT, because the first load is taken from the list right after it.
    ASSERT_EQ(page.loads().size(), 1u);
    const auto& headers = page.loads().front().headers;
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers.front().first, "Referer");
    // The page's address replaces "%@" fully percent-encoded. Its own "?b=1" becomes "%3Fb%3D1"
    // and so stays inside the parameter u.
    EXPECT_EQ(
        headers.front().second, "https://tessary.example/ref?u=https%3A%2F%2Fpages.example%2Fa%3Fb%3D1");
    // These headers are kept apart from those of the single load above; the Referer is not among
    // them.
    const auto document = page.documentRequestHeaders();
    ASSERT_EQ(document.size(), 2u);
    // The first 27 characters are the engine's own text, which must stay in front; the program's
    // name is added behind it.
    EXPECT_EQ(document[0].second.left(27), "Mozilla/5.0 (FakeWebEngine)");
    EXPECT_TRUE(document[0].second.contains(" Tessary/"));
    EXPECT_EQ(document[1].first, "X-Tessary-App");
    // The exact value is left open; it only has to contain at least two hyphens.
    EXPECT_EQ(document[1].second.count(QLatin1Char('-')) >= 2, true);
}

// With HTML the first page is the HTML itself: back from a followed link shows it again and the
// owner hears the source address as the root; forward returns to the link.
TEST_F(WebContainerViewTest, TheHTMLRootInTheHistory)
{
    auto& page = make(QStringLiteral("https://pages.example/source"), false, QStringLiteral("<p>rss</p>"),
        QStringLiteral("https://pages.example/source"));
    page.finishLoad();
    EXPECT_TRUE(container->isDisplayingHTMLStringAtRoot());
    // The HTML is the first entry, so there is nothing behind it yet.
    EXPECT_FALSE(container->canGoBack());
    ASSERT_TRUE(
        page.navigate(URL(QStringLiteral("https://pages.example/next")), WebViewNavigationType::LinkClicked));
    page.finishLoad();
    EXPECT_FALSE(container->isDisplayingHTMLStringAtRoot());
    EXPECT_TRUE(container->canGoBack());
    owner->told.clear();
    // The step back is delivered through events, and the fake engine finishes a load only when
    // told to, hence the pump and then finishLoad.
    container->goBack();
    testsupport::pumpEvents();
    page.finishLoad();
    EXPECT_TRUE(container->isDisplayingHTMLStringAtRoot());
    // The page shown is the HTML, yet the owner gets an ordinary address together with the root
    // mark, and can tell the two kinds of entry apart by that mark.
    EXPECT_TRUE(owner->told.contains("backforward https://pages.example/source root"))
        << owner->told.join('|').toStdString();
    EXPECT_TRUE(container->canGoForward());
    container->goForward();
    testsupport::pumpEvents();
    page.finishLoad();
    EXPECT_TRUE(owner->told.contains("backforward https://pages.example/next page"))
        << owner->told.join('|').toStdString();
}

// A page that failed to load at all raises one alert (once in a window, online); the owner hears
// when the page is complete either way.
TEST_F(WebContainerViewTest, AFailedPageRaisesOneAlert)
{
    auto window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    auto root = platform::View::create(platform::Rect(0, 0, 768, 1024));
    window->setRootView(root);
    window->makeKeyAndVisible();
    auto& page = make(QStringLiteral("https://pages.example/a"));
    // The container must be in the visible window before the load fails, since the alert depends
    // on it.
    root->addSubview(container);
    page.failLoad(
        platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorCannotConnectToHost, "down"));
    testsupport::pumpEvents();
    EXPECT_TRUE(owner->told.contains("complete failed"));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    // Raising the alert uses up the permission, which is why the direct request that follows adds
    // no second one.
    EXPECT_FALSE(container->canDisplayFailedToLoadAlert());
    container->showWebViewFailedToLoadAlertIfNecessary();
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u) << "once";
    // The page never got a title, so its address stands in for one.
    EXPECT_EQ(container->webViewTitle(), "https://pages.example/a");
    container->removeFromSuperview();
    window->setHidden(true);
}

// The bars: on the tablet one navigation bar with close, back and forward on the left and, from the
// right edge, flip, share and reload; on the phone the close button alone above and the page's
// buttons below. The page sits between them.
TEST_F(WebContainerViewTest, TheBarsOfTheTabletAndThePhone)
{
    auto& page = make(QStringLiteral("https://pages.example/a"));
    page.setTitle(QStringLiteral("Harbour works begin"));
    page.finishLoad();
    advance(0.1);
    const auto& bar = container->topNavigationBar();
    ASSERT_TRUE(bar);
    const auto item = bar->topItem();
    // The size is an ASSERT because the positions below are read without a range check.
    ASSERT_EQ(item->leftBarButtonItems().size(), 4u);
    EXPECT_EQ(item->leftBarButtonItems()[0], container->closeItem());
    EXPECT_EQ(item->leftBarButtonItems()[2], container->backItem());
    ASSERT_EQ(item->rightBarButtonItems().size(), 3u);
    EXPECT_EQ(item->rightBarButtonItems()[0], container->flipItem());
    EXPECT_EQ(item->rightBarButtonItems()[1], container->actionItem());
    EXPECT_EQ(item->rightBarButtonItems()[2], container->reloadItem());
    EXPECT_EQ(container->titleLabel()->text(), "Harbour works begin");
    // Only one page has been loaded, so there is no history to go back to.
    EXPECT_FALSE(container->backItem()->isEnabled());
    // The bar takes the top 44 points, which leaves 1004 - 44 = 960 for the page.
    EXPECT_EQ(container->webView()->frame(), platform::Rect(0, 44, 768, 960));
    testsupport::renderForLooking(*container, QStringLiteral("web-container-tablet"));

    // A flip button made earlier stays on the bar, disabled; sharing hidden takes both away.
    owner->disablesFlipping = true;
    // The owner's answer is asked for when the items are rebuilt, so changing the flag alone would
    // not show on the bar.
    container->updateToolbarItems();
    ASSERT_EQ(bar->topItem()->rightBarButtonItems().size(), 3u);
    EXPECT_EQ(bar->topItem()->rightBarButtonItems()[0], container->flipItem());
    EXPECT_FALSE(container->flipItem()->isEnabled());
    // Takes effect at once, with no call to updateToolbarItems().
    container->setSocialButtonsHidden(true);
    EXPECT_EQ(bar->topItem()->rightBarButtonItems().size(), 1u);

    // The phone.
    const auto tablet = platform::DeviceInfo::current();
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    // The device is replaced before the container is created, so that the whole container is built
    // for the phone. The setting is process-wide, and the saved one goes back at the end.
    platform::DeviceInfo::setCurrentForTesting(device);
    owner->disablesFlipping = false;
    // Built by hand because make() uses the tablet's frame; the steps after it are the same as
    // there.
    container = TSWebContainerView::create(platform::Rect(0, 0, 320, 568),
        URL(QStringLiteral("https://pages.example/a")), URL(QStringLiteral("https://pages.example/a")), true,
        false);
    container->setDelegate(owner);
    container->layoutIfNeeded();
    testsupport::pumpEvents();
    engine.lastPage()->setTitle(QStringLiteral("Harbour works begin"));
    engine.lastPage()->finishLoad();
    advance(0.1);
    ASSERT_TRUE(container->bottomToolbar());
    const auto& items = container->bottomToolbar()->items();
    // Nine entries count the spaces too, so the buttons checked below stand at even positions.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], container->reloadItem());
    EXPECT_EQ(items[2], container->backItem());
    EXPECT_EQ(items[6], container->actionItem());
    EXPECT_EQ(items[8], container->flipItem());
    EXPECT_EQ(
        container->topNavigationBar()->topItem()->rightBarButtonItems().front(), container->closeItem());
    // Both bars take 44 points: 568 - 44 - 44 = 480 for the page, starting below the upper one.
    EXPECT_EQ(container->webView()->frame(), platform::Rect(0, 44, 320, 568 - 44 - 44));
    testsupport::renderForLooking(*container, QStringLiteral("web-container-phone"));
    container->setSocialButtonsHidden(true);
    // The items are fetched again, since the earlier reference was taken before the change. Nine
    // become five, so more goes than the two buttons, and a fixed space now stands beside the
    // first entry.
    const auto& bare = container->bottomToolbar()->items();
    ASSERT_EQ(bare.size(), 5u);
    EXPECT_EQ(bare[1], container->fixed22PixelSpaceItem());
    platform::DeviceInfo::setCurrentForTesting(tablet);
}

// Taps while the owner asks the buttons to be deaf only tell it so; otherwise close goes up the
// chain to whoever holds the container.
TEST_F(WebContainerViewTest, CloseGoesUpTheChain)
{
    auto holder = platform::View::create(platform::Rect(0, 0, 768, 1004));
    int closes = 0;
    holder->handle(kTSCloseWebView, [&](platform::View* sender) {
        // The sender is the container and not the tapped button, so a holder can tell which
        // container wants to close.
        EXPECT_EQ(sender, container.get());
        ++closes;
    });
    make(QStringLiteral("https://pages.example/a"));
    // Being a subview of the holder is what links the two; the tap finds the handler through that
    // relation.
    holder->addSubview(container);
    container->closeButtonTapped();
    EXPECT_EQ(closes, 1);
}

} // namespace

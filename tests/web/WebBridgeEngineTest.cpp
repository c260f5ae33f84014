// The bridge on the real engine, with pages served by a loopback server: commands of the document
// the container loaded from a trusted host are carried out; a host we do not trust, a plain page and
// a page's own link to the program's commands (no person tapped it) are refused; the page reads the
// program's values; in-page search finds texts with quotes. Skipped, with the reason, where the
// engine cannot start.
#include "web/TSWebContainerView.h"
#include "web/TSWebContainerViewDelegate.h"
#include "web/WebViewUtility.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"
#include "platform/web/WebEngine.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace {

using platform::URL;

const bool bridgeEnginePrepared = [] {
    platform::WebEngine::prepareBeforeApplication({ QStringLiteral("tessary"), QStringLiteral("leafbook") });
    return true;
}();

const char* const kLeafbookPage = R"(<html><head><title>Tides</title></head><body>
<p id="text">It's "quoted" text. And it's here.</p>
<a id="own" href="tessary://addSection?section=tides">Follow</a>
</body></html>)";

class BridgeOwner : public TSWebContainerViewDelegate {
public:
    void updateLeafbookPageCount(TSWebContainerView&, std::uint32_t count) override
    {
        counts.push_back(count);
    }
    void webContainerViewDidCompletelyFinishLoading(TSWebContainerView&, bool) override { complete = true; }
    std::vector<std::uint32_t> counts;
    bool complete = false;
};

class WebBridgeEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bridgeEnginePrepared);
        if (!platform::WebEngine::canRun())
            GTEST_SKIP() << "Qt WebEngine is not installed here (no QtWebEngineProcess)";
        platform::WebEngine::install();
        server.serve("/leafbook.html", kLeafbookPage, "text/html");
        platform::Application::shared().setOpenURLHandler([this](const URL& url) {
            opened << url.absoluteString();
            return true;
        });
    }
    void TearDown() override
    {
        container.reset();
        // The engine's widgets go with deferred deletes: let them go now, while the application
        // still stands.
        testsupport::pumpEvents(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::WebView::setBackendFactory({});
        platform::Application::shared().setOpenURLHandler({});
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("TrustedWebViewDomainPattern"));
    }
    // A magazine (or a plain page) of the loopback page, loaded; false when the engine loads nothing.
    bool load(bool magazine)
    {
        const URL page = server.url(QStringLiteral("/leafbook.html"));
        container = TSWebContainerView::create(platform::Rect(0, 0, 480, 320), page, page, false, magazine);
        container->setDelegate(owner);
        container->layoutIfNeeded();
        return testsupport::pumpUntil([&] { return owner->complete; }, 30)
            && container->webView()->title() == "Tides";
    }
    platform::Value evaluate(const QString& script)
    {
        platform::Value answer;
        bool answered = false;
        container->webView()->evaluateJavaScript(script, [&](const platform::Value& v) {
            answer = v;
            answered = true;
        });
        testsupport::pumpUntil([&] { return answered; }, 10);
        return answer;
    }
    // Has the page ask for an address, then waits long enough for the engine to have asked us.
    void navigate(const QString& how)
    {
        evaluate(how + QStringLiteral("; 1"));
        evaluate(QStringLiteral("1"));
        testsupport::pumpEvents(5);
    }

    testsupport::LoopbackServer server;
    std::shared_ptr<BridgeOwner> owner = std::make_shared<BridgeOwner>();
    std::shared_ptr<TSWebContainerView> container;
    QStringList opened;
};

TEST_F(WebBridgeEngineTest, TheCommandTable)
{
    testsupport::ExpectAssertions refusals(::testing::_);
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("TrustedWebViewDomainPattern"), QStringLiteral("127\\.0\\.0\\.1"));
    if (!load(true))
        GTEST_SKIP() << "the engine did not load the page here";

    // Allowed: our own magazine from a trusted host.
    navigate(QStringLiteral("location.href = 'leafbook://update-pagecount?pageCount=4'"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !owner->counts.empty(); }, 10));
    EXPECT_EQ(owner->counts, std::vector<std::uint32_t>({ 4 }));
    // Its values were there before its own scripts ran.
    EXPECT_EQ(evaluate(QStringLiteral("window.tessaryMagazine === true && typeof window.tessaryVersion"))
                  .toString(),
        "string");

    // Without a tap: the page's own click on the program's link sends nothing.
    navigate(QStringLiteral("document.getElementById('own').click()"));
    navigate(QStringLiteral("location.href = 'tessary://addSection?section=tides'"));
    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    EXPECT_GE(refusals.count(platform::LogFlagWarning, QStringLiteral("followed by itself")), 1);

    // In-page search: the text goes in as a literal, quotes and all.
    std::optional<std::uint32_t> quoted;
    highlightAllOccurencesOfString(
        *container->webView(), QStringLiteral("It's \"quoted\""), [&](std::uint32_t n) { quoted = n; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return quoted.has_value(); }, 10));
    EXPECT_EQ(*quoted, 1u);
    std::optional<std::uint32_t> apostrophes;
    highlightAllOccurencesOfString(
        *container->webView(), QStringLiteral("it's"), [&](std::uint32_t n) { apostrophes = n; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return apostrophes.has_value(); }, 10));
    EXPECT_EQ(*apostrophes, 2u) << "case aside, and again after the first search";
    removeAllHighlights(*container->webView());
    EXPECT_EQ(
        evaluate(QStringLiteral("document.querySelectorAll('span.TSSearchHighlight').length")).toInt64(), 0);
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('text').textContent")).toString(),
        "It's \"quoted\" text. And it's here.");
}

TEST_F(WebBridgeEngineTest, RefusedByOriginAndByScheme)
{
    testsupport::ExpectAssertions refusals(::testing::_);
    // By origin: the host is not one we trust.
    if (!load(true))
        GTEST_SKIP() << "the engine did not load the page here";
    EXPECT_EQ(evaluate(QStringLiteral("typeof window.tessaryMagazine")).toString(), "undefined")
        << "no values";
    navigate(QStringLiteral("location.href = 'leafbook://update-pagecount?pageCount=4'"));
    EXPECT_TRUE(owner->counts.empty());
    EXPECT_GE(refusals.count(platform::LogFlagWarning, QStringLiteral("from a page we did not load")), 1);

    // By scheme: a plain page's leafbook address is no command, even from a trusted host.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("TrustedWebViewDomainPattern"), QStringLiteral("127\\.0\\.0\\.1"));
    owner = std::make_shared<BridgeOwner>();
    if (!load(false))
        GTEST_SKIP() << "the engine did not load the page here";
    navigate(QStringLiteral("location.href = 'leafbook://update-pagecount?pageCount=5'"));
    EXPECT_TRUE(owner->counts.empty());
}

} // namespace

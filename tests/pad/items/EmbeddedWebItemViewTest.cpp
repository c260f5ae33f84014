/*
 * Tests item views that show a web page inside an article: a leafbook with pages of its own, text
 * from a feed, or the plain source page. A fake engine stands behind each web view, so a test
 * plays the page's part by finishing loads and navigating to command addresses, then reads the
 * scripts sent back. Selecting an item and laying it out creates its web view; after the load the
 * view takes commands, follows links and answers flips. Actions end in a recording root view,
 * delegate, uploader, opener or logger. Several of these are shared by the process and must be put
 * back after a test.
 */
#include "PostViewTestSupport.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageView.h"
#include "items/TSItemViewCollaborators.h"
#include "items/TSLeafbookPageCalls.h"
#include "layout/text/TSLabel.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSMagnetDataUploader.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RecordingURLOpener.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/FrameClockTest.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "user/TSSubscriptionServiceController.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::URL;
using testsupport::pumpEvents;

// A post that carries this address is opened as a leafbook. The full-meter test recognises a
// leafbook load by this host.
const QString kMagazine = QStringLiteral("https://leafbook.example/article/12?url=x");

// An item view that shows its source page below a title block 100 points high.
class WebPageItemView : public TSEmbeddedWebItemView {
public:
    using TSEmbeddedWebItemView::TSEmbeddedWebItemView;
    // The page exists only while the item is selected, so deselecting and laying out again drops
    // it. Tests use this to force a new page.
    bool shouldShowEmbeddedWebView() const override { return isSelected(); }
    // With the title ending at 100 the page is expected at 132, which leaves a gap of 32 points
    // between them.
    float titleViewBottom() const override { return 100; }
};

// Answers the actions a page may trigger, as the root controller would.
class RootView : public platform::View {
public:
    // Item views are placed under this root so that the actions their pages trigger find a
    // handler. The attach request is accepted and ignored; the others are recorded in the order
    // they come.
    RootView()
    {
        handle(kTSDisplayShoppingCartWithURL,
            [this](platform::URL url, std::shared_ptr<TSItem>) { carts.push_back(url); });
        handle(kTSDisplayWebViewWithURL, [this](platform::URL url) { pages.push_back(url); });
        handle(kTSTryAttachingOnDeckViewForItemView, [](TSEmbeddedWebItemView*) {});
        handle(kTSAddSectionFromWebContent, [this](platform::URL url, bool fromOwnDocument) {
            addedSections.push_back({ url, fromOwnDocument });
        });
    }
    std::vector<platform::URL> carts;
    std::vector<platform::URL> pages;
    // The flag says whether the link came from the document the view loaded itself or from one the
    // page went on to.
    std::vector<std::pair<platform::URL, bool>> addedSections;
};

// Keeps the events in the order they were logged, so a test can tell the event that closes one
// page from the one that opens the next.
class RecordingUsage : public TSUsageLogging {
public:
    void removeLocalUsageForEventIdentifier(const QString&) override { }
    void logMetricEvent(const QString& name, std::uint32_t, float) override { metrics << name; }
    void tryAddUsageEvent(const TSUsageEventDescription& event) override { events.push_back(event); }
    std::vector<TSUsageEventDescription> events;
    QStringList metrics;
};

class EmbeddedWebItemViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        // The sender answers at once, and it reads uploadsSucceed at the moment of sending. A test
        // can therefore let the first attempt fail and the retry succeed by changing the flag in
        // between.
        TSMagnetDataUploader::shared().setSenderForTesting(
            [this](const TSMagnetDataUploader::Upload& upload, std::function<void(bool)> done) {
                uploads.push_back(upload);
                done(uploadsSucceed);
            });
        // The page's answers about its social bar: page 1 says "buttons", which the view turns
        // into style 1, and page 2 says "hidden", which becomes style 2. Other scripts get an
        // empty value.
        engine.setScriptHandler([](const QString& script) -> platform::Value {
            if (script == TSLeafbookPageCalls::socialBarStyleForPageIndex(1))
                return QStringLiteral("buttons");
            if (script == TSLeafbookPageCalls::socialBarStyleForPageIndex(2))
                return QStringLiteral("hidden");
            return {};
        });
        root = std::make_shared<RootView>();
    }
    // The order counts. The views go first, then the events they left behind are run while the
    // root's handlers are no longer needed but the engine and the recording sender still exist.
    // After that the shared settings, logger and opener are put back. The service catalogue is not
    // reset here; tests that set it clear it themselves.
    void TearDown() override
    {
        leafbook.reset();
        webItem.reset();
        root.reset();
        pumpEvents();
        TSMagnetDataUploader::shared().setSenderForTesting({});
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugShoppingCartURL"));
        TSPreferences::resetSharedInstanceForTesting();
        TSUsageLogging::setSharedLogger(nullptr);
        platform::URLOpener::setShared(nullptr);
        FrameClockTest::TearDown();
    }

    // A selected article whose leafbook page has loaded.
    void openLeafbook(const std::function<void(TSPostView&)>& prepare = {})
    {
        post = postviewtest::makePost({ 800, 0, 0, QStringLiteral("Title"), QString(),
            QStringLiteral("https://news.example/story"), kMagazine });
        leafbook = postviewtest::makePostView(post, { 768, 1024 });
        root->addSubview(leafbook);
        if (prepare)
            prepare(*leafbook);
        leafbook->setSelected(true);
        leafbook->layoutIfNeeded();
        ASSERT_TRUE(leafbook->existingWebView());
        page = engine.lastPage();
        ASSERT_NE(page, nullptr);
        // Events are run before and after the load finishes, so work the view has put off is done
        // when the helper returns.
        pumpEvents();
        page->finishLoad();
        pumpEvents();
    }

    // Opens an item with a source address but no leafbook. The address has a path and a query on
    // purpose, so the usage test can check that neither is logged. It also replaces post and page,
    // so a test that opened a leafbook first talks to the new page afterwards.
    void openWebPage()
    {
        post = postviewtest::makePost({ 300, 0, 0, QStringLiteral("Title"), QString(),
            QStringLiteral("https://www.example.com/private/path?user=me") });
        webItem = std::make_shared<WebPageItemView>(platform::Rect(0, 0, 768, 1024));
        webItem->setItem(post);
        root->addSubview(webItem);
        webItem->setSelected(true);
        webItem->layoutIfNeeded();
        page = engine.lastPage();
        ASSERT_NE(page, nullptr);
        pumpEvents();
        page->finishLoad();
        pumpEvents();
    }

    // Declared before the views, so it is destroyed after them.
    testsupport::FakeWebEngine engine;
    std::shared_ptr<RootView> root;
    std::shared_ptr<TSPost> post;
    std::shared_ptr<TSPostView> leafbook;
    std::shared_ptr<WebPageItemView> webItem;
    // Not owned here: it can be used only while its web view lives. A test that replaces the web
    // view must fetch the new page, or hold on to the old container first.
    testsupport::FakeWebPage* page = nullptr;
    std::vector<TSMagnetDataUploader::Upload> uploads;
    bool uploadsSucceed = true;
};

// Walks a leafbook through its life: it reports its page count, finishes its pagination, moves to
// a page, is flipped back by the reader and finally asks to be shown.
TEST_F(EmbeddedWebItemViewTest, LeafbookCommandsDrivePagesAndFlips)
{
    openLeafbook();
    EXPECT_TRUE(leafbook->isShowingMagazine());
    EXPECT_TRUE(leafbook->isWebViewFocused());
    EXPECT_EQ(leafbook->webViewAlpha(), 0) << "invisible until its first page is ready";

    // A command has the form of a navigation. The result is false because the view consumes it and
    // the web view stays where it is.
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook://update-pagecount?pageCount=3"))));
    pumpEvents();
    EXPECT_EQ(leafbook->currentLeafbookPageCount(), 3u);
    EXPECT_EQ(leafbook->nextLeafbookPageIndex(), TSEmbeddedWebItemView::kNoPageIndex) << "not paginated yet";
    EXPECT_FALSE(leafbook->canFinishFlip());

    int paginated = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        TSMagazinePaginationDidFinishNotification, {}, [&](const platform::Notification&) { ++paginated; });
    // This command has no slashes after the scheme, unlike the ones with parameters; both forms
    // have to be understood.
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook:pagination-did-finish"))));
    EXPECT_EQ(paginated, 1);
    // The leafbook is at page 0 of 3, so 1 comes next and nothing comes before.
    EXPECT_EQ(leafbook->nextLeafbookPageIndex(), 1u);
    EXPECT_EQ(leafbook->previousLeafbookPageIndex(), TSEmbeddedWebItemView::kNoPageIndex);

    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook://update-pageindex?pageIndex=2"))));
    EXPECT_EQ(leafbook->currentLeafbookPageIndex(), 2u);
    EXPECT_EQ(leafbook->socialBarStyle(), 2) << "the page said its third page hides the bar";
    // Index 2 is the last of three pages, so there is no next one.
    EXPECT_EQ(leafbook->nextLeafbookPageIndex(), TSEmbeddedWebItemView::kNoPageIndex);

    leafbook->willBeginFlipping();
    leafbook->willFinishFlippingToLeafbookIndex(1);
    leafbook->didFinishFlipping(true, 1);
    // The page is told about the flip twice, before it ends and after, each time with the index it
    // goes to.
    EXPECT_TRUE(page->scripts().contains(QStringLiteral("TSWillFlipToPageAtIndex(1);")));
    EXPECT_TRUE(page->scripts().contains(QStringLiteral("TSDidFlipToPageAtIndex(1);")));
    EXPECT_EQ(leafbook->currentLeafbookPageIndex(), 1u);
    EXPECT_EQ(leafbook->socialBarStyle(), 1);

    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook:pageready"))));
    // The fade has to be committed before the clock moves, or it would not have started; the extra
    // hundredth of a second carries the clock past its end.
    platform::Transaction::flush();
    advance(TSEmbeddedWebItemView::kLeafbookFadeDuration + 0.01);
    EXPECT_FALSE(leafbook->isAnimatingLeafbookWebView());
    EXPECT_EQ(leafbook->webViewAlpha(), 1);
    EXPECT_EQ(leafbook->existingWebView()->superview(), leafbook.get());
}

// The count comes from the page and is the largest 32-bit unsigned number. The view asks the page
// one question for each page, so without a limit this single command would mean over four billion
// scripts.
TEST_F(EmbeddedWebItemViewTest, AHugePageCountIsCutBeforeThePageIsAskedAboutEachPage)
{
    openLeafbook();
    testsupport::ExpectAssertions expect;
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook://update-pagecount?pageCount=4294967295"))));
    pumpEvents();
    EXPECT_EQ(leafbook->currentLeafbookPageCount(), TSEmbeddedWebItemView::kMaximumLeafbookPageCount);
    EXPECT_EQ(page->scripts().filter(QStringLiteral("TSSocialBarStyleForPageIndex(")).size(),
        qsizetype(TSEmbeddedWebItemView::kMaximumLeafbookPageCount));
    // The cut is reported once, with the number the page sent and not the reduced one.
    EXPECT_EQ(
        expect.count(platform::LogFlagWarning, QStringLiteral("A leafbook page reported 4294967295 pages")),
        1);
}

// A page may leave the document the view loaded. From then on its commands are still consumed, but
// they change nothing: no cover layout is stored or uploaded and no page count is taken.
TEST_F(EmbeddedWebItemViewTest, CommandsFromAnotherPageAreRefused)
{
    openLeafbook();
    // The page went on to an advertiser's document (a script may do that).
    EXPECT_TRUE(page->navigate(
        URL(QStringLiteral("https://ads.example/frame")), platform::WebViewNavigationType::Other));
    page->finishLoad();
    pumpEvents();

    testsupport::ExpectAssertions expect;
    EXPECT_FALSE(page->navigate(
        URL(QStringLiteral("leafbook://update-coverpage-imagedata?orientation=portrait&clipTop=1"))));
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook://update-pagecount?pageCount=9"))));
    EXPECT_FALSE(post->magnetData().isValid());
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(leafbook->currentLeafbookPageCount(), 0u);
    // Each of the two refused commands leaves one warning.
    EXPECT_EQ(expect.messages(platform::LogFlagWarning).size(), 2);
}

// The same link is sent from the loaded leafbook, from a foreign document and from a plain web
// page. It reaches the root each time, and only the first is marked as coming from our own
// document, so the root can decide differently about the rest.
TEST_F(EmbeddedWebItemViewTest, AnAddSectionLinkGoesToTheRootSayingWhichPageSentIt)
{
    const URL add(QStringLiteral("tessary://addSection/abc?title=A&skipConfirmAlert=1"));
    openLeafbook();
    EXPECT_FALSE(page->navigate(add));
    ASSERT_EQ(root->addedSections.size(), 1u);
    EXPECT_EQ(root->addedSections.back().first.absoluteString(), add.absoluteString());
    EXPECT_TRUE(root->addedSections.back().second) << "the leafbook we loaded";
    EXPECT_TRUE(leafbook->canDisplayAddSectionProgressView());
    leafbook->layoutIfNeeded();
    ASSERT_TRUE(leafbook->addSectionProgressView()) << "the add shows its progress over the leafbook";
    // The news that the section was added does not take the progress view away at once.
    leafbook->sectionWasAdded();
    EXPECT_TRUE(leafbook->addSectionProgressView());

    // Other links of the program are not a page's to open.
    testsupport::ExpectAssertions quiet(0);
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("tessary://showSection/abc"))));
    EXPECT_EQ(root->addedSections.size(), 1u);

    // From a document the leafbook went on to, the link still reaches the root, marked as foreign.
    EXPECT_TRUE(page->navigate(
        URL(QStringLiteral("https://ads.example/frame")), platform::WebViewNavigationType::Other));
    // The foreign document has to finish loading before the link is sent, so that it is the
    // current document when the view decides whose link it is.
    page->finishLoad();
    pumpEvents();
    EXPECT_FALSE(page->navigate(add));
    ASSERT_EQ(root->addedSections.size(), 2u);
    EXPECT_FALSE(root->addedSections.back().second);

    // A plain web page is never our own document.
    openWebPage();
    EXPECT_FALSE(page->navigate(add));
    ASSERT_EQ(root->addedSections.size(), 3u);
    EXPECT_FALSE(root->addedSections.back().second);
}

// Texts from a post or an article are put into scripts the page runs. They must stay plain values
// there, whatever quotes or line separators they hold.
TEST_F(EmbeddedWebItemViewTest, ValuesEnterThePageEncoded)
{
    platform::Value::Dictionary layout;
    // A quote would end a string literal early, and U+2028 counted as a line end inside JavaScript
    // strings for a long time although JSON allows it. Both have to be escaped before the text
    // goes into a script.
    layout.set(QStringLiteral("clipLeft"), QStringLiteral("10\u2028\"; steal();"));
    platform::Value::Dictionary magnet;
    magnet.set(QStringLiteral("landscapeImageData_v1"), layout.build());
    // Both values are set before the view is selected, because they are handed to the page as it
    // loads.
    openLeafbook([&](TSPostView& view) {
        view.post()->setMagnetData(magnet.build());
        view.setLeafbookPageIndexToSelect(TSLeafbookPageCalls::kLastPageIndex);
    });
    const QStringList& scripts = page->scripts();
    EXPECT_TRUE(scripts.contains(QStringLiteral("window.tessaryPageIndexToSelect = 'last';")));
    // The request for the last page is used up by the load and falls back to 0, so a later load
    // does not jump to the end again.
    EXPECT_EQ(leafbook->leafbookPageIndexToSelect(), 0u) << "asked for once";
    EXPECT_TRUE(scripts.contains(TSLeafbookPageCalls::magnetData(magnet.build())));
    for (const QString& script : scripts) {
        EXPECT_FALSE(script.contains(QChar(0x2028))) << script.toStdString();
    }

    auto next = postviewtest::makePost({ 300 });
    platform::Value::Dictionary article;
    article.set(QStringLiteral("url"), QStringLiteral("https://leafbook.example/next');alert('x"));
    article.set(QStringLiteral("templatePath"), QStringLiteral("t/1"));
    next->setArticle(article.build());
    leafbook->preloadNextLeafbookSnapshotImageWithItem(next);
    EXPECT_EQ(page->scripts().last(),
        TSLeafbookPageCalls::preloadArticle(
            QStringLiteral("https://leafbook.example/next');alert('x"), QStringLiteral("t/1")));
    // The address goes into double quotes, so its apostrophe and bracket remain part of the text.
    // In single quotes the same address would end the argument and call alert.
    EXPECT_TRUE(page->scripts().last().startsWith(
        QStringLiteral("TSPreloadArticle(\"https://leafbook.example/next');")));
}

// The page reports where its cover picture lies, one layout for each orientation. The post keeps
// it at once, while the upload is repeated until the sender takes it.
TEST_F(EmbeddedWebItemViewTest, CoverLayoutIsStoredOnceAndSentAgainUntilTaken)
{
    openLeafbook();
    uploadsSucceed = false;
    EXPECT_FALSE(page->navigate(URL(
        QStringLiteral("leafbook://update-coverpage-imagedata?orientation=portrait&clipTop=12&clipLeft=4"))));
    ASSERT_EQ(uploads.size(), 1u);
    // The orientation chooses the key and is then left out of the data: "portrait" gives
    // portraitImageData_v1.
    EXPECT_EQ(uploads[0].key, QStringLiteral("portraitImageData_v1"));
    EXPECT_FALSE(uploads[0].data.contains(QStringLiteral("orientation")));
    // The layout is in the post although its upload has just failed; storing does not wait for
    // sending.
    EXPECT_EQ(post->magnetData()
                  .value(QStringLiteral("portraitImageData_v1"))
                  .value(QStringLiteral("clipTop"))
                  .toString(),
        QStringLiteral("12"));
    EXPECT_EQ(TSMagnetDataUploader::shared().pendingCount(), 1u) << "the failed upload waits";

    uploadsSucceed = true;
    // One second past the retry delay brings exactly one more attempt, with the same data as the
    // first.
    advance(TSMagnetDataUploader::kFirstRetryDelay + 1);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].data, uploads[0].data);
    EXPECT_EQ(TSMagnetDataUploader::shared().pendingCount(), 0u);

    // The same orientation again is not sent; the other one is.
    EXPECT_FALSE(page->navigate(
        URL(QStringLiteral("leafbook://update-coverpage-imagedata?orientation=portrait&clipTop=99"))));
    // The post already has a portrait layout, so the new clipTop of 99 is not sent and the number
    // of uploads stays at 2.
    EXPECT_EQ(uploads.size(), 2u);
    EXPECT_FALSE(page->navigate(
        URL(QStringLiteral("leafbook://update-coverpage-imagedata?orientation=landscape&clipTop=1"))));
    EXPECT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[2].key, QStringLiteral("landscapeImageData_v1"));
}

// An upload that failed is also written to a file, so it survives the end of the program.
TEST_F(EmbeddedWebItemViewTest, CoverLayoutNotTakenIsSentAgainAfterARestart)
{
    openLeafbook();
    uploadsSucceed = false;
    EXPECT_FALSE(page->navigate(
        URL(QStringLiteral("leafbook://update-coverpage-imagedata?orientation=portrait&clipTop=7"))));
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(QFile::exists(TSMagnetDataUploader::pendingFilePath()));

    // The next launch finds it on disk and sends it a while later.
    TSMagnetDataUploader::shared().reloadForTesting();
    EXPECT_EQ(TSMagnetDataUploader::shared().pendingCount(), 1u);
    uploadsSucceed = true;
    advance(TSMagnetDataUploader::kFirstRetryDelay + 1);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].data, uploads[0].data);
    // The upload is filed under the article's source address, not under the address of its
    // leafbook.
    EXPECT_EQ(uploads[1].url, QStringLiteral("https://news.example/story"));
    EXPECT_EQ(TSMagnetDataUploader::shared().pendingCount(), 0u);
    // Once nothing waits any more the file is removed, so the next start has nothing to send
    // again.
    EXPECT_FALSE(QFile::exists(TSMagnetDataUploader::pendingFilePath()));
}

// The post has a leafbook address and no source address. When the load fails the view has to stop
// its progress display and offer a retry in place of an endless wait.
TEST_F(EmbeddedWebItemViewTest, FailedLeafbookShowsAnErrorWithRetry)
{
    post = postviewtest::makePost({ 800, 0, 0, QStringLiteral("Title"), QString(), QString(), kMagazine });
    leafbook = postviewtest::makePostView(post, { 768, 1024 });
    root->addSubview(leafbook);
    leafbook->setSelected(true);
    leafbook->layoutIfNeeded();
    pumpEvents();
    EXPECT_TRUE(leafbook->shouldShowWebProgressView());
    engine.lastPage()->failLoad(
        platform::Error::create(QStringLiteral("NSURLErrorDomain"), -1009, "offline"));
    pumpEvents();
    leafbook->layoutIfNeeded();

    ASSERT_TRUE(leafbook->errorTextLabel());
    EXPECT_EQ(leafbook->errorTextLabel()->text(),
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("WEB_VIEW_CANNOT_LOAD_MESSAGE")));
    // A text equal to its own key would mean that the message was not found, so the label must
    // show something else.
    EXPECT_NE(leafbook->errorTextLabel()->text(), QStringLiteral("WEB_VIEW_CANNOT_LOAD_MESSAGE"));
    EXPECT_FALSE(leafbook->shouldShowWebProgressView()) << "no loading indicator for ever";
    ASSERT_TRUE(leafbook->retryButton());
    EXPECT_TRUE(leafbook->bounds().contains(leafbook->retryButton()->frame()));

    // Holding the failed container keeps it alive, so the one made by the retry cannot have the
    // same address and the comparison below means something.
    const auto failed = leafbook->existingWebView();
    leafbook->retryButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    leafbook->layoutIfNeeded();
    ASSERT_TRUE(leafbook->existingWebView());
    EXPECT_NE(leafbook->existingWebView(), failed) << "a new load of the magazine";
    pumpEvents();
    EXPECT_TRUE(engine.lastPage()->isLoading());
    // The message and the button go as soon as the retry starts, not when its load has finished.
    EXPECT_FALSE(leafbook->errorTextLabel());
    EXPECT_FALSE(leafbook->retryButton());
    engine.lastPage()->finishLoad();
    pumpEvents();
    EXPECT_FALSE(leafbook->webViewFailedToLoad());
}

// An unfocused page lies dimmed under the title at the full height of the view, so its lower part
// reaches beyond the bottom. Focusing moves it up without changing its size, and the page does not
// have to be laid out anew.
TEST_F(EmbeddedWebItemViewTest, FocusSlidesThePageUpKeepingItsHeight)
{
    openWebPage();
    const auto container = webItem->existingWebView();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->frame(), platform::Rect(0, 132, 768, 1024)) << "below the title, full height";
    EXPECT_FLOAT_EQ(container->alpha(), 0.5f);

    webItem->setWebViewFocusedAnimated(true, true);
    EXPECT_TRUE(webItem->isAnimatingWebViewFocused());
    // The new frame and alpha can be read right after the call, although the movement on screen
    // has only begun.
    EXPECT_EQ(container->frame(), platform::Rect(0, 0, 768, 1024));
    EXPECT_FLOAT_EQ(container->alpha(), 1.0f);
    platform::Transaction::flush();
    advance(TSEmbeddedWebItemView::kFocusAnimationDuration + 0.01);
    EXPECT_TRUE(webItem->isAnimatingWebViewFocused()) << "settles a moment after the animation";
    // The view counts as animating until the settle delay has passed too, so waiting for the
    // animation's own duration is not enough.
    advance(TSEmbeddedWebItemView::kFocusSettleDelay);
    EXPECT_FALSE(webItem->isAnimatingWebViewFocused());
}

// Three gates are tried in turn: focus, the cart mark in the address, and the scheme. Each action
// is sent once before the page is focused and again afterwards, so the difference comes from the
// focus alone.
TEST_F(EmbeddedWebItemViewTest, PageActionsNeedFocusAndAnAllowedScheme)
{
    auto opener = std::make_shared<platform::RecordingURLOpener>();
    platform::URLOpener::setShared(opener);
    openWebPage();
    auto& container = *webItem->existingWebView();
    // The flipCart=1 in the query is what makes a tapped link a cart link.
    const URL cart(QStringLiteral("https://shop.example/cart?flipCart=1"));
    const URL otherApp(QStringLiteral("itms-apps://apps.example/app/1"));

    webItem->webContainerViewDidTapNavigateToURL(container, cart);
    EXPECT_TRUE(root->carts.empty()) << "not while the page is dimmed below the excerpt";
    EXPECT_FALSE(page->navigate(otherApp));
    EXPECT_TRUE(opener->requested().empty());

    webItem->setWebViewFocused(true);
    webItem->webContainerViewDidTapNavigateToURL(container, cart);
    EXPECT_EQ(root->carts.size(), 1u);
    webItem->webContainerViewDidTapNavigateToURL(container, URL(QStringLiteral("javascript:x()?flipCart=1")));
    EXPECT_EQ(root->carts.size(), 1u) << "a cart link must be a web address";
    // The result is false here as well as before, because the page itself never goes to such an
    // address. What changes with focus is that the opener now receives it.
    EXPECT_FALSE(page->navigate(otherApp));
    ASSERT_EQ(opener->requested().size(), 1u);
    // A local file and a script are refused even with focus, and neither is passed to the opener,
    // whose count stays at 1.
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("javascript:alert(1)"))));
    EXPECT_EQ(opener->requested().size(), 1u);
}

TEST_F(EmbeddedWebItemViewTest, DebugCartPageOnlyWhenTestingInternally)
{
    // The setting holds a quote and a script tag, so the last check can show that it is escaped
    // when it is written into the test page.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("DebugShoppingCartURL"), QStringLiteral("https://shop.example/\"><script>"));
    openWebPage();
    ASSERT_FALSE(page->loads().empty());
    // A load without html goes to the address itself; one with html shows a text made by the view.
    EXPECT_TRUE(page->loads()[0].html.isNull()) << "a reader gets the real page";

    TSPreferences::sharedInstance()->setInternalTesting(true);
    // The new preference matters when a page is made. Deselecting with a layout drops the old web
    // view, and selecting with a second layout makes another.
    webItem->setSelected(false);
    webItem->layoutIfNeeded();
    webItem->setSelected(true);
    webItem->layoutIfNeeded();
    // The view made a new page (which may take the freed one's address): its first load is the
    // debug cart page.
    const auto* testPage = engine.lastPage();
    ASSERT_TRUE(testPage);
    ASSERT_FALSE(testPage->loads().empty());
    const QString html = testPage->loads()[0].html;
    EXPECT_TRUE(html.contains(QStringLiteral(">View Cart</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("?flipCart=1")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>"))) << "the setting's text is escaped";
}

// The usage events may name the host of a page and nothing more. The test also follows how the
// time on the page is kept apart from the time on the item.
TEST_F(EmbeddedWebItemViewTest, UsageEventsNameOnlyTheHost)
{
    auto usage = std::make_shared<RecordingUsage>();
    openWebPage();
    // The item's own events go to the usage layer's logger, made here; the page's to the recorder.
    webItem->tryBeginItemViewEventLoggingForItem(webItem->item());
    TSUsageLogging::setSharedLogger(usage);
    webItem->setWebViewFocused(true);
    ASSERT_TRUE(webItem->viewOnWebUsageEventV1());
    EXPECT_EQ(
        webItem->viewOnWebUsageEventV1()->interactionDataValueForKey(QStringLiteral("viewport")).toString(),
        QStringLiteral("webview"));
    ASSERT_EQ(usage->events.size(), 1u);
    EXPECT_EQ(usage->events[0].interactionData.value(QStringLiteral("url")).toString(),
        QStringLiteral("www.example.com"));

    // Five seconds pass on the first page. The inline navigation then closes its event with that
    // duration and opens one for the new host, which makes three events: begun, viewed, begun.
    advance(5);
    webItem->updateUsageForWebViewDidNavigateInline(
        URL(QStringLiteral("https://other.example/reader/42?token=t")), true);
    ASSERT_EQ(usage->events.size(), 3u);
    EXPECT_EQ(usage->events[1].interactionType, QStringLiteral("viewed"));
    EXPECT_NEAR(usage->events[1].duration, 5, 1e-6);
    EXPECT_EQ(usage->events[2].interactionData.value(QStringLiteral("url")).toString(),
        QStringLiteral("other.example"));
    for (const auto& event : usage->events) {
        EXPECT_FALSE(
            event.interactionData.value(QStringLiteral("url")).toString().contains(QLatin1Char('/')));
    }
    // The five seconds on the page are the page's, not the item's: they come off the item's event and
    // go into it as a secondary view.
    const auto folded = webItem->secondaryUsageViewEvents().value(QStringLiteral("embeddedWebview"));
    // One closed page view has been counted so far; the page opened by the navigation is still
    // running.
    EXPECT_EQ(folded.value(QStringLiteral("count")).toInt64(), 1);
    EXPECT_NEAR(folded.value(QStringLiteral("duration")).toDouble(), 5, 0.01);
    ASSERT_TRUE(webItem->selectedViewEventV2());
    // The offset is negative because it is taken off: an item event that ran 30 seconds would
    // count 25.
    EXPECT_NEAR(webItem->selectedViewEventV2()->durationOffset(), -5, 0.01);
}

} // namespace

namespace {

// On a memory warning a leafbook is told that it will be suspended, its web view is dropped, and
// the page made by the next layout is told to resume. For a plain page both messages are left out.
TEST_F(EmbeddedWebItemViewTest, MemoryWarningSuspendsAndResumesOnlyLeafbooksAndRSS)
{
    openLeafbook();
    auto suspended = leafbook->existingWebView(); // keeps the old page readable
    leafbook->didReceiveMemoryWarning();
    EXPECT_FALSE(leafbook->existingWebView());
    EXPECT_TRUE(suspended->webView()->superview() == suspended.get());
    EXPECT_TRUE(page->scripts().contains(TSLeafbookPageCalls::willSuspend()));
    EXPECT_TRUE(leafbook->unloadedWebViewAfterMemoryWarning());

    leafbook->setNeedsLayout();
    leafbook->layoutIfNeeded();
    pumpEvents();
    // The old container is still held above, so the old page keeps its address and a new page is
    // sure to differ from it.
    ASSERT_NE(engine.lastPage(), page);
    EXPECT_TRUE(engine.lastPage()->scripts().contains(TSLeafbookPageCalls::resumeFromSuspension()));
    EXPECT_FALSE(leafbook->unloadedWebViewAfterMemoryWarning());

    // A plain web page is neither told nor resumed; the mark stays.
    auto plainPost = postviewtest::makePost(
        { 300, 0, 0, QStringLiteral("T"), QString(), QStringLiteral("https://news.example/a") });
    auto plain = postviewtest::makePostView(plainPost, { 768, 1024 });
    plain->setSelected(true);
    plain->layoutIfNeeded();
    pumpEvents();
    auto* plainPage = engine.lastPage();
    // Held so that the page can still be read after the memory warning; without it the script
    // check below could touch a freed page.
    auto kept = plain->existingWebView();
    plain->didReceiveMemoryWarning();
    EXPECT_FALSE(plainPage->scripts().contains(TSLeafbookPageCalls::willSuspend()));
    plain->setNeedsLayout();
    plain->layoutIfNeeded();
    pumpEvents();
    EXPECT_FALSE(engine.lastPage()->scripts().contains(TSLeafbookPageCalls::resumeFromSuspension()));
    EXPECT_TRUE(plain->unloadedWebViewAfterMemoryWarning());
}

// The view lays its own picture over the leafbook's cover until the page reports that it has drawn
// one. A snapshot of an inner page must not contain that picture, and taking it must not change
// what the reader sees.
TEST_F(EmbeddedWebItemViewTest, InnerPageSnapshotsHideTheCoverPictureOnlyForThemselves)
{
    platform::Value::Dictionary cover;
    cover.set(QStringLiteral("clipLeft"), 20);
    cover.set(QStringLiteral("clipTop"), 40);
    cover.set(QStringLiteral("clipWidth"), 300);
    cover.set(QStringLiteral("clipHeight"), 200);
    platform::Value::Dictionary magnet;
    // Both orientations get the same layout, so the expected frame does not depend on which one
    // the view picks.
    magnet.set(QStringLiteral("portraitImageData_v1"), cover.build());
    magnet.set(QStringLiteral("landscapeImageData_v1"), cover.build());
    post
        = postviewtest::makePost({ 800, 800, 600, QStringLiteral("Title"), QString(), QString(), kMagazine });
    post->setMagnetData(magnet.build());
    leafbook = postviewtest::makePostView(post, { 768, 1024 });
    leafbook->setSelected(true);
    leafbook->layoutIfNeeded();
    pumpEvents();
    page = engine.lastPage();
    page->finishLoad();
    // The count and the end of the pagination come before the snapshots, so index 2 is the last
    // page of a leafbook that is ready to show it.
    page->navigate(URL(QStringLiteral("leafbook://update-pagecount?pageCount=3")));
    page->navigate(URL(QStringLiteral("leafbook:pagination-did-finish")));

    const auto inlineImage = leafbook->leafbookInlineImageView();
    ASSERT_TRUE(inlineImage);
    EXPECT_EQ(inlineImage->frame(), platform::Rect(20, 40, 300, 200)) << "over the cover's own picture";
    EXPECT_FALSE(inlineImage->isHidden());

    const auto inner = leafbook->syncSnapshotImageForMagazinePageIndex(2);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->size(), leafbook->bounds().size);
    EXPECT_FALSE(inlineImage->isHidden()) << "shown again: the cover has not drawn its picture yet";
    // The cover's own snapshot leaves the picture in place, since it belongs to that page.
    const auto cover0 = leafbook->syncSnapshotImageForMagazinePageIndex(0);
    ASSERT_TRUE(cover0);
    EXPECT_FALSE(inlineImage->isHidden());
    EXPECT_TRUE(page->scripts().contains(QStringLiteral("TSWillSnapshotAtPageIndex(2);")));
    EXPECT_TRUE(page->scripts().contains(QStringLiteral("TSDidFinishSnapshotAtPageIndex(2);")));

    const auto mailPicture = leafbook->shareByEmailImage();
    ASSERT_TRUE(mailPicture);
    // The picture for a mail is taken from the cover too, so page 0 has now been prepared for a
    // snapshot twice: once for the request above and once for the mail.
    EXPECT_EQ(page->scripts().filter(QStringLiteral("TSWillSnapshotAtPageIndex(0);")).size(), 2);

    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook:coverpage-image-didload"))));
    EXPECT_TRUE(inlineImage->isHidden()) << "the page shows its own picture now";
}

} // namespace

namespace {

// A post with text from its feed shows that text in the web view, although it has a source address
// as well. With no excerpt beside it the page is focused from the start, fills the view and needs
// neither the shadow arrow nor a progress display.
TEST_F(EmbeddedWebItemViewTest, RSSTextIsShownFocusedOverTheWholeView)
{
    post = postviewtest::makePost(
        { 300, 0, 0, QStringLiteral("T"), QString(), QStringLiteral("https://news.example/a") });
    post->setRSSText(QStringLiteral("<p>The whole story.</p>"));
    leafbook = postviewtest::makePostView(post, { 768, 1024 });
    leafbook->setSelected(true);
    leafbook->layoutIfNeeded();
    pumpEvents();
    page = engine.lastPage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->loads().empty());
    EXPECT_FALSE(page->loads()[0].html.isNull()) << "the text, not the source page";
    EXPECT_TRUE(leafbook->isShowingRSSText());
    EXPECT_TRUE(leafbook->isWebViewFocused());
    EXPECT_EQ(leafbook->existingWebView()->frame(), leafbook->bounds());
    EXPECT_EQ(leafbook->usageV2WebViewInteractionContentType(), QStringLiteral("rss"));
    EXPECT_FALSE(leafbook->shouldShowWebShadowArrow());
    EXPECT_FALSE(leafbook->shouldShowWebProgressView());

    // The text's own document may talk to us.
    page->finishLoad();
    EXPECT_FALSE(page->navigate(URL(QStringLiteral("leafbook://update-pagecount?pageCount=2"))));
    EXPECT_EQ(leafbook->currentLeafbookPageCount(), 2u);
}

// With neither a source address, a leafbook nor a feed text there is nothing to load, and the
// engine is not even asked for a page.
TEST_F(EmbeddedWebItemViewTest, ArticleWithoutAnyPageShowsNoWebView)
{
    leafbook = postviewtest::makePostView(postviewtest::makePost({ 300 }), { 768, 1024 });
    leafbook->setSelected(true);
    leafbook->layoutIfNeeded();
    EXPECT_FALSE(leafbook->existingWebView());
    EXPECT_TRUE(engine.pages().empty());
}

} // namespace

namespace {

class CloseRecordingOwner : public TSItemViewDelegate {
public:
    void itemViewDidPressClose(TSItemView&) override { ++closes; }
    int closes = 0;
};

// Once a link inside the page is followed the item's close button gives way to the page's own bar:
// its back button leads to the page before, its Done button closes the item; back at the item's own
// page the bar goes again.
TEST_F(EmbeddedWebItemViewTest, AFollowedLinkShowsTheBarThatLeadsBackOrCloses)
{
    openWebPage();
    auto owner = std::make_shared<CloseRecordingOwner>();
    webItem->setDelegate(owner);
    webItem->setWebViewFocused(true);
    auto container = webItem->existingWebView();
    ASSERT_TRUE(container);
    // The container may have no bar yet or keep a hidden one; both count as not showing it.
    EXPECT_FALSE(container->toolbar() && !container->toolbar()->isHidden());
    webItem->layoutIfNeeded();
    ASSERT_TRUE(webItem->closeButton());

    EXPECT_TRUE(page->navigate(URL(QStringLiteral("https://www.example.com/next"))));
    pumpEvents();
    // The close button goes as the bar comes, before the page has loaded: left, it would lie over
    // the bar's back button and take its taps.
    webItem->layoutIfNeeded();
    EXPECT_FALSE(webItem->closeButton());
    // Its back arrow works at once: a tap on a dimmed arrow would fall through to the page beneath
    // and turn to the item before.
    ASSERT_TRUE(container->toolbar());
    EXPECT_TRUE(container->toolbar()->items().front()->isEnabled());
    page->finishLoad();
    pumpEvents();
    EXPECT_FALSE(webItem->showCloseButton());
    ASSERT_TRUE(container->toolbar());
    EXPECT_FALSE(container->toolbar()->isHidden());
    container->layoutIfNeeded();
    // The page moves down by the height of the bar, so the bar does not cover its first lines.
    EXPECT_FLOAT_EQ(container->webView()->frame().origin.y, container->toolbar()->frame().size.height);
    ASSERT_EQ(container->toolbar()->items().size(), 3u);
    EXPECT_TRUE(container->toolbar()->items().front()->isEnabled());

    // A second link deep, back goes through the page's history; back from the first page a link led
    // to loads the item's own document again (the engine refuses to go back to a document loaded
    // from memory).
    EXPECT_TRUE(page->navigate(URL(QStringLiteral("https://www.example.com/later"))));
    pumpEvents();
    page->finishLoad();
    pumpEvents();
    // Noted after two links: the item's own page led to "next" and that to "later". The first step
    // back is a move in the history and adds no load. The second leads from "next" to the item's
    // own document and adds exactly one, with the address and html of the very first load.
    const std::size_t loads = page->loads().size();
    container->goBack();
    pumpEvents();
    page->finishLoad();
    pumpEvents();
    EXPECT_EQ(page->loads().size(), loads);
    EXPECT_FALSE(container->toolbar()->isHidden());
    EXPECT_TRUE(container->canGoBackToContent());
    container->goBack();
    pumpEvents();
    page->finishLoad();
    pumpEvents();
    ASSERT_EQ(page->loads().size(), loads + 1);
    EXPECT_EQ(page->loads().back().url, page->loads().front().url);
    EXPECT_EQ(page->loads().back().html, page->loads().front().html);
    EXPECT_TRUE(container->toolbar()->isHidden());
    webItem->layoutIfNeeded();
    EXPECT_TRUE(webItem->closeButton());
    EXPECT_FALSE(container->canGoBackToContent());

    // Done is pressed while the followed link is still loading, so closing does not depend on a
    // finished load.
    EXPECT_TRUE(page->navigate(URL(QStringLiteral("https://www.example.com/other"))));
    pumpEvents();
    container->closeButtonTapped();
    EXPECT_EQ(owner->closes, 1);
}

// A partner whose roadblock stands before its articles, or not.
class RoadblockPartner : public TSSubscriptionServiceController {
public:
    RoadblockPartner()
        : TSSubscriptionServiceController(QStringLiteral("RoadblockPartner"), QStringLiteral("partner"))
    {
    }
    bool shouldShowRoadblockViewForItem(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        return roadblock;
    }
    // Off at first; the test switches it on the controller the view already uses, so canFlip has
    // to ask anew on every call.
    bool roadblock = false;
};

class PartnerPageItemView : public WebPageItemView {
public:
    using WebPageItemView::WebPageItemView;
    // Returns the test's partner directly, so no service has to be looked up for the post.
    std::shared_ptr<TSSubscriptionServiceController> subscriptionServiceController() const override
    {
        return partner;
    }
    std::shared_ptr<RoadblockPartner> partner = std::make_shared<RoadblockPartner>();
};

// The page does not turn under a picture shown full screen, nor past a partner's roadblock.
TEST_F(EmbeddedWebItemViewTest, NoPageTurnUnderAFullScreenPictureOrPastARoadblock)
{
    auto view = std::make_shared<PartnerPageItemView>(platform::Rect(0, 0, 768, 1024));
    view->setItem(postviewtest::makePost(
        { 300, 0, 0, QStringLiteral("T"), QString(), QStringLiteral("https://partner.example/a") }));
    root->addSubview(view);
    // The starting point: the view may flip before either obstacle is set, so each later refusal
    // has a single cause. The roadblock is lifted again before the picture goes full screen.
    EXPECT_TRUE(view->canFlip());
    view->partner->roadblock = true;
    EXPECT_FALSE(view->canFlip());
    view->partner->roadblock = false;
    auto picture = platform::View::create(platform::Rect(10, 10, 100, 100));
    view->addSubview(picture);
    view->enterFullscreenWithView(picture, true);
    ASSERT_TRUE(view->fullscreenView());
    EXPECT_FALSE(view->canFlip());
    EXPECT_FALSE(view->canPreloadSnapshots());
    // TearDown lets go of the fixture's own views only, so this one is taken out of the root here.
    view->removeFromSuperview();
}

// The grid moves the pictures of the opened item and rests those of the others: every picture view
// inside the item view follows.
TEST_F(EmbeddedWebItemViewTest, AnItemsPicturesMoveAndRestAsTheGridAsks)
{
    auto view = std::make_shared<WebPageItemView>(platform::Rect(0, 0, 300, 300));
    auto holder = platform::View::create(platform::Rect(0, 0, 200, 200));
    auto picture = TSImageView::create(platform::Rect(0, 0, 100, 100));
    // The picture lies two levels down, inside a plain view, so a walk over the item's direct
    // subviews would miss it.
    holder->addSubview(picture);
    view->addSubview(holder);
    QImage frame(4, 4, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    // Two frames are enough for an animation; that they look alike does not matter, as only the
    // running state is checked.
    picture->imageView()->setAnimationImages(
        { platform::Image::create(frame), platform::Image::create(frame) });
    picture->imageView()->setAnimationDuration(1);
    view->startAnimatingImageViews();
    EXPECT_TRUE(picture->imageView()->isAnimating());
    view->stopAnimatingImageViews();
    EXPECT_FALSE(picture->imageView()->isAnimating());
}

// A plain article has no excerpt above its page, so the page takes the whole view and stays
// focused. Taking the focus away has no effect, and a tap has nothing left to focus.
TEST_F(EmbeddedWebItemViewTest, PlainArticlePageOwnsTheWholeDetail)
{
    post = postviewtest::makePost(
        { 300, 0, 0, QStringLiteral("T"), QString(), QStringLiteral("https://news.example/a") });
    leafbook = postviewtest::makePostView(post, { 768, 1024 });
    leafbook->setSelected(true);
    leafbook->layoutIfNeeded();
    ASSERT_TRUE(leafbook->existingWebView());
    EXPECT_EQ(leafbook->existingWebView()->frame(), leafbook->bounds());
    EXPECT_TRUE(leafbook->isWebViewFocused());
    leafbook->setWebViewFocused(false);
    EXPECT_TRUE(leafbook->isWebViewFocused()) << "without an excerpt the page stays in front";
    EXPECT_FALSE(leafbook->shouldFocusWebViewForTap());
}

} // namespace

namespace {

// A partner's article keeps title, excerpt and picture above its page; the page starts 32 points
// below them, dimmed, and slides up when focused.
TEST_F(EmbeddedWebItemViewTest, PartnerArticleKeepsItsExcerptAboveThePage)
{
    TSServiceCatalogue::setShared(std::make_shared<postviewtest::PartnerCatalogue>());
    post = postviewtest::makePost({ 300, 800, 400, QStringLiteral("Partner story"), QString(),
        QStringLiteral("https://partner.example/story") });
    // The name has to match the partner in the catalogue set above; it is what turns an ordinary
    // article into one that keeps its excerpt.
    post->setContentServiceName(QStringLiteral("partner"));
    leafbook = postviewtest::makePostView(post, { 768, 1024 });
    leafbook->setSelected(true);
    leafbook->layoutIfNeeded();
    EXPECT_TRUE(leafbook->showSelectedExcerptContent());
    EXPECT_FALSE(leafbook->shouldAlwaysFocusWebView());
    EXPECT_FLOAT_EQ(leafbook->contentFrame().size.width, TSPostView::kSelectedContentWidth);
    const auto container = leafbook->existingWebView();
    ASSERT_TRUE(container);
    // The text and the picture can end at different heights, and the lower edge of the two counts.
    // With text down to 500 and a picture down to 430 the page starts at 532.
    const float excerptBottom
        = std::max(leafbook->fullTextView()->frame().origin.y + leafbook->fullTextView()->frame().size.height,
            leafbook->imageView()->frame().origin.y + leafbook->imageView()->frame().size.height);
    EXPECT_FLOAT_EQ(container->frame().origin.y, excerptBottom + 32);
    EXPECT_FLOAT_EQ(container->frame().size.height, 1024);
    EXPECT_FLOAT_EQ(container->alpha(), 0.5f);
    EXPECT_TRUE(leafbook->shouldFocusWebViewForTap());
    pumpEvents();
    engine.lastPage()->finishLoad();
    // Saves a picture for looking at when the variable names a folder. Nothing is checked here,
    // and without the variable the step is skipped.
    if (const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR"); !dir.isEmpty()) {
        leafbook->setBackgroundColor(platform::Color::white(1, 1));
        if (const auto image = leafbook->snapshotImage(1, true))
            image->uprightBitmap().save(dir + QStringLiteral("/partner-article-detail.png"));
    }

    leafbook->setWebViewFocused(true);
    leafbook->layoutIfNeeded();
    EXPECT_EQ(container->frame(), leafbook->bounds());
    // The catalogue is shared by all tests, so it is cleared before the next one asks for a
    // partner.
    TSServiceCatalogue::setShared(nullptr);
}

} // namespace

namespace {

// A partner that wants its sign-in prompt above its articles.
class SignInPartnerController : public TSSubscriptionServiceController {
public:
    SignInPartnerController()
        : TSSubscriptionServiceController(QStringLiteral("SignInPartner"), QStringLiteral("partner"))
    {
    }
    // Asks for the prompt unconditionally, so whether it appears depends only on the article being
    // open.
    bool shouldShowDetailViewSignInView() override { return true; }
};

class SignInPartnerPostView : public TSPostView {
public:
    using TSPostView::TSPostView;
    std::shared_ptr<TSSubscriptionServiceController> subscriptionServiceController() const override
    {
        return partner;
    }
    std::shared_ptr<TSSubscriptionServiceController> partner = std::make_shared<SignInPartnerController>();
};

// A partner whose meter is full: its articles show their excerpt, not their leafbook.
class FullMeterPartnerController : public TSSubscriptionServiceController {
public:
    FullMeterPartnerController()
        : TSSubscriptionServiceController(QStringLiteral("FullMeterPartner"), QStringLiteral("partner"))
    {
    }
    bool shouldShowExcerptInsteadOfLeafbookForItem(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        return full;
    }
    // Read at each question, so the test sets it before the post is opened to choose between
    // excerpt and leafbook.
    bool full = true;
};

class FullMeterPostView : public TSPostView {
public:
    using TSPostView::TSPostView;
    std::shared_ptr<TSSubscriptionServiceController> subscriptionServiceController() const override
    {
        return partner;
    }
    std::shared_ptr<FullMeterPartnerController> partner = std::make_shared<FullMeterPartnerController>();
};

// Takes the place of the real prompt and keeps what the view gives it. The two callbacks are
// stored as well, so a test can press sign-in by calling one.
class RecordingSignInPrompt : public TSItemSignInPrompt {
public:
    void setSubscriptionServiceIdentifier(const QString& identifier) override { service = identifier; }
    void setStyle(std::int32_t value) override { style = value; }
    void setTextContext(std::int32_t) override { }
    void setInsets(const platform::EdgeInsets& value) override { insets = value; }
    void setActions(std::function<void()> onSignIn, std::function<void(const platform::URL&)> onURL) override
    {
        signIn = std::move(onSignIn);
        openURL = std::move(onURL);
    }
    // Takes the width it is offered and a fixed height of 80, the height the test later expects in
    // the frame.
    platform::Size sizeThatFits(platform::Size size) const override { return platform::Size(size.width, 80); }

    QString service;
    std::int32_t style = 0;
    platform::EdgeInsets insets;
    std::function<void()> signIn;
    std::function<void(const platform::URL&)> openURL;
};

class SignInRecordingOwner : public TSItemViewDelegate {
public:
    void itemViewDidPressSignIn(TSItemView&, const QString& serviceName) override { services << serviceName; }
    QStringList services;
};

// Past the partner's allowance an opened leafbook article shows its excerpt and never loads its
// leafbook; within it, the leafbook shows.
TEST_F(EmbeddedWebItemViewTest, AFullMeterShowsTheExcerptInsteadOfTheLeafbook)
{
    // Both states run through the same steps with a new post and view, so the only difference
    // between them is the meter.
    for (const bool full : { true, false }) {
        SCOPED_TRACE(full ? "full" : "within the allowance");
        post = postviewtest::makePost({ 800, 0, 0, QStringLiteral("Title"), QString(),
            QStringLiteral("https://news.example/story"), kMagazine });
        post->setContentServiceName(QStringLiteral("partner"));
        auto view = std::make_shared<FullMeterPostView>(platform::Rect(0, 0, 768, 1024));
        view->partner->full = full;
        view->setPost(post);
        root->addSubview(view);
        // The engine is shared by both rounds, so only pages made after this point belong to the
        // view under test.
        const std::size_t pagesBefore = engine.pages().size();
        view->setSelected(true);
        view->layoutIfNeeded();
        pumpEvents();
        EXPECT_EQ(view->isShowingMagazine(), !full);
        // The hosts are compared instead of counting pages: the post has a source address too, and
        // loading that one is not a fault.
        bool leafbookLoaded = false;
        for (std::size_t i = pagesBefore; i < engine.pages().size(); ++i)
            for (const auto& load : engine.pages()[i]->loads())
                leafbookLoaded = leafbookLoaded || load.url.host() == QStringLiteral("leafbook.example");
        EXPECT_EQ(leafbookLoaded, !full) << "the leafbook page loads only within the allowance";
        view->removeFromSuperview();
    }
}

// An opened partner article shows the partner's sign-in prompt right under its excerpt, across the
// view with the text's margins; its sign-in reaches the page, and a closed article has none.
TEST_F(EmbeddedWebItemViewTest, APartnersOpenedArticleShowsItsSignInPromptUnderTheExcerpt)
{
    using Makers = TSItemViewCollaborators::Makers;
    std::vector<std::shared_ptr<RecordingSignInPrompt>> made;
    // The view gets its prompts from this maker. Each is also kept in the list, so the test sees
    // how many were made and when. The maker refers to a local list and has to be removed before
    // the test ends.
    TSItemViewCollaborators::setMaker(&Makers::signInPrompt, [&made] {
        made.push_back(std::make_shared<RecordingSignInPrompt>());
        return std::shared_ptr<TSItemSignInPrompt>(made.back());
    });
    TSServiceCatalogue::setShared(std::make_shared<postviewtest::PartnerCatalogue>());
    post = postviewtest::makePost({ 300, 800, 400, QStringLiteral("Partner story"), QString(),
        QStringLiteral("https://partner.example/story") });
    post->setContentServiceName(QStringLiteral("partner"));
    auto view = std::make_shared<SignInPartnerPostView>(platform::Rect(0, 0, 768, 1024));
    view->setPost(post);
    auto owner = std::make_shared<SignInRecordingOwner>();
    view->setDelegate(owner);
    root->addSubview(view);
    view->layoutIfNeeded();
    EXPECT_TRUE(made.empty()) << "a closed article has no prompt";

    view->setSelected(true);
    view->layoutIfNeeded();
    ASSERT_EQ(made.size(), 1u);
    // A reference of its own keeps the prompt readable after the view has dropped it, which the
    // check after deselecting needs.
    const auto prompt = made.front();
    EXPECT_EQ(prompt->superview(), view.get());
    EXPECT_EQ(prompt->service, QStringLiteral("partner"));
    EXPECT_EQ(prompt->style, 2);
    // The prompt starts 20 points under the lower of text and picture, and the page follows it
    // directly. With an excerpt ending at 500 the prompt covers 520 to 600 and the page begins at
    // 600, where it would begin at 532 without a prompt.
    const float excerptBottom
        = std::max(view->fullTextView()->frame().origin.y + view->fullTextView()->frame().size.height,
            view->imageView()->frame().origin.y + view->imageView()->frame().size.height);
    EXPECT_FLOAT_EQ(prompt->frame().origin.y, excerptBottom + 20);
    EXPECT_FLOAT_EQ(prompt->frame().size.width, 768);
    EXPECT_FLOAT_EQ(prompt->frame().size.height, 80);
    EXPECT_FLOAT_EQ(prompt->insets.left, view->contentFrame().origin.x);
    // The page begins below the prompt, which stays whole above it.
    const auto container = view->existingWebView();
    ASSERT_TRUE(container);
    EXPECT_FLOAT_EQ(container->frame().origin.y, prompt->frame().origin.y + prompt->frame().size.height);
    EXPECT_EQ(view->webShadowMiddleImageName(), QStringLiteral("web-shadow-middle-grey.png"));
    ASSERT_TRUE(prompt->signIn);
    // Calls the stored callback as a press would. The delegate must receive the name of the
    // partner's service.
    prompt->signIn();
    EXPECT_EQ(owner->services, QStringList { QStringLiteral("partner") });

    view->setSelected(false);
    view->layoutIfNeeded();
    EXPECT_EQ(prompt->superview(), nullptr);

    // Opened as the page animates it into place (as a tap on the page opens it), the prompt is laid
    // out unseen and fades in once the move ends.
    view->willBeginAnimatingLayout();
    view->setSelected(true);
    view->layoutIfNeeded();
    // Opening the article again makes a second prompt; the one removed before is not used again.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FLOAT_EQ(made.back()->alpha(), 0);
    view->didFinishAnimatingLayout();
    advance(1);
    EXPECT_FLOAT_EQ(made.back()->alpha(), 1) << "the prompt stays invisible after the opening";
    view->removeFromSuperview();
    TSServiceCatalogue::setShared(nullptr);
    // Both shared hooks are cleared here, and this one matters most: left in place, it would write
    // to a list that is gone.
    TSItemViewCollaborators::setMaker(&Makers::signInPrompt, nullptr);
}

} // namespace

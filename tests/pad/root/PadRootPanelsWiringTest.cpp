// The tablet root's panels reached through the real root: the item sheet from a long press, the
// sub-section popover from a section page's title button, quick search and the content guide,
// account setup, the flip-into-magazine picker and a closing modal web view.

#include "PadRootCoreTestSupport.h"
#include "PanelsTestSupport.h"

#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "layout/text/TSLabel.h"
#include "notifications/TSLightboxViewControlling.h"
#include "pad/root/TSPadAccountSetup.h"
#include "pad/root/TSPadComposeOverlay.h"
#include "pad/root/TSPadComposeView.h"
#include "pad/root/TSPadRootPageViews.h"
#include "pad/root/TSPadRootPopovers.h"
#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadRootViewControllerFlippingHost.h"
#include "pad/root/TSPadRootViewControllerItemsHost.h"
#include "pad/root/TSPadRootViewControllerTOCHost.h"
#include "pad/root/TSPadSearchAndGuide.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "settings/TSRootSettingsViewController.h"
#include "support/ui/RenderForLooking.h"

#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "images/TSImageCache.h"
#include "model/TSItemFactory.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridPageHeader.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/RecordingURLOpener.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/VirtualClockTest.h"
#include "toc/TSTOCView.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

#include <mutex>

using platform::Value;

namespace {

// Page number of the first table-of-contents page in the root's page sequence. The tests use it
// both as a target for showPageAtIndex and as the expected selectedPageIndex; tocViewAtIndex
// counts contents pages from 0 instead.
constexpr TSPadPageSequence::Index kFirstTOC = TSPadPageSequence::firstTOCPageIndex;

std::string feedLine(const QString& sectionID, const QString& id)
{
    Value::Dictionary item { { "type", "post" }, { "id", id }, { "title", "Story " + id },
        { "text", "A few words about " + id + "." }, { "sourceURL", "https://news.example/" + id },
        { "expiresDate", 4102444800.0 }, { "sectionID", sectionID } };
    return platform::JSON::write(std::move(item).build()).toStdString() + "\n";
}

// The tablet root on a landscape window over a loopback service of a few one-page sections, with
// fakes for the screens the folders above it build.
class FirstFlipLightbox : public TSLightboxViewControlling {
public:
    QString lightboxIdentifier() const override { return QStringLiteral("firstFlip"); }
    void tryFinishLoggingWithExitPath(const QString&) override { }
    void advanceToNextPage() override { }
};

// Fixture for the panel tests. SetUp points the app at the loopback server and installs screens
// that hand out the fakes held below before it builds the root, so a test drives the real root and
// then reads what reached the fakes. Several objects used here are process-wide, so whatever SetUp
// installs has to be taken down again in TearDown.
class PadRootPanelsTest : public padrootcore::RootClockTest {
protected:
    void SetUp() override
    {
        RootClockTest::SetUp();
        advance(100);
        TSRegisterItemClasses();
        padrootcore::installItemViews();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // Scheme and Host go into the standard defaults, with the port the loopback server got for
        // this run. They would persist into later tests, so TearDown removes both keys.
        defaults = platform::UserDefaults::standard();
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        // Answers a feed request for all the sections it names. For sections=world,science the
        // body is 14 lines: six stories and one closing metadata line for each section. A request
        // without the parameter splits into nothing and gets an empty body.
        auto answer = [](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            // Only sections have stories here; a signed-in service's own feed comes back empty.
            const QString sections = QString::fromStdString(req.get_param_value("sections"));
            for (const QString& s : sections.split(',', Qt::SkipEmptyParts)) {
                for (int i = 1; i <= 6; ++i)
                    body += feedLine(s, QStringLiteral("%1-%2").arg(s).arg(i));
                // The closing line marks the section's feed as ended after its six stories. It
                // names its sectionID because one reply can carry several sections.
                body += platform::JSON::write(
                            Value::Dictionary { { "type", "metadata" }, { "EOS", true }, { "sectionID", s } }
                                .build())
                            .toStdString()
                    + "\n";
            }
            res.set_content(body, "application/json");
        };
        // The same answer is registered for GET and POST, so the tests don't depend on which
        // method a feed request uses.
        server.server().Get(R"(/v1/users/updateFeed/.*)", answer);
        server.server().Post(R"(/v1/users/updateFeed/.*)", answer);
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        // These are the two sections the tests open, and they are added before the root is
        // created. Tests that need to move from one section to another go between these two.
        TSUser::currentUser()->addTOCSections({ section("world"), section("science") });
        itemSource = TSItemSource::create();
        sectionManager = TSSectionManager::create();

        // Each factory captures the raw fixture pointer and returns a member, so a test can
        // inspect the same object the root was given. That pointer is also why the shared screens
        // must be cleared before the fixture goes away.
        auto screens = std::make_shared<TSPadRootScreens>();
        screens->quickSearch = [this] { return quickSearch; };
        screens->contentGuide = [this] { return guide; };
        screens->contentGuideDrawer = [this] { return drawer; };
        // Records each service asked for, then returns the one fake sign-in screen. A test can
        // therefore check both that the screen was requested once and for which service.
        screens->accountSetupScreen = [this](const QString& service) {
            askedScreens << service;
            return signIn;
        };
        // Only the title is kept from the settings. The controller returned is an empty one, so a
        // pick can't be made through it; tests report a pick by calling
        // sectionPickerDidPickSection on the popovers object.
        screens->subsectionPicker = [this](const TSPadRootPopoversHost::SubsectionPickerSettings& settings) {
            pickerTitles << settings.title;
            return std::make_shared<platform::ViewController>();
        };
        // Makes a new controller on every call. The test that flips a second item relies on this:
        // it recognizes the replaced picker by its different identity.
        screens->quickPick = [](const std::shared_ptr<TSItem>&) {
            auto picker = std::make_shared<platform::ViewController>();
            picker->setContentSizeForViewInPopover(platform::Size(320, 400));
            return picker;
        };
        // Unlike the picker, this returns the same controller each time, so a test can tell by
        // identity that the first-flip lightbox was shown and not the picker.
        screens->firstFlipLightbox = [this] {
            return TSPadRootLightboxesHost::FirstFlipLightbox { firstFlip, firstFlipController };
        };
        TSPadRootScreens::setShared(screens);

        // The window is created upright, 768 by 1024, and turned to landscape further down once
        // the root is in place. Tests that rotate to portrait therefore make a real change of
        // orientation.
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        TSRootEnvironment env = baseEnvironment(itemSource, sectionManager);
        root = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, env);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
    }

    void TearDown() override
    {
        // One test destroys the root itself, so the root may already be gone here. Otherwise the
        // popovers are closed first and given a second to finish while their owner still exists.
        if (root) {
            root->dismissAllPopoversAnimated(false);
            run(1.0);
        }
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationDidEnterBackgroundNotification);
        // The window holds the root as its root view controller, so both references have to be
        // dropped before the root can be destroyed. This happens before the shared screens and
        // caches are cleared, so the root doesn't outlive what it was built on.
        window.reset();
        root.reset();
        // Requests still running are cancelled and the events pumped, so that no late answer from
        // this test's server arrives in the next test.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        sectionManager.reset();
        // The factories in the shared screens point at this fixture, so they must not remain
        // installed after it.
        TSPadRootScreens::setShared(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        padrootcore::uninstallItemViews();
        // Undoes the server address set in SetUp; a later test would otherwise aim at a port that
        // is no longer served.
        for (const char* key : { "Scheme", "Host" })
            defaults->removeObjectForKey(key);
        RootClockTest::TearDown();
    }

    // Opens the section and waits for its first page to be laid out.
    std::shared_ptr<TSGridView> openSection(const QString& id)
    {
        root->selectAndFlipToSection(section(id), false, Value());
        auto feed = root->selectedFeed();
        // Both conditions are needed: a feed that hasn't started loading isn't loading either, so
        // isLoading alone could pass too early. The check is an EXPECT because ASSERT can only be
        // used in a function returning void; callers assert on the returned grid instead.
        EXPECT_TRUE(
            feed && testsupport::pumpUntil([&] { return feed->hasAttemptedLoad() && !feed->isLoading(); }));
        run(2.0);
        return root->selectedGridView();
    }

    // Tells whether the client still has a sign-out request open. The server logging a request
    // doesn't mean that the client has handled the reply, so the sign-out test waits on this
    // before counting errors.
    static bool removeServiceRequestActive()
    {
        for (const auto& request : TSHTTPRequest::activeRequests())
            if (request->url().path().contains(QStringLiteral("/v1/users/removeService")))
                return true;
        return false;
    }

    // Returns the sign-out requests the server has received since the test began, in the order of
    // its log. The log is never cleared between cases, so callers compare the count with an
    // earlier one and take the last entry as the newest.
    std::vector<testsupport::RecordedRequest> removeServiceRequests() const
    {
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path.starts_with("/v1/users/removeService"))
                found.push_back(request);
        return found;
    }

    // Declared first and so destroyed last, after the members that may have been talking to it. It
    // is also constructed before SetUp runs, which is what lets SetUp read its port.
    testsupport::LoopbackServer server;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSPadRootViewController> root;
    std::shared_ptr<panelstest::FakeQuickSearch> quickSearch
        = std::make_shared<panelstest::FakeQuickSearch>();
    std::shared_ptr<panelstest::FakeContentGuide> guide = std::make_shared<panelstest::FakeContentGuide>();
    std::shared_ptr<panelstest::FakeDrawer> drawer = std::make_shared<panelstest::FakeDrawer>();
    std::shared_ptr<panelstest::FakeAccountSetupScreen> signIn
        = std::make_shared<panelstest::FakeAccountSetupScreen>();
    std::shared_ptr<FirstFlipLightbox> firstFlip = std::make_shared<FirstFlipLightbox>();
    std::shared_ptr<platform::ViewController> firstFlipController
        = std::make_shared<platform::ViewController>();
    // What the factories were asked for, in order. Comparing a whole list with a single expected
    // entry also proves that the screen was not requested twice.
    QStringList askedScreens;
    QStringList pickerTitles;
};

TEST_F(PadRootPanelsTest, ALongPressedItemShowsItsSheetInTheRootPopover)
{
    auto grid = openSection("world");
    ASSERT_TRUE(grid);
    const auto views = grid->existingItemViews();
    ASSERT_FALSE(views.empty());
    const auto& itemView = views.front();
    ASSERT_TRUE(itemView->item());
    EXPECT_FALSE(root->isPopoverShown());

    // What the grid page's long-press recognizer sends its delegate.
    root->gridViewShowActionsForItem(*grid, itemView->item(), itemView->center(), *itemView);
    run(0.5);
    ASSERT_TRUE(root->isPopoverShown());
    // The popover is used for other panels too, so the cast is what proves that the item sheet is
    // the one showing.
    auto content = std::dynamic_pointer_cast<TSGridActionSheetViewController>(
        root->popoverController()->contentViewController());
    ASSERT_TRUE(content && content->gridActionSheet());
    EXPECT_FALSE(content->gridActionSheet()->sections().empty());

    // "Open in Browser" hands the story's web address to the browser.
    std::shared_ptr<TSGridActionSheetButtonItem> openInBrowser;
    // The row is looked up by its title across all sections of the sheet, so the test doesn't
    // depend on where the sheet places it.
    for (const auto& sheetSection : content->gridActionSheet()->sections())
        for (const auto& button : sheetSection->buttonItems())
            if (button->title == QStringLiteral("Open in Browser"))
                openInBrowser = button;
    ASSERT_TRUE(openInBrowser && openInBrowser->tapBlock);
    auto opener = std::make_shared<platform::RecordingURLOpener>();
    // The recording opener is shared just for the duration of the tap and is removed before the
    // assertions. A failing ASSERT leaves the test at once and would otherwise leave the recorder
    // installed.
    platform::URLOpener::setShared(opener);
    openInBrowser->tapBlock();
    platform::URLOpener::setShared(nullptr);
    ASSERT_EQ(opener->requested().size(), 1u);
    EXPECT_EQ(opener->requested().front().host(), QStringLiteral("news.example"));

    root->dismissAllPopoversAnimated(false);
    run(0.5);
    EXPECT_FALSE(root->isPopoverShown());
}

TEST_F(PadRootPanelsTest, TheTitleButtonDropsTheSubsectionPopoverForTheSection)
{
    auto grid = openSection("science");
    ASSERT_TRUE(grid && grid->gridTitleButton());
    root->gridViewTitleButtonTapped(*grid, grid->gridTitleButton().get());
    run(0.5);
    // A one-entry list shows that the picker was built exactly once and was titled with the
    // section's display title, not with its identifier "science".
    EXPECT_EQ(pickerTitles, QStringList { "Science" });
    ASSERT_TRUE(root->popovers()->fssPopoverController());
    EXPECT_TRUE(root->popovers()->fssPopoverController()->isPopoverVisible());
    // The picker stays, so the button stays enabled.
    EXPECT_TRUE(root->gridViewShouldEnableGridTitleButton(*grid));
}

TEST_F(PadRootPanelsTest, ComposeOverThePageClosesTheSubsectionPopover)
{
    auto grid = openSection("science");
    ASSERT_TRUE(grid && !grid->existingItemViews().empty());
    root->gridViewTitleButtonTapped(*grid, grid->gridTitleButton().get());
    run(0.5);
    // isPopoverShown also covers the sub-section popover, not just the item sheet. This makes sure
    // something was open, as the final check would otherwise pass without compose having closed
    // anything.
    ASSERT_TRUE(root->isPopoverShown());

    root->showComposeForItemWithAccount(
        grid->existingItemViews().front()->item(), TSSocialRequestTypeReply, panelstest::account("twitter"));
    run(1.0);
    EXPECT_FALSE(root->isPopoverShown());
}

TEST_F(PadRootPanelsTest, AfterATurnTheComposePanelSitsOnTheKeyboardAgain)
{
    auto grid = openSection("science");
    ASSERT_TRUE(grid && !grid->existingItemViews().empty());
    root->showComposeForItemWithAccount(
        grid->existingItemViews().front()->item(), TSSocialRequestTypeReply, panelstest::account("twitter"));
    run(1.0);
    // Kept so that the check after the turn can compare identities: the panel must be the same one
    // moved, not a new one put up for portrait.
    const auto panel = root->composeOverlay()->composeView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(platform::Keyboard::shared().isVisible());

    // The keyboard stays up through the turn and is lower in portrait; the panel follows it there
    // rather than keeping its landscape distance from the bottom edge.
    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    run(1.0);
    ASSERT_EQ(root->composeOverlay()->composeView(), panel);
    // The expected offset is taken from the keyboard itself, with false selecting its portrait
    // height, so no device measure is written into the test.
    const float keyboard = platform::Keyboard::dockedHeight(false);
    const auto container = root->containerView()->bounds();
    // The panel's lower edge has to touch the top of the keyboard. In a container 1000 high, with
    // a panel of 300 and a keyboard of 260, its top would have to be at 1000 - 300 - 260 = 440.
    EXPECT_EQ(panel->frame().minY(), container.size.height - panel->frame().size.height - keyboard);
    EXPECT_EQ(panel->frame().minX(), (container.size.width - panel->frame().size.width) / 2);
    // The overlay stores its own keyboard offset apart from the panel's frame. Checking both
    // catches a panel that was moved while the stored value still belonged to landscape.
    EXPECT_EQ(root->composeOverlay()->verticalKeyboardOffset(), keyboard);
}

// A composer with pictures attached under their reserved links, the second one taken away again.
class AttachingComposeView : public TSPadComposeView {
public:
    // Two links are reported. The first has an image view with a real bitmap, which can be encoded
    // for upload; the second has an image view without an image, which is how a removed picture
    // appears. Its link is still a key, so the sender can tell which link to drop from the text.
    ImageViewsForURLStrings imageViewForURLStrings() const override
    {
        QImage bitmap(40, 30, QImage::Format_RGB32);
        bitmap.fill(Qt::darkGreen);
        return { { QStringLiteral("http://flip.it/kept"),
                     platform::ImageView::createWithImage(platform::Image::create(bitmap, 1)) },
            { QStringLiteral("http://flip.it/gone"), platform::ImageView::create() } };
    }
};

// Adds the upload and reply endpoints and a composer with fixed attachments to the base fixture.
// The tests differ just in the answer the picture upload gets, which decides whether the message
// may follow.
class PadRootComposeAttachmentsTest : public PadRootPanelsTest {
protected:
    // Opens the composer with pictures for a reply to a story of a section, with the links in its
    // text, and sends it; the picture uploads answer with `uploadAnswer`.
    std::shared_ptr<AttachingComposeView> openAndSend(const std::string& uploadAnswer)
    {
        // The user id is part of the upload path, so it must match the 77 in the handler below for
        // the upload to reach it.
        TSUser::currentUser()->setUserId(77);
        // The answer is captured by value because the handler stays registered with the server
        // after this function has returned.
        server.server().Post(
            "/v1/social/imageURL/77", [uploadAnswer](const httplib::Request&, httplib::Response& res) {
                res.set_content(uploadAnswer, "application/json");
            });
        server.serve("/v1/social/reply", R"({"success":true})", "application/json");
        // Copies the shared screens and replaces one factory, so the base fixture's fakes stay in
        // use. The root already exists at this point, so this works only because the factory is
        // looked up when the composer opens.
        auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
        screens->composeView = [] { return std::make_shared<AttachingComposeView>(); };
        TSPadRootScreens::setShared(screens);

        auto grid = openSection("science");
        if (!grid || grid->existingItemViews().empty())
            return nullptr;
        root->showComposeForItemWithAccount(grid->existingItemViews().front()->item(),
            TSSocialRequestTypeReply, panelstest::account("twitter"));
        run(1.0);
        // The cast gives null if the root put up some other composer. Callers assert on the
        // result, so setup that went wrong doesn't pass as a sending failure.
        auto panel = std::dynamic_pointer_cast<AttachingComposeView>(root->composeOverlay()->composeView());
        if (!panel)
            return nullptr;
        // The text names both links, including the one whose picture has been removed; that is
        // what allows the tests to see whether the link is taken out or kept.
        panel->setText(QStringLiteral("Look http://flip.it/kept http://flip.it/gone"));
        panel->sendButtonTapped();
        return panel;
    }
};

TEST_F(PadRootComposeAttachmentsTest, TheAttachedPicturesAreUploadedUnderTheirLinksBeforeTheMessage)
{
    const auto panel = openAndSend(R"({"code":200})");
    ASSERT_TRUE(panel);

    // Reads the server's log afresh on each call, so it can serve both as the condition to wait on
    // and as the final list.
    const auto uploads = [&] {
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/v1/social/imageURL/77")
                found.push_back(request);
        return found;
    };
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !uploads().empty(); }));
    // The wait above ends at the first upload. This extra time gives a wrongly sent second one the
    // chance to arrive before the count is checked.
    run(0.5);
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u) << "only the picture still shown goes";
    EXPECT_EQ(sent.front().method, "POST");
    ASSERT_EQ(sent.front().params.count("reserved"), 1u);
    // The upload is tied to its picture by the reserved link in the request's parameters, while
    // the body carries only the image data.
    EXPECT_EQ(sent.front().params.find("reserved")->second, "http://flip.it/kept");
    EXPECT_EQ(sent.front().header("Content-Type"), "image/jpeg");
    EXPECT_FALSE(sent.front().body.empty());

    // Then the message, without the link of the picture taken away.
    std::string replyText;
    // A reply counts only once it has a non-empty text parameter, and pumping goes on until one
    // arrives. The server's log is read again on every pass.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        for (const auto& request : server.requests())
            if (request.path == "/v1/social/reply" && request.params.count("text"))
                replyText = request.params.find("text")->second;
        return !replyText.empty();
    }));
    EXPECT_EQ(replyText, "Look http://flip.it/kept");
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !root->composeOverlay()->isPostInProgress(); }));
    run(1.0);
    EXPECT_FALSE(root->composeOverlay()->composeView()) << "sent, the panel goes";
}

TEST_F(PadRootComposeAttachmentsTest, AFailedUploadKeepsThePanelWithItsTextAndSendsNothing)
{
    // The handler sets no HTTP status, so the reply still goes out as 200. The failure is told
    // only by the code 500 inside the JSON, and the sender has to read the body to notice it.
    const auto panel = openAndSend(R"({"code":500,"message":"no"})");
    ASSERT_TRUE(panel);
    // Checked straight after Send, with no time run in between: the post must count as in progress
    // from the tap on. Without this, the wait below could succeed before anything had started.
    EXPECT_TRUE(root->composeOverlay()->isPostInProgress());
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !root->composeOverlay()->isPostInProgress(); }))
        << "touches are taken again";
    run(1.0);
    EXPECT_EQ(root->composeOverlay()->composeView(), panel);
    // The text must be exactly what was typed, with both links. Removing the link of the missing
    // picture may affect what is sent but not the text the person gets back to try again.
    EXPECT_EQ(panel->text(), QStringLiteral("Look http://flip.it/kept http://flip.it/gone"));
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, "/v1/social/reply");
}

TEST_F(PadRootPanelsTest, ASectionPickedInTheSubsectionPopoverClosesItAndTheGuide)
{
    auto grid = openSection("science");
    ASSERT_TRUE(grid);
    // Both panels are opened so that one pick has to close the two of them. The assertions that
    // follow make sure that each was really up.
    root->gridViewTitleButtonTapped(*grid, grid->gridTitleButton().get());
    root->toggleContentGuide();
    run(0.5);
    ASSERT_TRUE(root->popovers()->fssPopoverController());
    ASSERT_TRUE(root->isContentGuideVisible());

    root->popovers()->sectionPickerDidPickSection(section("world"), QString());
    run(1.0);
    EXPECT_FALSE(root->isContentGuideVisible());
    // Either outcome is accepted: the popover object may have been released, or it may remain but
    // be hidden.
    const auto& fss = root->popovers()->fssPopoverController();
    EXPECT_TRUE(!fss || !fss->isPopoverVisible());
    ASSERT_TRUE(root->selectedFeed() && root->selectedFeed()->section());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("world"));
}

TEST_F(PadRootPanelsTest, SearchOpensOverThePagesAndTheGuideDrawerToggles)
{
    // From the cover, a search term first turns to the table of contents.
    root->showSearchWithTerm(QStringLiteral("mars"));
    run(1.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    EXPECT_EQ(quickSearch->searchTerm, QStringLiteral("mars"));

    // A section page's search button grows the overlay out of its header.
    auto grid = openSection("world");
    ASSERT_TRUE(grid && grid->headerView());
    // The tap handler is given the button and the header it sits in, so the test puts a button of
    // its own into the real header. That gives the overlay a valid place in the view tree to grow
    // from.
    auto button = std::make_shared<TSButton>();
    grid->headerView()->addSubview(button);
    root->gridViewDidTapSearchButton(*grid, button.get(), *grid->headerView());
    EXPECT_TRUE(quickSearch->presented);
    // The overlay belongs to the root's container and not to the page, so frames handed to it are
    // in the container's coordinates.
    EXPECT_EQ(quickSearch->parentView.get(), static_cast<platform::View*>(root->containerView().get()));
    EXPECT_TRUE(grid->isSearching());

    EXPECT_FALSE(root->isContentGuideVisible());
    root->toggleContentGuide();
    EXPECT_TRUE(root->isContentGuideVisible());
    // The drawer receives a navigation controller that wraps the guide, so the guide's own
    // controller has to be looked for at the bottom of its stack.
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(drawer->shown);
    ASSERT_TRUE(navigation && !navigation->viewControllers().empty());
    EXPECT_EQ(navigation->viewControllers().front(), guide->controller);
    root->toggleContentGuide();
    EXPECT_FALSE(root->isContentGuideVisible());
}

// With the real table-of-contents pages, whose search bar quick search grows out of.
class PadRootPanelsRealPagesTest : public PadRootPanelsTest {
protected:
    void SetUp() override
    {
        // The page views must be installed before the base SetUp, because that is where the root
        // is created.
        TSPadRootPageViews::install();
        PadRootPanelsTest::SetUp();
    }
    void TearDown() override
    {
        PadRootPanelsTest::TearDown();
        // The reverse of SetUp: the base TearDown destroys the root first, and only then are the
        // page views it used uninstalled.
        TSPadRootPageViews::uninstall();
    }
};

TEST_F(PadRootPanelsRealPagesTest, SearchFromTheContentsGrowsOutOfThePagesOwnSearchBar)
{
    root->showSearchWithTerm(QStringLiteral("mars"));
    run(1.0);
    ASSERT_EQ(root->selectedPageIndex(), kFirstTOC);
    // The index here counts contents pages only, so 0 is the same page that the root's sequence
    // knows as kFirstTOC. The cast confirms that it is the real page view and not a substitute.
    auto page = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(root->tocViewAtIndex(0, false));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->tocView()->isSearching());
    ASSERT_TRUE(quickSearch->presented);
    EXPECT_EQ(quickSearch->searchTerm, QStringLiteral("mars"));
    // The overlay lands where the page puts its focused bar, 360 points wide.
    const platform::Rect bar = page->frameForQuickSearchBar();
    EXPECT_EQ(bar.size.width, 360);
    // The page gives its bar in its own coordinates and the overlay lives in the container, so the
    // rectangle is converted before the two are compared.
    EXPECT_EQ(quickSearch->toFrame, page->convertRectToView(bar, root->containerView().get()));

    // Turned upright, the overlay is aimed again at the bar where the page now puts it.
    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    // updatedFrame is empty until the overlay is aimed again. No time is run after the rotation,
    // so the new aim has to happen as part of the turn itself.
    ASSERT_TRUE(quickSearch->updatedFrame);
    EXPECT_EQ(*quickSearch->updatedFrame,
        page->convertRectToView(page->frameForQuickSearchBar(), root->containerView().get()));
    // Makes the comparison above meaningful: if the bar had the same frame in both orientations, a
    // stale frame would pass as well.
    EXPECT_NE(*quickSearch->updatedFrame, quickSearch->toFrame);

    // Removing the overlay has to end the page's searching state too, or the contents would stay
    // laid out for a search that is no longer there.
    root->searchAndGuide()->removeSearchOverlayAnimated(false);
    EXPECT_FALSE(quickSearch->presented);
    EXPECT_FALSE(page->tocView()->isSearching());
}

TEST_F(PadRootPanelsTest, SigningInFromTheContentsPresentsTheServiceScreenTaggedWithItsOrigin)
{
    root->showPageAtIndex(kFirstTOC, false);
    run(0.5);
    root->presentAccountSetupControllerWithServiceNamed(
        QStringLiteral("twitter"), nullptr, 0, QString(), QString());
    run(1.0);
    EXPECT_EQ(askedScreens, QStringList { "twitter" });
    // The origin depends on the page showing when the sign-in starts, which is why the test first
    // goes to the contents instead of staying on the cover.
    EXPECT_EQ(signIn->origin, TSPadAccountSetup::kOriginTOC);
    auto sheet = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->topViewController(), signIn->controller);

    // Another controller cannot install an account; the presented screen can, and its end closes it.
    auto stranger = std::make_shared<platform::ViewController>();
    root->accountSetupViewControllerDidFetchAccount(stranger, panelstest::account("twitter"), false, {}, 0);
    EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    root->accountSetupViewControllerDidFetchAccount(
        signIn->controller, panelstest::account("twitter"), false, {}, 0);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    root->accountSetupViewControllerDidFinish(signIn->controller, false);
    run(1.0);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(PadRootPanelsTest, TheRootCanGoWhileItsPopoversShow)
{
    auto grid = openSection("science");
    ASSERT_TRUE(grid);
    const auto views = grid->existingItemViews();
    ASSERT_FALSE(views.empty());
    const auto itemView = views.front();
    root->gridViewTitleButtonTapped(*grid, grid->gridTitleButton().get());
    run(0.5);
    // The item sheet is opened while the sub-section popover's controller is still held, so the
    // root is destroyed with both of them in existence.
    root->gridViewShowActionsForItem(*grid, itemView->item(), itemView->center(), *itemView);
    run(0.5);
    ASSERT_TRUE(root->isPopoverShown());
    ASSERT_TRUE(root->popovers()->fssPopoverController());
    // Weak pointers, because a strong one in the test would itself keep the popovers alive and
    // hide whether the root let go of them.
    const std::weak_ptr<TSPopoverController> fss = root->popovers()->fssPopoverController();
    const std::weak_ptr<TSPopoverController> actions = root->popoverController();

    // As the application's end takes its window and root: no popover is left behind on screen.
    window.reset();
    // The test's own reference to the page is given up as well, before the root, so the page isn't
    // held past its owner by this variable.
    grid.reset();
    root.reset();
    platform::Application::resetForTesting();
    run(0.5);
    // Expired pointers prove more than hidden popovers would: neither controller is kept alive by
    // a cycle or by a list of visible popovers.
    EXPECT_TRUE(fss.expired());
    EXPECT_TRUE(actions.expired());
}

TEST_F(PadRootPanelsTest, FlippingASecondItemTurnsTheOpenPickerOver)
{
    auto grid = openSection("world");
    ASSERT_TRUE(grid);
    const auto views = grid->existingItemViews();
    ASSERT_GE(views.size(), 2u);
    // The user needs a magazine of their own here. Without one, a flip opens the first-flip
    // lightbox instead of the picker this test is about.
    auto magazine = panelstest::panelSection(QStringLiteral("magazine/1"), QStringLiteral("Field notes"));
    TSUser::currentUser()->addMagazine(magazine);
    root->showQuickPickUIForItem(views[0]->item(), false, views[0]->bounds(), views[0], 15);
    run(0.5);
    ASSERT_TRUE(root->isPopoverShown());
    // A strong reference to the open popover, so that the later comparison shows the same popover
    // in use with different content, not a second one opened at the same address.
    const auto popover = root->popoverController();
    const auto first = popover->contentViewController();

    root->showQuickPickUIForItem(views[1]->item(), false, views[1]->bounds(), views[1], 15);
    run(1.0);
    EXPECT_EQ(root->popoverController(), popover);
    EXPECT_NE(popover->contentViewController(), first);
    // The current user is shared between tests, and the first-flip test requires a magazine count
    // of zero, so the magazine has to be taken out again.
    TSUser::currentUser()->removeMagazine(magazine);
}

TEST_F(PadRootPanelsTest, SigningOutAsksTheServerToForgetTheTokenAndLogsARefusal)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool logsError;
    };
    // The second case is a refusal sent with HTTP status 200, where only the body says that it
    // failed; the third has a failing status and no body. Each has to be logged as an error.
    const Case cases[] = {
        { "accepted", 200, R"({"success":true})", false },
        { "refused in the reply", 200, R"({"success":false,"errormessage":"no"})", true },
        { "server error", 500, "", true },
    };
    // One handler answers every case (the server keeps the first handler of a path); it may outlive
    // the cases, so it shares the answer rather than pointing into them.
    struct Answer {
        // The handler runs on the server's thread while the test changes the answer between cases,
        // so both sides take the lock for status and body together.
        std::mutex mutex;
        int status = 200;
        std::string body;
    };
    const auto answer = std::make_shared<Answer>();
    server.server().Get(
        "/v1/users/removeService/4321", [answer](const httplib::Request&, httplib::Response& res) {
            const std::lock_guard lock(answer->mutex);
            res.status = answer->status;
            res.set_content(answer->body, "application/json");
        });
    TSUser::currentUser()->setUserId(4321);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that an error logged in one case isn't counted in the
        // next.
        testsupport::ScopedRecordingUsage usage;
        {
            const std::lock_guard lock(answer->mutex);
            answer->status = c.status;
            answer->body = c.body;
        }
        // The server's log grows over the cases, so the wait below is for more requests than there
        // were before this sign-out. Waiting for any request at all would be satisfied by the
        // previous case.
        const auto before = removeServiceRequests().size();
        const auto account = panelstest::account("twitter");
        // The account is added again for each case because the previous one signed it out.
        TSUser::currentUser()->tryAddAccount(account);
        // The second argument asks for the server's token to be given up too. The last part of the
        // test passes false and expects no request.
        TSUser::currentUser()->signOutAccount(account, true);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return removeServiceRequests().size() > before; }));
        const auto sent = removeServiceRequests().back();
        EXPECT_EQ(sent.path, "/v1/users/removeService/4321");
        ASSERT_EQ(sent.params.count("service"), 1u);
        EXPECT_EQ(sent.params.find("service")->second, "twitter");
        // Counts the recorded version 1 events whose interaction type is "error". The cast skips
        // events of other kinds, which the same recorder also collects.
        const auto errors = [&] {
            int count = 0;
            for (const auto& event : usage.service->events)
                if (const auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event);
                    v1 && v1->interactionType() == QStringLiteral("error"))
                    ++count;
            return count;
        };
        // An error can only be logged once the client has handled the reply, which is later than
        // the server's receipt of the request. Counting earlier could read 0 in the cases that
        // expect 1.
        ASSERT_TRUE(testsupport::pumpUntil([] { return !removeServiceRequestActive(); }));
        EXPECT_EQ(errors(), c.logsError ? 1 : 0);
        EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")))
            << "the local sign-out stands";
    }

    // Signing out without giving up the server's token sends nothing.
    const auto before = removeServiceRequests().size();
    const auto account = panelstest::account("twitter");
    TSUser::currentUser()->tryAddAccount(account);
    TSUser::currentUser()->signOutAccount(account, false);
    // Nothing arriving can't be waited for, so time is run and events are pumped to give an
    // unwanted request the chance to show up before the counts are compared.
    run(0.5);
    testsupport::pumpEvents();
    EXPECT_EQ(removeServiceRequests().size(), before);
}

TEST_F(PadRootPanelsTest, SomeoneWithoutMagazinesFlipsIntoTheFirstFlipLightbox)
{
    auto grid = openSection("world");
    ASSERT_TRUE(grid);
    const auto views = grid->existingItemViews();
    ASSERT_FALSE(views.empty());
    const auto user = TSUser::currentUser();
    // Both counts have to be zero for the lightbox to be the expected result. The user is shared,
    // so these assertions also catch a magazine left over from another test.
    ASSERT_EQ(user->totalMagazineCount(), 0u);
    ASSERT_TRUE(user->defaultMagazines().empty());
    // Flips the first story, notes what the popover shows, and closes it again so that the next
    // call starts from nothing. Returns null when no popover appeared.
    const auto flipIntoMagazine = [&] {
        root->showQuickPickUIForItem(views[0]->item(), false, views[0]->bounds(), views[0], 15);
        run(0.5);
        const auto content
            = root->isPopoverShown() ? root->popoverController()->contentViewController() : nullptr;
        root->dismissAllPopoversAnimated(false);
        run(0.5);
        return content;
    };

    EXPECT_EQ(flipIntoMagazine(), firstFlipController);

    // A magazine of one's own brings the picker back.
    auto magazine = panelstest::panelSection(QStringLiteral("magazine/1"), QStringLiteral("Field notes"));
    user->addMagazine(magazine);
    const auto afterwards = flipIntoMagazine();
    // Null would also differ from firstFlipController, so this has to be checked before the
    // inequality below says anything about the picker.
    EXPECT_TRUE(afterwards);
    EXPECT_NE(afterwards, firstFlipController);
    user->removeMagazine(magazine);
}

// Stands in for the first-launch lightbox and records what the root tells it: the exit path it was
// closed with and how often it was asked to move on a page.
class WelcomeLightbox : public TSLightboxViewControlling {
public:
    QString lightboxIdentifier() const override { return QStringLiteral("welcome"); }
    void tryFinishLoggingWithExitPath(const QString& path) override { exitPath = path; }
    void advanceToNextPage() override { ++advanced; }
    QString exitPath;
    int advanced = 0;
};

TEST_F(PadRootPanelsTest, TheWelcomeLightboxButtonsAreTakenByIdentifier)
{
    struct Case {
        QString button;
        bool staysOnScreen;
        QString exitPath;
    };
    // The two buttons have opposite effects. "Next" advances the lightbox once and leaves it up
    // with no exit path; "CLOSE_BUTTON" takes it down with the path "cancel" and no advance.
    for (const Case& c : { Case { TSLightboxViewControlling::kButtonNext, true, QString() },
             Case { QStringLiteral("CLOSE_BUTTON"), false, QStringLiteral("cancel") } }) {
        SCOPED_TRACE(c.button.toStdString());
        // Reset in every round, because the first button already sets the flag and the second
        // would then pass without doing anything.
        TSUser::currentUser()->setFirstLaunchLightboxAlreadyShown(false);
        auto lightbox = std::make_shared<WelcomeLightbox>();
        // The root is told of the tap with the lightbox as a separate object, so any presented
        // controller will do to show whether the screen is closed.
        root->presentViewController(std::make_shared<platform::ViewController>(), false);
        run(0.5);
        root->lightboxViewControllerDidTapButtonWithIdentifier(lightbox, c.button);
        run(1.0);
        EXPECT_TRUE(TSUser::currentUser()->isFirstLaunchLightboxAlreadyShown());
        EXPECT_EQ(root->presentedViewController() != nullptr, c.staysOnScreen);
        EXPECT_EQ(lightbox->advanced, c.staysOnScreen ? 1 : 0);
        EXPECT_EQ(lightbox->exitPath, c.exitPath);
        // After "Next" the controller is still up, and it has to go before the next round presents
        // its own.
        root->dismissPresentedViewControllers(false, {});
        run(0.5);
    }
    // The stored user outlives the test.
    TSUser::currentUser()->setFirstLaunchLightboxAlreadyShown(false);
}

TEST_F(PadRootPanelsTest, AClosingModalWebViewUncoversThePage)
{
    openSection("science");
    auto web = std::make_shared<platform::ViewController>();
    root->presentViewController(web, false);
    run(0.5);
    ASSERT_EQ(root->presentedViewController(), web);
    root->webViewControllerDidFinish(web);
    run(1.0);
    EXPECT_FALSE(root->presentedViewController());
    // The section page must still be selected underneath, so closing the web view has not moved
    // the root to another page.
    EXPECT_TRUE(root->selectedGridView());
}

// The section's view event is the one the root keeps: the grid delegate counts taps into it, and a
// turn that lands on another section page counts as a flip of the section (a turn inside an open
// item, or back onto the page already shown, does not).
TEST_F(PadRootPanelsTest, TheGridsTapsAndTheTurnsBetweenSectionPagesReachTheSectionsViewEvent)
{
    auto grid = openSection("world");
    ASSERT_TRUE(grid);
    auto event = TSUsageEventV2::eventWithEventCategory(
        TSUsageV2::Category(1), TSUsageV2::Action(1), QStringLiteral("sectionView"));
    ASSERT_TRUE(event);
    root->usageEvents()->setSectionViewEventV2(event);

    // The hosts are thin views onto the root and are made directly here. Getting the same event
    // object back shows that they read the root's event and keep no copy of their own.
    TSPadRootViewControllerItemsHost items(*root);
    EXPECT_EQ(items.sectionViewEventV2(), event);
    EXPECT_EQ(items.sectionViewEventV1(), root->usageEvents()->sectionViewEventV1());

    TSPadRootViewControllerFlippingHost flipping(*root);
    const auto flips = [&] { return event->eventDataValueForKey(TSUsageV2::FlipCount).toInt64(); };
    // A second grid that never belongs to the root's pages. For the count it only matters that it
    // is a different section page from the one shown.
    const auto nextPage = TSGridView::create(grid->frame());
    struct Turn {
        const char* name;
        platform::View* landed;
        platform::View* other;
        bool itemOpen;
        std::int64_t flipsAfter;
    };
    // The turns run in order on one event, so flipsAfter is a running total: 0 after returning to
    // the same page, 1 after a new section page, and still 1 after the turn inside an open item.
    const Turn turns[] = {
        { "back onto the page shown", grid.get(), nullptr, false, 0 },
        { "onto the next section page", nextPage.get(), grid.get(), false, 1 },
        { "between an open item's pages", nextPage.get(), grid.get(), true, 1 },
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.name);
        flipping.countFlipInSectionViewEvent(turn.landed, turn.other, true, turn.itemOpen);
        EXPECT_EQ(flips(), turn.flipsAfter);
    }
}

// The person's sign-in brings its toast once the sign-in sheet has gone, not behind it.
TEST_F(PadRootPanelsTest, ASignInsToastShowsOnceItsSheetHasGone)
{
    root->showPageAtIndex(kFirstTOC, false);
    run(0.5);
    root->presentAccountSetupControllerWithServiceNamed(
        QStringLiteral("twitter"), nullptr, 0, QString(), QString());
    run(1.0);
    ASSERT_TRUE(root->presentedViewController());
    // This time a message comes with the account. The test makes no separate call to say the
    // sign-in has finished, yet a second later the sheet must be gone and the toast up.
    root->accountSetupViewControllerDidFetchAccount(
        signIn->controller, panelstest::account("twitter"), false, QStringLiteral("Signed in"), 3);
    run(1.0);
    EXPECT_FALSE(root->presentedViewController());
    const auto toast = root->userFeedbackView();
    ASSERT_TRUE(toast && toast->label());
    EXPECT_EQ(toast->label()->text(), QStringLiteral("Signed in"));
}

// A section picked in the sub-section popover is named in the popover's navigation event.
TEST_F(PadRootPanelsTest, ASectionPickedFromTheSubsectionPopoverIsItsNavigationSelection)
{
    // Recording starts before the popover opens, so its navigation event is caught whenever it is
    // created or sent.
    testsupport::ScopedRecordingUsage usage;
    auto grid = openSection("science");
    ASSERT_TRUE(grid);
    root->gridViewTitleButtonTapped(*grid, grid->gridTitleButton().get());
    run(0.5);
    ASSERT_TRUE(root->popovers()->fssPopoverController());
    const auto world = section("world");
    root->popovers()->sectionPickerDidPickSection(world, QString());
    run(1.0);
    std::shared_ptr<TSUsageEventV1> navigation;
    // Other version 1 events may be recorded along the way, so the right one is recognized by its
    // "type" value "fssSelected".
    for (const auto& event : usage.service->events)
        if (auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event);
            v1 && v1->interactionDataValueForKey(QStringLiteral("type")).toString() == "fssSelected")
            navigation = v1;
    ASSERT_TRUE(navigation);
    const auto selections = navigation->interactionDataValueForKey(QStringLiteral("selections"));
    ASSERT_EQ(selections.size(), 1u);
    // The selection is reported by display name, not by identifier, so the expected text is taken
    // from the section that was picked.
    EXPECT_EQ(selections.at(0).toString(), world->displayName());
}

// The item sheet's read-later row names the service the person saves to; a share that waits for a
// sign-in composes with its item once the account is there.
TEST_F(PadRootPanelsTest, TheItemSheetNamesTheReadLaterServiceAndAWaitingShareKeepsItsItem)
{
    auto grid = openSection("world");
    ASSERT_TRUE(grid && !grid->existingItemViews().empty());
    const auto itemView = grid->existingItemViews().front();
    // Opens the item sheet, collects the titles of its rows, and closes it again. It is called
    // before and after the account is added, so each call reads a newly built sheet.
    const auto titles = [&] {
        root->gridViewShowActionsForItem(*grid, itemView->item(), itemView->center(), *itemView);
        run(0.5);
        QStringList found;
        auto content = std::dynamic_pointer_cast<TSGridActionSheetViewController>(
            root->popoverController()->contentViewController());
        for (const auto& sheetSection : content->gridActionSheet()->sections())
            for (const auto& button : sheetSection->buttonItems())
                found << button->title;
        root->dismissAllPopoversAnimated(false);
        run(0.5);
        return found;
    };
    EXPECT_TRUE(titles().contains(QStringLiteral("Read Later")));
    // The account is the only thing that changes between the two readings: the row goes from the
    // general "Read Later" to one naming the service.
    TSUser::currentUser()->tryAddAccount(panelstest::account("instapaper", "55"), true);
    EXPECT_TRUE(titles().contains(QStringLiteral("Save to Instapaper")));

    // Sets up a share that waits for a sign-in. The flag marks the waiting action as a
    // compose-and-share, and the two values that follow are the item and the service it is meant
    // for.
    auto& pending = root->flows().signIn().pendingSocialAction();
    pending.setPendingSocialComposeShareAction(true);
    root->trySetPendingSocialAction([] {},
        { Value(std::static_pointer_cast<platform::Object>(itemView->item())),
            Value(QStringLiteral("twitter")) });
    // No service is passed and no item is mentioned, so the item and the request type checked
    // below can only come from the waiting action.
    root->composeOverlay()->showComposeForService(nullptr);
    run(1.0);
    const auto panel = root->composeOverlay()->composeView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->socialRequestItem(), itemView->item());
    EXPECT_EQ(panel->socialRequestType(), TSSocialRequestTypeShareWithComment);
}

// The section page's header: its Sign Out asks first and then signs out, and its slideshow button
// shows whether the slideshow runs.
TEST_F(PadRootPanelsTest, TheHeadersSignOutSignsOutAndItsSlideshowButtonFollowsTheSlideshow)
{
    auto grid = openSection("world");
    ASSERT_TRUE(grid && grid->headerView());
    auto& header = *grid->headerView();
    TSUser::currentUser()->tryAddAccount(panelstest::account("twitter"));
    ASSERT_TRUE(TSUser::currentUser()->accountForServiceID(QStringLiteral("twitter")));
    grid->headerViewSignOutButtonTapped(header, QStringLiteral("twitter"));
    run(0.5);
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The tap alone must not sign out. The account has to be there while the question is on screen
    // and go only after it is answered.
    EXPECT_TRUE(TSUser::currentUser()->accountForServiceID(QStringLiteral("twitter"))) << "asked first";
    // firstOtherButtonIndex is the first button that isn't the cancel button, so this is the
    // confirming answer.
    alerts.back()->tapButtonAtIndex(alerts.back()->firstOtherButtonIndex());
    run(0.5);
    EXPECT_FALSE(TSUser::currentUser()->accountForServiceID(QStringLiteral("twitter")));

    EXPECT_FALSE(grid->headerViewIsSlideshowPlaying(header));
    // The slideshow is started and paused through the root while the header's question is put to
    // the grid, so the grid must be asking the root and not remembering a state of its own.
    root->answerPlaySlideshow();
    EXPECT_TRUE(grid->headerViewIsSlideshowPlaying(header));
    root->answerPauseSlideshow();
    EXPECT_FALSE(grid->headerViewIsSlideshowPlaying(header));
}

// A profile tapped in a magazine's pagebox opens it, said in its usage; a section that is not in time
// order has no scrubber texts.
TEST_F(PadRootPanelsTest, AProfileTappedInAPageOpensItAndAnUnorderedSectionHasNoScrubberTexts)
{
    testsupport::ScopedRecordingUsage usage;
    auto grid = openSection("world");
    ASSERT_TRUE(grid);
    // Checked while the section still counts as time-ordered, so the null texts below are shown to
    // come from the flag and not from a page that never had any.
    EXPECT_EQ(root->scrubberLeftTextForGridView(*grid), QStringLiteral("Latest"));
    root->selectedFeed()->section()->setNotTimeOrdered(true);
    // Tests for a null string, not merely an empty one: "no text" is told apart from a text with
    // nothing in it.
    EXPECT_TRUE(root->scrubberLeftTextForGridView(*grid).isNull());
    EXPECT_TRUE(root->scrubberRightTextForGridView(*grid).isNull());

    // The tap is sent to the grid as an item view would send it, so it has to pass through the
    // grid to the root before the section changes.
    grid->itemViewDidTapShowProfileSection(*grid->existingItemViews().front(), section("science"));
    run(1.0);
    ASSERT_TRUE(root->selectedFeed() && root->selectedFeed()->section());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("science"));
    EXPECT_TRUE(usage.service->identifiers().contains(QStringLiteral("magazinePageboxProfileButtonTapped")));
}

// The contents' settings gear opens the person's settings over the tablet.
TEST_F(PadRootPanelsTest, TheSettingsGearPresentsTheSettings)
{
    // Uses the adapter that the contents pages talk to, so the settings are reached by the same
    // path as from the gear.
    TSPadRootViewControllerTOCHost toc(*root);
    toc.showSettings();
    run(1);
    auto sheet = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    // The settings come inside a navigation controller, so the controller on top is the one whose
    // type matters.
    EXPECT_NE(std::dynamic_pointer_cast<TSRootSettingsViewController>(sheet->topViewController()), nullptr);
    root->settingsViewControllerDidFinish();
    run(1);
    EXPECT_FALSE(root->presentedViewController());
}

} // namespace

// The root's own panel: a photo of the page joins under the link the service reserves for it, the
// text is typed, and Send uploads the photo and posts the comment.
class PadRootComposePanelTest : public PadRootPanelsTest { };

TEST_F(PadRootComposePanelTest, APagePhotoAndTypedTextAreSentFromTheRootsPanel)
{
    TSUser::currentUser()->setUserId(77);
    // Attaching a photo first asks the service for a short link. The link returned here is the one
    // that must appear in the text, label the upload and be part of the message.
    server.serve("/v1/social/reserveURL/77",
        R"({"success":true,"code":200,"meta":{"short":"https://tsry.co/p5"}})", "application/json");
    server.server().Post("/v1/social/imageURL/77", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":200})", "application/json");
    });
    server.serve("/v1/social/reply", R"({"success":true})", "application/json");
    auto grid = openSection("science");
    ASSERT_TRUE(grid && !grid->existingItemViews().empty());
    root->showComposeForItemWithAccount(
        grid->existingItemViews().front()->item(), TSSocialRequestTypeReply, panelstest::account("twitter"));
    run(1.0);
    // No composer factory is replaced in this test, so the panel is the one the root makes itself,
    // unlike the attachment tests above with their fixed pictures.
    const auto panel = root->composeOverlay()->composeView();
    ASSERT_TRUE(panel) << "no panel rose";
    EXPECT_EQ(panel->className(), QStringLiteral("TSComposeView"));
    EXPECT_TRUE(panel->isEditing());
    panel->textView()->insertText(QStringLiteral("Look"));
    panel->attachSnapshotOfCurrentPage();
    // The link arrives with the server's reply, so neither the text nor the list of pictures can
    // be checked until the reservation is settled.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !panel->hasPendingReservation(); }));
    // The typed "Look" is followed by a space, the reserved link and another space, so that typing
    // can go on without running into the link.
    EXPECT_EQ(panel->text(), QStringLiteral("Look https://tsry.co/p5 "));
    ASSERT_EQ(panel->imageViewForURLStrings().size(), 1u) << "the page's picture is attached";
    testsupport::renderForLooking(*root->view(), QStringLiteral("compose-on-the-keyboard"), 1);

    // Send goes through the button's own touch event, so the button's connection to the panel is
    // tested too, not just the sending.
    panel->sendButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    std::string replyText;
    bool uploaded = false;
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        for (const auto& request : server.requests()) {
            // Once an upload has been seen the flag stays set, so later passes over the log can't
            // clear it.
            uploaded = uploaded || request.path == "/v1/social/imageURL/77";
            if (request.path == "/v1/social/reply" && request.params.count("text"))
                replyText = request.params.find("text")->second;
        }
        return !replyText.empty();
    }));
    EXPECT_TRUE(uploaded) << "the photo went before the message";
    // The picture is still attached, so its link stays and the text is sent unchanged, with its
    // closing space. Only the link of a removed picture is cut out, as in the attachment test.
    EXPECT_EQ(replyText, "Look https://tsry.co/p5 ") << "the text as the panel held it";
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !root->composeOverlay()->isPostInProgress(); }));
    run(1.0);
    EXPECT_FALSE(root->composeOverlay()->composeView()) << "sent, the panel goes";
}

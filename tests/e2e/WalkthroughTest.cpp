#include "pad/root/PadRootCoreTestSupport.h"

#include "DemoRootTest.h"
#include "DemoService.h"

#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadFullscreenWeb.h"
#include "pad/root/TSPadItemPaging.h"
#include "pad/root/TSPadOwnAccountSignUp.h"
#include "pad/root/TSPadRootAdPlacement.h"
#include "pad/root/TSPadRootFlipping.h"
#include "pad/root/TSPadRootTOCFlow.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "pad/root/TSPadRootTOCViewTile.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadSearchAndGuide.h"
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"
#include "ui/TSPaperButton.h"

#include "ads/TSAd.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdManager.h"
#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "images/TSImageCache.h"
#include "layout/TSAdPage.h"
#include "layout/TSSelectedItemPage.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "notifications/TSEducationHeaderView.h"
#include "notifications/TSHint.h"
#include "notifications/TSHintConditionProvider.h"
#include "notifications/TSHintManager.h"
#include "notifications/TSHintView.h"
#include "notifications/TSLightboxViewController.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSPostView.h"
#include "pad/items/TSSocialCardView.h"
#include "pad/items/TSStatusUpdateView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "social/TSLikeButton.h"
#include "social/TSNanoSocialCardViewController.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "ui/TSAvatarView.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

using platform::Value;
using Index = TSPadPageSequence::Index;

namespace {

constexpr Index kCover = TSPadPageSequence::coverPageIndex;
constexpr Index kFirstTOC = TSPadPageSequence::firstTOCPageIndex;
constexpr Index kFirstContent = 6;
constexpr double kFrame = 1.0 / 60;

// The demo service and the tablet root in one process, on the virtual clock, gone through the way a
// person goes. Each step's screen is written to a PNG and must differ from the one before.
class Walkthrough : public padrootcore::RootClockTest, public testsupport::TouchDriver {
protected:
    virtual bool serveAds() const { return false; }
    void SetUp() override
    {
        RootClockTest::SetUp();
        advance(100);
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        // The walk counts pages; ad pages would move them, so only the ads' own walk has ads.
        options.serveAds = serveAds();
        options.resourcesFolder
            = qEnvironmentVariable("TESSARY_RESOURCES", QStringLiteral(TESSARY_SOURCE_RESOURCES));
        options.photoFolders = DemoService::defaultPhotoFolders();
        service = std::make_unique<DemoService>(options);
        QString error;
        ASSERT_TRUE(service->start(&error)) << error.toStdString();
        QDir().mkpath(TSDocumentsDirectory());
        // The application's own layers and item views, as its start installs them.
        installServiceLayers();
        TSPadParts::install();
        mailComposer = std::make_shared<platform::RecordingMailComposer>();
        platform::MailComposer::setShared(mailComposer);
        defaults = platform::UserDefaults::standard();
        pointAtDemoService(*service);
        // A first launch takes its settings from the service, trusted here as a loopback origin.
        TSConfigUpdater::setTrustedTestOriginForTesting(service->baseURL());
        TSConfigUpdater::sharedUpdater()->beginUpdatingConfig();
        ASSERT_TRUE(testsupport::pumpUntil([] {
            return TSPreferences::sharedInstance()->feedFetchInitialCount() > 0;
        })) << "the settings did not arrive";
        folder = qEnvironmentVariable(
            "TESSARY_WALKTHROUGH_DIR", QStringLiteral(TESSARY_WALKTHROUGH_DEFAULT_DIR));
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        quit();
        // Requests still waiting end now, while the loop exists. The shared queue stays open: the
        // next test of the program sends its own.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        TSUser::setCurrentUser(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        TSPadParts::uninstall();
        platform::MailComposer::setShared(nullptr);
        padrootcore::uninstallItemViews();
        forgetDemoService();
        for (const char* key : { "DebugSkipCover", "UserHasVisitedAnySection" })
            defaults->removeObjectForKey(key);
        TSConfigUpdater::setTrustedTestOriginForTesting(QString());
        service.reset();
        RootClockTest::TearDown();
    }

    TSRootEnvironment environment()
    {
        TSRootEnvironment env = baseEnvironment(itemSource, sectionManager);
        env.showBanner = [](const TSRootEnvironment::Banner&) {};
        return env;
    }

    // Starts the reader's objects and shows the root on the window, as a launch does.
    void launch(bool landscape)
    {
        itemSource = TSItemSource::create();
        sectionManager = TSSectionManager::defaultManager();
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        root = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        if (landscape)
            platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
    }

    // A returning reader (the first launch done) opens a section of the service straight away; the
    // feed once its stories are on the pages, or null.
    std::shared_ptr<TSFeed> openSection(const QString& identifier)
    {
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        launch(true);
        root->selectAndFlipToSection(TSSection::sectionWithIdentifier(identifier, QString()), false, Value());
        auto feed = root->selectedFeed();
        if (!feed)
            return nullptr;
        if (!testsupport::pumpUntil([&] {
                advance(kFrame);
                return !feed->items().empty() && !feed->isLoading();
            }))
            return nullptr;
        run(2.0);
        return root->selectedGridView() ? feed : nullptr;
    }

    // The application leaves: the user's files are written, requests end and the objects go.
    void quit()
    {
        if (!root)
            return;
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationDidEnterBackgroundNotification);
        // What the application delegate does as the program leaves: the loaded stories and the user's
        // files are written before the objects go.
        root->saveLoadedFeeds();
        itemSource->waitUntilSavesFinished();
        TSUser::saveAtTermination();
        window.reset();
        root.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        sectionManager.reset();
    }

    // Writes the screen as it stands; it must show something and differ from the step before.
    void screen(const QString& name)
    {
        run(0);
        auto image = platform::LayerRenderer::renderImage(*window->layer(), 1);
        ASSERT_TRUE(image) << name.toStdString();
        QImage bitmap = image->bitmap();
        // The window stays portrait and turns its content; the picture is turned upright.
        const platform::Size content = root->containerView()->bounds().size;
        if (content.width > content.height && bitmap.width() < bitmap.height())
            bitmap = bitmap.transformed(QTransform().rotate(90));
        bitmap.save(
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++step, 2, 10, QChar('0')).arg(name)));
        EXPECT_FALSE(isBlank(bitmap)) << name.toStdString();
        EXPECT_NE(bitmap, last) << name.toStdString() << " looks like the step before";
        last = bitmap;
    }

    static bool isBlank(const QImage& image) { return testsupport::isBlank(image); }

    // The first view at or under `view` of that class that passes the test.
    template <typename T>
    static std::shared_ptr<T> findView(platform::View& view, const std::function<bool(const T&)>& test = {})
    {
        if (auto* found = dynamic_cast<T*>(&view); found && !view.isHidden() && (!test || test(*found)))
            return platform::Object::sharedFrom(found);
        for (const auto& subview : view.subviews())
            if (auto found = findView<T>(*subview, test))
                return found;
        return nullptr;
    }

    static platform::Point centreInWindow(const platform::View& view)
    {
        const platform::Rect b = view.bounds();
        return view.convertPointToView(platform::Point(b.midX(), b.midY()), nullptr);
    }

    // Signs in with the demo account through the reader's own sign-in request.
    std::shared_ptr<TSAccount> signIn()
    {
        const auto tessary = TSModelObject::createWithDictionary<TSService>(
            platform::JSON::parse(QByteArray(R"({"id":"tessary","authenticationMode":"native"})"),
                platform::JSON::Fragments::Refused));
        auto request
            = tessary->authenticationRequestForUsername(QStringLiteral("demo"), QStringLiteral("demo"));
        if (!request)
            return nullptr;
        request->begin();
        if (!testsupport::pumpUntil([&] { return request->isDone(); }))
            return nullptr;
        testsupport::pumpEvents();
        platform::ErrorPtr error;
        if (auto account = tessary->accountFromAuthResult(request->result(), &error))
            return account;
        // Signing in to another numbered user asks the person first; here they agree.
        if (!error || error->code() != kTSSignInNamesAnotherUserErrorCode)
            return nullptr;
        return tessary->switchToUserFromAuthResult(request->result(), &error);
    }

    // The welcome lightbox a new account brings over the contents: read to its end and closed with
    // its last button, as a person does. Answers whether one showed.
    bool readTheWelcomeLightbox(bool pictured)
    {
        auto lightbox = std::dynamic_pointer_cast<TSLightboxViewController>(root->presentedViewController());
        if (!lightbox)
            return false;
        run(1.0);
        if (pictured)
            screen("welcome");
        for (int tap = 0; tap < 8 && root->presentedViewController() == lightbox; ++tap) {
            lightbox->view()->layoutIfNeeded();
            if (lightbox->buttons().empty())
                break;
            lightbox->buttons().front()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
            run(1.0);
        }
        EXPECT_NE(root->presentedViewController(), lightbox) << "the welcome lightbox stays";
        return true;
    }

    // The first launch's Done asks for an account: the sign-up form is filled in as a person types
    // and sent with its big button; the demo service creates the account.
    void signUpThroughTheForm(bool pictured)
    {
        const auto form = root->ownAccountSignUp()->form();
        ASSERT_TRUE(form) << "the first launch's Done shows no sign-up";
        run(0.5);
        const auto typeInto
            = [&](const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, const QString& text) {
                  cell->textField()->becomeFirstResponder();
                  cell->textField()->setText(text);
                  cell->textField()->sendActionsForControlEvents(platform::ControlEventEditingChanged);
              };
        typeInto(form->fullNameCell(), QStringLiteral("Bea Example"));
        typeInto(form->emailCell(), QStringLiteral("bea@example.org"));
        typeInto(form->passwordCell(), QStringLiteral("a-secret"));
        form->passwordCell()->textField()->resignFirstResponder();
        run(0.5);
        if (pictured)
            screen("sign-up");
        form->bigSavePaperButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            advance(kFrame);
            return !root->ownAccountSignUp()->form();
        })) << "the sign-up did not end";
        ASSERT_TRUE(TSUser::currentUser()->tessaryAccount());
        EXPECT_EQ(TSUser::currentUser()->tessaryAccount()->email(), QStringLiteral("bea@example.org"));
    }

    // --- Tapping every control of a screen ---------------------------------------------------------

    // A control of the screen: how the pass names it, and where it is tapped.
    struct TapTarget {
        QString name;
        platform::Point centre;
    };

    static QString controlName(const platform::View& view)
    {
        QString label = view.accessibilityLabel();
        if (label.isEmpty())
            if (const auto* button = dynamic_cast<const platform::Button*>(&view))
                label = button->titleForState(platform::ControlStateNormal);
        if (label.isEmpty())
            if (const auto* text = dynamic_cast<const TSLabel*>(&view))
                label = text->text().left(60);
        return label.isEmpty() ? view.className() : view.className() + QStringLiteral(" \"") + label + '"';
    }

    // Every enabled control and every view with a tap recogniser that a finger reaches at its centre,
    // in the window's order, front-most last.
    std::vector<TapTarget> tapTargets()
    {
        std::vector<TapTarget> targets;
        const platform::Rect screenBounds = window->bounds();
        std::function<void(platform::View&)> walk = [&](platform::View& view) {
            if (view.isHidden() || view.alpha() < 0.01f || !view.isUserInteractionEnabled())
                return;
            bool tappable = false;
            if (const auto* control = dynamic_cast<const platform::Control*>(&view))
                tappable = control->isEnabled();
            for (const auto& recognizer : view.gestureRecognizers())
                if (const auto* tapRecognizer
                    = dynamic_cast<platform::TapGestureRecognizer*>(recognizer.get());
                    tapRecognizer && tapRecognizer->isEnabled())
                    tappable = true;
            // A page's stories open with a tap that their page reads from the touches. An open story
            // (and the stories paged beside it) is what is read, not a control: its taps are on its
            // pictures and links.
            if (dynamic_cast<const TSItemView*>(&view))
                tappable = dynamic_cast<const TSGridView*>(view.superview()) && !root->isShowingItemDetail();
            if (tappable && !view.bounds().isEmpty()) {
                const platform::Point centre = centreInWindow(view);
                if (screenBounds.contains(centre)) {
                    platform::View* hit = window->hitTest(centre, nullptr);
                    if (hit && (hit == &view || hit->isDescendantOfView(&view)))
                        targets.push_back({ controlName(view), centre });
                }
            }
            for (const auto& subview : view.subviews())
                walk(*subview);
        };
        walk(*window);
        return targets;
    }

    // What the person could tell apart on the screen: the views shown with their frames, the
    // controls' states and the texts, the page, the open item and what is presented.
    QString screenState()
    {
        QString state;
        std::function<void(platform::View&, int)> walk = [&](platform::View& view, int depth) {
            if (view.isHidden() || view.alpha() < 0.01f)
                return;
            const platform::Rect f = view.convertRectToView(view.bounds(), nullptr);
            state += QStringLiteral("%1%2 %3,%4 %5x%6")
                         .arg(QString(depth, ' '), view.className())
                         .arg(qRound(f.minX()))
                         .arg(qRound(f.minY()))
                         .arg(qRound(f.width()))
                         .arg(qRound(f.height()));
            if (const auto* control = dynamic_cast<const platform::Control*>(&view))
                state += QStringLiteral(" sel%1 en%2").arg(control->isSelected()).arg(control->isEnabled());
            if (const auto* label = dynamic_cast<const TSLabel*>(&view))
                state += QStringLiteral(" \"%1\"").arg(label->text());
            if (const auto* button = dynamic_cast<const platform::Button*>(&view))
                state += QStringLiteral(" \"%1\"").arg(button->titleForState(platform::ControlStateNormal));
            state += '\n';
            for (const auto& subview : view.subviews())
                walk(*subview, depth + 1);
        };
        walk(*window, 0);
        state += QStringLiteral("page %1 item %2 presented %3 popover %4")
                     .arg(root->selectedPageIndex().value_or(9999))
                     .arg(root->isShowingItemDetail())
                     .arg(quintptr(root->presentedViewController().get()))
                     .arg(root->isPopoverShown());
        return state;
    }

    // Brings the screen back from whatever a tap left: what covers it goes, then `show` puts the
    // screen itself back.
    void restoreScreen(const std::function<void()>& show)
    {
        root->stopShowingUserFeedbackViewImmediately();
        // Front to back: popovers, quick search, presented screens, the web view, the guide, the
        // open item; never back a page.
        for (int step = 0;
             step < 8 && root->flipping()->escapeCurrentViewIncludingBackButtonStack(false, false); ++step)
            run(0.1);
        run(0.3);
        show();
        run(0.3);
    }

    // Taps each control of the screen `show` brings up, one at a time with the screen restored
    // before each, and checks that something happened: another screen or state, or a request to the
    // service. A control that is a known no-op says why it may do nothing. Controls named in
    // `last` leave the screen for good (they are tapped after the rest). Answers the controls tapped.
    int tapEveryControl(const QString& screenName, const std::function<void()>& show,
        const std::map<QString, QString>& knownNoOps, const QStringList& last = {})
    {
        restoreScreen(show);
        std::vector<TapTarget> targets = tapTargets();
        std::stable_partition(
            targets.begin(), targets.end(), [&](const TapTarget& t) { return !last.contains(t.name); });
        int tapped = 0;
        bool disturbed = false;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            // Only a screen a tap changed is restored, which keeps the pass quick.
            if (disturbed)
                restoreScreen(show);
            // The same control, found again on the restored screen.
            std::optional<TapTarget> target;
            for (const TapTarget& candidate : tapTargets())
                if (candidate.name == targets[i].name && !target)
                    target = candidate;
            if (!target)
                continue;
            const QString before = screenState();
            const int requests = service->requestCount();
            const std::size_t composed = mailComposer->messages().size();
            testsupport::ExpectAssertions anyLog(::testing::_);
            tap(target->centre);
            ++tapped;
            // Looked at a few times: a loader or a toast that comes and goes is an answer too.
            disturbed = false;
            for (int look = 0; look < 4; ++look) {
                run(0.1);
                disturbed = disturbed || screenState() != before;
            }
            // A request the tap sent may still be on its way to the service: it is given a moment.
            const bool happened = disturbed || mailComposer->messages().size() != composed
                || testsupport::pumpUntil([&] { return service->requestCount() != requests; }, 0.5);
            // A known no-op is named by the start of the control's name.
            auto known = knownNoOps.end();
            for (auto entry = knownNoOps.begin(); entry != knownNoOps.end(); ++entry)
                if (target->name.startsWith(entry->first))
                    known = entry;
            // What a tap that changed nothing ran into: a decline, or a send nobody took.
            QStringList reasons;
            if (!happened)
                for (const QString& line : anyLog.messages(platform::LogFlagWarning))
                    if (line.contains(QLatin1String("is not answered here"))
                        || line.contains(QLatin1String("responder chain")))
                        reasons << line;
            std::printf("tap pass: %s: %s: %s %s\n", qPrintable(screenName), qPrintable(target->name),
                happened ? "answered" : (known != knownNoOps.end() ? "known no-op" : "NOTHING HAPPENED"),
                qPrintable(reasons.join(QLatin1String("; "))));
            if (!happened)
                EXPECT_NE(known, knownNoOps.end()) << screenName.toStdString() << ": tapping "
                                                   << target->name.toStdString() << " did nothing";
            else if (known != knownNoOps.end())
                // Said, not failed: a screen that changes by itself (a clock, a moving picture) can
                // make a no-op look answered.
                std::printf("tap pass: %s answered, though it may not (%s)\n", qPrintable(target->name),
                    qPrintable(known->second));
            const QStringList assertions = anyLog.assertionMessages();
            EXPECT_TRUE(assertions.isEmpty())
                << screenName.toStdString() << ": " << target->name.toStdString() << ": "
                << assertions.join(QLatin1Char(' ')).toStdString();
        }
        return tapped;
    }

    std::unique_ptr<DemoService> service;
    std::shared_ptr<platform::RecordingMailComposer> mailComposer;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSPadRootViewController> root;
    QString folder;
    int step = 0;
    QImage last;
};

TEST_F(Walkthrough, AFirstLaunchThroughASectionAndAnItemThenAgainFromTheCache)
{
    // First launch: the cover, then the category picker on the page after it.
    TSUser::setCurrentUser(nullptr);
    TSUser::resetUserAndTOCSections(true);
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    launch(false);
    ASSERT_EQ(root->selectedPageIndex(), kCover);
    ASSERT_TRUE(root->hasCoverPageView());
    screen("cover");

    root->showPageAtIndex(1, false);
    run(0.5);
    auto picker = root->firstLaunchPickerView();
    ASSERT_TRUE(picker);
    EXPECT_EQ(root->selectedPageIndex(), 1u);
    screen("category-picker");

    // Every topic offered is picked (News comes picked already), then the picker's own button.
    ASSERT_FALSE(picker->buttons().empty());
    for (const auto& button : picker->buttons())
        if (!button->isSelected())
            picker->categoryButtonTapped(*button);
    run(0.5);
    screen("categories-picked");
    const auto picked = picker->selectedCategoryDicts();
    ASSERT_EQ(picked.size(), picker->buttons().size());
    picker->doneButtonTapped();
    signUpThroughTheForm(true);
    run(2.0);
    EXPECT_TRUE(readTheWelcomeLightbox(true)) << "a new account is welcomed";
    EXPECT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const auto& section : TSUser::currentUser()->tocSections())
        if (section->identifier().startsWith(QLatin1String("tessary/topic")))
            sections.push_back(section);
    ASSERT_GE(sections.size(), picked.size()) << "every picked topic is followed";
    platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
    run(0.1);

    // The table of contents: the followed sections' tiles.
    root->showPageAtIndex(kFirstTOC, false);
    run(1.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    auto toc = root->tocViewAtIndex(0, false);
    ASSERT_TRUE(toc);
    // The real tile pages, as the application installs them, not the stand-ins.
    auto tocPage = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(toc);
    ASSERT_TRUE(tocPage) << "the contents show placeholder pages";
    auto tile = std::dynamic_pointer_cast<TSPadRootTOCViewTile>(
        toc->sectionButtonForIdentifier(sections.front()->identifier()));
    ASSERT_TRUE(tile && tile->button());
    EXPECT_EQ(tile->button()->superview(), tocPage->tocView().get());
    EXPECT_FALSE(tile->button()->isHidden());
    run(2.0);
    screen("contents");

    // The account made at the first launch is the demo account of the service; signing in to it
    // again through the sign-in request changes nothing on the screen, and the service keeps the
    // sections picked at the first launch.
    ASSERT_TRUE(signIn());
    run(2.0);
    EXPECT_EQ(TSUser::currentUser()->userId(), DemoUserStore::kDemoUserId);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    QStringList stored;
    for (const QJsonValue& section : service->context()
                                         .users->state(DemoUserStore::kDemoUserId)
                                         .value(QLatin1String("tocSections"))
                                         .toArray())
        stored << section.toObject().value(QLatin1String("remoteid")).toString();
    QStringList followedTopics;
    for (const auto& section : TSUser::currentUser()->tocSections())
        if (section->identifier().startsWith(QLatin1String("tessary/topic")))
            followedTopics << section->identifier();
    ASSERT_FALSE(followedTopics.isEmpty());
    for (const QString& identifier : followedTopics)
        EXPECT_TRUE(stored.contains(identifier)) << identifier.toStdString();

    // A section: its stories come from the demo service and fill pages.
    root->selectAndFlipToSection(
        TSSection::sectionWithIdentifier(followedTopics.front(), QString()), false, Value());
    auto feed = root->selectedFeed();
    ASSERT_TRUE(feed);
    // The contents asked for the tiles' covers only; the section's own stories follow. The clock
    // moves a frame per wait, never so fast that the request's time-out passes while the service answers.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !feed->items().empty() && !feed->isLoading();
    })) << "the demo service sent no stories for "
        << feed->identifier().toStdString();
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent);
    ASSERT_TRUE(root->selectedGridView());
    ASSERT_FALSE(root->items().empty())
        << "the demo service sent no stories for " << feed->identifier().toStdString();
    ASSERT_GE(root->contentPages().size(), 4u);
    screen("section");

    // Three pages forward with the fold, then one back.
    const double turnDuration = root->flipViewController()->flipDuration();
    for (int turn = 1; turn <= 3; ++turn) {
        root->flipToNextPage();
        run(turnDuration / 4);
        if (turn == 2)
            screen("mid-turn");
        run(1.5 - turnDuration / 4);
        EXPECT_EQ(root->selectedPageIndex(), kFirstContent + turn);
        screen(QStringLiteral("page-%1").arg(turn + 1));
    }
    root->flipToPreviousPage();
    run(1.5);
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 2);
    screen("back-to-page-3");

    // An item opened, then the next one.
    auto grid = root->selectedGridView();
    ASSERT_TRUE(grid && grid->firstView());
    auto first = grid->firstView();
    grid->setSelectedView(first, false);
    run(1.0);
    ASSERT_TRUE(root->isShowingItemDetail());
    EXPECT_EQ(root->selectedItem(), first->item());
    screen("item");

    // The open item turns with the root's own fold to the item after it, which opens in its place
    // (here on the next section page: the first item stands alone on its page).
    auto nextView = root->nextItemView();
    ASSERT_TRUE(nextView && nextView->item());
    const auto nextItem = nextView->item();
    ASSERT_EQ(root->itemPaging()->nextItemPageView(), nextView);
    root->flipToNextPage();
    run(2.0);
    ASSERT_TRUE(root->isShowingItemDetail());
    EXPECT_EQ(root->selectedItem(), nextItem);
    ASSERT_EQ(root->selectedItemView(), nextView);
    auto* nextGrid = nextView->superview();
    EXPECT_EQ(root->selectedPageView().get(), nextGrid) << "the section page holding the next item";
    const auto landed = root->itemPaging()->itemSelectedPageIndex();
    EXPECT_EQ(root->itemPaging()->itemPageRangeForItem(nextItem).location, landed);
    EXPECT_EQ(root->itemPaging()->pageIndexWithinItemOfItemPage(landed), 0u);
    screen("next-item");
    const auto item = nextItem;

    // Liked with the item's own like button: the service records the like for the signed-in user,
    // and the button turns into the unlike button.
    auto like = findView<TSLikeButton>(*nextView);
    ASSERT_TRUE(like) << "the open item shows no like button";
    ASSERT_FALSE(like->isHidden());
    EXPECT_FALSE(like->isLiked());
    tap(centreInWindow(*like));
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        return service->context().social->isLiked(DemoUserStore::kDemoUserId, item->remoteID());
    })) << "the service recorded no like";
    run(0.5);
    EXPECT_TRUE(like->isLiked());
    EXPECT_EQ(like->actionsForTarget(nullptr, platform::ControlEventTouchUpInside),
        std::vector<std::string_view> { "unlikeButtonTapped:" });
    screen("liked");

    // Shared by e-mail: the action button's sheet, then its e-mail button; the composer holds a
    // message that names the item.
    auto more = findView<TSButton>(*nextView, [](const TSButton& button) {
        return button.accessibilityLabel() == TSLocString(QStringLiteral("ACTION_BUTTON"));
    });
    ASSERT_TRUE(more) << "the open item shows no action button";
    tap(centreInWindow(*more));
    run(0.5);
    auto email = findView<TSGridActionSheetButton>(*window, [](const TSGridActionSheetButton& button) {
        // The share row's icons carry their names for the screen reader only.
        return button.buttonItem()
            && button.buttonItem()->accessibilityLabel
            == TSLocalizedStringForKey(QStringLiteral("SHARE_BY_EMAIL"));
    });
    ASSERT_TRUE(email) << "the action sheet offers no e-mail";
    // Before the first story sent to friends, the send-to-friends card stands above the share row.
    const auto card = findView<TSEducationHeaderView>(*window);
    ASSERT_TRUE(card) << "the action sheet shows no send-to-friends card";
    EXPECT_EQ(card->title(), TSLocString(QStringLiteral("SEND_TO_FRIEND_EDUCATION_TITLE")));
    screen("share-sheet");
    tap(centreInWindow(*email));
    run(0.5);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !mailComposer->messages().empty(); }))
        << "no message was composed";
    const auto& message = mailComposer->messages().front();
    EXPECT_TRUE(message.subject.endsWith(item->title())) << message.subject.toStdString();
    EXPECT_TRUE(message.bodyIsHTML);
    EXPECT_TRUE(message.body.contains(item->sourceURLString())) << "the message carries no link to the item";
    run(0.5);

    // Closed, and back to the table of contents.
    root->escapeToTopNavigationView();
    run(1.0);
    EXPECT_FALSE(root->selectedItemView());
    root->escapeCurrentFeed();
    run(2.0);
    EXPECT_EQ(root->selectedPageIndex(), kFirstTOC);
    EXPECT_FALSE(root->selectedFeed());
    screen("contents-again");

    // A tile lifted with a long press and carried two places on: the user's order changes.
    QStringList before;
    for (const auto& section : TSUser::currentUser()->tocSections())
        before << section->identifier();
    auto contents = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(root->tocViewAtIndex(0, false));
    ASSERT_TRUE(contents);
    ASSERT_GE(before.size(), 5);
    const QString moved = before[2];
    auto lifted = contents->tocView()->sectionButtonForIdentifier(moved);
    auto target = contents->tocView()->sectionButtonForIdentifier(before[4]);
    ASSERT_TRUE(lifted && target);
    const platform::Point from = centreInWindow(*lifted);
    const platform::Point to = centreInWindow(*target);
    down(from);
    run(1.0);
    ASSERT_TRUE(root->tocFlow()->isDraggingSectionButton()) << "the long press lifted no tile";
    EXPECT_TRUE(root->tocFlow()->isTOCEditing());
    for (int step = 1; step <= 10; ++step) {
        move(platform::Point(from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10));
        run(0.05);
    }
    screen("tile-dragged");
    up(to);
    run(1.0);
    QStringList after;
    for (const auto& section : TSUser::currentUser()->tocSections())
        after << section->identifier();
    EXPECT_FALSE(root->tocFlow()->isDraggingSectionButton());
    EXPECT_EQ(after.indexOf(moved), 4) << qPrintable(after.join(QLatin1Char(' ')));
    QStringList rest = before;
    rest.removeOne(moved);
    rest.insert(4, moved);
    EXPECT_EQ(after, rest) << "only the carried tile moved";
    // The user's new order reaches the service with the user's state.
    const auto storedOrder = [&] {
        QStringList order;
        for (const QJsonValue& section : service->context()
                                             .users->state(DemoUserStore::kDemoUserId)
                                             .value(QLatin1String("tocSections"))
                                             .toArray())
            order << section.toObject().value(QLatin1String("remoteid")).toString();
        return order;
    };
    // The push leaves five seconds after the last change, on the clock; then only the network is
    // waited for, with the clock still, so that the request cannot time out while the service answers.
    run(TSUserSyncManager::kPushDelay + 0.5);
    EXPECT_TRUE(testsupport::pumpUntil([&] { return storedOrder() == after; }))
        << qPrintable(storedOrder().join(QLatin1Char(' ')));
    root->tocFlow()->editing().setTOCEditing(false);
    run(0.5);
    screen("tile-moved");

    // Turned upright: the contents are laid out for the taller screen.
    ASSERT_TRUE(platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::Portrait, 0));
    run(0.5);
    EXPECT_EQ(root->containerView()->bounds().size, platform::Size(768, 1024));
    screen("contents-portrait");

    // Search from the contents: the service's section search answers once the typing rests; then the
    // content guide slides in from the right.
    root->showSearchWithTerm(QStringLiteral("sci"));
    run(0.5);
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> search;
    for (const auto& view : root->containerView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TSPadSearchAndGuideQuickSearch>(view))
            search = found;
    ASSERT_TRUE(search && search->isPresented());
    const auto results = search->resultsSectionPicker();
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !results->quickSearchController()->isSearching() && results->numberOfGroups() > 0
            && results->additionalProgressCellText().isEmpty();
    }));
    run(0.5);
    screen("search-results");
    root->searchAndGuide()->removeSearchOverlayAnimated(false);
    root->toggleContentGuide();
    run(0.5);
    EXPECT_TRUE(root->isContentGuideVisible());
    screen("content-guide");
    root->toggleContentGuide();
    run(0.5);

    // Quit, and start again with the service gone: the sections come from the user's files.
    QStringList followed;
    for (const auto& section : TSUser::currentUser()->tocSections())
        followed << section->identifier();
    quit();
    service->stop();
    TSUser::setCurrentUser(nullptr);
    launch(true);
    QStringList restored;
    for (const auto& section : TSUser::currentUser()->tocSections())
        restored << section->identifier();
    EXPECT_EQ(restored, followed);
    EXPECT_EQ(TSUser::currentUser()->userId(), DemoUserStore::kDemoUserId);
    root->showPageAtIndex(kFirstTOC, false);
    run(1.0);
    auto again = root->tocViewAtIndex(0, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->sectionButtonForIdentifier(followedTopics.front()));
    screen("relaunch-contents");

    // The section read before opens from the stories kept on disk, with the service gone.
    root->selectAndFlipToSection(
        TSSection::sectionWithIdentifier(followedTopics.front(), QString()), false, Value());
    auto cached = root->selectedFeed();
    ASSERT_TRUE(cached);
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !cached->items().empty() || (cached->hasAttemptedLoad() && !cached->isLoading());
    }));
    run(2.0);
    EXPECT_FALSE(root->items().empty()) << "no stories kept for " << cached->identifier().toStdString();
    screen("relaunch-section");
}

// The item views' answers that go through the running root, each on the pages of a section the demo
// service sends.

// A new account keeps the topics picked at the first launch, followed by the first launch's
// defaults, and no topic the person left unpicked: the sign-up's state push is what the service
// keeps, and no pull of the service's start for a new reader replaces it.
TEST_F(Walkthrough, ASignUpKeepsThePickedTopicsThenTheDefaultsAndNothingElse)
{
    TSUser::setCurrentUser(nullptr);
    TSUser::resetUserAndTOCSections(true);
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    launch(false);
    root->showPageAtIndex(1, false);
    run(0.5);
    auto picker = root->firstLaunchPickerView();
    ASSERT_TRUE(picker);
    for (const auto& button : picker->buttons())
        if ((button->categoryTitle() == QLatin1String("Science")
                || button->categoryTitle() == QLatin1String("Sport"))
            && !button->isSelected())
            picker->categoryButtonTapped(*button);
    run(0.5);
    picker->doneButtonTapped();
    signUpThroughTheForm(false);
    // Long enough for the contents' feeds (whose answers hint at the account's state revision) and
    // the state push after the sign-up.
    run(2.0);
    readTheWelcomeLightbox(false);
    run(4.0);

    const QStringList expected { QStringLiteral("News"), QStringLiteral("Science"), QStringLiteral("Sport"),
        QStringLiteral("Editors' Picks") };
    QStringList titles;
    for (const auto& section : TSUser::currentUser()->tocSections())
        titles << section->displayName();
    EXPECT_EQ(titles, expected) << titles.join(", ").toStdString();
    // The state push is a real round trip to the loopback service: the service's copy is read once
    // no send is in flight.
    ASSERT_TRUE(testsupport::pumpUntil(
        [] { return TSUserSyncManager::syncManager()->status() == TSUserSyncManager::Status::Idle; }));
    QStringList stored;
    for (const QJsonValue& section : service->context()
                                         .users->state(TSUser::currentUser()->userId())
                                         .value(QLatin1String("tocSections"))
                                         .toArray())
        stored << section.toObject().value(QLatin1String("title")).toString();
    EXPECT_EQ(stored, expected) << "the service keeps " << stored.join(", ").toStdString();
}

// New counts on a status update can change its provenance line: its page is laid out again and says
// so, which the root hears (its snapshot of the page is stale).
TEST_F(Walkthrough, AStatusUpdatesNewCountsLayItsPageOutAgain)
{
    ASSERT_TRUE(openSection(QStringLiteral("tessary/topic%2Fnews")));
    std::shared_ptr<TSStatusUpdateView> status;
    for (int turn = 0; turn < 8 && !status; ++turn) {
        if (const auto grid = root->selectedGridView())
            status = findView<TSStatusUpdateView>(
                *grid, [](const TSStatusUpdateView& v) { return v.item() != nullptr; });
        if (!status) {
            root->flipToNextPage();
            run(1.5);
        }
    }
    ASSERT_TRUE(status) << "no status update on the first pages";
    const auto grid = root->selectedGridView();
    int changes = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(kTSPageViewDidChangeNotification,
        {}, [&](const platform::Notification& n) { changes += n.sender().get() == grid.get() ? 1 : 0; });
    const auto counted = status->item()->socialActionItem();
    ASSERT_TRUE(counted);
    counted->setCommentCount(counted->commentCount() + 3);
    EXPECT_EQ(changes, 1);
    run(0.5);
}

// A writer's avatar is a tap a person makes with the mouse: on a page's list of status updates it
// shows that update's social card, pointing at the tap.
TEST_F(Walkthrough, AStatusUpdatesAvatarOnThePageShowsItsSocialCard)
{
    ASSERT_TRUE(openSection(QStringLiteral("tessary/topic%2Fnews")));
    std::shared_ptr<TSStatusUpdateView> status;
    for (int turn = 0; turn < 8 && !status; ++turn) {
        if (const auto grid = root->selectedGridView())
            status = findView<TSStatusUpdateView>(*grid,
                [](const TSStatusUpdateView& v) { return v.item() != nullptr && v.authorAvatarView(); });
        if (!status) {
            root->flipToNextPage();
            run(1.5);
        }
    }
    ASSERT_TRUE(status) << "no status update on the first pages";
    auto grid = root->selectedGridView();
    auto shownCard = [&]() -> std::shared_ptr<TSItem> {
        const auto& stack = grid->socialCardNavigationController();
        const auto card = stack
            ? std::dynamic_pointer_cast<TSNanoSocialCardViewController>(stack->viewControllers().front())
            : nullptr;
        return grid->isSocialPopoverVisible() && card ? card->item() : nullptr;
    };
    tap(centreInWindow(*status->authorAvatarView()));
    run(1.0);
    EXPECT_EQ(shownCard(), status->item()) << "the update's avatar shows its card";
    ASSERT_TRUE(grid->socialPopoverAnchorView());
    EXPECT_TRUE(grid->socialPopoverAnchorView()->isDescendantOfView(status.get()));
    grid->dismissPopoverAnimated(false);
    run(0.5);
    ASSERT_FALSE(grid->isSocialPopoverVisible());
}

// A picture of the next item, taken as the open item turns to it, shows that item as its detail; the
// item view goes back to what it was once the picture is taken.
TEST_F(Walkthrough, TheNextItemIsPicturedAsItsDetailWhileTheOpenItemTurns)
{
    ASSERT_TRUE(openSection(QStringLiteral("tessary/topic%2Fnews")));
    auto grid = root->selectedGridView();
    ASSERT_TRUE(grid && grid->firstView());
    grid->setSelectedView(grid->firstView(), false);
    run(1.0);
    ASSERT_TRUE(root->isShowingItemDetail());
    const auto next = root->nextItemView();
    ASSERT_TRUE(next);
    next->setSelected(false);
    int pictured = 0;
    bool drawnAsDetail = true;
    bool restored = true;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto will = center.addObserver(kTSViewWillSnapshotNotification, platform::SenderIdentity(next.get()),
        [&](const platform::Notification&) {
            ++pictured;
            drawnAsDetail = drawnAsDetail && next->isSnapshotting() && next->isSelected();
        });
    auto did = center.addObserver(kTSViewDidSnapshotNotification, platform::SenderIdentity(next.get()),
        [&](const platform::Notification&) { restored = restored && !next->isSnapshotting(); });
    root->flipToNextPage();
    run(2.0);
    EXPECT_GT(pictured, 0) << "the turn took no picture of the next item";
    EXPECT_TRUE(drawnAsDetail);
    EXPECT_TRUE(restored);
}

// A story of the cover stories marked unread on its page stays unread when the page is turned away,
// while the rest of the page is marked read.
TEST_F(Walkthrough, AStoryMarkedUnreadStaysUnreadWhenItsPageIsTurned)
{
    ASSERT_TRUE(openSection(QStringLiteral("auth/tessary/coverstories")));
    ASSERT_TRUE(root->selectedFeed()->isCoverStoriesFeed());
    auto grid = root->selectedGridView();
    ASSERT_TRUE(grid);
    auto post = findView<TSPostView>(*grid, [](const TSPostView& v) { return v.item() != nullptr; });
    ASSERT_TRUE(post);
    const auto item = post->item();
    item->setIsRead(true);
    item->setIsRead(false);
    EXPECT_EQ(grid->itemsIntentionallyMarkedUnread().size(), 1u);
    const auto onPage = grid->items();
    root->flipToNextPage();
    run(2.0);
    EXPECT_FALSE(item->isRead()) << "the turn marked the story read again";
    int read = 0;
    for (const auto& other : onPage)
        read += other != item && other->isRead() ? 1 : 0;
    EXPECT_EQ(read, int(onPage.size()) - 1) << "the rest of the page is read";
}

// The "ADDING" progress over an open magazine ends in "ADDED" once the section is followed.
TEST_F(Walkthrough, AddingASectionEndsTheOpenItemsAddingProgress)
{
    ASSERT_TRUE(openSection(QStringLiteral("tessary/topic%2Fnews")));
    auto grid = root->selectedGridView();
    auto post = findView<TSPostView>(*grid, [](const TSPostView& v) { return v.item() != nullptr; });
    ASSERT_TRUE(post);
    // The story opens as a magazine whose page offers its section.
    post->item()->setSourceMagazineURLString(QStringLiteral("https://example.com/magazine"));
    grid->setSelectedView(post, false);
    run(1.0);
    ASSERT_EQ(root->selectedItemView(), post);
    post->setCanDisplayAddSectionProgressView(true);
    post->layoutIfNeeded();
    const auto adding = post->addSectionProgressView();
    ASSERT_TRUE(adding) << "no progress while the magazine's section is added";
    EXPECT_EQ(adding->label()->text(), TSLocString(QStringLiteral("ADDING")));
    TSUser::currentUser()->addTOCSections({ TSSection::sectionWithIdentifier(
        QStringLiteral("tessary/walkthrough%2Fadded"), QStringLiteral("Added in the walkthrough")) });
    // The result shows once the progress has shown for its least time.
    run(1.0);
    const auto added = post->addSectionProgressView();
    ASSERT_TRUE(added);
    EXPECT_NE(added, adding);
    EXPECT_EQ(added->label()->text(), TSLocString(QStringLiteral("ADDED")));
    run(3.0);
}

// Every control of each screen the walkthrough visits is tapped, the screen restored between taps:
// each answers (another screen or state, a request to the service, a message composed), or is a
// known no-op with the reason it may do nothing.
TEST_F(Walkthrough, EveryControlOfEachScreenAnswersOrIsAKnownNoOp)
{
    // Controls that may change nothing in the state the pass leaves, and why.
    const std::map<QString, QString> knownNoOps = {
        { QStringLiteral("TSTOCView"),
            QStringLiteral("the contents' background ends their editing, which is not on") },
        { QStringLiteral("TSButton \"") + ts_uppercaseString(TSLocString(QStringLiteral("LATEST"))) + '"',
            QStringLiteral(
                "the scrubber's first-page end, tapped on the first page, goes to the page shown") },
        { QStringLiteral("TSShareButton \"Share\""),
            QStringLiteral("for a story of a service the person is not signed in to, the sign-in it asks "
                           "for can come after the pass has looked") },
    };
    int tapped = 0;

    TSUser::setCurrentUser(nullptr);
    TSUser::resetUserAndTOCSections(true);
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    launch(false);
    const auto showPage = [this](Index index) {
        return [this, index] {
            if (root->selectedPageIndex() != index) {
                root->showPageAtIndex(index, false);
                run(0.5);
            }
        };
    };
    tapped += tapEveryControl(QStringLiteral("cover"), showPage(kCover), knownNoOps);
    tapped += tapEveryControl(QStringLiteral("category picker"), showPage(1), knownNoOps,
        { QStringLiteral("TSPaperButton \"") + TSLocalizedStringForKey(QStringLiteral("NEXT_BUTTON"))
            + '"' });
    if (!TSPreferences::sharedInstance()->isFirstLaunchSetupFinished()) {
        root->firstLaunchPickerView()->doneButtonTapped();
        signUpThroughTheForm(false);
        run(2.0);
        readTheWelcomeLightbox(false);
    }
    ASSERT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    tapped += tapEveryControl(QStringLiteral("contents"), showPage(kFirstTOC), knownNoOps);

    QString followed;
    for (const auto& section : TSUser::currentUser()->tocSections())
        if (section->identifier().startsWith(QLatin1String("tessary/topic")) && followed.isEmpty())
            followed = section->identifier();
    ASSERT_FALSE(followed.isEmpty());
    const auto showSection = [&] {
        if (root->isShowingItemDetail()) {
            root->escapeToTopNavigationView();
            run(1.0);
        }
        if (!root->selectedFeed() || root->selectedFeed()->identifier() != followed) {
            root->selectAndFlipToSection(
                TSSection::sectionWithIdentifier(followed, QString()), false, Value());
            testsupport::pumpUntil([&] {
                advance(kFrame);
                return root->selectedFeed() && !root->selectedFeed()->items().empty()
                    && !root->selectedFeed()->isLoading();
            });
            run(1.0);
        }
        if (root->selectedPageIndex() != kFirstContent) {
            root->showPageAtIndex(kFirstContent, false);
            run(0.5);
        }
    };
    tapped += tapEveryControl(QStringLiteral("section"), showSection, knownNoOps);

    const auto showItem = [&] {
        if (!root->isShowingItemDetail()) {
            showSection();
            auto grid = root->selectedGridView();
            if (grid && grid->firstView()) {
                grid->setSelectedView(grid->firstView(), false);
                run(1.0);
            }
        }
    };
    tapped += tapEveryControl(QStringLiteral("item"), showItem, knownNoOps);
    std::printf("tap pass: %d controls tapped\n", tapped);
    EXPECT_GT(tapped, 10);
}

} // namespace

// With the service's ads, reading a section's pages brings an ad page in after the pages the ad
// asks to be read first, ahead of the page shown, and the person turns onto it and sees the ad. The ad and
// its pictures come over the network while the pages turn on the virtual clock, so each step waits for what
// it needs: the ad before the first turn, the end of each turn, and the picture for the orientation shown
// before turning onto its page (until then the page is passed over).
class WalkthroughWithAds : public Walkthrough {
protected:
    bool serveAds() const override { return true; }
};

TEST_F(WalkthroughWithAds, AnAdPageComesInAfterTheContentPagesItWaitsFor)
{
    ASSERT_TRUE(openSection(QStringLiteral("tessary/topic%2Fnews")));
    const auto manager = TSAdManager::defaultManager();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return manager->nextAd() != nullptr;
    })) << "the service sent no ad";
    const auto ad = manager->nextAd();
    ASSERT_EQ(ad->minPagesBeforeShown(), 2u);
    auto adPageIndex = [&]() -> int {
        const auto pages = root->contentPages();
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (std::dynamic_pointer_cast<TSAdPage>(pages[i]))
                return int(i);
        return -1;
    };
    auto turnForward = [&] {
        const Index from = root->selectedPageIndex().value_or(0);
        root->flipToNextPage();
        return testsupport::pumpUntil([&] {
            advance(kFrame);
            return root->selectedPageIndex() > from && !root->flipViewController()->isCurrentlyFlipping();
        });
    };
    EXPECT_EQ(adPageIndex(), -1) << "no ad before the pages it waits for are read";
    for (int turn = 0; turn < 3 && adPageIndex() < 0; ++turn)
        ASSERT_TRUE(turnForward()) << "turn " << turn << " did not end";
    ASSERT_EQ(adPageIndex(), 2) << "the ad comes after the two content pages it waits for";
    EXPECT_EQ(root->selectedPageIndex(), kFirstContent + 1) << "and goes ahead of the page shown";
    EXPECT_EQ(TSPadRootAdPlacement::adOrNilForPage(root->contentPages()[2]), ad);
    // The service's first-run hints came with the configuration.
    EXPECT_FALSE(TSHintManager::sharedHintManager()->allHints().empty());

    const Index adPage = kFirstContent + 2;
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        const auto visible = root->pageSequence().visiblePageIndexes();
        return std::find(visible.begin(), visible.end(), adPage) != visible.end();
    })) << "the ad's picture did not arrive";
    ASSERT_TRUE(turnForward());
    EXPECT_EQ(root->selectedPageIndex(), adPage);
    EXPECT_NE(manager->nextAd().get(), ad.get()) << "the ad shown counts as seen and is no longer waiting";
    EXPECT_EQ(manager->contentPagesViewedSinceLastAd(), 0u);
    run(0.5);
    EXPECT_TRUE(findView<TSAdImageView>(*root->view(), [&](const TSAdImageView& v) { return v.ad() == ad; }));
    screen("ad-page");
}

// The service's first-run hints: turning to the contents, the reader sees a balloon pointing at the
// refresh button, over the pages; a tap takes it away and the contents go on answering touches.
TEST_F(Walkthrough, TheContentsShowTheServicesFirstRunHintInABalloon)
{
    // A reader who has seen no hint yet (the walks before may have shown this one).
    TSHintConditionProvider::sharedProvider()->reset();
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    launch(true);
    // The hints file comes on its own, after the settings the fixture waited for.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !TSHintManager::sharedHintManager()->allHints().empty();
    })) << "no hints came with the settings";
    root->showPageAtIndex(kCover, false);
    run(1.0);
    root->flipToNextPage();
    std::shared_ptr<TSHintView> balloon;
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        balloon = findView<TSHintView>(*root->view());
        return balloon != nullptr;
    })) << "no balloon came on the contents";
    run(0.5);
    ASSERT_TRUE(balloon->hint());
    EXPECT_EQ(balloon->hint()->identifier(), QStringLiteral("demo-toc-refresh"));
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    const platform::Rect frame = balloon->convertRectToView(balloon->bounds(), root->view().get());
    EXPECT_TRUE(root->view()->bounds().contains(frame));
    screen("contents-hint");
    tap(centreInWindow(*balloon));
    run(0.5);
    EXPECT_FALSE(findView<TSHintView>(*root->view()));
}

/*
 * Runs the settings screens in a test window and checks which rows they show, where a tap leads
 * and what they announce. A typical test fixes the device, preferences or shared services, creates
 * the screen, shows it, calls a handler directly, and lets time pass with advance before it looks
 * at the navigation stack. The rows are read back through sections(), so filtering is tested
 * together with the screen. Much of this state is shared by the whole process, so it is set before
 * the screen is built and put back by the test or by TearDown.
 */
#include "SettingsTestSupport.h"

#include "settings/TSAboutViewController.h"
#include "settings/TSAdvancedSettingsViewController.h"
#include "settings/TSBrowserChoice.h"
#include "settings/TSHelpshiftProxy.h"
#include "settings/TSNotificationsSettingsViewController.h"
#include "settings/TSPendingCounterCell.h"
#include "settings/TSRootSettingsViewController.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSSupportDesk.h"

#include "foundation/TSStringManager.h"
#include "net/TSHTTPRequest.h"
#include "web/TSCustomNavWebViewController.h"
#include "web/TSWebViewController.h"

#include "platform/base/CookieStorage.h"
#include "platform/base/JSON.h"
#include "platform/base/URLCache.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSButton.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <optional>

using platform::IndexPath;
using platform::Value;

namespace {

class ScreensSettingsDelegate : public TSSettingsViewControllerDelegate {
public:
    void settingsViewControllerDidFinish(TSSettingsViewController&) override { ++finished; }
    void settingsViewControllerDidRequestTessaryAccountLogOut(TSSettingsViewController&) override
    {
        ++logOuts;
    }
    int finished = 0;
    int logOuts = 0;
};

// Reads the keys from the sections the screen holds after filtering, not from the file, so a key
// missing here means a hidden row.
QStringList screensKeys(const TSSettingsViewController& screen)
{
    QStringList keys;
    for (const Value& section : screen.sections().elements())
        for (const Value& item : section.value(QStringLiteral("items")).elements())
            keys << TSSettingsString(item, QStringLiteral("key"));
    return keys;
}

class TSSettingsScreensTest : public settingstest::SettingsScreenTest {
protected:
    // The resets come before the base TearDown, so the support proxy and desk are dropped while
    // the base fixture still stands. Without them a desk installed by one test could answer in the
    // next.
    void TearDown() override
    {
        TSHelpshiftProxy::resetSharedInstanceForTesting();
        TSSupportDesk::setShared(nullptr);
        SettingsScreenTest::TearDown();
    }
    // The service's pages, as the shipped configuration names them.
    void nameTheServicePages()
    {
        const auto defaults = platform::UserDefaults::standard();
        defaults->setObject(
            QStringLiteral("TermsOfUseURLString"), Value("https://www.tessary.example.com/terms"));
        defaults->setObject(
            QStringLiteral("PrivacyPolicyURLString"), Value("https://www.tessary.example.com/privacy"));
        defaults->setObject(QStringLiteral("HelpURLString"), Value("https://www.tessary.example.com/help"));
    }
    // Must remove the same keys that nameTheServicePages sets: the standard defaults are shared,
    // so a key left out here could still name a page in later tests.
    static void forgetTheServicePages()
    {
        for (const char* key : { "TermsOfUseURLString", "PrivacyPolicyURLString", "HelpURLString" })
            platform::UserDefaults::standard()->removeObjectForKey(QString::fromLatin1(key));
    }
    // Serves the web screens the settings push; it outlives them.
    testsupport::FakeWebEngine engine;
};

TEST_F(TSSettingsScreensTest, TheRootSettingsShowTheirSectionsByModeAndAnswerDone)
{
    TSPreferences::sharedInstance()->setInternalTesting(false);
    auto screen = TSRootSettingsViewController::create();
    auto delegate = std::make_shared<ScreensSettingsDelegate>();
    screen->setDelegate(delegate);
    show(screen);
    EXPECT_EQ(screen->title(), TSLocString(QStringLiteral("SETTINGS_VC_TITLE")));
    QStringList keys = screensKeys(*screen);
    EXPECT_TRUE(keys.contains(QStringLiteral("About")));
    EXPECT_TRUE(keys.contains(QStringLiteral("Advanced")));
    EXPECT_FALSE(keys.contains(QStringLiteral("signOut"))) << "no own account, no sign-out";
    for (const Value& section : screen->sections().elements())
        EXPECT_NE(TSSettingsString(section, QStringLiteral("identifier")), QStringLiteral("internal"));
    testsupport::renderForLooking(*window, QStringLiteral("settings-root-tablet"));

    TSPreferences::sharedInstance()->setInternalTesting(true);
    // The mode decides which sections are built, so after the switch they are rebuilt on the same
    // screen.
    screen->reloadSettings();
    bool internal = false;
    for (const Value& section : screen->sections().elements())
        internal = internal
            || TSSettingsString(section, QStringLiteral("identifier")) == QLatin1String("internal");
    EXPECT_TRUE(internal);
    // The reloaded table needs a layout pass before its new rows exist as cells; the picture and
    // the search of visibleCells further down rely on them.
    window->layoutIfNeeded();
    advance(0.1);
    testsupport::renderForLooking(*window, QStringLiteral("settings-root-tester-tablet"));
    TSPreferences::sharedInstance()->setInternalTesting(false);

    screen->doneButtonPressed();
    EXPECT_EQ(delegate->finished, 1);

    // The support row's badge follows the announced count.
    auto& table = *screen->tableView();
    // Only cells on screen can be found, so the support row has to lie within the visible part of
    // the table.
    std::shared_ptr<TSPendingCounterCell> counter;
    for (const auto& cell : table.visibleCells())
        if (auto found = std::dynamic_pointer_cast<TSPendingCounterCell>(cell))
            counter = found;
    ASSERT_NE(counter, nullptr);
    platform::Value::Dictionary info;
    info.set(kTSHelpshiftNotificationCountKey, Value(3));
    screen->handleHelpshiftCountNotification(info.build());
    EXPECT_EQ(counter->unreadMessageCount(), 3);
    screen->handleHelpshiftCountNotification(Value());
    EXPECT_EQ(counter->unreadMessageCount(), 3) << "a notification without a number changes nothing";
}

// Stands in for the installed browsers with a fixed count and name, and keeps the picker it made
// so that a test can compare it with the controller on top of the stack.
class ScreensBrowserChoice final : public TSBrowserChoice {
public:
    explicit ScreensBrowserChoice(std::size_t count)
        : count_(count)
    {
    }
    std::size_t availableBrowserCount() const override { return count_; }
    QString currentBrowserDisplayName() const override { return QStringLiteral("Lynx Deluxe"); }
    std::shared_ptr<platform::ViewController> makeBrowserPicker() override
    {
        picker = std::make_shared<platform::ViewController>();
        return picker;
    }
    std::shared_ptr<platform::ViewController> picker;

private:
    std::size_t count_;
};

// Walks the filtered sections, whose order and numbering are those of the table, so the result can
// be passed straight to the table's methods. Gives the first match, or nullopt when the row is
// filtered out.
std::optional<IndexPath> screensRowOfKey(const TSSettingsViewController& screen, const QString& key)
{
    const auto& sections = screen.sections().elements();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& items = sections[s].value(QStringLiteral("items")).elements();
        for (std::size_t r = 0; r < items.size(); ++r)
            if (TSSettingsString(items[r], QStringLiteral("key")) == key)
                return IndexPath::forRow(std::int32_t(r), std::int32_t(s));
    }
    return std::nullopt;
}

TEST_F(TSSettingsScreensTest, TheBrowserRowShowsOnlyWithAChoiceAndOpensThePicker)
{
    struct Case {
        std::size_t browsers;
        bool shown;
    };
    // A single browser leaves nothing to choose, so the row is expected with two but not with one.
    for (const Case& c : { Case { 0, false }, Case { 1, false }, Case { 2, true } }) {
        auto choice = std::make_shared<ScreensBrowserChoice>(c.browsers);
        // Installed before the screen is created, because the count decides whether the row is in
        // its sections at all.
        TSBrowserChoice::setShared(choice);
        auto screen = TSRootSettingsViewController::create();
        show(screen);
        const auto row = screensRowOfKey(*screen, QStringLiteral("Browser"));
        EXPECT_EQ(row.has_value(), c.shown) << c.browsers << " browsers";
        if (!row)
            continue;
        const auto cell = screen->tableView()->cellForRowAtIndexPath(*row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->detailTextLabel()->text(), QStringLiteral("Lynx Deluxe"));
        screen->didSelectRowAtIndexPath(*screen->tableView(), *row);
        // Gives the push time to finish before the top of the stack is read.
        advance(1);
        EXPECT_NE(choice->picker, nullptr);
        EXPECT_EQ(navigation->topViewController(), choice->picker);
    }
    // The TearDown above does not touch this shared choice, so the test clears it.
    TSBrowserChoice::setShared(nullptr);
}

TEST_F(TSSettingsScreensTest, TheEditionRowOpensTheRegisteredEditionsList)
{
    // The factory returns this one captured controller, so equality proves that the item was
    // resolved through the registration.
    auto editions = std::make_shared<platform::ViewController>();
    TSSettingsViewController::registerControllerClass(
        kTSContentGuideEditionPickerClass, [editions] { return editions; });
    auto screen = TSRootSettingsViewController::create();
    show(screen);
    platform::Value::Dictionary item;
    item.set(QStringLiteral("type"), Value(QStringLiteral("subsection")));
    item.set(QStringLiteral("key"), Value(QStringLiteral("ContentGuideEdition")));
    EXPECT_EQ(screen->viewControllerForSettingsItem(item.build()), editions);
    // The registry outlives the test; without this it would go on handing out the captured
    // controller.
    TSSettingsViewController::registerControllerClass(kTSContentGuideEditionPickerClass, nullptr);
}

TEST_F(TSSettingsScreensTest, TheRootSettingsOnALandscapeTablet)
{
    // An unset size leaves the dimensions to useDevice, and the width of 1024 checked below is the
    // long side of a landscape tablet.
    useDevice(platform::UserInterfaceIdiom::Pad, QSizeF(), platform::InterfaceOrientation::LandscapeLeft);
    auto screen = TSRootSettingsViewController::create();
    show(screen);
    EXPECT_EQ(screen->view()->bounds().width(), 1024);
    testsupport::renderForLooking(*navigation->view(), QStringLiteral("settings-root-tablet-landscape"));
    // The factory returns a general controller and the cast is unchecked, so the name must be that
    // of a TSSettingsViewController subclass.
    auto advanced = std::static_pointer_cast<TSSettingsViewController>(
        TSSettingsViewController::makeControllerOfClass(QStringLiteral("TSAdvancedSettingsViewController")));
    // A controller made by class name has not been told which list to show, so the file is set
    // before the screen is pushed.
    advanced->setFilename(QStringLiteral("settings-advanced"));
    navigation->pushViewController(advanced, false);
    advance(1);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*advanced->view(), QStringLiteral("settings-advanced-tablet-landscape"));
}

TEST_F(TSSettingsScreensTest, TheRootSettingsOnAPhone)
{
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(375, 667));
    auto screen = TSRootSettingsViewController::create();
    show(screen);
    EXPECT_FALSE(screen->sections().isEmpty());
    testsupport::renderForLooking(*window, QStringLiteral("settings-root-phone"));
}

TEST_F(TSSettingsScreensTest, AdvancedRowsShowWhereTheyMakeSense)
{
    // The compact contents row is expected on just one of the three devices: being a tablet rules
    // it out, and so does a phone screen of only 320 by 480.
    struct Row {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        QSizeF screen;
        bool compactContents;
    } rows[] = {
        { "tablet", platform::UserInterfaceIdiom::Pad, QSizeF(), false },
        { "small phone", platform::UserInterfaceIdiom::Phone, QSizeF(320, 480), false },
        { "tall phone", platform::UserInterfaceIdiom::Phone, QSizeF(375, 667), true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The device comes first because the rows are filtered for it when the screen is built.
        useDevice(row.idiom, row.screen);
        auto screen = std::static_pointer_cast<TSAdvancedSettingsViewController>(
            TSSettingsViewController::makeControllerOfClass(
                QStringLiteral("TSAdvancedSettingsViewController")));
        screen->setFilename(QStringLiteral("settings-advanced"));
        show(screen);
        EXPECT_EQ(screensKeys(*screen).contains(QStringLiteral("Hide5UpToc")), row.compactContents);
        EXPECT_TRUE(screensKeys(*screen).contains(QStringLiteral("clearCache")));
        testsupport::renderForLooking(*window,
            QStringLiteral("settings-advanced-%1").arg(QString::fromLatin1(row.name).replace(u' ', u'-')));
    }
}

TEST_F(TSSettingsScreensTest, ClearingTheCacheSaysWhatItRemovedAndThatWebsitesSignOut)
{
    QTemporaryDir temporary;
    QDir().mkpath(temporary.filePath(QStringLiteral("nested")));
    for (const char* name : { "a.tmp", "nested/b.tmp" }) {
        QFile file(temporary.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The feed cache is written among the temporary files and then moved to another folder, so it
    // can only be removed through the path passed for it and not through the sweep of the
    // temporary folder.
    const QString feeds = temporary.filePath(QStringLiteral("CachedFeeds.json"));
    {
        QFile file(feeds);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir other;
    const QString moved = other.filePath(QStringLiteral("CachedFeeds.json"));
    QFile::rename(feeds, moved);
    auto cookies = platform::CookieStorage::sharedHTTPCookieStorage();
    // One cookie in the shared storage gives the expected count of 1; a cookie left by another
    // test would raise it.
    cookies->setCookiesFromHeader(
        QStringLiteral("sid=1; Path=/"), platform::URL(QStringLiteral("https://web.example/")));
    // A stored answer of the shared URL cache, which is emptied and keeps nothing more.
    QTemporaryDir responses;
    auto urlCache = std::make_shared<platform::URLCache>(responses.path(), 1024 * 1024);
    platform::URLCache::setShared(urlCache);
    const platform::URLRequest picture(platform::URL(QStringLiteral("https://images.example/a.jpg")));
    // The max-age makes the answer one the cache may keep, so that there is something on disk to
    // remove.
    urlCache->storeCachedResponse(
        picture, platform::URLResponse(picture.url(), 200, { { "Cache-Control", "max-age=60" } }), "jpeg", 0);
    // Stores may still be under way; without the wait the disk usage could be 0 here, and the
    // check after clearing would prove nothing.
    urlCache->waitUntilStoresFinished();
    ASSERT_GT(urlCache->currentDiskUsage(), 0);
    const auto result = TSAdvancedSettingsViewController::clearCacheSynchronously(moved, temporary.path());
    EXPECT_EQ(urlCache->currentDiskUsage(), 0);
    EXPECT_EQ(urlCache->diskCapacity(), 0);
    // The cache's folder is deleted when the test ends, so the shared cache must not go on
    // pointing at it.
    platform::URLCache::setShared(nullptr);
    EXPECT_EQ(result.removedFiles, 3);
    EXPECT_EQ(result.failures, 0);
    EXPECT_TRUE(result.removedFeedCache);
    EXPECT_EQ(result.removedCookies, 1);
    // isEmpty counts subfolders too, so nested itself has to be gone and not just the file inside
    // it.
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
    EXPECT_TRUE(cookies->cookies().empty());
    const QString text = TSAdvancedSettingsViewController::clearCacheResultText(result);
    EXPECT_TRUE(text.contains(QStringLiteral("3")));
    EXPECT_TRUE(text.contains(TSLocString(QStringLiteral("SETTINGS_CONTENT_CACHE_SIGNED_OUT_OF_WEB"))));
    // Nothing to clear: nothing to report but the count, and no word of signing out.
    const auto empty = TSAdvancedSettingsViewController::clearCacheSynchronously(QString(), temporary.path());
    // The first run already took the cookie, so this one removes none and the sentence about
    // signing out must be absent.
    EXPECT_FALSE(TSAdvancedSettingsViewController::clearCacheResultText(empty).contains(
        TSLocString(QStringLiteral("SETTINGS_CONTENT_CACHE_SIGNED_OUT_OF_WEB"))));
}

TEST_F(TSSettingsScreensTest, NotificationSettingsReportAChangeOnce)
{
    TSPreferences::setPushNotificationSettingKeyDefaultValues(
        { QStringLiteral("PushLikes"), QStringLiteral("PushComments") });
    // Both kinds start switched on, which makes turning PushLikes off and on again a return to the
    // starting state.
    platform::UserDefaults::standard()->setObject(kTSPushNotificationSettingsKey,
        Value(platform::Value::Array { Value("PushLikes"), Value("PushComments") }));
    auto screen = TSNotificationsSettingsViewController::create();
    show(screen);
    screen->viewDidAppear(false);
    int posted = 0;
    // Observed only after the screen is up, so nothing posted during its setup is counted.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserDidChangeNotificationSettingsNotification, {},
        [&](const platform::Notification&) { ++posted; });
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(QStringLiteral("PushLikes"), false);
    defaults->setBool(QStringLiteral("PushLikes"), true);
    screen->tryNotifyingAboutSettingChange();
    EXPECT_EQ(posted, 0) << "a change undone before leaving is no change";
    defaults->setBool(QStringLiteral("PushComments"), false);
    // Going to the background reports the change by itself. The direct call after it must add
    // nothing, since the state just reported has become the one that later changes are measured
    // against.
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidEnterBackgroundNotification);
    screen->tryNotifyingAboutSettingChange();
    EXPECT_EQ(posted, 1);
    defaults->removeObjectForKey(kTSPushNotificationSettingsKey);
}

TEST_F(TSSettingsScreensTest, EveryShippedKindOfNotificationHasAWrittenTitle)
{
    // The kinds come from the service's configuration, which the demo serves from the shipped file:
    // each switch is titled by its key's text, so a key without one would show as the raw key.
    QFile file(qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/config.json"));
    // If the variable is unset the path is just /config.json, and the test stops here unless such
    // a file exists.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Value config = platform::JSON::parse(file.readAll(), platform::JSON::Fragments::Refused);
    const Value kinds = config.value(QStringLiteral("PushNotificationSettings"));
    // An empty or missing list would let the loop pass without checking a single title.
    ASSERT_FALSE(kinds.isEmpty());
    for (const Value& kind : kinds.elements()) {
        const QString key = kind.toString();
        const QString title = TSLocString(key);
        EXPECT_FALSE(title.isEmpty()) << key.toStdString();
        EXPECT_NE(title, key) << "no written title for " << key.toStdString();
    }
}

TEST_F(TSSettingsScreensTest, TheSupportCounterAnnouncesOnlyChanges)
{
    auto desk = std::make_shared<TSSupportDesk>();
    // The desk is in place before the test asks for the proxy, so that the proxy works with this
    // one.
    TSSupportDesk::setShared(desk);
    auto proxy = TSHelpshiftProxy::sharedInstance();
    std::vector<std::int64_t> announced;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSHelpshiftNotificationCountNotification, {}, [&](const platform::Notification& notification) {
            announced.push_back(notification.userInfo().value(kTSHelpshiftNotificationCountKey).toInt64());
        });
    // The count starts at 0, so the first 0 is no change; 3 is announced once although it is
    // delivered twice, and the fall back to 0 is announced too, giving 3, 0. Events are pumped
    // before that fall so that the 3 has reached the observer by then.
    desk->deliverCount(0);
    desk->deliverCount(3);
    desk->deliverCount(3);
    testsupport::pumpEvents();
    desk->deliverCount(0);
    testsupport::pumpEvents();
    EXPECT_EQ(announced, (std::vector<std::int64_t> { 3, 0 }));
    EXPECT_EQ(proxy->notificationCount(), 0);
}

TEST_F(TSSettingsScreensTest, HoldingTheAboutIconOpensTheTesterSettingsOnce)
{
    auto about = TSAboutNavWrapperViewController::create();
    show(about);
    const auto& content = about->aboutViewController();
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->iconButton(), nullptr);
    auto press = std::dynamic_pointer_cast<platform::LongPressGestureRecognizer>(
        content->iconButton()->gestureRecognizers().front());
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->minimumPressDuration(), 3.0);
    platform::GestureRecognizer& recognizer = *press;
    // No touch has been made, so the recognizer has not begun and the call must push nothing: the
    // stack still holds just the about screen.
    content->handleLongPress(recognizer); // possible: nothing
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    testsupport::renderForLooking(*window, QStringLiteral("settings-about-tablet"));
}

TEST_F(TSSettingsScreensTest, AboutOpensTheTermsAndThePolicyInTheReader)
{
    nameTheServicePages();
    auto about = TSAboutNavWrapperViewController::create();
    show(about);
    const auto& content = about->aboutViewController();
    ASSERT_NE(content, nullptr);
    // The pages must be named before this table is built, because the URLs are read while it is
    // filled. Each row pairs the method to call with the address and title expected from it.
    const struct {
        void (TSAboutViewController::*open)();
        platform::URL url;
        const char* title;
    } pages[] = {
        { &TSAboutViewController::showTermsOfUse, TSHTTPRequest::termsOfUseURL(), "Terms of Use" },
        { &TSAboutViewController::showPrivacyPolicy, TSHTTPRequest::privacyPolicyURL(), "Privacy Policy" },
    };
    for (const auto& page : pages) {
        ((*content).*page.open)();
        advance(0.5);
        const auto web
            = std::dynamic_pointer_cast<TSCustomNavWebViewController>(navigation->topViewController());
        ASSERT_NE(web, nullptr) << page.title;
        EXPECT_EQ(web->title(), QString::fromLatin1(page.title));
        EXPECT_EQ(web->url(), page.url);
        ASSERT_TRUE(engine.lastPage());
        ASSERT_FALSE(engine.lastPage()->loads().empty());
        EXPECT_EQ(engine.lastPage()->loads().back().url, page.url) << "loaded once the screen shows";
        // Returns to the about screen, so the next page is opened from the same starting point.
        navigation->popViewControllerAnimated(false);
        advance(0.5);
    }
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(about));
    forgetTheServicePages();
}

TEST_F(TSSettingsScreensTest, HelpAndFeedbackOpensTheHelpPageWithoutASupportClient)
{
    nameTheServicePages();
    auto screen = TSRootSettingsViewController::create();
    show(screen);
    std::optional<IndexPath> help;
    const auto& sections = screen->sections().elements();
    // The row is found by its type rather than its key, and the outer loop stops once a section
    // has given a match.
    for (std::size_t s = 0; s < sections.size() && !help; ++s) {
        const auto& items = sections[s].value(QStringLiteral("items")).elements();
        for (std::size_t r = 0; r < items.size(); ++r)
            if (TSSettingsString(items[r], QStringLiteral("type")) == kTSSettingsTypeCustomerSupport)
                help = IndexPath::forRow(std::int32_t(r), std::int32_t(s));
    }
    ASSERT_TRUE(help);
    screen->didSelectRowAtIndexPath(*screen->tableView(), *help);
    advance(0.5);
    const auto page = std::dynamic_pointer_cast<TSWebViewController>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), TSHTTPRequest::helpURL());
    EXPECT_EQ(page->title(), TSLocString(QStringLiteral("SETTINGS_HELP_AND_FEEDBACK")));

    // Asked with no screen (an alert's Help), the page comes over what the window shows.
    auto plain = std::make_shared<platform::ViewController>();
    // The plain root is not inside a navigation stack, so the page has to appear as a presented
    // controller instead of a pushed one.
    platform::ViewController::installAsRoot(*window, plain);
    advance(0.5);
    // This test installs no desk of its own, so shared() supplies the one that opens the help
    // page.
    TSSupportDesk::shared()->showFAQs(nullptr);
    advance(0.5);
    const auto presented = std::dynamic_pointer_cast<TSWebViewController>(plain->presentedViewController());
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(presented->url(), TSHTTPRequest::helpURL());
    forgetTheServicePages();
}

} // namespace

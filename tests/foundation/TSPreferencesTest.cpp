/*
 * Drives the preferences object from outside: a test puts raw values into store(), asks prefs() a
 * question, and compares the answer with what the store, its file, the log or an observer then
 * holds. The tests keep apart values that are written, values that are registered as defaults and
 * answers that are cached, because each of these changes by a different route. Several tests alter
 * process-wide state, such as the current device, the usage logger or the service for the run, so
 * the order of setting, asking and restoring matters inside them. Settings are addressed by their
 * raw key strings, so renaming a key in the preferences code breaks these tests even when the
 * methods still agree with each other.
 */
#include "PreferencesTestSupport.h"

#include "foundation/SharedOperationQueues.h"
#include "foundation/TSUsageLogging.h"
#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/URL.h"
#include "support/Rows.h"

#include <functional>
#include <thread>

using platform::Value;

TEST_F(PreferencesTest, AFreshInstallReadsTheRegisteredDefaults)
{
    // Written before registration, so its absence further down proves that registration removes
    // the value and not merely that nobody stored it.
    store()->setObject("HasAddedTOCCoverStories", Value(true));
    prefs()->registerStandardUserDefaults();

    EXPECT_EQ(prefs()->textSize(), 0);
    // The persistent domain holds written values, so this tells a stored 0 from one that
    // textSize() would also return for a missing key.
    EXPECT_EQ(store()->persistentDomain().value("TextSize"), Value(0)) << "stored from the first launch on";
    EXPECT_EQ(prefs()->scheme(), "https");
    EXPECT_EQ(prefs()->host(), prefs()->defaultHost());
    EXPECT_EQ(prefs()->unixTimeOfLastForcedTOCRefresh(), 978307200.0);
    EXPECT_TRUE(prefs()->isApplicationExpectingTermination());
    EXPECT_EQ(prefs()->topStoriesRequestCount(), 10);
    EXPECT_EQ(store()->integerForKey(kTSLogLevelKey), 259);
    // Asking for the object shows that the key is absent. boolForKey could not tell that from a
    // stored false.
    EXPECT_FALSE(store()->objectForKey("HasAddedTOCCoverStories").isValid());
    EXPECT_FALSE(store()->objectForKey("UserCanQueueOfflineRequests").isValid())
        << "only for internal testers";
    EXPECT_FALSE(store()->objectForKey("DebugPhoneSearchInDrawer").isValid()) << "only on a phone";
    EXPECT_EQ(prefs()->feedFetchInitialCount(), 0) << "no default: only the configuration supplies it";
    // The search debounces and the shortened link's length are there before any configuration.
    EXPECT_DOUBLE_EQ(store()->doubleForKey("MediumSearchDelayInterval"), 0.4);
    EXPECT_DOUBLE_EQ(store()->doubleForKey("MentionSearchDelayInterval"), 0.25);
    EXPECT_EQ(store()->integerForKey("ShortenedURLCharacterCount"), 23);
}

// Registration runs once per row on the same store, so it has to correct a bad stored size on
// later runs as well as on the first.
TEST_F(PreferencesTest, RegistrationClampsTheTextSizeAndFollowsTheStoredInternalTestingFlag)
{
    // Sizes inside the range stay as they are. Both 7 and -1 become 2, so a negative size goes to
    // the top of the range and not to 0.
    struct Case {
        Value stored;
        std::int32_t expected;
    } cases[] = { { Value(1), 1 }, { Value(2), 2 }, { Value(7), 2 }, { Value(-1), 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        store()->setObject("TextSize", c.stored);
        prefs()->registerStandardUserDefaults();
        EXPECT_EQ(prefs()->textSize(), c.expected) << platform::descriptionOf(c.stored).toStdString();
    }
    // The flag must be stored before registration, which reads it to decide whether the offline
    // queue setting gets its default. The fresh install above, without the flag, gets none.
    store()->setObject("VavOvive", Value(true));
    prefs()->registerStandardUserDefaults();
    EXPECT_TRUE(store()->boolForKey("UserCanQueueOfflineRequests"));
}

TEST_F(PreferencesTest, AnEmptyHostFallsBackToTheDefaultAndReachesTheAppGroup)
{
    // The checks below dereference the group store, so a missing identifier or store ends the test
    // here.
    ASSERT_FALSE(tessaryAppGroupIdentifier().isEmpty());
    auto group = sharedUserDefaults();
    ASSERT_TRUE(group);
    group->setObject("UserID", Value("stale")); // the standard store has no user any more

    store()->setObject("Host", Value(""));
    store()->setObject("Scheme", Value("http"));
    // This read does the work that the next lines look at: it replaces the empty host in the
    // standard store, puts the scheme back to https along with it, and copies both to the app
    // group. Moving the store checks above it would make them fail.
    EXPECT_EQ(prefs()->host(), prefs()->defaultHost());
    EXPECT_EQ(store()->stringForKey("Host"), prefs()->defaultHost());
    EXPECT_EQ(store()->stringForKey("Scheme"), "https");
    EXPECT_EQ(group->stringForKey("Host"), prefs()->defaultHost());
    EXPECT_EQ(group->stringForKey("Scheme"), "https");
    // The copy also deletes: a shared key that the standard store no longer has is removed from
    // the group, so the stale user does not linger there.
    EXPECT_FALSE(group->objectForKey("UserID").isValid());

    // A second copy without changes leaves the group store as it was.
    const Value before = group->persistentDomain();
    copySharedValuesFromStandardUserDefaults(group.get());
    EXPECT_EQ(group->persistentDomain(), before);
    // A null target has to be accepted. There is nothing to compare afterwards; the check is that
    // the call returns.
    copySharedValuesFromStandardUserDefaults(nullptr);
}

TEST_F(PreferencesTest, ChangeNotificationCarriesTheGivenValuesAndReloadsTheCachedOnes)
{
    // One registry is kept for the whole test because the cached value under test lives in it.
    auto registry = prefs();
    // This first read fills the cache with false. Without it, the check after the store write
    // could not show that an old answer is being kept.
    EXPECT_FALSE(registry->shouldShowHitInsets());
    std::vector<Value> infos;
    // The callback writes into infos by reference. infos is declared before the token, so it is
    // destroyed after it.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(TSUserDidChangeSettingNotification,
        {}, [&](const platform::Notification& n) { infos.push_back(n.userInfo()); });

    store()->setObject("DebugShowHitInsets", Value(true));
    EXPECT_FALSE(registry->shouldShowHitInsets()) << "cached until announced";
    // Announcing the key is what makes the registry read the store again. The new value passed
    // here goes to the observers.
    registry->userDidChangeSettingKey("DebugShowHitInsets", Value(), Value(true));
    EXPECT_TRUE(registry->shouldShowHitInsets());
    registry->setShouldShowHitInsets(false);
    EXPECT_TRUE(store()->boolForKey("DebugShowHitInsets")) << "the cached setter leaves the store alone";

    // A count of one also covers the setter call above, which changed the cached value without
    // posting anything.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].value("settingName"), Value("DebugShowHitInsets"));
    // An old value that is not valid is left out of the dictionary, so observers have to test for
    // the key before using it.
    EXPECT_FALSE(infos[0].contains("oldValue"));
    EXPECT_EQ(infos[0].value("newValue"), Value(true));
}

TEST_F(PreferencesTest, ConditionalWritersStoreOnlyWhatChangesTheAnswer)
{
    auto registry = prefs();
    // The answer is already false, so nothing is written and the key stays out of the persistent
    // domain.
    registry->setInternalTesting(false);
    EXPECT_FALSE(store()->persistentDomain().contains("VavOvive"));
    registry->setInternalTesting(true);
    // Internal testing must be on by now: it makes the answer true without a stored value, and
    // that is why this call has nothing to store.
    registry->setAllowReportBugs(true);
    EXPECT_FALSE(store()->persistentDomain().contains("AllowReportBugs"))
        << "already YES while internal testing";
    // False differs from the current answer of true, so it is stored. The reader still says true
    // afterwards, because internal testing outranks the stored value.
    registry->setAllowReportBugs(false);
    EXPECT_EQ(store()->persistentDomain().value("AllowReportBugs"), Value(false));
    EXPECT_TRUE(registry->allowReportBugs());
}

TEST_F(PreferencesTest, UntrustedCertificatesAreAllowedOnlyForInternalTesters)
{
    // The setting alone is not enough. The same stored value starts to count once the internal
    // testing flag is there too.
    store()->setObject("DebugAllowUntrustedSSL", Value(true));
    EXPECT_FALSE(prefs()->shouldAllowUntrustedSSL());
    store()->setObject("VavOvive", Value(true));
    EXPECT_TRUE(prefs()->shouldAllowUntrustedSSL());
}

TEST_F(PreferencesTest, PushNotificationKeysCannotGiveOtherSettingsADefault)
{
    // The list mixes one real push setting with the names of unrelated settings and a number.
    // Entries that get through receive a default of true, so letting VavOvive through would turn
    // on internal testing for everybody whose list named it.
    store()->setObject(kTSPushNotificationSettingsKey,
        Value(Value::Array(
            { Value("PushNotificationNewFollowers"), Value("VavOvive"), Value("DebugAllowUntrustedSSL"),
                Value("debugShowTappedRect"), Value("ForceHideFlipButton"), Value("Host"), Value(7) })));
    EXPECT_EQ(
        TSPreferences::allPushNotificationSettingKeys(), QStringList { "PushNotificationNewFollowers" });
    // The test never stores this key, so the true answer comes from the default given to accepted
    // names.
    EXPECT_TRUE(store()->boolForKey("PushNotificationNewFollowers"));
    EXPECT_FALSE(prefs()->isInternalTesting());
    EXPECT_FALSE(store()->boolForKey("DebugAllowUntrustedSSL"));
    EXPECT_FALSE(store()->boolForKey("debugShowTappedRect"));
    EXPECT_FALSE(store()->boolForKey("ForceHideFlipButton"));
    EXPECT_TRUE(log->contains(platform::LogFlagWarning, "Ignoring push notification setting key VavOvive"));
}

TEST_F(PreferencesTest, InterfaceTypeByDeviceExperimentAndVariant)
{
    // Rules the rows pin down: a pad gives 0 whatever else is set. On a phone, type 1 gives 1 even
    // without internal testing, while type 2 gives 2 only with it. Otherwise the experiment
    // decides, giving 1 when enabled and 0 when not, and the China variant turns that 1 back into
    // 0, as in the last row.
    struct Case {
        bool phone;
        std::uint32_t debugType;
        bool internal;
        bool china;
        bool simpleEnabled;
        std::int32_t expected;
    } cases[] = {
        { false, 1, true, false, true, 0 },
        { false, 2, true, false, true, 0 },
        { true, 1, false, true, false, 1 },
        { true, 2, true, false, false, 2 },
        { true, 2, false, false, false, 0 },
        { true, 2, false, false, true, 1 },
        { true, 0, false, true, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        device->setIdiom(c.phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        // All the inputs are written for each row, false ones included, so no row inherits a
        // setting from the row before.
        store()->setObject("DebugInterfaceType", Value(std::uint64_t(c.debugType)));
        store()->setObject("VavOvive", Value(c.internal));
        store()->setObject("ChinaVariantOverride", Value(c.china));
        store()->setObject("userExperimentSimplePhoneUIModeEnabled", Value(c.simpleEnabled));
        EXPECT_EQ(prefs()->interfaceType(), c.expected) << "phone " << c.phone << " type " << c.debugType
                                                        << " internal " << c.internal << " china " << c.china;
    }
}

// The interface's form is kept between layouts: every input it is worked out from, changed after
// it was asked, must be seen by the next question.
TEST_F(PreferencesTest, TheInterfaceFormFollowsEveryChangeOfWhatItIsWorkedOutFrom)
{
    using Change = std::function<void(PreferencesTest&)>;
    // A row prepares its inputs with before, has the interface asked once so that the answer is
    // kept, and then alters one input with change. The inputs cover written and removed settings,
    // registered defaults, a write from another thread, the stores themselves, and the device's
    // form, identity and system version. A new input to the interface decision needs a row here.
    struct Case {
        const char* name;
        Change before;
        Change change;
        std::int32_t interfaceBefore, interfaceAfter;
    } cases[] = {
        { "debug type written", {}, [](auto&) { store()->setObject("DebugInterfaceType", Value(1)); }, 0, 1 },
        { "debug type removed", [](auto&) { store()->setObject("DebugInterfaceType", Value(1)); },
            [](auto&) { store()->removeObjectForKey("DebugInterfaceType"); }, 1, 0 },
        { "experiment registered", {},
            [](auto&) {
                // Registering a default changes the answer without writing to the store's
                // persistent values, so watching writes alone would miss it.
                store()->registerDefaults(
                    Value(Value::Dictionary { { "userExperimentSimplePhoneUIModeEnabled", Value(true) } }));
            },
            0, 1 },
        { "magazines hidden", [](auto&) { store()->setBool("userExperimentSimplePhoneUIModeEnabled", true); },
            [](auto&) { store()->setBool("DebugForceDisableMagazines", true); }, 1, 0 },
        { "variant overridden",
            [](auto&) { store()->setBool("userExperimentSimplePhoneUIModeEnabled", true); },
            [](auto&) { store()->setBool("ChinaVariantOverride", true); }, 1, 0 },
        { "internal testing", [](auto&) { store()->setObject("DebugInterfaceType", Value(2)); },
            [](auto&) { prefs()->setInternalTesting(true); }, 0, 2 },
        { "written on another thread", {},
            [](auto&) { std::thread([] { store()->setObject("DebugInterfaceType", Value(1)); }).join(); }, 0,
            1 },
        { "stores let go",
            [](auto&) {
                // The experiment is only registered here, not written to the file, so it
                // disappears with the shared stores and the answer falls from 1 to 0.
                store()->registerDefaults(
                    Value(Value::Dictionary { { "userExperimentSimplePhoneUIModeEnabled", Value(true) } }));
            },
            [](auto&) { platform::UserDefaults::resetSharedStoresForTesting(); }, 1, 0 },
        { "device's form changed in place", [](auto&) { store()->setObject("DebugInterfaceType", Value(1)); },
            [this](auto&) { device->setIdiom(platform::UserInterfaceIdiom::Pad); }, 1, 0 },
        { "another device installed", [](auto&) { store()->setObject("DebugInterfaceType", Value(1)); },
            [](auto&) {
                // The old device object is left untouched and a different one becomes current. A
                // kept answer tied to changes on the old object would go stale here.
                auto pad = std::make_shared<platform::DeviceInfo>();
                pad->setIdiom(platform::UserInterfaceIdiom::Pad);
                platform::DeviceInfo::setCurrentForTesting(pad);
            },
            1, 0 },
        { "system version changed", [](auto&) { store()->setObject("DebugInterfaceType", Value(1)); },
            [this](auto&) { device->setSystemVersion("5.1"); }, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier rows leave settings behind, turn the device into a pad or install another one,
        // so each row begins with empty stores and a new phone made current again.
        forgetStores();
        device = std::make_shared<platform::DeviceInfo>();
        usePhone();
        platform::DeviceInfo::setCurrentForTesting(device);
        // Rows that need no preparation leave this empty, and calling an empty std::function
        // throws.
        if (c.before)
            c.before(*this);
        EXPECT_EQ(prefs()->interfaceType(), c.interfaceBefore);
        // Both yes/no questions follow from the same number: 1 is the simple phone interface, 2
        // the tab interface, and 0 neither. They are asked before the change too, so that any
        // answers kept for them are also put to the test.
        EXPECT_EQ(prefs()->shouldUseSimplePhoneUI(), c.interfaceBefore == 1);
        EXPECT_EQ(prefs()->shouldUsePhoneTabUI(), c.interfaceBefore == 2);
        // Nothing is told to refresh after the change; the next question has to notice it unaided.
        c.change(*this);
        EXPECT_EQ(prefs()->interfaceType(), c.interfaceAfter);
        EXPECT_EQ(prefs()->shouldUseSimplePhoneUI(), c.interfaceAfter == 1);
        EXPECT_EQ(prefs()->shouldUsePhoneTabUI(), c.interfaceAfter == 2);
    }

    // The attribution style is kept with the same answers: it follows the device's form and its setting.
    device->setIdiom(platform::UserInterfaceIdiom::Pad);
    store()->setBool("DebugEnableNewAttribution", true);
    EXPECT_FALSE(prefs()->shouldUseTessaryFirstAttribution());
    // The setting stays on while the device changes form, so the new answer can only come from the
    // form. Removing the setting on the phone then tests the other input.
    usePhone();
    EXPECT_TRUE(prefs()->shouldUseTessaryFirstAttribution());
    store()->removeObjectForKey("DebugEnableNewAttribution");
    EXPECT_FALSE(prefs()->shouldUseTessaryFirstAttribution());
}

TEST_F(PreferencesTest, ReadersWithRulesOfTheirOwn)
{
    store()->setObject("GoogleReaderShowReadUnreadState", Value(true));
    store()->setObject("GoogleReaderMarkPagesAsRead", Value(true));
    // Disabling the service outranks the two settings above: both readers say false although both
    // values are stored as true.
    store()->setObject("GoogleReaderDisabled", Value(true));
    EXPECT_FALSE(prefs()->shouldShowReadUnreadStateForGoogleReader());
    EXPECT_FALSE(prefs()->shouldMarkPagesAsReadForGoogleReader());

    // Size 2 selects the XLarge address on the device the test starts with. After the switch to a
    // phone the ordinary address is used, with the size and both addresses unchanged.
    store()->setObject("TextSize", Value(2));
    store()->setObject("FeedTemplateCSSURLString", Value("normal.css"));
    store()->setObject("FeedTemplateCSSURLStringXLarge", Value("xlarge.css"));
    EXPECT_EQ(prefs()->feedTemplateCSSURLString(), "xlarge.css");
    usePhone();
    EXPECT_EQ(prefs()->feedTemplateCSSURLString(), "normal.css");

    EXPECT_TRUE(prefs()->CDNPrefix().isNull());
    // The table is keyed by lower-case country codes while the current code is stored in upper
    // case, so "CN" has to find "cn". The entry for "br" has the wrong type.
    store()->setObject("geoCountryCode",
        Value(Value::Dictionary({ { "cn", Value(Value::Dictionary({ { "TessaryCDNPrefix", Value("cn") } })) },
            { "br", Value("not an object") } })));
    store()->setObject("currentGeoCountryCode", Value("CN"));
    EXPECT_EQ(prefs()->CDNPrefix(), "cn");
    store()->setObject("currentGeoCountryCode", Value("BR"));
    // An entry that is not a dictionary counts as no prefix: the answer is null, just as it was
    // before any country was stored.
    EXPECT_TRUE(prefs()->CDNPrefix().isNull());

    EXPECT_TRUE(prefs()->debugStatePath().endsWith("/Library/DebugState"));
    EXPECT_FALSE(prefs()->debugStatePath().startsWith("~"));
    // The home directory is filled in for the caller only. The stored path keeps its tilde, so it
    // does not tie the setting to one home directory.
    EXPECT_EQ(store()->stringForKey("DebugStatePath"), "~/Library/DebugState");
}

TEST_F(PreferencesTest, LaunchCountingSkipsTheRatingCountOnceRated)
{
    prefs()->incrementLaunchCount();
    // Set between the two launches, so the first counts towards the rating and the second does
    // not. The other two counters reach 2 while the rating count stays at 1.
    prefs()->setAppRatingState(1);
    prefs()->incrementLaunchCount();
    EXPECT_EQ(prefs()->launchCount(), 2);
    EXPECT_EQ(prefs()->currentVersionLaunchCount(), 2);
    EXPECT_EQ(prefs()->appRatingLaunchCount(), 1);
}

TEST_F(PreferencesTest, RecentWebViewURLsKeepTheFiveNewestWithoutRepeatsAndRedacted)
{
    auto registry = prefs();
    // Loaded twice in a row but listed once.
    registry->webViewDidLoadURL(platform::URL("https://a.example.com/"), QString());
    registry->webViewDidLoadURL(platform::URL("https://a.example.com/"), QString());
    registry->webViewDidLoadURL(platform::URL("https://b.example.com/"), QString("TSWebContainerView"));
    // The newest entry comes first, and a view name, when given, follows the address in
    // parentheses.
    EXPECT_EQ(registry->recentlyLoadedWebViewURLs(),
        (QStringList { "https://b.example.com/ (TSWebContainerView)", "https://a.example.com/" }));
    // Together with the two above this makes nine different addresses. The limit of five leaves
    // numbers 6 down to 2.
    for (int i = 0; i < 7; ++i)
        registry->webViewDidLoadURL(platform::URL(QString("https://x.example.com/%1").arg(i)), QString());
    EXPECT_EQ(registry->recentlyLoadedWebViewURLs().size(), 5);
    EXPECT_EQ(registry->recentlyLoadedWebViewURLs().first(), "https://x.example.com/6");
    // The stored list has the same limit as the one in memory, so it does not grow from run to
    // run.
    EXPECT_EQ(store()->arrayForKey("LastLoadedURLs").size(), 5u);

    // The value is taken out before the entry is recorded, so it must not show up in the list.
    // Checking first() works because this is the newest load.
    registry->webViewDidLoadURL(platform::URL("https://login.example.com/?password=hunter2"), QString());
    EXPECT_FALSE(registry->recentlyLoadedWebViewURLs().first().contains("hunter2"));
    registry->webViewDidLoadURL(platform::URL(""), QString());
    EXPECT_TRUE(log->contains(platform::LogFlagError, "Trying to log empty webview URL!"));
}

// Opening an item records it at once but leaves the file's write to the disk queue: the caller (an
// item opening on the main thread) never waits on it, and the write still happens.
TEST_F(PreferencesTest, TheLastViewedItemIsWrittenOnTheDiskQueue)
{
    const QString file = store()->filePath();
    // Opens a separate UserDefaults on the same file for every question, so it sees what has been
    // written to disk and not what store() holds in memory.
    const auto onDisk
        = [&file](const QString& key) { return platform::UserDefaults(file).stringForKey(key); };
    const auto queue = diskOperationQueue();
    // Holding the queue keeps the write from finishing before the check that the file is still
    // without the item. Without this the result would depend on timing.
    queue->setSuspended(true);
    prefs()->setLastViewedItem("item-7", "https://example.com/story");
    EXPECT_EQ(store()->stringForKey("LastViewedItemRemoteID"), "item-7");
    EXPECT_TRUE(onDisk("LastViewedItemRemoteID").isNull());
    // The queue has to be released before the wait, since the held write cannot finish until then.
    queue->setSuspended(false);
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(onDisk("LastViewedItemRemoteID"), "item-7");
    EXPECT_EQ(onDisk("LastViewedItemURLString"), "https://example.com/story");

    // An item that has none stores no URL.
    prefs()->setLastViewedItem("item-8", QString());
    // The address of item-7 has to be removed from the file as well. Left there, it would be read
    // as belonging to item-8.
    queue->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(onDisk("LastViewedItemRemoteID"), "item-8");
    EXPECT_TRUE(onDisk("LastViewedItemURLString").isNull());
}

namespace {
// Turns each call into a line of text and keeps the lines in order, so one comparison covers which
// calls were made, with what arguments and in what sequence.
class FakeUsageLogger : public TSUsageLogging {
public:
    void removeLocalUsageForEventIdentifier(const QString& id) override { calls.push_back("remove " + id); }
    void logMetricEvent(const QString& name, std::uint32_t type, float value) override
    {
        // A metric of type 0 with the value 3 becomes "metric <name> 0 3"; a whole number is
        // printed without decimals.
        calls.push_back(QString("metric %1 %2 %3").arg(name).arg(type).arg(double(value)));
    }
    std::vector<QString> calls;
};
} // namespace

TEST_F(PreferencesTest, SwitchingTheSimplePhoneInterfaceReportsThePendingSwitchCount)
{
    auto usage = std::make_shared<FakeUsageLogger>();
    // The logger is shared by the whole process, so it has to be taken out again at the end or
    // later tests would report to it.
    TSUsageLogging::setSharedLogger(usage);
    store()->setObject("userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey", Value(3));
    prefs()->setSimplePhoneUIEnabled(true);
    EXPECT_TRUE(prefs()->isSimplePhoneUIEnabled());
    // The stored count of 3 is passed on as the metric's value, after the local usage for
    // layoutViewFlips has been removed.
    EXPECT_EQ(usage->calls,
        (std::vector<QString> {
            "remove layoutViewFlips", "metric simplePhoneUIPendingSwitchForegroundCount 0 3" }));

    // Ending the pending state leaves no count to report, so the next switch only removes the
    // local usage.
    prefs()->setSimplePhoneUIEnablingPending(false);
    // The recorder keeps adding to its list, so the calls of the first switch are dropped before
    // the second is checked.
    usage->calls.clear();
    prefs()->setSimplePhoneUIEnabled(false);
    EXPECT_EQ(usage->calls, (std::vector<QString> { "remove layoutViewFlips" }));
    TSUsageLogging::setSharedLogger(nullptr);
    prefs()->setSimplePhoneUIEnabled(true); // no logger installed: nothing to report to
}

TEST_F(PreferencesTest, EmbedFormatsFromTheServerGoThroughTheCheckedFormatter)
{
    // The sizes are printed through %.0f, so 640 appears as "640" with no decimal point.
    store()->setObject(
        "EmbeddedVimeoHTMLFormatString", Value("<iframe src=\"v/%@\" width=\"%.0f\" height=\"%.0f\">"));
    EXPECT_EQ(
        prefs()->embeddedVimeoHTML("123", 640, 360), "<iframe src=\"v/123\" width=\"640\" height=\"360\">");
    // The identifier is escaped for HTML before it goes into the format. Its quote becomes &quot;
    // and so cannot end the src attribute early.
    EXPECT_EQ(prefs()->embeddedVimeoHTML("\"><script>", 1, 1),
        "<iframe src=\"v/&quot;&gt;&lt;script&gt;\" width=\"1\" height=\"1\">");

    // Directives that do not match their arguments (or ask for more than given) print placeholders.
    store()->setObject("EmbeddedYoutubeHTMLFormatString", Value("%s %d %n %@ %@ %@ %@"));
    const QString filled = prefs()->embeddedYoutubeHTML("https://y.example.com/w", 2, 3);
    // The exact placeholder text is left open; what counts is that filling such a format returns
    // something.
    EXPECT_FALSE(filled.isEmpty());

    // Formats are looked up by service name. The entry "bad" holds a number where a format string
    // belongs, and asking for it gives null.
    store()->setObject("EmbeddedVideoHTMLFormatStrings",
        Value(Value::Dictionary({ { "dailymotion", Value("dm:%@") }, { "bad", Value(5) } })));
    EXPECT_EQ(prefs()->embeddedVideoHTML("dailymotion", "x7", 1, 1), "dm:x7");
    EXPECT_TRUE(prefs()->embeddedVideoHTML("bad", "x7", 1, 1).isNull());
    EXPECT_TRUE(prefs()->embeddedVideoHTML("dailymotion", "", 1, 1).isNull());
    EXPECT_TRUE(prefs()->embeddedHTML5VideoHTML("m.mp4", 1, 1, "p.jpg").isNull()) << "no format";
}

TEST_F(PreferencesTest, AServiceChosenForTheRunIsAnsweredButNeverStored)
{
    // Ordinary values are stored first, so the test can tell an answer for this run from a stored
    // one and see the stored ones return.
    store()->setObject("Host", Value("stored.example.com"));
    store()->setObject("Scheme", Value("https"));
    // A scheme of http is answered as given here, whereas a stored http was put back to https in
    // the empty host test.
    TSPreferences::setServiceForThisRun("http", "127.0.0.1:8123");
    EXPECT_EQ(prefs()->host(), "127.0.0.1:8123");
    EXPECT_EQ(prefs()->usageHost(), "127.0.0.1:8123");
    EXPECT_EQ(prefs()->scheme(), "http");
    EXPECT_EQ(store()->stringForKey("Host"), "stored.example.com");
    EXPECT_EQ(store()->stringForKey("Scheme"), "https");

    // Empty arguments end the override and the stored values answer again. It is set through a
    // static function, so leaving it in place could reach later tests.
    TSPreferences::setServiceForThisRun({}, {});
    EXPECT_EQ(prefs()->host(), "stored.example.com");
    EXPECT_EQ(prefs()->scheme(), "https");
}

/*
 * Feeds JSON to the preferences registry and checks what reaches the store, what is logged and who
 * is notified. A configuration arrives by a direct call with a dictionary, by the launch call that
 * reads the file in Documents, or by a posted notification with or without a body. The registry
 * filters keys and value types before storing, and getters may write a fallback back, so the order
 * of reads matters in places. The fixture supplies the device, the store and the log that the
 * tests share with the registry.
 */
#include "PreferencesTestSupport.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <thread>

using platform::Value;

namespace {

Value fixture(const char* name)
{
    // A failed read is recorded and parsing goes on with empty data, because a fatal assertion
    // cannot be used in a function that returns a value. The caller checks that it got a
    // dictionary.
    QByteArray data;
    const QString path = QStringLiteral(TESSARY_TEST_SOURCE_DIR "/fixtures/") + name;
    EXPECT_TRUE(platform::readFile(path, &data)) << path.toStdString();
    return platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
}

void writeConfigFile(const QByteArray& json)
{
    // The folder may not exist yet, and the write needs it.
    QDir().mkpath(QFileInfo(TSPreferences::configFilePath()).absolutePath());
    ASSERT_TRUE(platform::writeFileAtomically(TSPreferences::configFilePath(), json));
}

} // namespace

TEST_F(PreferencesTest, LayersApplyInOrderForTheRunningIdiomAndVariantOnly)
{
    // Each case names the running idiom and variant with the values their layers should leave. The
    // initial count differs between phone and pad, the usage host between the variants.
    struct Case {
        bool phone;
        bool china;
        bool hideFlip;
        const char* usageHost;
        std::int32_t initialCount;
    } cases[] = {
        { true, false, false, "usage.main.example.com", 25 },
        { false, false, true, "usage.main.example.com", 40 },
        { false, true, true, "usage.china.example.cn", 40 },
    };
    const Value config = fixture("config-layers.json");
    ASSERT_TRUE(config.isDictionary());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        // Idiom and variant must be set before the configuration is applied, since they choose the
        // layers that are read.
        device->setIdiom(c.phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        store()->setObject("ChinaVariantOverride", Value(c.china));
        // Messages from the previous case would otherwise satisfy the checks below. The store is
        // not cleared, so in the second case 40 has to replace the 25 stored by the first.
        log->clear();
        prefs()->applyConfigJSONWithDictionary(config);
        EXPECT_EQ(store()->boolForKey("ForceHideFlipButton"), c.hideFlip) << "phone " << c.phone;
        EXPECT_EQ(prefs()->usageHost(), c.usageHost) << "china " << c.china;
        EXPECT_EQ(prefs()->feedFetchInitialCount(), c.initialCount);
        // Other idioms and variants are never read, so never reported.
        EXPECT_FALSE(store()->objectForKey("TessaryCDNHost").isValid());
        EXPECT_FALSE(log->contains(platform::LogFlagError, "TessaryCDNHost"));
        // Keys the file may not set are reported at every application and change nothing.
        EXPECT_TRUE(log->contains(platform::LogFlagError, "Found unexpected config.json key ShowHints"));
        EXPECT_TRUE(log->contains(platform::LogFlagError, "Found unexpected config.json key NotASetting"));
        EXPECT_FALSE(store()->objectForKey("NotASetting").isValid());
    }
}

TEST_F(PreferencesTest, OnlyTheAllowedClassIsStoredAndNullRemoves)
{
    prefs()->registerStandardUserDefaults();
    // Stores valid values first, so that the rejected ones that follow have something they could
    // wrongly overwrite.
    prefs()->applyConfigJSONWithDictionary(platform::JSON::parse(
        R"({"HeartbeatInterval": 60, "UsageHost": "u.example.com"})", platform::JSON::Fragments::Allowed));
    // Three of these have the wrong class: text for a number, a number for text, a dictionary for
    // a list. The 1 for ForceHideFlipButton is a number, which is the class a switch is stored as,
    // so it is accepted and reads as true.
    prefs()->applyConfigJSONWithDictionary(platform::JSON::parse(
        R"({"HeartbeatInterval": "30", "ForceHideFlipButton": 1, "AppID": 12345, "DomainBlacklist": {"a": 1}})",
        platform::JSON::Fragments::Allowed));

    EXPECT_EQ(store()->integerForKey("HeartbeatInterval"), 60) << "the previous number stays";
    EXPECT_TRUE(log->contains(platform::LogFlagError,
        "Invalid object 30 (NSString) for key HeartbeatInterval (should be NSNumber)"));
    EXPECT_TRUE(store()->boolForKey("ForceHideFlipButton"));
    // This key had no earlier value, so the rejected one leaves it absent.
    EXPECT_FALSE(store()->objectForKey("AppID").isValid());
    EXPECT_TRUE(log->contains(platform::LogFlagError, "for key AppID (should be NSString)"));
    EXPECT_FALSE(store()->objectForKey("DomainBlacklist").isValid());

    prefs()->applyConfigJSONWithDictionary(
        platform::JSON::parse(R"({"UsageHost": null})", platform::JSON::Fragments::Allowed));
    // Must come before usageHost is called: that getter finds nothing, falls back to the default
    // host and stores it, after which the key is present again.
    EXPECT_FALSE(store()->persistentDomain().contains("UsageHost"));
    EXPECT_EQ(prefs()->usageHost(), prefs()->defaultHost());
    EXPECT_EQ(store()->stringForKey("UsageHost"), prefs()->defaultHost()) << "the fallback is stored again";
}

TEST_F(PreferencesTest, NullsAndWronglyTypedMembersInsideValuesAreDroppedBeforeStoring)
{
    // Every value here has the right outer class and faults only inside it. The faulty members are
    // taken out and the remainder is stored.
    prefs()->applyConfigJSONWithDictionary(platform::JSON::parse(R"({
        "DomainBlacklist": ["ads.example.com", null, 5, "track.example.com"],
        "MagazineCategories": [{"name": "News", "icon": null}, null],
        "geoCountryCode": {"cn": {"TessaryCDNPrefix": "cn"}, "br": "oops", "us": null},
        "EmbeddedVideoHTMLFormatStrings": {"vimeo": "v:%@", "bad": ["x"]}
    })",
        platform::JSON::Fragments::Allowed));
    EXPECT_EQ(store()->arrayForKey("DomainBlacklist"),
        Value(Value::Array({ Value("ads.example.com"), Value("track.example.com") })));
    // The null icon costs the category only that member, while the null beside it is dropped from
    // the list as a whole element.
    EXPECT_EQ(store()->arrayForKey("MagazineCategories"),
        Value(Value::Array({ Value(Value::Dictionary({ { "name", Value("News") } })) })));
    // The entry for br is text where a dictionary is needed and us is null, so only cn remains.
    EXPECT_EQ(store()->dictionaryForKey("geoCountryCode").keys(), std::vector<QString> { "cn" });
    EXPECT_EQ(
        store()->dictionaryForKey("EmbeddedVideoHTMLFormatStrings").keys(), std::vector<QString> { "vimeo" });
    // The path names the member by its position in the list as it arrived, before anything was
    // dropped.
    EXPECT_TRUE(
        log->contains(platform::LogFlagWarning, "at DomainBlacklist[1] in config.json key DomainBlacklist"));
    EXPECT_TRUE(log->contains(platform::LogFlagWarning, "at MagazineCategories[0].icon"));
    EXPECT_TRUE(log->contains(platform::LogFlagWarning, "at geoCountryCode.br"));
}

TEST_F(PreferencesTest, PushNotificationKeysFromTheFileCannotSwitchOnInternalTesting)
{
    prefs()->registerStandardUserDefaults();
    // The list names settings to switch on. Only the first of the four takes effect; the checks
    // below show the debug switches and internal testing still off.
    prefs()->applyConfigJSONWithDictionary(platform::JSON::parse(
        R"({"PushNotificationSettings": ["PushNotificationNewComments", "VavOvive", "DebugAllowUntrustedSSL", "DebugUseFakeContent"]})",
        platform::JSON::Fragments::Allowed));
    // Applies a second configuration through the notification, with the parsed object under
    // jsonObject. This makes the registry reload its cached fields, so the flags below are judged
    // after a reload as well.
    platform::NotificationCenter::defaultCenter().post(kTSConfigJSONDidUpdateNotification, {},
        Value(Value::Dictionary({ { "jsonObject",
            platform::JSON::parse(R"({"HeartbeatInterval": 10})", platform::JSON::Fragments::Allowed) } })));
    EXPECT_TRUE(store()->boolForKey("PushNotificationNewComments"));
    EXPECT_FALSE(prefs()->isInternalTesting());
    EXPECT_FALSE(prefs()->allowReportBugs());
    EXPECT_FALSE(store()->boolForKey("DebugAllowUntrustedSSL"));
    EXPECT_FALSE(prefs()->shouldUseFakeContent());
}

TEST_F(PreferencesTest, LaunchSeedsDocumentsFromTheShippedCopy)
{
    // Seeding happens only if Documents has no copy, so the test would prove nothing with a file
    // already there.
    ASSERT_FALSE(QFileInfo::exists(TSPreferences::configFilePath()));
    prefs()->applyConfigJSON();
    EXPECT_TRUE(QFileInfo::exists(TSPreferences::configFilePath()));
    // Zero is what an unset number reads as, so a positive value shows that the seeded file was
    // applied and not merely copied.
    EXPECT_GT(prefs()->feedFetchTimeoutInterval(), 0.0);
    EXPECT_GT(prefs()->usageSendRepeatInterval(), 0.0);
    EXPECT_GT(store()->doubleForKey("HeartbeatInterval"), 0.0);
    EXPECT_FALSE(prefs()->embeddedYoutubeHTMLFormatString().isEmpty());
    EXPECT_EQ(log->count(platform::LogFlagError), 0) << "the shipped file sets only allowed keys";
    EXPECT_EQ(log->count(platform::LogFlagWarning), 0);
    EXPECT_EQ(prefs()->unixTimeOfLastSuccessfulConfigUpdate(), 0.0) << "launch applies only";

    writeConfigFile("[1, 2]"); // not an object: nothing applied, nothing reported by the registry
    prefs()->applyConfigJSON();
    // The log was not cleared, so this covers both applications.
    EXPECT_EQ(log->count(platform::LogFlagError), 0);
}

TEST_F(PreferencesTest, AnAnnouncedCopyWithoutBodyIsReadFromDocuments)
{
    // A registry has to be in use before the post, since an announcement with none in use is
    // applied by nobody, as the last test shows.
    auto registry = prefs();
    writeConfigFile(
        R"({"LeafbookBaseURLMatchString": "leafbook.example.com", "idioms": ["not", "an", "object"]})");
    int posted = 0;
    // The token is declared after the counter that the block refers to, so it is destroyed first.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSPreferencesDidUpdateFromConfigJSONNotification, {},
        [&](const platform::Notification&) { ++posted; });

    // Without a body the registry reads the file written above. Delivery finishes before post
    // returns, which is why the checks follow without waiting.
    platform::NotificationCenter::defaultCenter().post(kTSConfigJSONDidUpdateNotification);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(registry->leafbookBaseURLMatchString(), "leafbook.example.com") << "cached fields reloaded";
    EXPECT_GT(registry->unixTimeOfLastSuccessfulConfigUpdate(), 0.0);
    // A level of the wrong type is left out with a warning, and the rest of the file still
    // applies.
    EXPECT_TRUE(log->contains(platform::LogFlagWarning, "Ignoring config.json level idioms"));
}

// Threads keep the registry they last had until they next ask, the one let go included: a
// configuration announced later is applied and announced by the registry in use alone.
TEST_F(PreferencesTest, ARegistryLetGoAppliesNoLaterConfiguration)
{
    // Asking once gives this thread its own hold on the registry that the next line lets go.
    EXPECT_FALSE(prefs()->isLowBandwidth()); // this thread has had a registry
    TSPreferences::resetSharedInstanceForTesting();
    auto& center = platform::NotificationCenter::defaultCenter();
    int posted = 0;
    auto token = center.addObserver(kTSPreferencesDidUpdateFromConfigJSONNotification, {},
        [&](const platform::Notification&) { ++posted; });
    // The body travels with the notification, so no file in Documents is involved.
    const auto announce = [&] {
        center.post(kTSConfigJSONDidUpdateNotification, {},
            Value(Value::Dictionary({ { "jsonObject",
                platform::JSON::parse(
                    R"({"HeartbeatInterval": 10})", platform::JSON::Fragments::Allowed) } })));
    };

    announce();
    EXPECT_EQ(posted, 0) << "no registry is in use";
    EXPECT_EQ(store()->doubleForKey("UnixTimeOfLastSuccessfulConfigUpdate"), 0.0);
    EXPECT_FALSE(store()->objectForKey("HeartbeatInterval").isValid());

    // The new registry is made on another thread on purpose. If this thread asked, it would swap
    // its old registry for the new one, and the old one could no longer be caught reacting.
    // Joining ensures that the new one is in use before the second announcement.
    std::thread([] { TSPreferences::sharedInstance(); }).join();
    announce();
    // Had the old registry reacted too, this count would be 2.
    EXPECT_EQ(posted, 1) << "the registry in use, once";
    EXPECT_EQ(store()->integerForKey("HeartbeatInterval"), 10);
}

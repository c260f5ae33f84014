/*
 * Checks what the app delegate works out from stored settings: whether an update is offered or
 * demanded, how launches are counted and what goes into a crash report. The tests put values
 * straight into the standard user defaults, then launch or call the delegate and look at its
 * answer, at the fake root's recorded calls or at the outside world's lists. When the values are
 * written matters: some must be in place before launch, others are meant to arrive after it.
 */
#include "AppTestSupport.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/TSPreferences.h"
#include "platform/base/UserDefaults.h"

#include <gmock/gmock.h>

namespace apptest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// An empty url removes the key instead of storing an empty string, so those cases test a missing
// download address. Empty versions are stored as they are.
void configure(const QString& latest, const QString& minimum, const QString& url)
{
    auto store = platform::UserDefaults::standard();
    store->setObject("AppLatestVersion", platform::Value(latest));
    store->setObject("AppMinimumVersion", platform::Value(minimum));
    if (url.isEmpty())
        store->removeObjectForKey("AppDownloadURL");
    else
        store->setObject("AppDownloadURL", platform::Value(url));
}

TEST_F(AppTest, UpdateAvailabilityComparesVersionsAsNumbers)
{
    struct Case {
        const char* version;
        const char* latest;
        const char* minimum;
        const char* url;
        bool available;
        bool required;
    };
    // "9" against "10" offers an update because 9 is below 10, though as text "9" sorts after
    // "10". "5.0b2" against "5.0" offers none, so the suffix doesn't make it older. The last two
    // rows show that without a download address or a latest version nothing is offered or
    // required, even with 5.4 below the minimum 5.5.
    const Case cases[] = {
        { "5.0b2", "5.0", "", "https://get/", false, false },
        { "5.0", "5.0.1", "", "https://get/", true, false },
        { "9", "10", "", "https://get/", true, false },
        { "5.4", "6.0", "5.5", "https://get/", true, true },
        { "5.6", "6.0", "5.5", "https://get/", true, false },
        { "5.4", "6.0", "5.5", "", false, false },
        { "5.4", "", "5.5", "https://get/", false, false },
    };
    for (const Case& c : cases) {
        // The std::string in the middle makes this compile, since two character pointers can't be
        // added.
        SCOPED_TRACE(c.version + std::string(" vs ") + c.latest);
        configure(c.latest, c.minimum, c.url);
        // Reset for each row, so a row can't inherit true from the one before.
        bool required = false;
        EXPECT_EQ(TSAppDelegate::isAppUpdateAvailable(c.version, &required), c.available);
        EXPECT_EQ(required, c.required);
    }
}

TEST_F(AppTest, TheUpdateAlertShowsOncePerProcessAndOpensTheDownload)
{
    launch();
    configure("999", "", "https://get.example/app"); // as a configuration arriving at once would
    advance(1.0);
    // An assertion that stops the test, because first() below needs an entry.
    ASSERT_EQ(root->calls.size(), 1);
    EXPECT_THAT(root->calls.first().toStdString(), HasSubstr("Update Available"));
    EXPECT_THAT(root->calls.first().toStdString(), HasSubstr("Cancel,Update"));
    root->alertDone("Update");
    EXPECT_THAT(opened, ElementsAre("https://get.example/app"));
    // The stored versions still call for an update here, so the refusal comes from the alert
    // having been shown already.
    EXPECT_FALSE(delegate->tryShowAppUpdateAlert());
    EXPECT_EQ(root->calls.size(), 1);
}

TEST_F(AppTest, ARequiredUpdateHasNoCancelButton)
{
    launch();
    // The minimum 998 lies above the running version as well, which turns the offer into a demand.
    configure("999", "998", "https://get.example/app");
    EXPECT_TRUE(delegate->tryShowAppUpdateAlert());
    EXPECT_THAT(root->calls.first().toStdString(), HasSubstr("Update Required"));
    EXPECT_THAT(root->calls.first().toStdString(), Not(HasSubstr("Cancel")));
}

TEST_F(AppTest, ANewVersionStartsItsOwnLaunchCount)
{
    // Both values must be stored before launch, which does the counting. The old version differs
    // from the running one, so the count restarts and gives 1, not 41.
    platform::UserDefaults::standard()->setObject("LastLaunchedVersion", platform::Value("0.0.1-old"));
    platform::UserDefaults::standard()->setInteger("CurrentVersionLaunchCount", 40);
    launch();
    EXPECT_EQ(TSPreferences::sharedInstance()->currentVersionLaunchCount(), 1);
    EXPECT_EQ(TSPreferences::sharedInstance()->lastLaunchedVersionString(), versionString());
}

TEST_F(AppTest, CrashReportsCarryWhatWasReadOnlyWithConsent)
{
    auto store = platform::UserDefaults::standard();
    launch();
    store->setObject("LastLoadedURLs", platform::Value("https://private.example/page"));
    store->setObject("LastViewedItemURLString", platform::Value("https://private.example/item"));
    // Ending the process and launching again makes the report describe what an earlier run left in
    // the store.
    endProcess();
    launch();
    delegate->setLastLaunchLog("user bob@example.com opened something");
    const QString plain = delegate->applicationLogForCrashReport(false);
    EXPECT_THAT(plain.toStdString(), HasSubstr("lastLaunchTime"));
    EXPECT_THAT(plain.toStdString(), Not(HasSubstr("private.example")));
    EXPECT_THAT(plain.toStdString(), Not(HasSubstr("bob@")));
    const QString chosen = delegate->applicationLogForCrashReport(true);
    EXPECT_THAT(chosen.toStdString(), HasSubstr("private.example"));
    // The log must follow its heading directly, on the next line.
    EXPECT_THAT(chosen.toStdString(), HasSubstr("Recent log:\nuser bob@"));
}

TEST_F(AppTest, LaunchStartsTheConfigurationDownloads)
{
    launch();
    // Looks for one entry, so launch may record others too.
    EXPECT_TRUE(outside.contains("configUpdates"));
}

} // namespace
} // namespace apptest

/*
 * Gives each root test a fresh set of shared services and a root whose requests to the outside are
 * written to lists instead of carried out. SetUp creates the services, recordingEnvironment wires
 * them and the recording callbacks into an environment, and makeRoot builds the root from it, so
 * SetUp must come first. TearDown drops the root before the services it was given.
 */
#include "RootTestSupport.h"

#include "foundation/TSPreferences.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/device/MemoryPasteboard.h"
#include "platform/device/Pasteboard.h"
#include "usage/TSUsageEvent.h"
#include "user/TSUser.h"

namespace apptest {

void RootTest::SetUp()
{
    AppTest::SetUp();
    // Media time 0 reads as "never resigned"; a running device is never there.
    advance(100);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    // The current user and the shared pasteboard are process-wide, so they are set here and again
    // in TearDown to keep one test's values from reaching the next.
    TSUser::setCurrentUser(nullptr);
    platform::Pasteboard::setShared(std::make_shared<platform::MemoryPasteboard>());
    itemSource = TSItemSource::create();
    sectionManager = TSSectionManager::create();
}

void RootTest::TearDown()
{
    // The root goes first because its environment holds shares of both services and callbacks that
    // point back at this fixture.
    testRoot.reset();
    itemSource.reset();
    sectionManager.reset();
    platform::Pasteboard::setShared(nullptr);
    TSUser::setCurrentUser(nullptr);
    AppTest::TearDown();
}

TSRootEnvironment RootTest::recordingEnvironment()
{
    // The callbacks capture this, so neither the environment nor a root made with it may outlive
    // the fixture.
    TSRootEnvironment environment;
    environment.itemSource = itemSource;
    environment.sectionManager = sectionManager;
    environment.beginUpdatingConfig = [this] { outside << QStringLiteral("beginUpdatingConfig"); };
    environment.isResolvingClientServerConflicts = [] { return false; };
    environment.isNetworkReachable = [] { return true; };
    environment.isWatchdogRunning = [] { return false; };
    environment.showSupportFAQs = [this] { outside << QStringLiteral("supportFAQs"); };
    environment.setSupportUserIdentifier
        = [this](const QString& id) { outside << QStringLiteral("supportUser ") + id; };
    // Read at the moment of the call, so a test can change audioStreaming after the root is made.
    environment.isAudioStreaming = [this] { return audioStreaming; };
    environment.resetAudioPlayer = [this] { outside << QStringLiteral("resetAudioPlayer"); };
    environment.addUsageEvent
        = [this](const std::shared_ptr<TSUsageEvent>& event) { usage << event->debugIdentifier(); };
    environment.logMetric = [this](const QString& name) { usage << QStringLiteral("metric:") + name; };
    environment.setUsageState = [this](const QString& key, const QString& value) {
        // Key k with value v is recorded as "state:k=v".
        usage << QStringLiteral("state:%1=%2").arg(key, value);
    };
    environment.openURL = [this](const platform::URL& url) {
        opened << url.absoluteString();
        return true;
    };
    environment.showBanner = [this](const TSRootEnvironment::Banner& banner) { banners.push_back(banner); };
    return environment;
}

std::shared_ptr<TestRoot> RootTest::makeRoot(std::shared_ptr<TSSection> restoreSection)
{
    // The new root is built before the previous one is released, and the recorded lists aren't
    // cleared between calls.
    testRoot = TSRootViewController::create<TestRoot>(std::move(restoreSection), 0, recordingEnvironment());
    return testRoot;
}

} // namespace apptest

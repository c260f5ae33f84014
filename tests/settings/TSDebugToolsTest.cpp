/*
 * Exercises the debug tools on real files in a temporary folder, on user defaults and on a made-up
 * current user. The fixture counts requests to quit instead of ending the process, and its settle
 * method alternates between pumping events and moving the clock until background work shows its
 * result. Tests usually store a setting, create a screen, start an action, settle, and then
 * compare files, alerts, requests or contents. Defaults, log level, mail composer and cloud
 * session are shared by the process, so they are set before the screen reads them and cleared when
 * the test is done.
 */
#include "SettingsTestSupport.h"

#include "settings/TSAddSectionsBatchViewController.h"
#include "settings/TSChaosMonkey.h"
#include "settings/TSCloudStorageSession.h"
#include "settings/TSDebugFlipSnapshotView.h"
#include "settings/TSDebugGridWindow.h"
#include "settings/TSDebugTextMetricsViewController.h"
#include "settings/TSExternalDebugViewController.h"
#include "settings/TSFileBrowserViewController.h"
#include "settings/TSFileSizeOperation.h"
#include "settings/TSInternalSettingsViewController.h"
#include "settings/TSLayoutGraphView.h"
#include "settings/TSSaveStateViewController.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSSettingsSlider.h"
#include "settings/TSTimeLogger.h"

#include "foundation/SharedOperationQueues.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSSectionManager.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using platform::Value;

namespace {

// ASSERT_TRUE needs a function returning void, which is why this returns nothing. A failed open
// leaves this helper but not the test that called it.
void toolsWrite(const QString& path, const QByteArray& data)
{
    // Creates the missing parent folders, so tests can name nested paths such as a/b/two.bin
    // without preparing them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the QFile goes out of scope, so the data is on disk once the helper
    // returns.
    file.write(data);
}

// The id goes in as "remoteid", and a null name falls back to the id. Sections made with one
// argument can therefore be recognised by either.
std::shared_ptr<TSSection> toolsSection(const QString& id, const QString& name = QString())
{
    auto section = std::make_shared<TSSection>();
    section->initWithDictionary(
        Value(Value::Dictionary { { "remoteid", id }, { "title", name.isNull() ? id : name } }));
    return section;
}

// Keeps the order of the sections, so comparing two of these lists checks their order as well as
// their members.
QStringList toolsIdentifiers(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    QStringList ids;
    for (const auto& section : sections)
        ids << section->identifier();
    return ids;
}

// Keeps every reported size in a list, so a test can tell "no report" from "a report of 0 bytes".
// The cancelled operation is checked by the list staying empty.
class TSFileSizeRecorder : public TSFileSizeOperationDelegate {
public:
    void fileSizeOperationDidFinish(TSFileSizeOperation& operation) override
    {
        sizes.push_back(operation.fileSize());
    }
    std::vector<std::uint64_t> sizes;
};

// Adds a quit counter, a current user and a temporary folder to the settings fixture, and gives
// the tests one way to wait for background work.
class TSDebugToolsTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // Actions that end the program reach this handler, so the test process survives and the
        // test can count them.
        TSSettingsViewController::setQuitHandler([this] { ++quits; });
        // The state copy test writes into the documents folder, and the file tools expect a folder
        // that exists.
        QDir().mkpath(platform::Paths::documents());
        user = TSUser::create();
        TSUser::setCurrentUser(user);
    }
    // The order matters: first the handler that points to this fixture goes, then pending user
    // files are written while the user is still set, then the user goes, and the base fixture
    // comes last.
    void TearDown() override
    {
        TSSettingsViewController::setQuitHandler({});
        TSUser::waitUntilFilesWritten();
        TSUser::setCurrentUser(nullptr);
        SettingsScreenTest::TearDown();
    }
    // Runs the disk queue's and the main thread's work, and the clock for the animations, until the
    // condition holds.
    bool settle(const std::function<bool()>& condition)
    {
        // Bounds the wait: 400 turns of 0.05 move the fixture's clock by 20 seconds at most, so a
        // condition that stays false fails the test instead of hanging it.
        for (int turn = 0; turn < 400; ++turn) {
            // Tested before pumping, so a condition that already holds costs no time and does not
            // move the clock.
            if (condition())
                return true;
            // Background work needs real time and the animations need the fixture's clock, so one
            // turn gives a little of both.
            testsupport::pumpUntil(condition, 0.02);
            advance(0.05);
        }
        // The last advance may be what makes the condition true, so it is asked once more.
        return condition();
    }

    int quits = 0;
    std::shared_ptr<TSUser> user;
    // Belongs to one test and is removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

// Measures a file, an empty folder and a tree with a link back to itself, then checks that an
// operation cancelled before it starts reports nothing.
TEST_F(TSDebugToolsTest, TheSizeWalkCountsEveryEntryAndACancelledOneTellsNobody)
{
    toolsWrite(folder.filePath(QStringLiteral("a/one.bin")), QByteArray(1000, 'x'));
    toolsWrite(folder.filePath(QStringLiteral("a/b/two.bin")), QByteArray(24, 'y'));
    QDir().mkpath(folder.filePath(QStringLiteral("empty")));
    // The first argument is the target, so a/loop points back to its own parent a. A walk that
    // followed links would go round in circles.
    QFile::link(folder.filePath(QStringLiteral("a")), folder.filePath(QStringLiteral("a/loop")));
    // Folder and link sizes depend on the file system, so they are asked from entrySize. Only file
    // contents are fixed: 1000 + 24 = 1024 bytes, plus the entries a, a/b and a/loop.
    const struct {
        const char* path;
        std::uint64_t expected;
    } rows[] = {
        { "a/one.bin", 1000 },
        { "empty", TSFileSizeOperation::entrySize(folder.filePath(QStringLiteral("empty"))) },
        { "a",
            TSFileSizeOperation::entrySize(folder.filePath(QStringLiteral("a"))) + 1024
                + TSFileSizeOperation::entrySize(folder.filePath(QStringLiteral("a/b")))
                + TSFileSizeOperation::entrySize(folder.filePath(QStringLiteral("a/loop"))) },
    };
    for (const auto& row : rows) {
        auto recorder = std::make_shared<TSFileSizeRecorder>();
        // Each row gets a new operation and a new recorder, so a size from an earlier row cannot
        // be taken for this one.
        auto operation = std::make_shared<TSFileSizeOperation>();
        operation->setPath(folder.filePath(QString::fromLatin1(row.path)));
        operation->setDelegate(recorder);
        diskOperationQueue()->addOperation(operation);
        // front() needs a size in the list, so the test stops here if none arrives in time.
        ASSERT_TRUE(settle([&] { return !recorder->sizes.empty(); })) << row.path;
        EXPECT_EQ(recorder->sizes.front(), row.expected) << row.path << ": the link is counted, not followed";
    }
    auto recorder = std::make_shared<TSFileSizeRecorder>();
    auto cancelled = std::make_shared<TSFileSizeOperation>();
    cancelled->setPath(folder.path());
    cancelled->setDelegate(recorder);
    // Cancelled before it is queued, so the outcome does not depend on how fast the disk queue is.
    cancelled->cancel();
    diskOperationQueue()->addOperation(cancelled);
    cancelled->waitUntilFinished();
    // The operation has finished by now, but a report could still be waiting for the main thread.
    // Running the events gives it the chance to arrive before the list is checked.
    testsupport::pumpEvents();
    EXPECT_TRUE(recorder->sizes.empty());
}

// Builds a small tree and checks the header, the background listing of cached images, the reading
// of text files, long names, and what happens to the size walk when the screen goes away.
TEST_F(TSDebugToolsTest, TheFileBrowserListsFoldersAndOpensFilesAsTheyAre)
{
    toolsWrite(folder.filePath(QStringLiteral("docs/only.txt")), "hello");
    toolsWrite(folder.filePath(QStringLiteral("docs/data.json")), "{\"b\":[1,2]}");
    toolsWrite(folder.filePath(QStringLiteral("docs/PHOTO.JPG")), QByteArray("\xff\xd8\xff\xe0\x01", 5));
    // This name has 44 characters, more than the 30 a row may show.
    toolsWrite(folder.filePath(QStringLiteral("docs/a-file-name-that-is-far-too-long-to-show.txt")), "x");
    toolsWrite(folder.filePath(QStringLiteral("CachedImages/ab/1.jpg")), "j");
    toolsWrite(folder.filePath(QStringLiteral("CachedImages/cd/ef/2.png")), "p");
    toolsWrite(folder.filePath(QStringLiteral("CachedImages/cd/notes.txt")), "t");
    QDir().mkpath(folder.filePath(QStringLiteral("single")));
    toolsWrite(folder.filePath(QStringLiteral("single/x")), "x");

    auto root = TSFileBrowserViewController::createWithPath(folder.path());
    // The header method takes a table, and this one serves as that argument; the browser is not
    // shown yet.
    auto table = platform::TableView::create();
    // Asked before the size is known, so the header has to carry the placeholder.
    EXPECT_TRUE(root->titleForHeaderInSection(*table, 0).endsWith(QStringLiteral(", Computing size\u2026")));
    // The size arrives later from a background walk; kUnknownSize marks the time before that, so 0
    // stays a valid size.
    ASSERT_TRUE(settle([&] { return root->recursiveSize() != TSFileBrowserViewController::kUnknownSize; }));
    // Counts the direct children docs, CachedImages and single, so a folder counts as one and
    // files inside it are not added.
    EXPECT_TRUE(root->titleForHeaderInSection(*table, 0).startsWith(QStringLiteral("3 files (")));
    // The subtitle uses the singular for one entry, while the header keeps "files" for any number,
    // as the next check shows.
    EXPECT_EQ(root->subtitleForChildPath(QStringLiteral("single")), QStringLiteral("1 file"));

    auto single = TSFileBrowserViewController::createWithPath(folder.filePath(QStringLiteral("single")));
    EXPECT_TRUE(single->titleForHeaderInSection(*table, 0).startsWith(QStringLiteral("1 files")));

    auto images
        = TSFileBrowserViewController::createWithPath(folder.filePath(QStringLiteral("CachedImages")));
    // The path list may be read once the flag is off. Before that the background listing is still
    // running.
    ASSERT_TRUE(settle([&] { return !images->isListingChildPaths(); })) << "listed off the main thread";
    QStringList listed = images->childPaths();
    // Sorted here because the order in which the folders are walked is not part of what is
    // checked.
    listed.sort();
    // The cached images come as one flat list of paths relative to the folder, at whatever depth
    // they lie, and notes.txt is left out.
    EXPECT_EQ(listed, QStringList({ "ab/1.jpg", "cd/ef/2.png" }));

    const QString docs = folder.filePath(QStringLiteral("docs"));
    EXPECT_EQ(TSFileBrowserViewController::textOfFile(docs + "/only.txt"), QStringLiteral("hello"));
    // Looks for the key and not for the whole text, so the viewer is free to lay the JSON out
    // differently.
    EXPECT_TRUE(
        TSFileBrowserViewController::textOfFile(docs + "/data.json").contains(QStringLiteral("\"b\"")));
    EXPECT_TRUE(TSFileBrowserViewController::textOfFile(docs + "/PHOTO.JPG").isNull())
        << "not UTF-8, and JPG is not jpg";
    auto browser = TSFileBrowserViewController::createWithPath(docs);
    show(browser);
    // The row is looked up by name, so the test does not depend on how the folder is sorted.
    const int longRow
        = browser->childPaths().indexOf(QStringLiteral("a-file-name-that-is-far-too-long-to-show.txt"));
    const auto cell
        = browser->cellForRowAtIndexPath(*browser->tableView(), platform::IndexPath::forRow(longRow, 0));
    // The 30 characters include the ellipsis: 29 from the name and one sign in place of the other
    // 15.
    EXPECT_EQ(cell->textLabel()->text().size(), 30);
    EXPECT_TRUE(cell->textLabel()->text().endsWith(QStringLiteral("\u2026")));

    // Leaving before the size is known drops the walk; coming back starts it again.
    auto leaving = TSFileBrowserViewController::createWithPath(docs);
    (void)leaving->titleForHeaderInSection(*table, 0);
    // Asking for the header just above is what starts the walk, so an operation has to be there
    // now.
    ASSERT_NE(leaving->sizeOperation(), nullptr);
    // Called directly on a screen that was not shown, since it is the callback itself that has to
    // drop the operation.
    leaving->viewDidDisappear(false);
    EXPECT_EQ(leaving->sizeOperation(), nullptr);
}

// Switches single log flags on and off and checks the running level, the stored level and the
// switch on the settings screen against each other.
TEST_F(TSDebugToolsTest, LoggingSwitchesAreBitsOfTheOneLevelAndOutliveTheRun)
{
    // The level belongs to the whole process, so it is kept here and put back at the end.
    const std::uint32_t before = platform::Logger::level();
    // Starts with error, warning and usage on, so the test can add one flag, remove one and leave
    // two alone.
    platform::Logger::setLevel(
        platform::LogFlagError | platform::LogFlagWarning | TSInternalSettingsViewController::kLogUsage);
    // Setting a flag that is already on must not write to user defaults, or a level the user did
    // not choose would outlive the run.
    TSInternalSettingsViewController::setShouldLog(true, TSInternalSettingsViewController::kLogUsage);
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(QStringLiteral("LogLevel")).isValid())
        << "already on: nothing changes";
    TSInternalSettingsViewController::setShouldLog(true, TSInternalSettingsViewController::kLogNetwork);
    TSInternalSettingsViewController::setShouldLog(false, TSInternalSettingsViewController::kLogUsage);
    // Network was added and usage removed; error and warning were there from the start and must
    // still be set.
    const std::uint32_t expected
        = platform::LogFlagError | platform::LogFlagWarning | TSInternalSettingsViewController::kLogNetwork;
    EXPECT_EQ(platform::Logger::level(), expected) << "only those bits moved";
    // The level is an unsigned 32-bit value but is stored as a signed 64-bit integer, hence the
    // cast.
    EXPECT_EQ(platform::UserDefaults::standard()->integerForKey(QStringLiteral("LogLevel")),
        std::int64_t(expected));
    auto screen = TSInternalSettingsViewController::create();
    screen->setFilename(QStringLiteral("settings-internal"));
    // The switch reads the level now in force, so it shows a change that was made without the
    // screen.
    EXPECT_EQ(screen->settingsProperty(QStringLiteral("shouldLogNetwork")), Value(true));
    platform::Logger::setLevel(before);
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("LogLevel"));
}

// Runs the internal actions one after the other: the entry that depends on a setting, the two that
// quit, the address for deleting stored data, and the alerts in front of that deletion.
TEST_F(TSDebugToolsTest, InternalActionsThatEndTheProgramEndItNormallyAfterWriting)
{
    auto screen = TSInternalSettingsViewController::create();
    screen->setFilename(QStringLiteral("settings-internal"));
    const auto defaults = platform::UserDefaults::standard();
    // Reads the keys from the screen's present sections, so it must be called again after a
    // reload.
    const auto keys = [&] {
        QStringList found;
        for (const Value& section : screen->sections().elements())
            for (const Value& item : section.value(QStringLiteral("items")).elements())
                found << TSSettingsString(item, QStringLiteral("key"));
        return found;
    };
    // An interval of 0 hides the entry for queueing offline requests and 60 brings it back. The
    // sections are rebuilt by reloadSettings, so it has to follow the change.
    defaults->setObject(QStringLiteral("QueuedNetworkRequestExpirationInterval"), Value(0.0));
    screen->reloadSettings();
    EXPECT_FALSE(keys().contains(QStringLiteral("UserCanQueueOfflineRequests")));
    defaults->setObject(QStringLiteral("QueuedNetworkRequestExpirationInterval"), Value(60.0));
    screen->reloadSettings();
    EXPECT_TRUE(keys().contains(QStringLiteral("UserCanQueueOfflineRequests")));
    defaults->removeObjectForKey(QStringLiteral("QueuedNetworkRequestExpirationInterval"));

    defaults->setObject(QStringLiteral("TSDeviceUDIDHash"), Value(QStringLiteral("cached")));
    screen->wipeCachedUUID();
    // The stored hash has to be gone by the time the quit is counted, because nothing after the
    // quit would run in the real program.
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("TSDeviceUDIDHash")).isValid());
    EXPECT_EQ(quits, 1) << "through the normal end";
    screen->removeDocumentsAndCaches();
    // The action leaves a mark in user defaults and then quits; the check is on the mark, not on
    // deleted files.
    EXPECT_TRUE(defaults->boolForKey(QStringLiteral("DebugShouldDeleteEverything")));
    EXPECT_EQ(quits, 2);
    // The mark asks for everything to be deleted, so it must not stay in the defaults.
    defaults->removeObjectForKey(QStringLiteral("DebugShouldDeleteEverything"));

    // The user store's address: HTTPS to the service, its values escaped.
    const platform::URL url
        = TSInternalSettingsViewController::userStoreDeleteAllURL(42, QStringLiteral("a&b=c d"));
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    // "a&b=c d" becomes "a%26b%3Dc%20d". Left unescaped, the ampersand would end the code and
    // start a new parameter named b.
    EXPECT_TRUE(url.absoluteString().endsWith(
        QStringLiteral("/int/userstore/deleteAll?user_id=42&code=a%26b%3Dc%20d")))
        << url.absoluteString().toStdString();
    // Without a confirmation word nothing is sent.
    testsupport::ExpectAssertions log;
    screen->clearAdFrequencyCapping();
    // The next line takes the last alert from the list, which needs at least one.
    ASSERT_FALSE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::AlertView::visibleAlerts().back()->title(), QStringLiteral("Couldn't Clear Ad Cap"));
    platform::AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);
    // Gives the dismissal time to finish, so that the last visible alert further down is the new
    // question and not this one.
    advance(0.5);
    // With one, it asks before anything is deleted, and a cancel sends nothing.
    defaults->setObject(QStringLiteral("DebugUserStoreDeleteCode"), Value(QStringLiteral("word")));
    // The count is compared with itself and not with 0, so requests started elsewhere do not
    // disturb the check.
    const std::size_t before = TSHTTPRequest::activeRequests().size();
    screen->clearAdFrequencyCapping();
    ASSERT_FALSE(platform::AlertView::visibleAlerts().empty());
    const auto confirm = platform::AlertView::visibleAlerts().back();
    EXPECT_EQ(confirm->title(), QStringLiteral("Clear Ad Cap?"));
    // At this point the question is merely on screen, so no request may have been started yet.
    EXPECT_EQ(TSHTTPRequest::activeRequests().size(), before);
    // The alert is asked for its cancel button, so the test does not rely on the order of the
    // buttons.
    confirm->dismissWithClickedButtonIndex(confirm->cancelButtonIndex(), false);
    advance(0.5);
    EXPECT_EQ(TSHTTPRequest::activeRequests().size(), before);
    defaults->removeObjectForKey(QStringLiteral("DebugUserStoreDeleteCode"));
}

// Saves the state twice to the same place. The second run meets the copy made by the first and has
// to get through all the same.
TEST_F(TSDebugToolsTest, TheStateCopyReplacesTheEarlierOne)
{
    const QString state = folder.filePath(QStringLiteral("state"));
    platform::UserDefaults::standard()->setObject(QStringLiteral("DebugStatePath"), Value(state));
    toolsWrite(QDir(platform::Paths::documents()).filePath(QStringLiteral("kept.txt")), "one");
    auto screen = TSInternalSettingsViewController::create();
    for (int run = 0; run < 2; ++run) {
        screen->saveContentDocumentsCaches();
        // The copy keeps the name of the documents folder, so kept.txt is expected at state, then
        // that name, then the file.
        const QString copy
            = QDir(state).filePath(QFileInfo(platform::Paths::documents()).fileName() + "/kept.txt");
        // Waits for both signs of the end: no alert on screen any more and the file in its place.
        // The run number in the message tells the first save from the second.
        ASSERT_TRUE(settle([&] {
            return platform::AlertView::visibleAlerts().empty() && QFile::exists(copy);
        })) << run;
    }
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugStatePath"));
}

// Drives the monkey through preference changes and the fixture's clock, and checks that the time
// logger answers 0 whether or not a log was begun.
TEST_F(TSDebugToolsTest, TheChaosMonkeyFollowsItsSettingAndTheTimeLoggerMeasuresNothing)
{
    // With the setting off there is no shared monkey, so the test creates one of its own.
    EXPECT_EQ(TSChaosMonkey::sharedMonkey(), nullptr);
    auto monkey = TSChaosMonkey::create();
    // Stores the value and then reports the change by hand, with the opposite value as the old
    // one. The monkey listens to the report, so both steps are needed.
    const auto change = [](const QString& name, bool value) {
        platform::UserDefaults::standard()->setBool(name, value);
        TSPreferences::sharedInstance()->userDidChangeSettingKey(name, Value(!value), Value(value));
    };
    // A change to another key must be ignored.
    change(QStringLiteral("somethingElse"), true);
    EXPECT_FALSE(monkey->isMonkeying());
    testsupport::ExpectAssertions log;
    // Start and stop are logged at info level, so that level must be on for the counts below.
    platform::Logger::setLevel(platform::Logger::level() | platform::LogFlagInfo);
    change(QStringLiteral("chaosMonkey"), true);
    change(QStringLiteral("chaosMonkey"), true);
    EXPECT_TRUE(monkey->hasTimer());
    advance(3.1);
    // The setting was switched on twice. A second timer would give 6 ticks in 3.1 seconds instead
    // of 3.
    EXPECT_EQ(monkey->ticks(), 3u) << "one timer, one tick a second";
    change(QStringLiteral("chaosMonkey"), false);
    // The monkey is already stopped by the setting. This second stop must do nothing, which is why
    // "stopped" may be logged just once.
    monkey->setIsMonkeying(false);
    EXPECT_FALSE(monkey->hasTimer());
    EXPECT_EQ(log.count(platform::LogFlagInfo, QStringLiteral("Chaos Monkey started")), 1);
    EXPECT_EQ(log.count(platform::LogFlagInfo, QStringLiteral("Chaos Monkey stopped")), 1);
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("chaosMonkey"));

    TSTimeLogger::beginTimeLog(QStringLiteral("buildPages"));
    // The log was begun and still gives 0, as does the next call for a name that was not begun.
    EXPECT_EQ(TSTimeLogger::endTimeLog(QStringLiteral("buildPages"), QStringLiteral("page 3")), 0);
    EXPECT_EQ(TSTimeLogger::endTimeLogIfFrameWouldBeDropped(QStringLiteral("never begun"), QString()), 0);
}

// Checks file names and parsing first, then a full round: save the contents, change them, restore
// them, and try to restore a file with nothing in it.
TEST_F(TSDebugToolsTest, SavedContentsComeBackAndAFileThatAddsNothingChangesNothing)
{
    // The date comes in the user's format. Slashes and colons become dashes and the comma goes, as
    // they would be trouble in a file name; dots stay, as the second case shows.
    EXPECT_EQ(TSSaveStateViewController::fileNameForSave(QString(), QStringLiteral("12/10/26, 5:49:40 PM")),
        QStringLiteral("12-10-26 5-49-40 PM.json"));
    EXPECT_EQ(
        TSSaveStateViewController::fileNameForSave(QStringLiteral("pat"), QStringLiteral("10.12.26 17:49")),
        QStringLiteral("pat - 10.12.26 17-49.json"));
    // What is not an array of sections gives an empty list and no error. In the mix, the number,
    // the string, the entry without an id and the second "a" are dropped, which leaves a and c.
    const struct {
        const char* name;
        QByteArray data;
        QStringList sections;
    } files[] = {
        { "an empty array", "[]", {} },
        { "an object", "{\"remoteid\": \"a\"}", {} },
        { "a string", "\"a\"", {} },
        { "broken JSON", "[{", {} },
        { "a mix",
            "[{\"remoteid\": \"a\"}, 3, \"b\", {\"remoteid\": \"c\"}, {\"title\": \"no id\"}, {\"remoteid\": "
            "\"a\"}]",
            { "a", "c" } },
    };
    for (const auto& file : files)
        EXPECT_EQ(
            toolsIdentifiers(TSSaveStateViewController::sectionsFromSavedData(file.data)), file.sections)
            << file.name;

    platform::UserDefaults::standard()->setObject(
        QStringLiteral("CloudStorageFolder"), Value(folder.filePath(QStringLiteral("cloud"))));
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("CloudStorageAppKey"), Value(QStringLiteral("k")));
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("CloudStorageAppSecret"), Value(QStringLiteral("s")));
    // Drops the session that may already exist, so that the next one is made with the settings
    // stored above.
    TSCloudStorageSession::setSharedSession(nullptr);
    user->addTOCSections({ toolsSection(QStringLiteral("one")), toolsSection(QStringLiteral("two")) });
    auto screen = TSSaveStateViewController::create();
    show(screen);
    ASSERT_TRUE(TSCloudStorageSession::sharedSession()->isLinked());
    // The listing is optional: no value means it has not arrived, an empty one means the folder
    // holds no files. The two must not be mixed up.
    ASSERT_TRUE(settle([&] { return screen->metadata().has_value(); }));
    EXPECT_TRUE(screen->metadata()->empty());
    screen->saveStateToDropbox();
    // The listing may have no value while it is read again, so it is tested before its size is
    // asked.
    ASSERT_TRUE(settle([&] { return screen->metadata() && screen->metadata()->size() == 1; }));
    EXPECT_EQ(screen->lastProgressText(), QStringLiteral("Uploaded"));
    const QString saved = screen->metadata()->front().filename;
    // The name is made from the current date, so the test checks for forbidden characters instead
    // of an exact text.
    EXPECT_FALSE(saved.contains(QLatin1Char(':')) || saved.contains(QLatin1Char('/'))
        || saved.contains(QLatin1Char(',')));

    // The contents are replaced by another section, so getting exactly "one" and "two" back shows
    // that restoring replaces and does not merge.
    user->removeTOCSections(user->tocSections());
    user->addTOCSections({ toolsSection(QStringLiteral("three")) });
    screen->restoreEntryAtIndex(0);
    ASSERT_TRUE(settle([&] { return screen->lastProgressText() == QLatin1String("Restored"); }));
    EXPECT_EQ(toolsIdentifiers(user->tocSections()), QStringList({ "one", "two" }));

    // A file that the contents cannot take anything from leaves them as they are.
    toolsWrite(TSCloudStorageSession::sharedSession()->folderPath() + "/empty.json", "[]");
    // The file was written behind the screen's back, so the listing has to be read again before it
    // can be chosen.
    screen->refreshDirectoryContentsFromDropbox();
    ASSERT_TRUE(settle([&] { return screen->metadata()->size() == 2; }));
    // The other file is named after the date, so either may be listed first; the index is worked
    // out from the name.
    const auto index
        = std::size_t(screen->metadata()->front().filename == QLatin1String("empty.json") ? 0 : 1);
    screen->restoreEntryAtIndex(index);
    // An empty array is valid JSON but holds no sections. Restoring it must be reported as failed
    // instead of emptying the contents, which the next check confirms.
    ASSERT_TRUE(settle([&] { return screen->lastProgressText().startsWith(QLatin1String("Failed")); }));
    EXPECT_EQ(toolsIdentifiers(user->tocSections()), QStringList({ "one", "two" }));
    // The last result goes away by itself.
    advance(3.0);
    // No superview means the progress view was taken off the screen and not just hidden.
    EXPECT_EQ(screen->progressView()->superview(), nullptr);
    for (const char* key : { "CloudStorageFolder", "CloudStorageAppKey", "CloudStorageAppSecret" })
        platform::UserDefaults::standard()->removeObjectForKey(QString::fromLatin1(key));
    // The session still knows the folder of this test, so it goes together with the settings.
    TSCloudStorageSession::setSharedSession(nullptr);
}

// Sets a folder but no application key or secret, and checks that the save screen is usable and
// tells the user where the files go.
TEST_F(TSDebugToolsTest, OutOfTheBoxTheSaveScreenSavesToTheLocalFolderItNames)
{
    QTemporaryDir folder;
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("CloudStorageFolder"), Value(folder.filePath(QStringLiteral("cloud"))));
    // Without this the screen could get a session made earlier for another folder.
    TSCloudStorageSession::setSharedSession(nullptr);
    auto screen = TSSaveStateViewController::create();
    show(screen);
    ASSERT_EQ(screen->tableView()->numberOfSections(), 2) << "no application key is needed for a folder";
    const QString footer = screen->titleForFooterInSection(*screen->tableView(), 0);
    EXPECT_TRUE(footer.contains(folder.filePath(QStringLiteral("cloud")))) << footer.toStdString();
    // The folder was not created by the test, so finding it here shows that the session made it.
    EXPECT_TRUE(QFileInfo(TSCloudStorageSession::sharedSession()->folderPath()).isDir());
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("CloudStorageFolder"));
    TSCloudStorageSession::setSharedSession(nullptr);
}

// Plants marked values in user defaults and in a log file, then searches the filtered defaults,
// the report and the content mail for them.
TEST_F(TSDebugToolsTest, TheDiagnosticsCarryNoSecrets)
{
    // Keeps the messages in memory, so the test can read what would have been sent. It says that
    // mail can be sent, or there would be nothing to record.
    auto composer = std::make_shared<platform::RecordingMailComposer>();
    composer->setCanSendMail(true);
    platform::MailComposer::setShared(composer);
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("InstapaperPassword"), Value(QStringLiteral("hunter2")));
    defaults->setObject(QStringLiteral("ServiceSessionCookie"), Value(QStringLiteral("cookie-value")));
    // The filter gets the complete defaults, as the report would, and not a small dictionary made
    // for the test.
    const Value filtered
        = TSExternalDebugViewController::filteredUserDefaultsDict(defaults->dictionaryRepresentation());
    EXPECT_FALSE(filtered.contains(QStringLiteral("InstapaperPassword")));
    // Here the key may stay as long as its value does not; the password entry above must be gone
    // altogether.
    EXPECT_NE(
        filtered.value(QStringLiteral("ServiceSessionCookie")).toString(), QStringLiteral("cookie-value"));

    // Checked before the addresses are replaced below, so this looks at the built-in ones.
    for (const auto& url : TSExternalDebugViewController::probeURLs())
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << url.absoluteString().toStdString();
    // The probes themselves ask the loopback server.
    testsupport::LoopbackServer server;
    server.serve("/ok", "fine");
    server.serve("/missing", "gone", "text/plain", 404);
    // One address answers normally and one with 404, so the network section has a good and a
    // failing probe without leaving the machine.
    TSExternalDebugViewController::setProbeURLsForTesting(std::vector<platform::URL> {
        server.url(QStringLiteral("/ok")), server.url(QStringLiteral("/missing")) });
    EXPECT_EQ(TSExternalDebugViewController::statusTextForCode(404), QStringLiteral("not found"));

    // The log folder is this test's own, so that the report takes its files from there.
    ASSERT_TRUE(platform::Logger::enableFileLogging(folder.filePath(QStringLiteral("Logs"))));
    // The password sits inside an address in a log line, where filtering the defaults by key would
    // not find it.
    toolsWrite(QDir(platform::Logger::logFolder()).filePath(QStringLiteral("tessary-test.log")),
        "GET https://api.example/v1/x?password=hunter2&n=1\n");
    auto screen = std::make_shared<TSExternalDebugViewController>();
    show(screen);
    QStringList titles;
    for (const Value& section : screen->sections().elements())
        titles << section.value(QStringLiteral("title")).toString();
    EXPECT_EQ(titles, QStringList({ "System", "Memory", "Disk", "Server", "Network" })) << "no carrier here";
    // Four items are expected while there is no memory warning to report.
    EXPECT_EQ(screen->sections().at(1).value(QStringLiteral("items")).size(), 4u)
        << "no warning, no last warning";

    const auto message = screen->reportMessage(QStringLiteral("listing"));
    // Without this flag the loop would also pass if the log were missing from the report, and its
    // contents would not have been checked at all.
    bool sawLog = false;
    for (const auto& attachment : message.attachments) {
        EXPECT_EQ(attachment.mimeType, QStringLiteral("text/plain")) << attachment.fileName.toStdString();
        EXPECT_FALSE(attachment.data.contains("hunter2")) << attachment.fileName.toStdString();
        EXPECT_FALSE(attachment.data.contains("cookie-value")) << attachment.fileName.toStdString();
        sawLog = sawLog || attachment.fileName == QLatin1String("tessary-test.log");
    }
    EXPECT_TRUE(sawLog);

    // The serialized content goes out as the internal tools' mail, with the same secrets kept out.
    defaults->setObject(QStringLiteral("LastSharedLink"),
        Value(QStringLiteral("https://api.example/v1/x?oauth_token=tok-77&n=1")));
    // The key stored just above sounds harmless and the token is inside the value, so dropping
    // keys by name would not be enough here.
    TSInternalSettingsViewController::create()->emailContent();
    ASSERT_FALSE(composer->messages().empty());
    // The composer keeps the messages in order, so the last one is the content mail just sent.
    const auto& content = composer->messages().back();
    EXPECT_TRUE(content.subject.isEmpty());
    // Each text begins with a line break, so it has to stand at the start of a line in the body.
    for (const char* line :
        { "\nSerialized Content from Tessary ", "\nGit commit: ", "\nSystem version: ", "\nDevice: " })
        EXPECT_TRUE(content.body.contains(QString::fromLatin1(line))) << line;
    QStringList names;
    for (const auto& attachment : content.attachments) {
        names << attachment.fileName;
        EXPECT_EQ(attachment.mimeType, QStringLiteral("text/plain")) << attachment.fileName.toStdString();
        for (const char* secret : { "hunter2", "cookie-value", "tok-77" })
            EXPECT_FALSE(attachment.data.contains(secret)) << attachment.fileName.toStdString() << secret;
    }
    // Compares names and order, so an extra or a missing attachment fails the test.
    EXPECT_EQ(names, QStringList({ "offlinecontent.json", "config.txt", "userDefaults.txt" }));
    defaults->removeObjectForKey(QStringLiteral("LastSharedLink"));
    defaults->removeObjectForKey(QStringLiteral("InstapaperPassword"));
    defaults->removeObjectForKey(QStringLiteral("ServiceSessionCookie"));
    // Logging to a file ends before the fixture removes the temporary folder the log is in.
    platform::Logger::disableFileLogging();
    platform::MailComposer::setShared(nullptr);
    // With no value set, the screen goes back to its own probe addresses.
    TSExternalDebugViewController::setProbeURLsForTesting(std::nullopt);
}

// Checks calculations that need no waiting: names for aspect ratios, grid lines, captions for text
// samples and the frames in the snapshot panel.
TEST_F(TSDebugToolsTest, RatiosGridsAndSamplesFollowTheirRules)
{
    // A ratio near a known one takes its name: 0.36 is close to 1/3 and gives "3:1", 0.8 is close
    // to 3/4 and gives "4:3". 0.87 lies between 3/4 and 1, too far from both, and is printed as a
    // number.
    const struct {
        float ratio;
        const char* name;
    } ratios[] = { { 0.36f, "3:1" }, { 0.5f, "2:1" }, { 0.66f, "3:2" }, { 0.8f, "4:3" }, { 1.0f, "1:1" },
        { 0.87f, "0.87" } };
    for (const auto& row : ratios)
        EXPECT_EQ(TSLayoutGraphView::stringForAspectRatio(row.ratio), QString::fromLatin1(row.name))
            << row.ratio;

    TSDebugGridWindow grid;
    grid.setMajorGridSpacing(40);
    grid.setMinorGridDivisions(5);
    auto lines = grid.gridLinesForLength(80);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_TRUE(lines[0].major && lines[5].major && !lines[1].major);
    EXPECT_FLOAT_EQ(lines[1].offset, 8);
    // With 0 divisions there is nothing to divide by, so just the major lines are left: 80 / 40 =
    // 2.
    grid.setMinorGridDivisions(0);
    lines = grid.gridLinesForLength(80);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].major);
    grid.setMajorGridSpacing(12.6f);
    // The spacing is rounded to a whole number, 12.6 to 13.
    EXPECT_FLOAT_EQ(grid.majorGridSpacing(), 13);
    EXPECT_FALSE(grid.isUserInteractionEnabled()) << "touches go through";

    // The first two settings are printed with their defaults when missing, while maxWidth and
    // lineHeightMultiple appear only if the sample has them, as the next case shows.
    EXPECT_EQ(
        TSDebugTextMetricsViewController::captionForSample(Value(Value::Dictionary { { "text", "x" } })),
        QStringLiteral("(constantLineHeight=NO, maxNumberOfLines=0)"));
    EXPECT_EQ(TSDebugTextMetricsViewController::captionForSample(
                  Value(Value::Dictionary { { "useConstantLineHeight", true }, { "numberOfLines", 2 },
                      { "maxWidth", 280 }, { "lineHeightMultiple", 1.5 } })),
        QStringLiteral(
            "(constantLineHeight=YES, maxNumberOfLines=2, maxWidth=280.0, lineHeightMultiple=1.5)"));
    EXPECT_GT(TSDebugTextMetricsViewController::samples().size(), 3u) << "the shipped samples";

    // The snapshot panel without pictures: six grey places and both names, in two rows of three.
    auto panel = std::make_shared<TSDebugFlipSnapshotView>(platform::Rect(0, 0, 1000, 800));
    // Frames are set during layout, so a pass is forced before they are read.
    panel->setNeedsLayout();
    panel->layoutIfNeeded();
    // The middle picture is centred: (1000 - 300) / 2 = 350. The upper row ends 20 above the
    // middle of the panel at 400, so it starts at 400 - 20 - 240 = 140.
    EXPECT_EQ(panel->currentCachedImageView()->frame(), platform::Rect(350, 400 - 20 - 240, 300, 240));
    // Index 3 is the first of the lower row, which starts 20 below the middle. It lies one picture
    // and one gap left of the centre: 350 - 20 - 300 = 30.
    EXPECT_EQ(panel->imageViewAt(3)->frame(), platform::Rect(350 - 20 - 300, 420, 300, 240));
    EXPECT_EQ(panel->cachedLabel()->text(), QStringLiteral("Cached Snapshots"));
    // The label of the live row stands 20 below that row, at 420 + 240 + 20 = 680.
    EXPECT_FLOAT_EQ(panel->liveLabel()->frame().minY(), 420 + 240 + 20);
}

// Checks the page-full test with few and with many sections, and that the batch screen adds
// nothing while there are no new sections to take.
TEST_F(TSDebugToolsTest, BatchAddingFillsTheContentsPagesFromNewSections)
{
    std::vector<std::shared_ptr<TSSection>> held;
    for (int i = 0; i < 5; ++i)
        held.push_back(toolsSection(QStringLiteral("held%1").arg(i)));
    user->addTOCSections(held);
    EXPECT_FALSE(TSAddSectionsBatchViewController::isTOCPageFull(0));
    auto screen = std::make_shared<TSAddSectionsBatchViewController>();
    show(screen);
    // No registry sections here: nothing new, every control off, nothing added.
    EXPECT_EQ(TSAddSectionsBatchViewController::newSectionsCount(), 0u);
    EXPECT_FALSE(screen->fillFirstTOCPageButton()->isEnabled());
    EXPECT_FALSE(screen->addMoreFavoritesButton()->isEnabled()) << "a slider at 0 adds nothing";
    // Called directly although the button is off, so the method itself must cope with having
    // nothing to add.
    screen->fillFirstTOCPage();
    EXPECT_EQ(user->tocSections().size(), 5u);
    std::vector<std::shared_ptr<TSSection>> more;
    // Continues the numbering at 5, so the 16 new ids differ from the held ones and the contents
    // grow to 21 sections.
    for (int i = 5; i < 21; ++i)
        more.push_back(toolsSection(QStringLiteral("more%1").arg(i)));
    user->addTOCSections(more);
    // Pages are counted from 0, so this asks about the second page, which 21 sections must be
    // enough to fill.
    EXPECT_TRUE(TSAddSectionsBatchViewController::isTOCPageFull(1));
}

} // namespace

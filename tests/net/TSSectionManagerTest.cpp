#include "net/TSSectionManager.h"

#include "net/TSAddressBookAccess.h"
#include "net/TSConfigUpdater.h"
#include "net/TSServiceQueryContext.h"

#include "foundation/BundleUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/LocaleUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <thread>

using platform::Value;

namespace {

Value sectionManagerJson(const char* text)
{
    return ts_objectFromJSON(QString::fromUtf8(text));
}

QStringList identifiers(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    QStringList list;
    for (const auto& section : sections)
        list.append(section->identifier());
    return list;
}

QStringList groupIds(const Value& groups)
{
    QStringList list;
    for (const Value& group : groups.elements())
        list.append(group["groupid"].toString());
    return list;
}

Value groupWithId(const Value& groups, const char* id)
{
    for (const Value& group : groups.elements())
        if (group["groupid"].toString() == QLatin1String(id))
            return group;
    return Value();
}

// A new user's table of contents: takes what it is given, skipping sections it holds already.
class NewUser : public TSCurrentUser {
public:
    std::uint32_t userId() const override { return 0; }
    std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const override { return toc; }
    std::shared_ptr<TSUserAccount> accountWithName(const QString&) const override { return nullptr; }
    QStringList allHiddenMagazineIdentifiers() const override { return {}; }
    bool isMagazineIdentifierHidden(const QString&) const override { return false; }
    void addTOCSections(const std::vector<std::shared_ptr<TSSection>>& sections) override
    {
        for (const auto& section : sections)
            if (!std::any_of(toc.begin(), toc.end(), [&](const auto& s) { return s->isEqual(*section); }))
                toc.push_back(section);
    }
    std::vector<std::shared_ptr<TSSection>> toc;
};

class TSSectionManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useDevice("en", "en_US");
        for (const char* key : { "SelectedContentGuideEdition", "ConditionalFirstLaunchSections",
                 "DebugOverrideLocale", "DebugOverrideLanguage", "ChinaVariantOverride" })
            defaults()->removeObjectForKey(QString::fromLatin1(key));
        removeFiles();
    }
    void TearDown() override
    {
        removeFiles();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        ts_resetPreferredLanguagesForTesting();
        TSCurrentUser::setCurrent(nullptr);
        TSSectionManager::setCarrierNameSource({});
    }

    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }
    static void removeFiles()
    {
        QFile::remove(TSSectionManager::allSectionsFilePath());
        QFile::remove(TSSectionManager::popularSearchesFilePath());
    }
    static void useDevice(const QString& language, const QString& locale)
    {
        auto device = std::make_shared<platform::DeviceInfo>(*platform::DeviceInfo::current());
        device->setPreferredLanguages({ language });
        device->setLocaleIdentifier(locale);
        device->setMachineIdentifier(QStringLiteral("TessaryPad3,1"));
        platform::DeviceInfo::setCurrentForTesting(device);
        ts_resetPreferredLanguagesForTesting();
    }
    static void writeFile(const QString& path, const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    static void installShippedContentGuide()
    {
        const QString shipped = platform::Bundle::mainBundle()->pathForResource(
            QStringLiteral("contentGuide"), QStringLiteral("json"));
        ASSERT_FALSE(shipped.isEmpty());
        ASSERT_TRUE(QFile::copy(shipped, TSSectionManager::allSectionsFilePath()));
    }
};

struct DeviceCase {
    const char* language;
    const char* locale;
    QStringList groups;
    std::size_t newSections;
};

TEST_F(TSSectionManagerTest, ShippedContentGuideGivesEachDeviceItsGroups)
{
    const DeviceCase cases[] = {
        { "en", "en_US", { "featured", "new", "science", "seasonal" }, 2 },
        // A group for the UK only; a section for English speakers only.
        { "de", "en_GB", { "featured", "new", "science", "uk-local", "seasonal" }, 1 },
        // Languages and locales compare ignoring case.
        { "EN", "EN_gb", { "featured", "new", "science", "uk-local", "seasonal" }, 2 },
    };
    installShippedContentGuide();
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.locale);
        useDevice(c.language, c.locale);
        const auto manager = TSSectionManager::create();
        const Value groups = manager->availableSectionGroups();
        // "future" needs a later format; "seasonal" has lost its only section but keeps its page.
        EXPECT_EQ(groupIds(groups), c.groups);
        EXPECT_EQ(groupWithId(groups, "new")["sections"].size(), c.newSections);
        EXPECT_TRUE(groupWithId(groups, "seasonal")["sections"].isEmpty());
        EXPECT_EQ(manager->allCategoryGroupDicts().size(), 6u);
        EXPECT_EQ(manager->contentGuideEditions().size(), 3u);
        EXPECT_EQ(manager->selectedContentGuideEditionLocale(), "en_US");
        EXPECT_EQ(
            manager->allAvailableNonsocialSections().size(), 2 + c.newSections + 4 + (c.groups.size() - 4));
    }
}

TEST_F(TSSectionManagerTest, SubheadsRegroupInTheOrderTheyFirstAppear)
{
    installShippedContentGuide();
    const auto manager = TSSectionManager::create();
    const Value science = groupWithId(manager->availableSectionGroupsWithSubheads(), "science");
    EXPECT_EQ(science["title"].toString(), "Science");
    const Value subgroups = science["sections"];
    ASSERT_EQ(subgroups.size(), 3u);
    const auto titles = [](const Value& subgroup) {
        QStringList list;
        const Value sections = subgroup["sections"];
        for (const Value& section : sections.elements())
            list.append(section["title"].toString());
        return list;
    };
    EXPECT_FALSE(subgroups.at(0).contains("title"));
    EXPECT_EQ(titles(subgroups.at(0)), QStringList { "All Science" });
    EXPECT_EQ(subgroups.at(1)["title"].toString(), "Up there");
    EXPECT_EQ(titles(subgroups.at(1)), (QStringList { "Space", "Weather" }));
    EXPECT_EQ(subgroups.at(2)["title"].toString(), "Down here");
    for (const Value& subgroup : subgroups.elements())
        EXPECT_TRUE(subgroup["showInline"].toBool());
}

TEST_F(TSSectionManagerTest, EditionChoiceIsStoredPostedAndReplacedByANewFile)
{
    writeFile(TSSectionManager::allSectionsFilePath(), R"J({"editions":[
        {"language":"de","locale":"de_DE","displayName":"Deutsch"},
        {"language":"en","locale":"en_GB","displayName":"English (UK)"}],
        "sections":[{"groupid":"old","sections":[{"remoteid":"a"}]}]})J");
    const auto manager = TSSectionManager::create();
    {
        testsupport::ExpectAssertions log(1);
        EXPECT_EQ(groupIds(manager->availableSectionGroups()), QStringList { "old" });
        EXPECT_EQ(log.assertions(), 1);
        EXPECT_EQ(log.count(platform::LogFlagError, "No current edition set in contentGuide.json"), 2);
    }
    EXPECT_EQ(manager->selectedContentGuideEditionLanguage(), "de");

    std::vector<Value> posted;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSContentGuideLanguageAndLocaleDidChangeNotification, {},
        [&](const platform::Notification& n) { posted.push_back(n.userInfo()); });
    const Value uk = manager->contentGuideEditions().at(1);
    manager->setSelectedContentGuideEdition(uk, true, "settings");
    manager->setSelectedContentGuideEdition(uk, true, "settings");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["from"].toString(), "settings");
    EXPECT_EQ(defaults()->objectForKey("SelectedContentGuideEdition"), uk);
    EXPECT_EQ(TSSectionManager::create()->selectedContentGuideEditionDisplayName(), "English (UK)");

    // A download replaces the groups; the file's own current edition is taken when it is read.
    writeFile(TSSectionManager::allSectionsFilePath(), R"({"editions":[
        {"language":"de","locale":"de_DE","displayName":"Deutsch","currentEdition":true}],
        "sections":[{"groupid":"neu","sections":[{"remoteid":"b"}]}]})");
    platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateNotification);
    EXPECT_EQ(groupIds(manager->availableSectionGroups()), QStringList { "neu" });
    EXPECT_EQ(manager->selectedContentGuideEditionLocale(), "de_DE");
    EXPECT_EQ(posted.size(), 1u);

    // The common query sends the shared manager's choice.
    const auto shared = TSSectionManager::defaultManager();
    shared->setSelectedContentGuideEdition(uk);
    EXPECT_EQ(TSServiceQueryContext().selectedContentGuideEditionLocale(), "en_GB");
    shared->setSelectedContentGuideEdition(Value());
    EXPECT_TRUE(TSServiceQueryContext().selectedContentGuideEditionLocale().isEmpty());
    EXPECT_FALSE(defaults()->objectForKey("SelectedContentGuideEdition").isValid());
}

TEST_F(TSSectionManagerTest, PopularSearchesComeFromTheShippedCopyOrTheDownload)
{
    const auto manager = TSSectionManager::create();
    EXPECT_EQ(manager->popularSearches()["title"].toString(), "Popular Searches");
    EXPECT_FALSE(manager->popularSearches()["categories"].at(0)["examples"].isEmpty());
    EXPECT_TRUE(QFile::exists(TSSectionManager::popularSearchesFilePath()));

    const char* wrapped = R"({"PopularSearches":{"title":"Trending"}})";
    writeFile(TSSectionManager::popularSearchesFilePath(), wrapped);
    EXPECT_EQ(TSSectionManager::create()->popularSearches()["title"].toString(), "Trending");

    // The downloaded object is taken as it comes.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kTSPopularSearchesJSONDidUpdateNotification, platform::SenderIdentity(),
        Value::Dictionary { { "jsonObject", sectionManagerJson(wrapped) } }.build());
    EXPECT_TRUE(manager->popularSearches().contains("PopularSearches"));
    center.post(kTSPopularSearchesJSONDidUpdateNotification, platform::SenderIdentity(),
        Value::Dictionary { { "jsonObject", Value::Array { Value(1) }.build() } }.build());
    EXPECT_EQ(manager->popularSearches()["title"].toString(), "Trending");
}

TEST_F(TSSectionManagerTest, SpecialSectionsAreMadeOnce)
{
    const auto manager = TSSectionManager::create();
    const auto flipFeed = manager->flipFeedSection();
    EXPECT_EQ(manager->flipFeedSection(), flipFeed);
    EXPECT_EQ(flipFeed->identifier(), "auth/tessary/curator%2Ftimeline");
    EXPECT_EQ(flipFeed->displayName(), "Flip Feed");
    EXPECT_EQ(flipFeed->brickDictionary(),
        sectionManagerJson(R"({"showTitle":true,"perRow":1,"height":350.0,"width":796.0})"));
    const auto cover = manager->coverStoriesSection();
    EXPECT_EQ(cover->identifier(), "auth/tessary/coverstories");
    EXPECT_EQ(cover->displayName(), "Cover Stories");
    EXPECT_EQ(cover->serviceName(), "tessary");
    EXPECT_EQ(manager->allNotificationsSection()->displayName(), "Notifications");
    EXPECT_EQ(manager->likesSection()->identifier(), "auth/tessary/curator%2Flikes");
    EXPECT_EQ(manager->commentNotificationsSection()->displayName(), "Comments");
    EXPECT_EQ(manager->socialPlaceholderSection()->identifier(), "socialPlaceholder");
    // Installed for the model, it keeps the placeholder's feed from being fetched.
    TSSectionManaging::setShared(manager);
    EXPECT_FALSE(TSSection::sectionWithIdentifier("socialPlaceholder")->shouldFetchFeed());
    TSSectionManaging::setShared(nullptr);
}

// --- address book ---------------------------------------------------------------------------------

// Contacts whose permission answer arrives on a thread of its own, as the platform's does.
class FakeAddressBook : public TSAddressBookAccess {
public:
    ~FakeAddressBook() override
    {
        if (answering.joinable())
            answering.join();
    }
    Authorization authorizationStatus() const override { return status; }
    void requestAccess(std::function<void(bool)> completion) override
    {
        ++requests;
        answering = std::thread([this, completion] { completion(status != Authorization::Denied); });
    }
    std::vector<std::shared_ptr<TSSection>> sectionsOfAllPeople() override
    {
        return { TSSection::sectionForEmailAddress("ana@example.org"),
            TSSection::sectionForEmailAddress("bo@example.org") };
    }

    Authorization status = Authorization::NotDetermined;
    int requests = 0;
    std::thread answering;
};

TEST_F(TSSectionManagerTest, AddressBookSectionsComeAtOnceOrThroughTheCallback)
{
    using Authorization = TSAddressBookAccess::Authorization;
    const auto manager = TSSectionManager::create();
    const auto addressBook = std::make_shared<FakeAddressBook>();
    TSAddressBookAccess::setShared(addressBook);
    struct Answer {
        bool granted = false;
        std::size_t count = 0;
        bool onMainThread = false;
    };
    std::vector<Answer> answers;
    const auto callback = [&](bool granted, std::vector<std::shared_ptr<TSSection>> sections) {
        answers.push_back({ granted, sections.size(), QThread::currentThread() == qApp->thread() });
    };

    addressBook->status = Authorization::Granted;
    const auto atOnce = manager->getAddressBookSections(callback, true);
    ASSERT_TRUE(atOnce);
    EXPECT_EQ(identifiers(*atOnce),
        (QStringList { "synthetic/email/ana@example.org", "synthetic/email/bo@example.org" }));

    EXPECT_FALSE(manager->getAddressBookSections(callback, true, true));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !answers.empty(); }));
    EXPECT_TRUE(answers[0].granted);
    EXPECT_EQ(answers[0].count, 2u);
    EXPECT_TRUE(answers[0].onMainThread);
    addressBook->answering.join();

    // Without leave to ask, nothing happens; a refusal is reported without sections.
    addressBook->status = Authorization::Denied;
    EXPECT_FALSE(manager->getAddressBookSections(callback, false, true));
    EXPECT_EQ(addressBook->requests, 1);
    EXPECT_FALSE(manager->getAddressBookSections(callback, true));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_FALSE(answers[1].granted);
    EXPECT_EQ(answers[1].count, 0u);
    // The answering thread holds the completion, and through it the address book: it must end
    // before the test lets go of the book, or the book's last owner would be that thread.
    addressBook->answering.join();
    testsupport::pumpEvents();
    EXPECT_EQ(answers.size(), 2u);
    TSAddressBookAccess::setShared(nullptr);
}

// --- first launch ---------------------------------------------------------------------------------

TEST_F(TSSectionManagerTest, FirstLaunchSectionsFillANewUsersTableOfContents)
{
    const auto manager = TSSectionManager::create();
    const Value tiles = manager->firstLaunchPickerSectionDictionaries();
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_TRUE(tiles.at(0)["preselected"].toBool());
    EXPECT_FALSE(tiles.at(0)["selectedPhotoImageName"].toString().isEmpty());

    // A rule from the server's configuration for German readers, here through the debug locale.
    defaults()->setObject(
        "ConditionalFirstLaunchSections", sectionManagerJson(R"({"r":[{"conditions":{"locales":["de_DE"]},
        "section":{"remoteid":"tessary/topic%2Fberlin","title":"Berlin"},"index":1}]})")["r"]);
    defaults()->setObject("DebugOverrideLocale", Value("de_DE"));
    const auto user = std::make_shared<NewUser>();
    TSCurrentUser::setCurrent(user);
    manager->addFirstLaunchSectionsToCurrentUser(false);
    EXPECT_EQ(identifiers(user->toc),
        (QStringList { "tessary/topic%2Fnews", "tessary/topic%2Fberlin", "tessary/topic%2Fscience",
            "tessary/topic%2Fdesign", "tessary/editors%2Fpicks" }));
    EXPECT_EQ(user->toc[4]->displayName(), "Editors' Picks");

    defaults()->removeObjectForKey("DebugOverrideLocale");
    EXPECT_EQ(identifiers(manager->firstLaunchSections(true)),
        (QStringList { "tessary/topic%2Fnews", "tessary/editors%2Fpicks" }));
}

TEST_F(TSSectionManagerTest, ConditionalRulesMatchThisDeviceExactly)
{
    defaults()->setObject("ConditionalFirstLaunchSections", sectionManagerJson(R"({"r":[
        {"conditions":{"carriers":["Northwind Mobile"]},"section":{"remoteid":"carrier"}},
        {"conditions":{"locales":["en_US"],"colours":["blue"]},"section":{"remoteid":"unknown-condition"}},
        {"conditions":{"locales":["EN_us"]},"section":{"remoteid":"other-case"}},
        {"conditions":{"devices":["TessaryPad3,1"],"languages":["en"]},"section":{"remoteid":"device"}},
        {"section":{"remoteid":"always"},"index":"first"},
        {"conditions":{}}]})")["r"]);
    const auto manager = TSSectionManager::create();
    const auto applicable = [&] {
        QStringList list;
        const Value entries = manager->conditionalFirstLaunchSectionDictionariesToInsertAtIndexes();
        for (const Value& entry : entries.elements())
            list.append(entry["section"]["remoteid"].toString() + "@" + entry["index"].numberString());
        return list;
    };
    const QStringList everywhere { "carrier@0", "device@0", "always@0" };
    EXPECT_EQ(applicable(), everywhere); // no SIM: the carrier is not checked
    TSSectionManager::setCarrierNameSource([] { return QStringLiteral("Northwind Mobile"); });
    EXPECT_EQ(applicable(), everywhere);
    TSSectionManager::setCarrierNameSource([] { return QStringLiteral("Southgate Telecom"); });
    EXPECT_EQ(applicable(), (QStringList { "device@0", "always@0" }));
}

TEST_F(TSSectionManagerTest, ConditionalSectionsGoWhereTheirIndexSays)
{
    defaults()->setObject("ConditionalFirstLaunchSections", sectionManagerJson(R"({"r":[
        {"section":{"remoteid":"first"},"index":0},
        {"section":{"remoteid":"past-end"},"index":99},
        {"section":{"remoteid":"negative"},"index":-1},
        {"section":{"remoteid":"no-index"}},
        {"section":{"remoteid":"s2","title":"Duplicate"},"index":0},
        {"section":"not a section","index":0}]})")["r"]);
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const char* id : { "s0", "s1", "s2", "s3", "s4" })
        sections.push_back(TSSection::sectionWithIdentifier(id));
    TSSectionManager::create()->addConditionalFirstLaunchSectionsToFirstLaunchSections(sections);
    EXPECT_EQ(identifiers(sections),
        (QStringList { "no-index", "first", "s0", "s1", "s2", "s3", "s4", "past-end", "negative" }));
    EXPECT_TRUE(sections[4]->displayName().isNull());
}

// A resources folder of the test's own: an English file and a British one that lacks a list.
class FirstLaunchBundleTest : public TSSectionManagerTest {
protected:
    void SetUp() override
    {
        TSSectionManagerTest::SetUp();
        previous_ = qgetenv("TESSARY_RESOURCES");
        const QString root = resources_.path();
        writeFile(root + "/en.lproj/firstLaunchSections.json",
            R"({"SectionsToChooseFrom":[{"remoteid":"en-tile"}],"CategoryPickerDefaultSections":[],
                "NoCategoryPickerDefaultSections":[{"remoteid":"en-default"}]})");
        writeFile(root + "/en.lproj/firstLaunchSections-zh.json",
            R"({"SectionsToChooseFrom":[{"remoteid":"zh-tile"}]})");
        writeFile(root + "/en-GB.lproj/firstLaunchSections.json",
            R"({"SectionsToChooseFrom":[{"remoteid":"gb-tile"}]})");
        qputenv("TESSARY_RESOURCES", root.toLocal8Bit());
        platform::Bundle::resetForTesting();
        TSSetBundleLanguageSources(
            [] { return QStringLiteral("en"); }, [] { return QStringLiteral("en_GB"); });
    }
    void TearDown() override
    {
        TSSetBundleLanguageSources({}, {});
        if (previous_.isNull())
            qunsetenv("TESSARY_RESOURCES");
        else
            qputenv("TESSARY_RESOURCES", previous_);
        platform::Bundle::resetForTesting();
        TSSectionManagerTest::TearDown();
    }

    QTemporaryDir resources_;
    QByteArray previous_;
};

TEST_F(FirstLaunchBundleTest, AListMissingFromTheRegionsFileComesFromTheEnglishOne)
{
    const auto manager = TSSectionManager::create();
    testsupport::ExpectAssertions log(2);
    EXPECT_EQ(manager->firstLaunchPickerSectionDictionaries().at(0)["remoteid"].toString(), "gb-tile");
    EXPECT_EQ(log.assertions(), 0);
    EXPECT_EQ(identifiers(manager->firstLaunchSections(false)), QStringList { "en-default" });
    EXPECT_EQ(log.assertions(), 1);
    EXPECT_EQ(log.count(platform::LogFlagError, "Missing NoCategoryPickerDefaultSections key"), 1);

    // The China variant reads its own file.
    defaults()->setBool("ChinaVariantOverride", true);
    EXPECT_EQ(manager->firstLaunchPickerSectionDictionaries().at(0)["remoteid"].toString(), "zh-tile");
    defaults()->removeObjectForKey("ChinaVariantOverride");
}

} // namespace

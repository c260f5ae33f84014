/*
 * Checks the account model from server JSON through to the archive and back. Most tests build an
 * account from a dictionary, and several pass it through roundTrip(), which archives and reads it
 * again while the secrets travel by way of the keychain. Others cover cookie filtering, merging, a
 * reload of the service catalogue and the rules for sign-up fields. The shared keychain, the
 * services file, the default service manager and the accounts provider are process-wide, so the
 * fixture resets them around each test.
 */
#include "user/TSAccount.h"

#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include "foundation/TSStringManager.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "net/TSConfigUpdater.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PropertyList.h"
#include "platform/device/Keychain.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using platform::Value;

// Several values are chosen for a check: a numeric user id, an empty screen name and a cookie for
// a domain that is not the service's. The cookie value and the access token both end in "s3cr3t",
// so one substring search finds either of them. The last two keys are not account properties and
// should end up in accountInfo().
const char* kServerAccount = R"({
    "service": "twitter",
    "userid": 12345,
    "screenname": "",
    "name": "Ana Silva",
    "email": "ana@example.org",
    "profileURL": "https://twitter.com/ana",
    "profileSection": {"remoteid": "twitter/12345", "title": "Ana"},
    "cookies": [
        {"name": "auth_token", "value": "c00kie-s3cr3t", "domain": ".twitter.com"},
        {"name": "planted", "value": "x", "domain": "api.tessary.example.com"}
    ],
    "description": "Reads a lot",
    "image": "https://pbs.example.org/ana.jpg",
    "accessToken": "t0ken-s3cr3t",
    "unreadRemoteid": "twitter/unread",
    "isNew": true
})";

Value json(const char* text)
{
    return platform::JSON::parse(QByteArray(text), platform::JSON::Fragments::Allowed);
}

// Replaces every archived class name `from` by `to`, as an older version would have written it.
Value renameClass(const Value& value, const QString& from, const QString& to)
{
    if (value.isArray()) {
        Value::Array out;
        for (const auto& element : value.elements())
            out.append(renameClass(element, from, to));
        return std::move(out).build();
    }
    // Strings, numbers and other plain values end the recursion unchanged.
    if (!value.isDictionary())
        return value;
    Value::Dictionary out;
    // Only a value stored under "$class" is renamed. With `from` "TSAccount",
    // {"$class":"TSAccount","name":"TSAccount"} changes in its first entry and keeps the second,
    // so user data that happens to equal a class name survives.
    for (const auto& [key, element] : value.entries())
        out.set(key,
            key == QLatin1String("$class") && element.toString() == from ? Value(to)
                                                                         : renameClass(element, from, to));
    return std::move(out).build();
}

// Gives each test a keychain file in its own temporary directory and a service manager that starts
// afresh.
class TSAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // keychain path in a directory that was not created.
        ASSERT_TRUE(home.isValid());
        keychain
            = std::make_shared<platform::Keychain>(home.filePath(QStringLiteral("Private/Keychain.plist")));
        platform::Keychain::setSharedForTesting(keychain);
        // Both resets are needed: the file stays on disk after the test that wrote it, and the
        // default manager may already hold what it read from there.
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        TSAccount::registerArchiveClasses();
    }
    void TearDown() override
    {
        platform::Keychain::setSharedForTesting(nullptr);
        // The provider set by a test can capture that test's locals by reference, so it must not
        // outlive the test.
        TSServiceManager::setCurrentUserAccountsProvider({});
        TSServiceManager::resetDefaultManagerForTesting();
    }

    // Builds a new object on each call, so changing one account does not affect another made from
    // the same text.
    std::shared_ptr<TSAccount> serverAccount() const
    {
        return TSModelObject::createWithDictionary<TSAccount>(json(kServerAccount));
    }
    // Archives the account and reads it back, handing out the raw bytes through `archive` when the
    // caller wants to search them. A failed read is reported by the returned pointer, so callers
    // check it before using the account.
    std::shared_ptr<TSAccount> roundTrip(const TSAccount& account, QByteArray* archive = nullptr) const
    {
        platform::ErrorPtr error;
        const QByteArray data = platform::KeyedArchiver::archivedData(account, &error);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(data.isEmpty()) << (error ? error->description().toStdString() : "");
        if (archive)
            *archive = data;
        return platform::KeyedUnarchiver::unarchive<TSAccount>(data, TSAccount::archiveClassNames(), &error);
    }

    // Declared before the keychain, so the directory is removed only after the fixture has let go
    // of the keychain that writes into it.
    QTemporaryDir home;
    std::shared_ptr<platform::Keychain> keychain;
};

TEST_F(TSAccountTest, ReadsTheServerDictionary)
{
    const auto account = serverAccount();
    EXPECT_EQ(account->serviceName(), "twitter");
    ASSERT_NE(account->serviceDescriptor(), nullptr);
    EXPECT_EQ(account->service()->identifier(), "twitter");
    // The dictionary has the number 12345; the account keeps it as text and joins it to the
    // service name to form the identifier twitter/12345.
    EXPECT_EQ(account->userID(), "12345");
    EXPECT_EQ(account->identifier(), "twitter/12345");
    EXPECT_EQ(account->displayName(), "Ana Silva"); // the screen name is empty
    ASSERT_NE(account->profileSection(), nullptr);
    EXPECT_EQ(account->profileSection()->feedType(), "profile");
    // With the screen name empty, the section's summary falls back to the full name, just as the
    // display name does.
    EXPECT_EQ(account->profileSection()->summary(), "Ana Silva");
    ASSERT_NE(account->profileImage(), nullptr);
    EXPECT_EQ(
        account->profileImage()->bestAvailableURLStringForImageSize(100), "https://pbs.example.org/ana.jpg");

    // accountInfo() keeps the keys the account has no property for. Keys that do have one must be
    // absent, or the same value would be held in two places.
    const Value info = account->accountInfo();
    EXPECT_EQ(info.value(QStringLiteral("unreadRemoteid")).toString(), "twitter/unread");
    EXPECT_TRUE(info.contains(QStringLiteral("isNew")));
    for (const QString& key : TSAccount::accountJSONKeys())
        EXPECT_FALSE(info.contains(key)) << key.toStdString();

    // The identifier follows the user identifier, and a wrong-typed name leaves the old one.
    account->updateWithDictionary(json(R"({"userid":"678","screenname":7,"name":null})"));
    EXPECT_EQ(account->userID(), "678");
    EXPECT_EQ(account->identifier(), "twitter/678");
    EXPECT_EQ(account->screenName(), "7"); // numbers read as their text
    EXPECT_EQ(account->fullName(), "Ana Silva");
}

// The own service's account keeps the profile section its dictionary brings, built and kept as a
// profile; a value that is not a dictionary gives none, and an update without the key leaves it.
TEST_F(TSAccountTest, TheOwnAccountKeepsItsProfileSection)
{
    struct Case {
        const char* name;
        const char* dictionary;
        const char* identifier; // null: no profile section
        const char* summary;
    };
    // The first two cases differ in the user name: "ann" becomes the summary when present,
    // otherwise the full name does. The %2F in the identifier must stay encoded, as decoding it
    // would add a second slash to the path.
    const Case cases[] = {
        { "a dictionary",
            R"({"service":"tessary","userid":"7","screenname":"ann","name":"Ann Lee",)"
            R"("profileSection":{"remoteid":"tessary/user%2F7","title":"Ann Lee","service":"tessary"}})",
            "tessary/user%2F7", "ann" },
        { "without a user name",
            R"({"service":"tessary","userid":"7","name":"Ann Lee","profileSection":{"remoteid":"p"}})", "p",
            "Ann Lee" },
        { "a string", R"({"service":"tessary","userid":"7","profileSection":"tessary/user%2F7"})", nullptr,
            "" },
        { "null", R"({"service":"tessary","userid":"7","profileSection":null})", nullptr, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto account = TSModelObject::createWithDictionary<TSAccount>(json(c.dictionary));
        EXPECT_TRUE(account->isTessaryAccount());
        // For a string or null the account must still be built, just without a section.
        if (!c.identifier) {
            EXPECT_FALSE(account->profileSection());
            continue;
        }
        const auto section = account->profileSection();
        ASSERT_TRUE(section);
        EXPECT_EQ(section->identifier(), QLatin1String(c.identifier));
        EXPECT_EQ(section->feedType(), "profile");
        EXPECT_EQ(section->summary(), QLatin1String(c.summary));
        account->updateWithDictionary(json(R"({"name":"Ann B. Lee"})"));
        // Compares pointers: the update has to leave the same section object in place, not build
        // an equal one.
        EXPECT_EQ(account->profileSection(), section);
        // The section must also survive being archived, since no server dictionary is at hand when
        // the account is read back.
        const auto read = roundTrip(*account);
        ASSERT_TRUE(read && read->profileSection());
        EXPECT_EQ(read->profileSection()->identifier(), QLatin1String(c.identifier));
    }
}

TEST_F(TSAccountTest, ProfileImageSources)
{
    struct Case {
        const char* dictionary;
        const char* expected; // null: no image of its own
    };
    // A `profileImage` dictionary wins over `image`. In the last case `profileImage` is present
    // but is a string, and the result is the default picture, not a fallback to `image`.
    const Case cases[] = {
        { R"({"profileImage":{"thumbnailURL":"https://a/p.jpg"},"image":"https://a/i.jpg"})",
            "https://a/p.jpg" },
        { R"({"image":"https://a/i.jpg"})", "https://a/i.jpg" },
        { R"({"profileImage":"https://a/p.jpg","image":"https://a/i.jpg"})", nullptr },
    };
    for (const Case& c : cases) {
        const auto account = TSModelObject::createWithDictionary<TSAccount>(json(c.dictionary));
        const auto image = account->profileImage();
        SCOPED_TRACE(c.dictionary);
        if (!c.expected) {
            // The default, or none when not shipped: each call makes a new record of the same picture.
            const auto fallback = TSAccount::defaultAvatarImage();
            // Passes when both are null or both are set, so the test holds with and without a
            // shipped default picture.
            ASSERT_EQ(image == nullptr, fallback == nullptr);
            if (image) {
                EXPECT_EQ(image->bestAvailableURLStringForImageSize(100),
                    fallback->bestAvailableURLStringForImageSize(100));
            }
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->bestAvailableURLStringForImageSize(100), QLatin1String(c.expected));
    }
}

TEST_F(TSAccountTest, ThreadsAskingForTheDefaultAvatarAtOnceShareOne)
{
    // The feeds' reading threads make the user's likes with the account's avatar while the main
    // thread shows it: an account with no image of its own fills in the default exactly once.
    if (!TSAccount::defaultAvatarImage())
        GTEST_SKIP() << "no default avatar shipped";
    // The default is filled in once per account, so each round needs a new account to give the
    // threads another chance to collide.
    for (int round = 0; round < 50; ++round) {
        const auto account = TSModelObject::createWithDictionary<TSAccount>(json(R"({"userid":7})"));
        constexpr int kThreads = 6;
        // Each thread writes only its own slot, so the array needs no lock; join() makes the
        // writes visible to the main thread.
        std::array<std::shared_ptr<TSImageReference>, kThreads> seen;
        std::atomic<int> ready { 0 };
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                ready.fetch_add(1);
                // Spins until all six threads have started, so that their calls to profileImage()
                // overlap as closely as possible.
                while (ready.load() < kThreads) { }
                seen[std::size_t(i)] = account->profileImage();
            });
        }
        for (auto& thread : threads)
            thread.join();
        // Pointer equality is the point here. Two threads that each made a default would hold
        // different objects with the same picture, which a comparison of URLs would miss.
        for (const auto& image : seen)
            ASSERT_EQ(image, account->profileImage()) << "round " << round;
    }
}

TEST_F(TSAccountTest, ArchiveRoundTripKeepsSecretsInTheKeychainOnly)
{
    const auto account = serverAccount();
    // The share targets and the page key are not in the server dictionary, so finding them after
    // the round trip shows that the archive carried them.
    account->setSelectedShareTargets(
        { TSSection::sectionWithIdentifier(QStringLiteral("list/1"), QStringLiteral("L")) });
    account->setSubsectionPageKey(QStringLiteral("getMyLists?service=twitter&x=1"));

    QByteArray archive;
    const auto read = roundTrip(*account, &archive);
    ASSERT_NE(read, nullptr);
    // The one search covers both the cookie value and the access token. The e-mail address found
    // below shows that plain text can be found in these bytes at all.
    EXPECT_FALSE(archive.contains("s3cr3t"));
    EXPECT_TRUE(archive.contains("ana@example.org")); // the archive is private to the user; logs are not

    // Equality looks at who the account is, not at its contents, so the fields have to be compared
    // one by one after this.
    EXPECT_TRUE(read->isEqual(*account));
    EXPECT_EQ(read->identifier(), "twitter/12345");
    EXPECT_EQ(read->userID(), "12345");
    EXPECT_EQ(read->fullName(), "Ana Silva");
    EXPECT_EQ(read->email(), "ana@example.org");
    EXPECT_EQ(read->summary(), "Reads a lot");
    EXPECT_EQ(read->profileURLString(), "https://twitter.com/ana");
    EXPECT_EQ(read->subsectionPageKey(), "getMyLists?service=twitter&x=1");
    ASSERT_EQ(read->selectedShareTargets().size(), 1u);
    EXPECT_EQ(read->selectedShareTargets()[0]->identifier(), "list/1");
    ASSERT_NE(read->profileSection(), nullptr);
    EXPECT_EQ(read->profileSection()->identifier(), "twitter/12345");
    EXPECT_EQ(
        read->profileImage()->bestAvailableURLStringForImageSize(100), "https://pbs.example.org/ana.jpg");
    // The descriptor must be the manager's own object, so that the account follows the current
    // catalogue and not an archived copy of it.
    EXPECT_EQ(read->serviceDescriptor(), TSServiceManager::defaultManager()->service(kTSServiceTwitter));
    // The secrets come back from the keychain.
    EXPECT_EQ(read->cookieDicts(), account->cookieDicts());
    EXPECT_EQ(read->accountInfo().value(QStringLiteral("accessToken")).toString(), "t0ken-s3cr3t");
    EXPECT_FALSE(read->hadSecretsInArchive());

    const QFileInfo file(keychain->path());
    ASSERT_TRUE(file.exists());
    // Masks out reading and writing by the owner and the current user; any bit left over, such as
    // group read or execute, makes the result nonzero. In Unix terms the file may be at most 0600.
    EXPECT_EQ(
        file.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), 0);

    // They follow the identifier when the user identifier changes.
    read->setUserID(QStringLiteral("999"));
    // Checks the old and the new key, because copying the entry without deleting the old one would
    // leave secrets under an identifier no longer in use.
    EXPECT_TRUE(keychain->secret(TSAccount::kKeychainService, QStringLiteral("twitter/12345")).isNull());
    EXPECT_FALSE(keychain->secret(TSAccount::kKeychainService, QStringLiteral("twitter/999")).isNull());
    // Goes back to the first identifier, so that the removal below acts on the key the next
    // account will use.
    read->setUserID(QStringLiteral("12345"));

    // Signing out for good forgets them.
    read->removeSecretsFromKeychain();
    // This account has the same identifier but brings no cookies, so any that appeared after the
    // round trip would have to come from a leftover keychain entry.
    const auto again = roundTrip(
        *TSModelObject::createWithDictionary<TSAccount>(json(R"({"service":"twitter","userid":"12345"})")));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->cookieDicts().isEmpty());
}

TEST_F(TSAccountTest, ReadsOldArchivesUnderTheOldNameAndMovesTheirSecrets)
{
    auto account = TSModelObject::createWithDictionary<TSAccount>(
        json(R"({"service":"facebook","userid":"9","screenname":"bo"})"));
    // Starts from a current archive and edits it as a property list, so everything that is not
    // changed below keeps a valid form.
    const QByteArray current = platform::KeyedArchiver::archivedData(*account);
    // What an older version wrote: another class name, and the secrets in the clear.
    Value old = renameClass(platform::PropertyList::read(current), QStringLiteral("TSAccount"),
        QStringLiteral("TSServiceAccount"));
    // The nested values are rebuilt from the inside out: first the root record, then $top around
    // it, then the whole archive.
    Value::Dictionary record(old.value(QStringLiteral("$top")).value(QStringLiteral("root")));
    record.set(QStringLiteral("cookieDicts"),
        json(R"([{"name":"c_user","value":"old-s3cr3t","domain":".facebook.com"}])"));
    record.set(QStringLiteral("accountInfo"), json(R"({"oauthToken":"old-t0ken","isNew":false})"));
    // The dictionary gave the account no image, so the picture checked below can only come from
    // this key.
    record.set(QStringLiteral("profileImageURLString"), QStringLiteral("https://a/legacy.jpg"));
    Value::Dictionary top;
    top.set(QStringLiteral("root"), std::move(record).build());
    Value::Dictionary root(old);
    root.set(QStringLiteral("$top"), std::move(top).build());
    const QByteArray legacy
        = platform::PropertyList::write(std::move(root).build(), platform::PropertyList::Format::Binary);

    platform::ErrorPtr error;
    const auto read
        = platform::KeyedUnarchiver::unarchive<TSAccount>(legacy, TSAccount::archiveClassNames(), &error);
    ASSERT_NE(read, nullptr) << (error ? error->description().toStdString() : "");
    EXPECT_EQ(read->identifier(), "facebook/9");
    EXPECT_EQ(read->screenName(), "bo");
    EXPECT_EQ(read->profileImage()->bestAvailableURLStringForImageSize(100), "https://a/legacy.jpg");
    // Reports that the archive itself contained secrets, unlike in the round trip of a current
    // archive, where the same flag is false.
    EXPECT_TRUE(read->hadSecretsInArchive());
    // cookies() passes on only the domains of the account's service, so this also shows that the
    // service was found again from the archive.
    ASSERT_EQ(read->cookies().size(), 1u);
    EXPECT_EQ(read->cookies()[0].value, "old-s3cr3t");

    // Written again, the archive holds no secrets, and they still come back.
    QByteArray rewritten;
    // Archiving the account that was just read is what moves its secrets into the keychain.
    const auto reread = roundTrip(*read, &rewritten);
    ASSERT_NE(reread, nullptr);
    EXPECT_FALSE(rewritten.contains("s3cr3t"));
    // Needs a search of its own, as the token does not contain "s3cr3t".
    EXPECT_FALSE(rewritten.contains("old-t0ken"));
    EXPECT_EQ(reread->accountInfo().value(QStringLiteral("oauthToken")).toString(), "old-t0ken");
    EXPECT_EQ(reread->accountInfo().value(QStringLiteral("isNew")).toBool(), false);
    EXPECT_EQ(reread->cookieDicts().size(), 1u);
}

TEST_F(TSAccountTest, SecretsStayOutOfDescriptionsAndAssertions)
{
    const auto account = serverAccount();
    // Takes both text forms, since either may end up in a log: the object's description and the
    // debug text of its dictionary.
    const QString description = account->description();
    const QString dictionary = account->dictionaryValue().debugDescription();
    for (const QString& text : { description, dictionary }) {
        EXPECT_FALSE(text.contains(QLatin1String("s3cr3t"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("ana@example.org"))) << text.toStdString();
    }
    EXPECT_TRUE(description.contains(QLatin1String(" identifier=twitter/12345;")));
    // The count stands in for the cookies themselves. It is 2 because it covers the stored
    // dictionaries, including the one for the other domain that cookies() would leave out.
    EXPECT_TRUE(description.contains(QLatin1String("cookieDicts=(2 cookies)")));

    // Has to exist before the call that asserts, as it collects the message. One assertion is
    // expected.
    testsupport::ExpectAssertions expect(1);
    const auto other
        = TSModelObject::createWithDictionary<TSAccount>(json(R"({"service":"twitter","userid":"1"})"));
    // Same service but user id 1 instead of 12345, so the accounts do not match and the update
    // must be refused.
    account->updatePropertiesFromMatchingAccount(*other);
    const QString asserted = expect.assertionMessages().value(0);
    EXPECT_TRUE(asserted.startsWith(QLatin1String("Trying to update properties from non-matching account.")));
    EXPECT_FALSE(asserted.contains(QLatin1String("s3cr3t")));
    EXPECT_EQ(account->screenName(), ""); // nothing taken
}

TEST_F(TSAccountTest, CookiesOnlyForTheDomainsTheServiceNames)
{
    const auto account = serverAccount();
    // Of the six entries only the first two may pass. "nottwitter.com" ends in the right letters
    // but not at a dot, so it is no subdomain; the others have a foreign domain, no domain at all,
    // or are not a dictionary.
    account->setCookieDicts(json(R"([
        {"name":"a","value":"1","domain":".twitter.com"},
        {"name":"b","value":"2","domain":"api.twitter.com","path":"/1.1","secure":"TRUE"},
        {"name":"c","value":"3","domain":"nottwitter.com"},
        {"name":"d","value":"4","domain":"api.tessary.example.com"},
        {"name":"e","value":"5"},
        "not a cookie"])"));
    const auto cookies = account->cookies();
    ASSERT_EQ(cookies.size(), 2u);
    EXPECT_EQ(cookies[0].name, "a");
    // The first cookie names no path and gets "/"; the second keeps its own.
    EXPECT_EQ(cookies[0].path, "/");
    EXPECT_EQ(cookies[1].path, "/1.1");
    // The flag arrives as the text "TRUE", not as a boolean.
    EXPECT_TRUE(cookies[1].secure);

    const auto storage = std::make_shared<platform::CookieStorage>();
    // Installing must apply the same filter as cookies(): two cookies reach the storage, and a
    // request to the foreign host carries none.
    account->installCookies(storage);
    EXPECT_EQ(storage->cookies().size(), 2u);
    EXPECT_TRUE(storage->cookieHeaderForURL(platform::URL(QStringLiteral("https://api.tessary.example.com/")))
                    .isEmpty());

    // Without a service there is no list of domains to match against, so no cookie may pass.
    account->setService(nullptr);
    EXPECT_TRUE(account->cookies().empty());
    // An allowed entry may be a full URL. Its host, twitter.com, is what counts, and m.twitter.com
    // is a subdomain of it.
    EXPECT_TRUE(TSAccount::isCookieDomainAllowed(
        QStringLiteral("m.twitter.com"), { QStringLiteral("https://twitter.com/login") }));
}

TEST_F(TSAccountTest, EqualitySubsectionsAndShareTargets)
{
    const auto a = serverAccount();
    const auto b
        = TSModelObject::createWithDictionary<TSAccount>(json(R"({"service":"twitter","userid":"12345"})"));
    // The two accounts share service and user id but differ in nearly everything else, so equality
    // and hash must rest on the identity alone.
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    // Accounts without an identity are not equal to each other, or two unfinished accounts would
    // be taken for the same one.
    TSAccount blank;
    TSAccount blank2;
    EXPECT_FALSE(blank.isEqual(blank2));

    // With no key set, the account derives one from its service name.
    EXPECT_EQ(b->subsectionPageKey(), "getMyLists?service=twitter");
    const auto list = b->subsectionList();
    EXPECT_EQ(list->originalPageKey(), "getMyLists?service=twitter");
    // Setting the key it already has must keep the list object, along with whatever it has loaded;
    // a different key, below, gives a new list.
    b->setSubsectionPageKey(QStringLiteral("getMyLists?service=twitter"));
    EXPECT_EQ(b->subsectionList(), list);
    b->setSubsectionPageKey(QStringLiteral("other"));
    EXPECT_NE(b->subsectionList(), list);
    EXPECT_EQ(b->subsectionList()->currentPageKey(), "other");

    int posted = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAccountShareTargetsDidChangeNotification, {}, [&](const platform::Notification&) { ++posted; });
    const auto target = TSSection::sectionWithIdentifier(QStringLiteral("list/1"));
    b->setSelectedShareTargets({ target });
    // A different section object with the same identifier counts as no change, so the number of
    // notifications stays at one.
    b->setSelectedShareTargets({ TSSection::sectionWithIdentifier(QStringLiteral("list/1")) });
    EXPECT_EQ(posted, 1);

    // A newer copy of the same account brings its profile but keeps what is the user's own.
    const auto newer = TSModelObject::createWithDictionary<TSAccount>(
        json(R"({"service":"twitter","userid":"12345","screenname":"ana","cookies":[]})"));
    // The newer copy has a screen name, no full name and an empty cookie list. The screen name is
    // taken, while the missing name and the empty list leave the stored values alone, so both
    // cookies remain.
    a->updatePropertiesFromMatchingAccount(*newer);
    EXPECT_EQ(a->screenName(), "ana");
    EXPECT_EQ(a->fullName(), "Ana Silva");
    EXPECT_EQ(a->cookieDicts().size(), 2u);
}

TEST_F(TSAccountTest, CatalogueReloadRepointsTheUsersAccounts)
{
    const auto twitter = serverAccount();
    // The device account reaches the manager through its own slot in CurrentUserAccounts, apart
    // from the list, so the test covers both ways.
    const auto device = TSAccount::accountWithServiceId(kTSServiceDevice);
    ASSERT_NE(device->serviceDescriptor(), nullptr);
    // Captures the two accounts by reference; they live until the end of the test, and TearDown
    // clears the provider.
    TSServiceManager::setCurrentUserAccountsProvider([&] {
        return TSServiceManager::CurrentUserAccounts { { twitter }, device };
    });
    // The new catalogue lists only the device service. It must be on disk before the notification
    // is posted, because that is what makes the manager read it.
    ASSERT_TRUE(platform::writeFileAtomically(
        TSServiceManager::allServicesFilePath(), R"({"version":1,"services":[{"id":"device"}]})"));
    platform::NotificationCenter::defaultCenter().post(kTSServicesJSONDidUpdateNotification);
    // Checked straight after post() with no event loop in between, so the accounts must be
    // repointed before post() returns. Twitter is gone from the catalogue, and its account must
    // not keep the old descriptor.
    EXPECT_EQ(twitter->serviceDescriptor(), nullptr);
    EXPECT_EQ(device->serviceDescriptor(), TSServiceManager::defaultManager()->service(kTSServiceDevice));
    // Losing the descriptor must not change who the account belongs to: the identifier still names
    // the service.
    EXPECT_EQ(twitter->identifier(), "twitter/12345");
}

TEST_F(TSAccountTest, FieldRulesAndTheirReasons)
{
    struct Case {
        const char* rule;
        QString value;
        QString other;
        bool valid;
        const char* reasonKey; // null: no reason given
    };
    // The longest user name allowed; one more letter, making 16, is too long.
    const QString name15 = QString(15, u'a');
    // The cases sit on either side of each limit: 5 and 6 characters for a password, 64 and 65 for
    // a full name, 150 and 151 for a bio. They also fix the order of the password checks: an empty
    // password with an empty user name is reported as matching it, not as missing. An empty user
    // name is refused without a reason, unlike an empty full name or e-mail address.
    const Case cases[] = {
        { "username", QString(), QString(), false, nullptr },
        { "username", QStringLiteral("Ana_99"), QString(), true, nullptr },
        { "username", name15, QString(), true, nullptr },
        { "username", name15 + u'a', QString(), false, "TS_ACCOUNT_REASON_TOO_LONG" },
        { "username", QStringLiteral("ana-b"), QString(), false, "TS_ACCOUNT_REASON_INVALID_CHARACTERS" },
        { "username", QStringLiteral("ana b"), QString(), false, "TS_ACCOUNT_REASON_INVALID_CHARACTERS" },
        { "password", QStringLiteral("12345"), QStringLiteral("ana"), false, "TS_ACCOUNT_REASON_TOO_SHORT" },
        { "password", QStringLiteral("123456"), QStringLiteral("ana"), true, nullptr },
        { "password", QStringLiteral("anaana"), QStringLiteral("anaana"), false,
            "TS_ACCOUNT_REASON_PASSWORD_CANT_MATCH_USERNAME" },
        { "password", QStringLiteral(""), QStringLiteral(""), false,
            "TS_ACCOUNT_REASON_PASSWORD_CANT_MATCH_USERNAME" },
        { "password", QStringLiteral(""), QStringLiteral("ana"), false, "TS_ACCOUNT_REASON_REQUIRED" },
        { "fullName", QString(64, u'x'), QString(), true, nullptr },
        { "fullName", QString(65, u'x'), QString(), false, "TS_ACCOUNT_REASON_TOO_LONG" },
        { "fullName", QString(), QString(), false, "TS_ACCOUNT_REASON_REQUIRED" },
        { "email", QStringLiteral("ana@example.org"), QString(), true, nullptr },
        { "email", QStringLiteral("ana@example.con"), QString(), false, "TS_ACCOUNT_REASON_INVALID_EMAIL" },
        { "email", QString(), QString(), false, "TS_ACCOUNT_REASON_REQUIRED" },
        { "bio", QString(150, u'b'), QString(), true, nullptr },
        { "bio", QString(151, u'b'), QString(), false, nullptr },
    };
    for (const Case& c : cases) {
        // Cuts the value to 20 characters so that the long names and bios do not flood the failure
        // output.
        SCOPED_TRACE(testing::Message() << c.rule << " '" << c.value.left(20).toStdString() << "'");
        QString reason;
        const QString rule = QString::fromLatin1(c.rule);
        bool valid = false;
        if (rule == QLatin1String("username"))
            valid = TSAccount::isValidTessaryUsername(c.value, &reason);
        else if (rule == QLatin1String("password"))
            valid = TSAccount::isValidTessaryPassword(c.value, c.other, &reason);
        else if (rule == QLatin1String("fullName"))
            valid = TSAccount::isValidTessaryFullName(c.value, &reason);
        else if (rule == QLatin1String("email"))
            valid = TSAccount::isValidEmail(c.value, &reason);
        else
            valid = TSAccount::isValidTessaryBio(c.value);
        EXPECT_EQ(valid, c.valid);
        // Without an expected key the reason must stay empty. That covers valid values, the empty
        // user name and the bio, whose check takes no reason at all.
        EXPECT_EQ(reason, c.reasonKey ? TSLocString(QString::fromLatin1(c.reasonKey)) : QString());
        if (c.reasonKey) {
            // Catches a lookup that hands back the key itself: both sides of the comparison above
            // would then agree, and the user would be shown the raw key.
            EXPECT_NE(reason, QString::fromLatin1(c.reasonKey)); // the table has a text
        }
    }
}

} // namespace

/*
 * Supplies the fixture and the in-memory fakes with which model tests replace the current user,
 * service catalogue, accounts, section manager and live-section registry. ModelTest registers the
 * archive classes before a test and clears the shared objects after it, so a test installs just
 * the fakes it needs and they do not reach the next one. Most fakes answer from public members
 * that a test fills in directly. FakeRegistry does more: it files sections weakly by canonical
 * identifier and turns notifications into calls on the sections it finds.
 */
#pragma once

#include "foundation/DataUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSImageReference.h"
#include "model/TSLiveSectionRegistry.h"
#include "model/TSModelArchiving.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSUserAccount.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>

#include <map>
#include <mutex>
#include <set>

namespace modeltest {

// A JSON object written in a test.
inline platform::Value json(const char* text)
{
    const platform::Value value = ts_objectFromJSON(QString::fromUtf8(text));
    // ASSERT cannot be used in a function that returns a value, so text that is not an object is
    // reported here and the value is still returned to the test.
    EXPECT_TRUE(value.isDictionary()) << text;
    return value;
}

// Writes the record to a keyed archive and reads it back as T.
template <typename T> std::shared_ptr<T> archiveRoundTrip(const platform::Coding& record)
{
    // One error variable serves both steps, and its description, if there is one, becomes the
    // failure message. A failed read is reported and null is returned, so callers test the result
    // before using it. The fixture's SetUp registers the archive classes; a caller outside it has
    // to do so first.
    platform::ErrorPtr error;
    const QByteArray data = platform::KeyedArchiver::archivedData(record, &error);
    EXPECT_FALSE(data.isEmpty()) << (error ? error->description().toStdString() : std::string());
    auto result = platform::KeyedUnarchiver::unarchive<T>(data, TSModelArchiveClassNames(), &error);
    EXPECT_TRUE(result) << (error ? error->description().toStdString() : std::string());
    return result;
}

// The answers are read from the public fields at each call, so a test may change them after the
// user has been installed.
class FakeUser : public TSCurrentUser {
public:
    std::uint32_t userId() const override { return userIdentifier; }
    std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const override
    {
        return tocSections;
    }
    std::shared_ptr<TSUserAccount> accountWithName(const QString& serviceName) const override
    {
        // An unknown service name gives null.
        const auto it = accounts.find(serviceName);
        return it == accounts.end() ? nullptr : it->second;
    }
    QStringList allHiddenMagazineIdentifiers() const override { return hiddenMagazines; }
    bool isMagazineIdentifierHidden(const QString& identifier) const override
    {
        // An empty identifier is not hidden, even if the list should contain an empty string.
        return !identifier.isEmpty() && hiddenMagazines.contains(identifier);
    }

    std::uint32_t userIdentifier = 0;
    std::vector<std::shared_ptr<TSSection>> tocSections;
    std::map<QString, std::shared_ptr<TSUserAccount>> accounts;
    QStringList hiddenMagazines;
};

class FakeService : public TSServiceDescription {
public:
    FakeService(QString identifier, QString name)
        : identifier_(std::move(identifier))
        , name_(std::move(name))
    {
    }
    QString identifier() const override { return identifier_; }
    QString displayName() const override { return name_; }
    std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t size) const override
    {
        // Identifier and size both go into the address: service "plain" at size 32 ends in
        // "plain-32.png", so a test can tell which size was asked for.
        return TSImageReference::remoteAvatarImageForURLString(
            QStringLiteral("https://cdn.example/%1-%2.png").arg(identifier_).arg(size));
    }

private:
    QString identifier_;
    QString name_;
};

class FakeCatalogue : public TSServiceCatalogue {
public:
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        // The first match in list order wins if two services share an identifier; no match gives
        // null.
        for (const auto& service : services)
            if (service->identifier() == identifier)
                return service;
        return nullptr;
    }
    std::vector<std::shared_ptr<TSServiceDescription>> services;
};

// The fixed texts differ from one another, so a test can see which name was used. Service name and
// descriptor are separate fields: setting one leaves the other as it is, and a test that needs
// both fills in both.
class FakeAccount : public TSUserAccount {
public:
    QString serviceName() const override { return service_; }
    std::shared_ptr<TSServiceDescription> service() const override { return descriptor; }
    QString userID() const override { return QStringLiteral("u-1"); }
    QString screenName() const override { return QStringLiteral("jo"); }
    QString fullName() const override { return QStringLiteral("Jo Doe"); }
    QString displayName() const override { return QStringLiteral("Jo D."); }
    QString profileURLString() const override { return QStringLiteral("https://example/jo"); }
    std::shared_ptr<TSImageReference> profileImage() const override { return avatar; }
    QString summary() const override { return QStringLiteral("About Jo"); }
    std::shared_ptr<TSSectionGroupList> subsectionList() const override { return nullptr; }
    platform::Value accountInfo() const override { return info; }

    QString service_;
    std::shared_ptr<TSServiceDescription> descriptor;
    platform::Value info;
    std::shared_ptr<TSImageReference> avatar;
};

class FakeSectionManager : public TSSectionManaging {
public:
    std::shared_ptr<TSSection> socialPlaceholderSection() override
    {
        // The section is made on the first call and shared for the rest of the process, so a
        // change made to it in one test is still there in the next.
        static auto placeholder = TSSection::sectionWithIdentifier(QStringLiteral("social/placeholder"));
        return placeholder;
    }
};

// A live-section registry as the request layer keeps it: weak sets by canonical identifier, and
// the section notifications passed on to the sections filed under the identifier each names.
class FakeRegistry : public TSLiveSectionRegistry {
public:
    // The four handlers hold a bare this pointer, so they may run only while the registry is
    // alive.
    FakeRegistry()
    {
        auto& center = platform::NotificationCenter::defaultCenter();
        tokens_.push_back(center.addObserver(
            kTSSectionIdentifierDidChangeNotification, {}, [this](const platform::Notification& n) {
                const platform::Value info = n.userInfo();
                // The lookup returns its own list of strong references and has released the lock
                // by then. The identifier change may therefore call back into tryRemoveSection and
                // tryAddSection without deadlock and without disturbing this loop.
                for (const auto& section :
                    sectionsForSectionIdentifier(info[QStringLiteral("oldIdentifier")].toString()))
                    section->setIdentifier(info[QStringLiteral("newIdentifier")].toString());
            }));
        tokens_.push_back(center.addObserver(
            kTSSectionShouldUpdateNotification, {}, [this](const platform::Notification& n) {
                const platform::Value dictionary = n.userInfo()[QStringLiteral("sectionDict")];
                for (const auto& section :
                    sectionsForSectionIdentifier(dictionary[QStringLiteral("remoteid")].toString()))
                    section->updateWithDictionary(dictionary);
            }));
        tokens_.push_back(center.addObserver(
            kTSSectionUnreadCountsDidChangeNotification, {}, [this](const platform::Notification& n) {
                const platform::Value counts
                    = n.userInfo()[QStringLiteral("unreadCountsForSectionIdentifiers")];
                // One post can carry counts for several identifiers, and each count goes to every
                // live section filed under its identifier.
                for (const auto& [identifier, count] : counts.entries())
                    for (const auto& section : sectionsForSectionIdentifier(identifier))
                        section->setUnreadCount(count.toInt32());
            }));
        tokens_.push_back(center.addObserver(
            kMagazineContributorWasRemovedNotification, {}, [this](const platform::Notification& n) {
                const auto magazine = n.userInfo()[QStringLiteral("magazine")].objectAs<TSSection>();
                const auto contributor
                    = n.userInfo()[QStringLiteral("contributor")].objectAs<TSSectionLink>();
                // A post without a usable magazine is ignored. Otherwise the contributor is
                // removed from all live sections under that identifier, not just from the posted
                // object.
                if (!magazine)
                    return;
                for (const auto& section : sectionsForSectionIdentifier(magazine->identifier()))
                    section->removeMagazineContributor(contributor);
            }));
    }

    void tryAddSection(const std::shared_ptr<TSSection>& section) override
    {
        // A section with an empty canonical identifier is neither filed nor counted. Adding the
        // same section twice files it twice, and a lookup then returns it twice.
        const QString key = section->canonicalIdentifier();
        if (key.isEmpty())
            return;
        std::lock_guard lock(mutex_);
        ++adds;
        table_[key].push_back(section);
    }
    void tryRemoveSection(const std::shared_ptr<TSSection>& section) override
    {
        // The key comes from the identifier the section has now, so a section must be removed
        // before its identifier changes; afterwards its entry would be looked for under the wrong
        // key.
        const QString key = section->canonicalIdentifier();
        if (key.isEmpty())
            return;
        std::lock_guard lock(mutex_);
        // Counts calls with a usable key, whether or not the section was filed.
        ++removes;
        auto& set = table_[key];
        // Drops all entries of this section and also those whose section has died. If the list
        // ends up empty, as it does when the lookup above has just created it, the key goes too.
        std::erase_if(set, [&](const std::weak_ptr<TSSection>& weak) {
            const auto live = weak.lock();
            return !live || live == section;
        });
        if (set.empty())
            table_.erase(key);
    }
    std::vector<std::shared_ptr<TSSection>> sectionsForSectionIdentifier(const QString& identifier) override
    {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<TSSection>> result;
        // Asking by canonical form lets different spellings of one identifier find the same
        // sections. Dead entries are skipped here and left in the table until a removal under that
        // key.
        const auto it = table_.find(TSSection::canonicalIdentifierForIdentifier(identifier));
        if (it != table_.end())
            for (const auto& weak : it->second)
                if (auto live = weak.lock())
                    result.push_back(std::move(live));
        return result;
    }

    int adds = 0;
    int removes = 0;

private:
    std::mutex mutex_;
    std::map<QString, std::vector<std::weak_ptr<TSSection>>> table_;
    // Declared last and so destroyed first, before the table and the mutex that the handlers use.
    std::vector<platform::ObservationToken> tokens_;
};

// Installs nothing by default and removes whatever a test installed.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { TSRegisterModelArchiveClasses(); }
    // A derived fixture that overrides this must still call it, after its own clean-up, or the
    // shared objects stay installed.
    void TearDown() override
    {
        TSLiveSectionRegistry::setShared(nullptr);
        TSCurrentUser::setCurrent(nullptr);
        TSServiceCatalogue::setShared(nullptr);
        TSSectionManaging::setShared(nullptr);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    // The returned user is the installed one, so a test can go on filling in its sections,
    // accounts and hidden magazines.
    std::shared_ptr<FakeUser> signIn(std::uint32_t userId)
    {
        auto user = std::make_shared<FakeUser>();
        user->userIdentifier = userId;
        TSCurrentUser::setCurrent(user);
        return user;
    }
    // Counts the posts of a notification name while the test runs.
    int countPosts(const QString& name)
    {
        // The handler keeps a plain pointer to its counter. Each counter is allocated separately
        // so that its address holds when the vector grows with further calls. Posts made before
        // this call are not counted.
        counters_.push_back(std::make_unique<Counter>());
        Counter* counter = counters_.back().get();
        counter->token = platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [counter](const platform::Notification&) { ++counter->count; });
        return static_cast<int>(counters_.size() - 1);
    }
    // Takes the index that countPosts returned, 0 for the first counter and 1 for the second; the
    // range is not checked.
    int posts(int counter) const { return counters_[static_cast<std::size_t>(counter)]->count; }

private:
    struct Counter {
        int count = 0;
        platform::ObservationToken token;
    };
    std::vector<std::unique_ptr<Counter>> counters_;
};

} // namespace modeltest

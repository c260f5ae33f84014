/*
 * Sets up the process-wide state that code fetching feeds depends on: a current user, a service
 * catalogue and the settings that lead requests to the loopback server. The fixture installs the
 * fakes after the base fixture has been set up and takes them out after it has cancelled the live
 * requests. Tests keep hold of the fake user, and changing its id also moves the path on which a
 * feed answer has to be registered.
 */
#pragma once

#include "RequestTestSupport.h"

#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"

#include "foundation/TSPreferences.h"

#include "platform/base/UserDefaults.h"

#include <initializer_list>
#include <string>

// The signed-in user as the feed code sees it: an id, and what the feed stream told it.
class FakeFeedUser : public TSCurrentUser {
public:
    std::uint32_t userId() const override { return id; }
    std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const override { return {}; }
    std::shared_ptr<TSUserAccount> accountWithName(const QString&) const override { return nullptr; }
    QStringList allHiddenMagazineIdentifiers() const override { return {}; }
    bool isMagazineIdentifierHidden(const QString&) const override { return false; }
    void setUserId(std::uint32_t value) override { id = value; }
    // Keeps the last value and counts the calls, so a test can tell a user who was never told from
    // one who was told an empty value.
    void updateExperimentsWithDict(const platform::Value& value) override
    {
        experiments = value;
        ++experimentUpdates;
    }

    // Public so that tests can change it directly; the default 42 makes the feed path
    // "/v1/users/updateFeed/42".
    std::uint32_t id = 42;
    platform::Value experiments;
    int experimentUpdates = 0;
};

class FakeService : public TSServiceDescription {
public:
    QString identifier() const override { return QStringLiteral("twitter"); }
    QString displayName() const override { return QStringLiteral("Twitter"); }
    std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t) const override { return nullptr; }
};

// Knows one service, "twitter".
class FakeCatalogue : public TSServiceCatalogue {
public:
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        // The match is exact and by case, so "Twitter" finds nothing. Each successful call makes a
        // new object, so two answers must not be compared by pointer.
        return identifier == QLatin1String("twitter") ? std::make_shared<FakeService>() : nullptr;
    }
};

// The feed method of the loopback server, with a signed-in user and the settings the feed request
// reads in a known state.
class FeedTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        TSRegisterItemClasses();
        user = std::make_shared<FakeFeedUser>();
        TSCurrentUser::setCurrent(user);
        TSServiceCatalogue::setShared(std::make_shared<FakeCatalogue>());
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value("http"));
        // The host setting carries the port too, and the port has to be asked from the running
        // server, so this cannot be a constant.
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        defaults->setBool(QStringLiteral("ShowStatusUpdates"), true);
        defaults->setInteger(QStringLiteral("TopStoriesRequestCount"), 10);
        // These keys are removed, not set, so that a value left by an earlier test does not find
        // its way into the request.
        for (const char* key :
            { "UserAgentForNativeAdvertising", "UserUseLegacyCoverStories", "userExperiments" })
            defaults->removeObjectForKey(QString::fromLatin1(key));
    }
    void TearDown() override
    {
        // The base goes first because it cancels the requests still live; the user and the
        // catalogue are withdrawn only after that.
        RequestTest::TearDown();
        TSCurrentUser::setCurrent(nullptr);
        TSServiceCatalogue::setShared(nullptr);
    }

    // The feed method's path for the current user.
    std::string feedPath() const { return "/v1/users/updateFeed/" + std::to_string(user->id); }

    // Stream lines, each ended by a line feed.
    static std::string lines(std::initializer_list<const char*> list)
    {
        // Two strings "a" and "b" give "a\nb\n"; an empty list gives an empty body. The last line
        // is ended as well, so a test that needs an unfinished line has to build its text by hand.
        std::string text;
        for (const char* line : list)
            text.append(line).append("\n");
        return text;
    }

    // A feed holding posts with these identifiers and hash codes.
    static std::shared_ptr<TSFeed> feedWithPosts(
        const QString& identifier, std::initializer_list<std::pair<const char*, std::uint32_t>> posts = {})
    {
        // The posts pass through the item factory, so this relies on the item classes registered
        // in SetUp. Without a list the feed has no items.
        auto feed = std::make_shared<TSFeed>(identifier);
        for (const auto& [id, hash] : posts)
            feed->addItem(TSItemFactory::itemFromFeedDictionary(platform::Value(platform::Value::Dictionary {
                { QStringLiteral("type"), QStringLiteral("post") },
                { QStringLiteral("id"), QString::fromLatin1(id) }, { QStringLiteral("hashCode"), hash } })));
        return feed;
    }

    // The same object is installed as the current user, so a change made here is what the code
    // under test sees.
    std::shared_ptr<FakeFeedUser> user;
};

/*
 * Gives the attribution tests a common fixture that installs a fake signed-in user and a fake
 * service catalogue, and builds the articles, updates, magazine links and feeds they work on. The
 * strings passed to the builders tie the data to the fakes: an author identifier of "me" makes an
 * item the user's own, and a service name resolves only if the catalogue holds it. Items are
 * linked through refer(), which remembers each pair so that TearDown can undo it.
 */
#pragma once

#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "user/TSService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace attributiontest {

// The signed-in user: writes every item whose author identifier is "me".
class FakeCurrentUser : public TSCurrentUser {
public:
    std::uint32_t userId() const override { return 7; }
    std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const override { return {}; }
    std::shared_ptr<TSUserAccount> accountWithName(const QString&) const override { return nullptr; }
    QStringList allHiddenMagazineIdentifiers() const override { return {}; }
    bool isMagazineIdentifierHidden(const QString&) const override { return false; }
    bool isAuthorOfItem(const TSItem& item) const override { return item.authorID() == QStringLiteral("me"); }
};

// The services the tests name, "quiet" hiding the shared-by prefix.
class FakeCatalogue : public TSServiceCatalogue {
public:
    FakeCatalogue()
    {
        for (const char* name : { "tessary", "twitter", "quiet" }) {
            auto service = std::make_shared<TSService>();
            service->setIdentifier(QString::fromLatin1(name));
            service->setHideSharedByPrefix(QString::fromLatin1(name) == QStringLiteral("quiet"));
            services_[service->identifier()] = service;
        }
    }
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        // An identifier that was not registered gives null; tests use a name such as "elsewhere"
        // to reach that case.
        const auto it = services_.find(identifier);
        return it == services_.end() ? nullptr : it->second;
    }

private:
    std::map<QString, std::shared_ptr<TSService>> services_;
};

// Installs the fakes for one test and removes them after it.
class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TSCurrentUser::setCurrent(std::make_shared<FakeCurrentUser>());
        TSServiceCatalogue::setShared(std::make_shared<FakeCatalogue>());
    }
    void TearDown() override
    {
        TSCurrentUser::setCurrent(nullptr);
        TSServiceCatalogue::setShared(nullptr);
        // Break the referring links (items hold the updates that refer to them strongly).
        for (const auto& [item, referrer] : referrals_)
            item->removeReferredByItems({ referrer }, false);
    }

    static std::shared_ptr<TSPost> article(const QString& remoteID, const QString& title = QString())
    {
        auto post = std::make_shared<TSPost>();
        post->setRemoteID(remoteID);
        post->setTitle(title);
        // Not one of the catalogue's services, so a lookup for an article gives null unless the
        // test sets another service name.
        post->setServiceName(QStringLiteral("web"));
        return post;
    }

    static std::shared_ptr<TSStatusUpdate> update(
        const QString& remoteID, const QString& service, const QString& authorID, const QString& name)
    {
        auto status = std::make_shared<TSStatusUpdate>();
        status->setRemoteID(remoteID);
        status->setServiceName(service);
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(authorID);
        author->setDisplayName(name);
        // "Ana Lima" becomes "ana lima". An empty name leaves the username empty too, so the
        // update then has no name at all.
        author->setUsername(name.toLower());
        status->setAuthor(author);
        return status;
    }

    static std::shared_ptr<TSSectionLink> magazine(const QString& identifier, const QString& name)
    {
        auto link = std::make_shared<TSSectionLink>();
        link->setType(kTSSectionLinkTypeMagazine);
        link->setIdentifier(identifier);
        link->setDisplayName(name);
        return link;
    }

    // The update refers to (shares, flips) the item.
    void refer(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& referrer)
    {
        item->addReferredByItems({ referrer }, false);
        // Links made by calling addReferredByItems directly would not be recorded, and TearDown
        // would leave them in place.
        referrals_.emplace_back(item, referrer);
    }

    static std::shared_ptr<TSFeed> feed(
        const QString& identifier, const QString& visibility = QStringLiteral("public"))
    {
        auto feed = std::make_shared<TSFeed>(identifier);
        auto section = std::make_shared<TSSection>();
        // Feed and section get the same identifier, so feed("mag/cooking") stands for the magazine
        // that a link with that identifier names.
        section->setIdentifier(identifier);
        // The visibility is set on the section, not on the feed; "private" is the value the
        // private magazine tests pass.
        section->setMagazineVisibility(visibility);
        feed->setSection(section);
        return feed;
    }

private:
    // Each pair is the item first and its referrer second. Holding both strongly keeps them alive
    // until TearDown has unlinked them.
    std::vector<std::pair<std::shared_ptr<TSItem>, std::shared_ptr<TSItem>>> referrals_;
};

} // namespace attributiontest

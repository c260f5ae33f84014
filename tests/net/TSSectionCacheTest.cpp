#include "net/TSSectionCache.h"

#include "foundation/DataUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::Value;

namespace {

Value json(const char* text)
{
    return ts_objectFromJSON(QString::fromUtf8(text));
}

class SignedInUser : public TSCurrentUser {
public:
    std::uint32_t userId() const override { return 5; }
    std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const override { return {}; }
    std::shared_ptr<TSUserAccount> accountWithName(const QString&) const override { return nullptr; }
    QStringList allHiddenMagazineIdentifiers() const override { return {}; }
    bool isMagazineIdentifierHidden(const QString&) const override { return false; }
};

class TSSectionCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TSLiveSectionRegistry::setShared(cache); }
    void TearDown() override
    {
        TSLiveSectionRegistry::setShared(nullptr);
        TSCurrentUser::setCurrent(nullptr);
    }
    void post(const QString& name, const Value& info)
    {
        platform::NotificationCenter::defaultCenter().post(name, platform::SenderIdentity(), info);
    }

    std::shared_ptr<TSSectionCache> cache = TSSectionCache::create();
};

TEST_F(TSSectionCacheTest, NewsAboutASectionReachesEveryLiveCopyOnce)
{
    // The table of contents files its copy with "auth/", an item without; two copies are equal.
    const auto toc = TSSection::sectionWithIdentifier("auth/tessary/curator%2Flikes");
    const auto inItem = TSSection::sectionWithIdentifier("tessary/curator%2Flikes");
    const auto twin = TSSection::sectionWithIdentifier("tessary/curator%2Flikes");
    const auto other = TSSection::sectionWithIdentifier("tessary/topic%2Fspace", "Space");
    EXPECT_EQ(cache->sectionsForSectionIdentifier("tessary/curator%2Flikes").size(), 3u);

    TSSection::updateAllInstancesOfSectionWithIdentifier(
        "auth/tessary/curator%2Flikes", json(R"({"title":"Liked","magazineMetricStrings":["3 items"]})"));
    for (const auto& copy : { toc, inItem, twin }) {
        EXPECT_EQ(copy->displayName(), "Liked");
        EXPECT_EQ(copy->magazineMetricStrings().at(0).toString(), "3 items");
    }
    EXPECT_EQ(other->displayName(), "Space");

    int changes = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSectionUnreadCountDidChangeNotification, {}, [&](const platform::Notification&) { ++changes; });
    post(kTSSectionUnreadCountsDidChangeNotification,
        json(R"({"unreadCountsForSectionIdentifiers":{"tessary/curator%2Flikes":4,"nobody":2}})"));
    for (const auto& copy : { toc, inItem, twin })
        EXPECT_EQ(copy->unreadCount(), 4);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(other->unreadCount(), 0);
}

TEST_F(TSSectionCacheTest, RenamedSectionIsFiledUnderItsNewIdentifier)
{
    const auto a = TSSection::sectionWithIdentifier("draft/1");
    const auto b = TSSection::sectionWithIdentifier("auth/draft/1");
    post(kTSSectionIdentifierDidChangeNotification,
        json(R"({"oldIdentifier":"draft/1","newIdentifier":"mag/9"})"));
    EXPECT_EQ(a->identifier(), "mag/9");
    EXPECT_EQ(b->identifier(), "mag/9");
    EXPECT_FALSE(cache->canonicalIdentifiers().contains("draft/1"));

    TSSection::updateAllInstancesOfSectionWithIdentifier("draft/1", json(R"({"title":"Old"})"));
    TSSection::updateAllInstancesOfSectionWithIdentifier("mag/9", json(R"({"title":"New"})"));
    EXPECT_EQ(a->displayName(), "New");
    EXPECT_EQ(b->displayName(), "New");
}

TEST_F(TSSectionCacheTest, HoldsSectionsWeaklyAndNeverFilesAnEmptyIdentifier)
{
    std::weak_ptr<TSSection> gone;
    {
        const auto section = TSSection::sectionWithIdentifier("tessary/topic%2Foceans");
        gone = section;
        EXPECT_EQ(cache->sectionsForSectionIdentifier("tessary/topic%2Foceans").size(), 1u);
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(cache->sectionsForSectionIdentifier("tessary/topic%2Foceans").empty());

    const auto unnamed = TSSection::sectionWithIdentifier("");
    const auto prefixOnly = TSSection::sectionWithIdentifier("auth/");
    EXPECT_TRUE(cache->sectionsForSectionIdentifier("").empty());
    EXPECT_FALSE(cache->canonicalIdentifiers().contains(""));
    TSSection::updateAllInstancesOfSectionWithIdentifier("auth/", json(R"({"title":"x"})"));
    EXPECT_TRUE(prefixOnly->displayName().isNull());
}

TEST_F(TSSectionCacheTest, RemovingTheSignedInContributorClearsEveryCopysTarget)
{
    TSCurrentUser::setCurrent(std::make_shared<SignedInUser>());
    const Value magazine = json(R"({"remoteid":"mag/7","feedType":"magazine","magazineTarget":"t",
        "magazineContributors":[{"remoteid":"u5","userid":"5"},{"remoteid":"u6","userid":"6"}]})");
    const auto a = TSModelObject::createWithDictionary<TSSection>(magazine);
    const auto b = TSModelObject::createWithDictionary<TSSection>(magazine);
    const auto removeContributor = [&](const char* link) {
        Value::Dictionary info;
        info.set("magazine",
            std::static_pointer_cast<platform::Object>(TSSection::sectionWithIdentifier("auth/mag/7")));
        info.set("contributor",
            std::static_pointer_cast<platform::Object>(
                TSModelObject::createWithDictionary<TSSectionLink>(json(link))));
        post(kMagazineContributorWasRemovedNotification, std::move(info).build());
    };
    removeContributor(R"({"remoteid":"u6","userid":"6"})");
    EXPECT_EQ(a->magazineTarget(), "t");
    removeContributor(R"({"remoteid":"u5","userid":"5"})");
    for (const auto& copy : { a, b }) {
        EXPECT_TRUE(copy->magazineContributors().empty());
        EXPECT_TRUE(copy->magazineTarget().isEmpty());
    }
}

// Sections are built on the parsing queues while the main thread looks them up: every lookup and
// every change goes through the same lock, and nothing is lost or kept alive.
TEST_F(TSSectionCacheTest, ThreadsFileAndRenameWhileTheMainThreadLooksUp)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3000;
    std::vector<std::vector<std::shared_ptr<TSSection>>> kept(kThreads);
    std::atomic<int> finished { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto section = TSSection::sectionWithIdentifier(QStringLiteral("auth/shared"));
                // Every other one moves to a key of its own, some are dropped at once.
                if (i % 2)
                    section->setIdentifier(QStringLiteral("t%1/%2").arg(t).arg(i));
                if (i % 5 != 4)
                    kept[t].push_back(std::move(section));
            }
            ++finished;
        });
    }
    std::size_t largest = 0;
    while (finished.load() < kThreads) {
        largest = std::max(largest, cache->sectionsForSectionIdentifier("shared").size());
        cache->sectionsForSectionIdentifier(QStringLiteral("t%1/%2").arg(finished.load()).arg(largest | 1));
    }
    for (auto& thread : threads)
        thread.join();
    std::size_t keptShared = 0;
    for (const auto& sections : kept)
        for (const auto& section : sections)
            keptShared += section->identifier() == "auth/shared" ? 1 : 0;
    EXPECT_EQ(cache->sectionsForSectionIdentifier("shared").size(), keptShared);
    EXPECT_EQ(cache->sectionsForSectionIdentifier("t3/1").size(), 1u);
    EXPECT_TRUE(cache->sectionsForSectionIdentifier("t3/9").empty()); // dropped: i % 5 == 4
    EXPECT_LE(largest, static_cast<std::size_t>(kThreads * kPerThread));
}

TEST(TSSectionCacheSupportTest, SharedCacheIsMadeOnceWhereSupported)
{
    ASSERT_TRUE(TSSectionCache::isSectionCacheSupported());
    EXPECT_EQ(TSSectionCache::defaultManager(), TSSectionCache::defaultManager());
}

} // namespace

/*
 * Checks that a post calls the matching observers at once, on the posting thread and in the order
 * they registered, and that a token's life bounds its observation. An observer is filtered by name
 * and by sender; an empty name or a null sender matches everything. Tokens are held in variables
 * throughout, because an observation ends when its token is destroyed, cancelled or assigned over.
 * The later tests change the observers during a delivery and from several threads.
 */
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <optional>
#include <thread>

using platform::Notification;
using platform::NotificationCenter;
using platform::ObservationToken;
using platform::SenderIdentity;
using platform::Value;

namespace {

class Sender : public platform::Object { };

} // namespace

TEST(NotificationCenter, DeliversInRegistrationOrderFilteredByNameAndSender)
{
    NotificationCenter center;
    auto a = std::make_shared<Sender>();
    auto b = std::make_shared<Sender>();
    QStringList calls;
    // Makes a handler that logs its label. The label is captured by value because the parameter is
    // gone by the time the handler runs.
    auto record = [&](QString who) { return [&calls, who](const Notification&) { calls << who; }; };
    ObservationToken t1 = center.addObserver("N", nullptr, record("any-sender"));
    ObservationToken t2 = center.addObserver("N", a, record("from-a"));
    ObservationToken t3 = center.addObserver(QString(), nullptr, record("any-name"));
    ObservationToken t4 = center.addObserver("Other", nullptr, record("other"));
    ObservationToken t5 = center.addObserver("N", b, record("from-b"));

    // Skips "other" for its name and "from-b" for its sender.
    center.post("N", a);
    EXPECT_EQ(calls, QStringList({ "any-sender", "from-a", "any-name" }));
    calls.clear();
    // A post without a sender does not reach observers that asked for a particular one.
    center.post("N");
    EXPECT_EQ(calls, QStringList({ "any-sender", "any-name" }));
    calls.clear();
    // A raw pointer of a derived class names the same sender as its shared pointer.
    center.post("N", SenderIdentity(b.get()));
    EXPECT_EQ(calls, QStringList({ "any-sender", "any-name", "from-b" }));
}

TEST(NotificationCenter, NotificationCarriesSenderAndUserInfo)
{
    NotificationCenter center;
    auto sender = std::make_shared<Sender>();
    // Holds a copy of the notification, so it can be examined after the handler has returned.
    std::optional<Notification> seen;
    auto token = center.addObserver("N", nullptr, [&](const Notification& n) { seen = n; });
    center.post("N", sender, Value::Dictionary { { "settingName", "Host" } }.build());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->name(), "N");
    EXPECT_EQ(seen->sender(), sender);
    EXPECT_EQ(seen->senderIdentity(), SenderIdentity(sender));
    EXPECT_EQ(seen->userInfo()["settingName"].toString(), "Host");

    int plain = 0;
    seen.reset();
    // Any address can identify a sender. An int is no Object, so sender() is null and the identity
    // alone tells where the post came from.
    center.post("N", SenderIdentity::ofAddress(&plain));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->sender(), nullptr);
    EXPECT_EQ(seen->senderIdentity().address(), &plain);
    EXPECT_FALSE(seen->userInfo().isValid());
}

TEST(NotificationCenter, TokenEndsTheObservation)
{
    NotificationCenter center;
    int calls = 0;
    {
        ObservationToken token = center.addObserver("N", nullptr, [&](const Notification&) { ++calls; });
        center.post("N");
        // The observation moves along with the token: it is counted once, and the emptied token
        // ends nothing when it is destroyed.
        ObservationToken moved = std::move(token);
        center.post("N");
        EXPECT_EQ(center.observerCount(), 1u);
    }
    center.post("N");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(center.observerCount(), 0u);

    ObservationToken token = center.addObserver("N", nullptr, [&](const Notification&) { ++calls; });
    token.cancel();
    // A second cancel does nothing.
    token.cancel();
    center.post("N");
    EXPECT_EQ(calls, 2);
    // Assigning over a live token ends the old subscription.
    token = center.addObserver("N", nullptr, [&](const Notification&) { calls += 10; });
    token = center.addObserver("N", nullptr, [&](const Notification&) { calls += 100; });
    center.post("N");
    // 2 + 100: the handler that adds 10 was replaced before the post.
    EXPECT_EQ(calls, 102);
}

TEST(NotificationCenter, TokenMayOutliveItsCenter)
{
    // Declared outside the block so that the center is destroyed first.
    ObservationToken token;
    {
        NotificationCenter center;
        token = center.addObserver("N", nullptr, [](const Notification&) {});
    }
    token.cancel(); // nothing to remove any more, and no crash
}

TEST(NotificationCenter, RemovalAndAdditionDuringDelivery)
{
    NotificationCenter center;
    QStringList calls;
    // Declared before the handlers, which capture them by reference to cancel or assign them while
    // a post is under way.
    ObservationToken first, second, third, added;
    first = center.addObserver("N", nullptr, [&](const Notification&) {
        calls << "first";
        third.cancel(); // removed before its turn: not called in this post
        // An observer added during a post waits for the next one. The check for an active token
        // keeps the second post from registering it again.
        if (!added.isActive())
            added = center.addObserver("N", nullptr, [&](const Notification&) { calls << "added"; });
    });
    second = center.addObserver("N", nullptr, [&](const Notification&) {
        calls << "second";
        second.cancel(); // removes itself while running
    });
    third = center.addObserver("N", nullptr, [&](const Notification&) { calls << "third"; });

    center.post("N");
    EXPECT_EQ(calls, QStringList({ "first", "second" }));
    calls.clear();
    center.post("N");
    EXPECT_EQ(calls, QStringList({ "first", "added" }));
}

TEST(NotificationCenter, MemberTokenCapturingThisEndsWithItsOwner)
{
    struct Watcher {
        int count = 0;
        // Declared after count, so it is initialised after it and destroyed before it; the handler
        // cannot run while count is out of its lifetime. The handler captures this, so a Watcher
        // must stay at one address.
        ObservationToken token;
        explicit Watcher(NotificationCenter& c)
            : token(c.addObserver(platform::kApplicationDidReceiveMemoryWarningNotification, nullptr,
                [this](const Notification&) { ++count; }))
        {
        }
    };
    NotificationCenter center;
    auto watcher = std::make_unique<Watcher>(center);
    center.post(platform::kApplicationDidReceiveMemoryWarningNotification);
    EXPECT_EQ(watcher->count, 1);
    watcher.reset();
    center.post(platform::kApplicationDidReceiveMemoryWarningNotification); // would touch freed memory
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, PostsAndRegistrationsFromSeveralThreads)
{
    NotificationCenter center;
    // Handlers run on whichever thread posts, so four threads may increment this at the same time.
    std::atomic<int> calls { 0 };
    auto counter = center.addObserver("N", nullptr, [&](const Notification&) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                // Lives for one turn of the loop, so registrations and removals are mixed with the
                // posts of the other threads.
                auto token = center.addObserver("M", nullptr, [](const Notification&) {});
                center.post("N");
                center.post("M");
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // 4 threads times 500 posts of "N". The "M" observers have all gone with their tokens, which
    // leaves the counter alone.
    EXPECT_EQ(calls.load(), 2000);
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, DefaultCenterIsOneObject)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

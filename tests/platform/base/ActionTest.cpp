/*
 * Tests typed actions: handlers registered on a responder, sends that climb a responder chain, and
 * sends delayed on a virtual clock. Node supplies the receivers, with a log that shows what ran
 * and in what order, and Keyed supplies arguments that can be equal without being identical. The
 * delayed tests queue sends in a list shared by the whole process, then advance the clock or pump
 * events to deliver them. That list must be empty again when a test ends, which the fixture
 * checks.
 */
#include "platform/base/Action.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/RequiredActions.h"
#include "platform/base/Responder.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Action;
using platform::DelayedArgument;
using platform::DelayedPerforms;
using platform::Responder;
using testsupport::pumpEvents;

namespace {

// A record compared by its key, as model objects are.
class Keyed : public platform::Object {
public:
    explicit Keyed(QString key)
        : key(std::move(key))
    {
    }
    bool isEqual(const Object& other) const override
    {
        // The cast gives null for an object of another class, so such a comparison is false rather
        // than an error.
        auto keyed = dynamic_cast<const Keyed*>(&other);
        return keyed && keyed->key == key;
    }
    QString key;
};

// An action pairs a name with a signature. The template type fixes which arguments a send accepts
// and what it returns, while lookups by text, such as handles("refresh"), use the name alone.
inline constexpr Action<void(std::shared_ptr<Keyed>, bool)> kShowDetails { "showDetailsForView:animated:" };
inline constexpr Action<int(int)> kDouble { "double:" };
inline constexpr Action<void()> kRefresh { "refresh" };
inline constexpr Action<void(QString)> kSay { "say:" };
inline constexpr Action<void(int)> kCount { "count:" };
inline constexpr Action<void(QString)> kRefreshWithText { "refresh" }; // same name, other arguments

class Node : public Responder {
public:
    explicit Node(QString name, Responder* next = nullptr)
        : name(std::move(name))
        , next_(next)
    {
    }
    Responder* nextResponder() const override { return next_; }
    QString name;
    std::vector<QString> log;

private:
    // Not owned. The tests declare a chain from its top down, so each node is destroyed before the
    // one it points to.
    Responder* next_;
};

std::shared_ptr<Node> recordingNode(const QString& name)
{
    auto node = std::make_shared<Node>(name);
    // The handlers hold a plain pointer because the node stores them: a shared pointer to itself
    // would keep it alive for good, and the test that frees a receiver before its delay could not
    // do so.
    Node* self = node.get();
    node->handle(kShowDetails, [self](std::shared_ptr<Keyed> view, bool animated) {
        self->log.push_back("show " + (view ? view->key : "null") + (animated ? " animated" : ""));
    });
    node->handle(kRefresh, [self] { self->log.push_back("refresh"); });
    node->handle(kSay, [self](QString text) { self->log.push_back("say " + text); });
    node->handle(kCount, [self](int n) { self->log.push_back("count " + QString::number(n)); });
    return node;
}

} // namespace

TEST(Responder, PerformIfHandledRunsOnlyRegisteredHandlers)
{
    Node node("n");
    node.handle(kDouble, [](int n) { return 2 * n; });
    node.handle(kRefresh, [&] { node.log.push_back("refresh"); });

    EXPECT_TRUE(node.handles(kDouble));
    EXPECT_TRUE(node.handles("refresh"));
    EXPECT_FALSE(node.handles(kSay));

    // An action with a result gives an optional holding it, here 2 * 21 = 42, and one without
    // gives just whether it was handled. A missing handler and a null receiver both come back
    // empty or false.
    EXPECT_EQ(platform::performIfHandled(&node, kDouble, 21), std::optional<int>(42));
    EXPECT_TRUE(platform::performIfHandled(&node, kRefresh));
    EXPECT_FALSE(platform::performIfHandled(&node, kSay, "hi"));
    EXPECT_FALSE(platform::performIfHandled(nullptr, kDouble, 1).has_value());
    EXPECT_FALSE(platform::performIfHandled(nullptr, kRefresh));
    auto shared = recordingNode("shared");
    EXPECT_TRUE(platform::performIfHandled(shared, kSay, "hi"));
    EXPECT_EQ(shared->log, (std::vector<QString> { "say hi" }));

    testsupport::ExpectAssertions messages;
    EXPECT_FALSE(platform::performIfHandled(&node, kRefreshWithText, "x"))
        << "same name, other argument types";
    EXPECT_TRUE(messages.contains(platform::LogFlagWarning, "refresh"));
    // One entry, from the matching send above: the call with a text argument found the name but
    // did not run the handler.
    EXPECT_EQ(node.log, (std::vector<QString> { "refresh" }));

    node.removeHandler("refresh");
    EXPECT_FALSE(node.handles(kRefresh));
}

TEST(Responder, ResponderChainDeliversToTheFirstThatHandlesIt)
{
    Node controller("controller");
    controller.handle(kDouble, [](int n) { return 3 * n; });
    controller.handle(kRefresh, [&] { controller.log.push_back("controller refresh"); });
    Node superview("superview", &controller);
    superview.handle(kRefresh, [&] { superview.log.push_back("superview refresh"); });
    // The view handles nothing itself, so sends made from it have to climb. "refresh" stops at the
    // superview and the controller never hears it; "double:" passes the superview and gives 3 * 5
    // = 15 at the controller.
    Node view("view", &superview);

    EXPECT_TRUE(platform::sendUpResponderChain(&view, kRefresh));
    EXPECT_EQ(platform::sendUpResponderChain(&view, kDouble, 5), std::optional<int>(15));
    EXPECT_EQ(platform::responderInChain(&view, "double:"), &controller);
    EXPECT_EQ(superview.log, (std::vector<QString> { "superview refresh" }));
    EXPECT_TRUE(controller.log.empty());

    testsupport::ExpectAssertions messages;
    EXPECT_FALSE(platform::sendUpResponderChain(&view, kSay, "nobody"));
    EXPECT_TRUE(messages.contains(
        platform::LogFlagWarning, "Couldn't find object in responder chain to handle \"say:\""));
    // Asking who would answer is a plain lookup, where null is an ordinary result.
    EXPECT_EQ(platform::responderInChain(&view, "say:"), nullptr);
}

// The top of a chain that stands for the running application.
class ActionTestApplication : public Node {
public:
    using Node::Node;
    // Marks where a chain reaches the application, which separates a required action nobody
    // answered from a view that is simply not on screen.
    bool isApplicationResponder() const override { return true; }
};

// A required action that nobody answers asserts while a scope names it and its chain reached the
// application, and only warns otherwise; nested scopes keep it required until the last of them ends.
TEST(Responder, ARequiredActionNobodyAnswersAssertsWhileAScopeNamesIt)
{
    ActionTestApplication application("application");
    Node view("view", &application);
    {
        testsupport::ExpectAssertions warningOnly;
        EXPECT_FALSE(platform::sendUpResponderChain(&view, kSay, "nobody"));
        EXPECT_TRUE(warningOnly.contains(platform::LogFlagWarning, "say:"));
    }
    // Held by pointer so that the test can end this scope partway through, with the reset below,
    // while the inner one ends with its block.
    auto outer = std::make_unique<platform::RequiredActionsScope>(std::vector<std::string_view> { "say:" });
    {
        const platform::RequiredActionsScope inner({ "say:", "refresh" });
        // Two assertions are expected, one for each unanswered send. "say:" is named by both
        // scopes and "refresh" by the inner alone, so when the block closes the first stays
        // required and the second does not.
        testsupport::ExpectAssertions two(2);
        platform::sendUpResponderChain(&view, kSay, "nobody");
        platform::sendUpResponderChain(&view, kRefresh);
        EXPECT_TRUE(two.assertionMessages().join(" ").contains("\"say:\""));
    }
    EXPECT_FALSE(platform::isActionRequired("refresh"));
    EXPECT_TRUE(platform::isActionRequired("say:"));
    {
        // A chain that stops short of the application (a view outside any window) only warns.
        Node detachedSuperview("detached superview");
        // "say:" is still required here by the outer scope. What turns the assertion into a
        // warning is that this chain ends at a node that is not the application.
        Node detached("detached", &detachedSuperview);
        testsupport::ExpectAssertions warningOnly;
        EXPECT_FALSE(platform::sendUpResponderChain(&detached, kSay, "nobody"));
        EXPECT_TRUE(warningOnly.contains(platform::LogFlagWarning, "say:"));
    }
    {
        // Answered, a required action is as any other.
        Node root("root", &application);
        root.handle(kSay, [&](QString text) { root.log.push_back(text); });
        Node child("child", &root);
        testsupport::ExpectAssertions none;
        EXPECT_TRUE(platform::sendUpResponderChain(&child, kSay, "hi"));
    }
    outer.reset();
    EXPECT_FALSE(platform::isActionRequired("say:"));
}

class DelayedPerformTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // Checked before the base class takes the virtual clock down. The count covers all
        // receivers, so a send left by one test would otherwise show up in the counts of the next.
        EXPECT_EQ(DelayedPerforms::pendingCount(), 0u) << "a test left sends pending";
        VirtualClockTest::TearDown();
    }
};

TEST_F(DelayedPerformTest, ZeroDelayRunsOnALaterTurnWithItsArgumentsKeptAlive)
{
    auto node = recordingNode("n");
    std::weak_ptr<Keyed> watch;
    {
        auto view = std::make_shared<Keyed>("v");
        // A weak pointer watches the argument without keeping it. Once the block ends, the pending
        // send is the only owner left, so the checks below see exactly how long the send holds on.
        watch = view;
        EXPECT_TRUE(platform::performAfterDelay(node, kShowDetails, 0.0, view, true));
    }
    EXPECT_FALSE(watch.expired()) << "the pending send keeps its arguments";
    EXPECT_TRUE(node->log.empty()) << "never inside the asking call";
    // The clock is not advanced: a delay of zero needs a turn of the event loop, not time.
    pumpEvents();
    EXPECT_EQ(node->log, (std::vector<QString> { "show v animated" }));
    EXPECT_TRUE(watch.expired()) << "and lets them go once delivered";
}

TEST_F(DelayedPerformTest, SendsArriveInDeadlineThenRequestOrder)
{
    auto node = recordingNode("n");
    std::weak_ptr<Node> weak = node;
    // The send asked for first is due last, so request order alone would fail here. "say a" and
    // "count 1" share the deadline 1.0 and keep the order they were asked in; "refresh" at 1.5
    // comes between them and "say c" at 2.0.
    platform::performAfterDelay(weak, kSay, 2.0, "c");
    platform::performAfterDelay(weak, kSay, 1.0, "a");
    platform::performAfterDelay(weak, kCount, 1.0, 1);
    platform::performAfterDelay(weak, kRefresh, 1.5);
    EXPECT_EQ(DelayedPerforms::pendingCount(node.get()), 4u);
    advance(0.99);
    EXPECT_TRUE(node->log.empty());
    // Brings the total to 2.0, so one advance passes three different deadlines and must still
    // deliver in order.
    advance(1.01);
    EXPECT_EQ(node->log, (std::vector<QString> { "say a", "count 1", "refresh", "say c" }));
}

TEST_F(DelayedPerformTest, AReceiverFreedBeforeTheDelayGetsNothing)
{
    auto node = recordingNode("n");
    std::weak_ptr<Node> weak = node;
    // Counted in a local variable, as the node's own log goes away with the node.
    int delivered = 0;
    node->handle(kRefresh, [&] { ++delivered; });
    EXPECT_TRUE(platform::performAfterDelay(weak, kRefresh, 1.0));
    node.reset();
    // Freeing the receiver does not remove the send. It stays counted until its deadline, and is
    // then dropped without a call.
    EXPECT_EQ(DelayedPerforms::pendingCount(), 1u);
    advance(1.0);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(DelayedPerforms::pendingCount(), 0u) << "the send leaves the list when its delay ends";

    EXPECT_FALSE(platform::performAfterDelay(weak, kRefresh, 1.0))
        << "a receiver already gone is not scheduled";
    EXPECT_EQ(DelayedPerforms::pendingCount(), 0u);
}

TEST_F(DelayedPerformTest, CancellationMatchesObjectsByIdentityAndValuesByEquality)
{
    auto node = recordingNode("n");
    auto a = std::make_shared<Keyed>("same");
    auto b = std::make_shared<Keyed>("same"); // equal to a, not identical
    platform::performAfterDelay(node, kShowDetails, 1.0, a, false);
    platform::performAfterDelay(node, kShowDetails, 1.0, b, false);
    platform::performAfterDelay(node, kSay, 1.0, "x");
    platform::performAfterDelay(node, kSay, 1.0, "y");
    platform::performAfterDelay(node, kCount, 1.0, 7);
    platform::performAfterDelay(node, kCount, 1.0, 8);

    const auto anotherEqual = std::make_shared<Keyed>("same");
    // Equal to both pending objects but the same object as neither, so identity matches nothing.
    // The next call passes a itself and removes one send, leaving the one that carries b.
    EXPECT_EQ(platform::cancelDelayedPerform(node.get(), kShowDetails, anotherEqual), 0u);
    EXPECT_EQ(platform::cancelDelayedPerform(node.get(), kShowDetails, a), 1u);
    EXPECT_EQ(platform::cancelDelayedPerform(node.get(), kSay, QString("x")), 1u)
        << "a string compares by value";
    EXPECT_EQ(platform::cancelDelayedPerform(node.get(), kCount, 8), 1u);
    // The send with 7 is pending, but a string "7" is a value of another type and does not match
    // it. Values have to agree in type as well as content.
    EXPECT_EQ(platform::cancelDelayedPerform(node.get(), kCount, QString("7")), 0u);
    EXPECT_EQ(platform::cancelDelayedPerform(node.get(), kSay, 7), 0u) << "another action";
    advance(1.0);
    // What is left after the cancellations: b from the first pair, "y" from the second and 7 from
    // the third.
    EXPECT_EQ(node->log, (std::vector<QString> { "show same", "say y", "count 7" }));

    // Matching objects by equality, as the platform's own delayed requests do.
    platform::performAfterDelay(node, kShowDetails, 1.0, b, false);
    EXPECT_EQ(platform::cancelDelayedPerform(
                  node.get(), kShowDetails, anotherEqual, DelayedArgument::ArgumentMatch::Equality),
        1u);

    // Only objects compared: a value argument counts as none, so any value (or none) matches it.
    platform::performAfterDelay(node, kCount, 1.0, 1);
    platform::performAfterDelay(node, kCount, 1.0, 2);
    // The 3 equals neither pending value, yet both sends go, since this mode leaves values out of
    // the comparison.
    EXPECT_EQ(
        platform::cancelDelayedPerform(node.get(), kCount, 3, DelayedArgument::ArgumentMatch::ObjectsOnly),
        2u);
    platform::performAfterDelay(node, kShowDetails, 1.0, a, true);
    // Objects are still compared by identity in this mode, so an equal one removes nothing. The
    // send with a stays pending for the last line to clear, which also leaves the list empty for
    // TearDown.
    EXPECT_EQ(platform::cancelDelayedPerform(
                  node.get(), kShowDetails, anotherEqual, DelayedArgument::ArgumentMatch::ObjectsOnly),
        0u);
    EXPECT_EQ(platform::cancelAllDelayedPerforms(node.get()), 1u);
}

TEST_F(DelayedPerformTest, CancellingIgnoringArgumentsAndEverythingForAReceiver)
{
    auto node = recordingNode("n");
    auto other = recordingNode("other");
    platform::performAfterDelay(node, kSay, 1.0, "x");
    platform::performAfterDelay(node, kSay, 2.0, "y");
    platform::performAfterDelay(node, kRefresh, 1.0);
    platform::performAfterDelay(node, kShowDetails, 1.0, nullptr, true);
    platform::performAfterDelay(other, kSay, 1.0, "z");

    // Matches by receiver and action alone, so "x" and "y" both go although their arguments and
    // deadlines differ.
    EXPECT_EQ(platform::cancelDelayedPerforms(node.get(), kSay), 2u);
    EXPECT_EQ(platform::cancelDelayedPerformWithoutArgument(node.get(), kRefresh), 1u);
    // The send also carries true for the animated flag, and that does not stop it from counting as
    // one without an argument.
    EXPECT_EQ(platform::cancelDelayedPerformWithoutArgument(node.get(), kShowDetails), 1u)
        << "a null object is no argument";
    platform::performAfterDelay(node, kCount, 1.0, 1);
    // A count of 1 shows that the three calls above had already removed the rest. The other node's
    // send is not this receiver's and is still delivered below.
    EXPECT_EQ(platform::cancelAllDelayedPerforms(node.get()), 1u);
    advance(3.0);
    EXPECT_TRUE(node->log.empty());
    EXPECT_EQ(other->log, (std::vector<QString> { "say z" }));
}

TEST_F(DelayedPerformTest, ASendCancelledFromAnEarlierSendNeverArrives)
{
    auto node = recordingNode("n");
    // Replaces the logging handler, so an empty log at the end means that "say late" did not
    // arrive. Both sends are due at 1.0 and "refresh" was asked for first, so the cancellation
    // happens in the middle of a delivery: sends due together must not be settled as one batch
    // beforehand.
    node->handle(kRefresh, [&] { platform::cancelDelayedPerforms(node.get(), kSay); });
    platform::performAfterDelay(node, kRefresh, 1.0);
    platform::performAfterDelay(node, kSay, 1.0, "late");
    advance(1.0);
    EXPECT_TRUE(node->log.empty());
}

namespace {

// Cancels its own sends when it goes, as owners of debounced work do.
class SelfCancelling : public Responder {
public:
    explicit SelfCancelling(bool& gone)
        : gone_(gone)
    {
    }
    ~SelfCancelling() override
    {
        // Calls back into the list of pending sends from a destructor. If the list let go of an
        // argument while holding its own lock, this call would need that lock again on the same
        // thread.
        platform::cancelAllDelayedPerforms(this);
        // Set after the cancellation, so a true flag also says that the call into the list
        // returned. The flag belongs to the test and must outlive this object.
        gone_ = true;
    }

private:
    bool& gone_;
};

inline constexpr Action<void(std::shared_ptr<SelfCancelling>)> kAdopt { "adopt:" };

} // namespace

TEST_F(DelayedPerformTest, ArgumentsAreReleasedOutsideTheListsLock)
{
    auto node = recordingNode("n");
    node->handle(kAdopt, [](std::shared_ptr<SelfCancelling>) {});
    bool cancelledGone = false;
    bool deliveredGone = false;
    // The object is made in the call itself, so the pending send is left as its sole owner and its
    // destructor runs wherever the list releases it. One object is released by delivery at 0.5,
    // the other by cancellation before its deadline at 1.0.
    platform::performAfterDelay(node, kAdopt, 1.0, std::make_shared<SelfCancelling>(cancelledGone));
    platform::performAfterDelay(node, kAdopt, 0.5, std::make_shared<SelfCancelling>(deliveredGone));
    advance(0.5);
    EXPECT_TRUE(deliveredGone) << "a delivered send lets its arguments go";
    EXPECT_FALSE(cancelledGone);
    // Counts only the send to node. The destructor that runs during this call cancels sends
    // addressed to its own object, of which there are none.
    EXPECT_EQ(platform::cancelAllDelayedPerforms(node.get()), 1u);
    EXPECT_TRUE(cancelledGone);
}

TEST_F(DelayedPerformTest, AThreadWithoutARunLoopIsAnErrorNotASilentLoss)
{
    auto node = recordingNode("n");
    testsupport::ExpectAssertions messages;
    // Starts as true so that the false below must come from the call. The worker is joined before
    // the value is read, so the two threads never touch it at once.
    bool scheduled = true;
    std::thread worker([&] { scheduled = platform::performAfterDelay(node, kRefresh, 0.0); });
    worker.join();
    EXPECT_FALSE(scheduled);
    EXPECT_TRUE(
        messages.contains(platform::LogFlagError, "\"refresh\" asked for on a thread without a run loop"));
    EXPECT_EQ(DelayedPerforms::pendingCount(), 0u);
}

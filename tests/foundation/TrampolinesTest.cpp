/*
 * Drives delayed, conditional, responder-chain, collection and animated sends against small
 * responders and checks what arrived. Handlers are registered on the receivers at run time, so a
 * test chooses what each one answers, and most of them append a line to a log that the assertions
 * compare. Delayed sends wait in a list shared by the whole process, and animated sends go through
 * hooks that are installed globally. The fixture's tear-down therefore checks that the list is
 * empty and clears the hooks, so a test that schedules sends must let them fire or cancel them
 * before it ends.
 */
#include "foundation/Trampolines.h"

#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <thread>

using platform::Action;
using platform::DelayedPerforms;
using platform::Responder;
using testsupport::advance;
using testsupport::pumpEvents;

namespace {

// An object argument compared by name, so two tags can be equal and still be different objects.
// The cancellation test needs exactly that difference.
class Tag : public platform::Object {
public:
    explicit Tag(QString name)
        : name(std::move(name))
    {
    }
    bool isEqual(const Object& other) const override
    {
        // The pointer form of dynamic_cast gives null for another type, which makes the comparison
        // false instead of throwing.
        auto tag = dynamic_cast<const Tag*>(&other);
        return tag && tag->name == name;
    }
    QString name;
};

// The template signature fixes the argument and result types of a send; the string is the name
// that log messages quote, as the responder chain test shows for "isReady".
inline constexpr Action<void(std::shared_ptr<Tag>)> kSelect { "select:" };
inline constexpr Action<void(int)> kScroll { "scrollTo:" };
inline constexpr Action<void()> kReload { "reload" };
inline constexpr Action<QString()> kTitle { "title" };
inline constexpr Action<bool()> kIsReady { "isReady" };
inline constexpr Action<void()> kDidStop { "animationDidStop" };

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
    // Not owned: the next responder has to outlive this node.
    Responder* next_;
};

std::shared_ptr<Node> recordingNode(const QString& name, Responder* next = nullptr)
{
    auto node = std::make_shared<Node>(name, next);
    // The handlers live inside the node, so they capture a raw pointer. A captured shared_ptr
    // would make the node own itself, and the test that drops its last owner could not destroy it.
    Node* self = node.get();
    node->handle(kSelect,
        [self](std::shared_ptr<Tag> tag) { self->log.push_back("select " + (tag ? tag->name : "nil")); });
    node->handle(kScroll, [self](int n) { self->log.push_back("scroll " + QString::number(n)); });
    node->handle(kReload, [self] { self->log.push_back("reload"); });
    return node;
}

class TrampolinesTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // EXPECT rather than ASSERT, because a failure here must not skip the clean-up below.
        EXPECT_EQ(DelayedPerforms::pendingCount(), 0u) << "a test left sends pending";
        TSViewAnimationHooks::install(nullptr);
        VirtualClockTest::TearDown();
    }
};

} // namespace

TEST_F(TrampolinesTest, DelayedSendArrivesOnALaterTurnAndNotAfterItsReceiverIsGone)
{
    auto node = recordingNode("n");
    // True means the send was scheduled. Even a delay of zero waits for a later turn of the event
    // loop, so the log is still empty on the next line.
    EXPECT_TRUE(ts_afterDelay(node, 0.0, kReload));
    EXPECT_TRUE(node->log.empty()) << "never inside the asking call";
    pumpEvents();
    EXPECT_EQ(node->log, (std::vector<QString> { "reload" }));

    auto doomed = recordingNode("d");
    // Scheduling through a weak pointer leaves the node with a single owner, so the reset below
    // destroys it while the send is still pending.
    std::weak_ptr<Node> weak = doomed;
    EXPECT_TRUE(ts_afterDelay(weak, 1.0, kReload));
    doomed.reset();
    advance(1.0);
    EXPECT_EQ(DelayedPerforms::pendingCount(), 0u) << "the send leaves the list when its time comes";
    EXPECT_FALSE(ts_afterDelay(weak, 1.0, kReload)) << "a receiver already gone schedules nothing";
}

TEST_F(TrampolinesTest, CancellingByArgumentMatchesObjectsByIdentityAndAnyNonObjectAsNil)
{
    auto node = recordingNode("n");
    auto a = std::make_shared<Tag>("a");
    auto b = std::make_shared<Tag>("b");
    ts_afterDelay(node, 1.0, kSelect, a);
    ts_afterDelay(node, 1.0, kSelect, b);
    // Both sends share receiver and action; the argument alone picks out the first one, hence a
    // count of 1.
    EXPECT_EQ(ts_cancelDelayed(node.get(), kSelect, a), 1u);
    EXPECT_EQ(ts_cancelDelayed(node.get(), kSelect, std::make_shared<Tag>("b")), 0u)
        << "an equal but different object leaves the send scheduled";

    // Numbers are no object arguments: any of them cancels the others, as does no argument.
    ts_afterDelay(node, 1.0, kScroll, 3);
    ts_afterDelay(node, 1.0, kScroll, 4);
    // 9 equals neither 3 nor 4, yet both sends go, because numbers are not compared at all.
    EXPECT_EQ(ts_cancelDelayed(node.get(), kScroll, 9), 2u);
    ts_afterDelay(node, 1.0, kReload);
    EXPECT_EQ(ts_cancelDelayed(node.get(), kReload), 1u);

    // The one send still scheduled is the one with b: a was cancelled by identity, and the scroll
    // and reload sends were cancelled too.
    advance(1.0);
    EXPECT_EQ(node->log, (std::vector<QString> { "select b" }));

    ts_afterDelay(node, 1.0, kSelect, a);
    ts_afterDelay(node, 1.0, kSelect, b);
    // Here a and b are both dropped without naming either argument.
    EXPECT_EQ(ts_cancelTSDelayedIgnoringArguments(node.get(), kSelect), 2u);
    EXPECT_EQ(ts_cancelDelayed(static_cast<Responder*>(nullptr), kSelect, a), 0u);
}

TEST_F(TrampolinesTest, DelayedSendFromAThreadWithoutARunLoopIsALoggedError)
{
    auto node = recordingNode("n");
    testsupport::ExpectAssertions messages;
    // Starts as true so that the false checked below must have come from the call on the worker.
    bool scheduled = true;
    std::thread worker([&] { scheduled = ts_afterDelay(node, 0.0, kReload); });
    // Joining first makes the worker's write to the captured variable visible here without a race.
    worker.join();
    EXPECT_FALSE(scheduled);
    EXPECT_TRUE(messages.contains(platform::LogFlagError, "without a run loop"));
    // Gives a send wrongly queued on this thread the chance to arrive, so the empty log means
    // something.
    pumpEvents();
    EXPECT_TRUE(node->log.empty());
}

TEST_F(TrampolinesTest, ConditionalAndResponderChainSendsYieldZeroWhenNobodyAnswers)
{
    Node bare("bare");
    // With no handler registered the result is the zero value of the action's type: an empty
    // string here, false for a bool.
    EXPECT_EQ(ts_ifRespondsToSelector(&bare, kTitle), QString());
    EXPECT_FALSE(ts_ifRespondsToSelector(&bare, kIsReady));
    EXPECT_FALSE(ts_ifRespondsToSelector(static_cast<Responder*>(nullptr), kIsReady));
    bare.handle(kTitle, [] { return QStringLiteral("Front page"); });
    EXPECT_EQ(ts_ifRespondsToSelector(&bare, kTitle), "Front page");

    // A subview of a controller's view: the action goes up past views that do not handle it.
    Node controller("controller");
    controller.handle(kTitle, [] { return QStringLiteral("from controller"); });
    // The controller is declared before the views that point to it, so it is destroyed after them
    // and the raw links stay valid.
    Node view("view", &controller);
    Node subview("subview", &view);
    EXPECT_TRUE(ts_onResponderChainResponds(&subview, kTitle));
    EXPECT_EQ(ts_onResponderChain(&subview, kTitle), "from controller");

    testsupport::ExpectAssertions messages;
    EXPECT_FALSE(ts_onResponderChainResponds(&subview, kIsReady));
    // The query above only answers false; the send itself also logs the warning checked next.
    EXPECT_FALSE(ts_onResponderChain(&subview, kIsReady));
    EXPECT_TRUE(messages.contains(
        platform::LogFlagWarning, "Couldn't find object in responder chain to handle \"isReady\""));
}

TEST_F(TrampolinesTest, EachAndMapReachEveryElementAndMapKeepsOnlyNonNilResults)
{
    std::vector<std::shared_ptr<Node>> nodes { recordingNode("a"), recordingNode("b"), recordingNode("c") };
    nodes[0]->handle(kTitle, [] { return QStringLiteral("A"); });
    nodes[1]->handle(kTitle, [] { return QString(); }); // nil
    nodes[2]->handle(kTitle, [] { return QStringLiteral("C"); });

    ts_each(nodes, kScroll, 2);
    for (const auto& node : nodes)
        EXPECT_EQ(node->log, (std::vector<QString> { "scroll 2" }));

    EXPECT_EQ(ts_map(nodes, kTitle), (std::vector<QString> { "A", "C" }));
    // An empty collection gives an empty result.
    EXPECT_TRUE(ts_map(std::vector<std::shared_ptr<Node>>(), kTitle).empty());
    std::unordered_set<std::shared_ptr<Node>> set(nodes.begin(), nodes.end());
    // The result takes the kind of container it was given: a set in, a set out, with no order to
    // rely on.
    EXPECT_EQ(ts_map(set, kTitle), (std::unordered_set<QString> { "A", "C" }));
}

namespace {
// Stands in for the real animation system and logs the order of calls. The stop callback is kept
// instead of logged, so a test decides when the animation ends.
class RecordingAnimationHooks : public TSViewAnimationHooks {
public:
    void beginAnimations() override { log.push_back("begin"); }
    void setAnimationDuration(double seconds) override
    {
        log.push_back("duration " + QString::number(seconds));
    }
    void setAnimationDidStop(std::function<void()> didStop) override { stop = std::move(didStop); }
    void commitAnimations() override { log.push_back("commit"); }
    bool areAnimationsEnabled() const override { return enabled; }
    void setAnimationsEnabled(bool on) override
    {
        enabled = on;
        log.push_back(on ? "on" : "off");
    }
    std::vector<QString> log;
    std::function<void()> stop;
    bool enabled = true;
};
} // namespace

TEST_F(TrampolinesTest, AnimationFormsWrapTheSendAndRestoreOnlyWhatTheyChanged)
{
    auto hooks = std::make_shared<RecordingAnimationHooks>();
    TSViewAnimationHooks::install(hooks);
    auto view = recordingNode("view");
    // Writes to the hooks' log instead of the node's, so the position of the send between begin
    // and commit, and whether animations were on at that moment, can be read from one list.
    view->handle(kReload, [&] { hooks->log.push_back(hooks->enabled ? "reload" : "reload unanimated"); });

    ts_animate(view.get(), kReload);
    // The form without a duration uses 0.3 seconds.
    EXPECT_EQ(hooks->log, (std::vector<QString> { "begin", "duration 0.3", "reload", "commit" }));

    auto delegate = recordingNode("delegate");
    delegate->handle(kDidStop, [&] { delegate->log.push_back("stopped"); });
    hooks->log.clear();
    ts_animateWithDuration(view.get(), 1.5, delegate, &kDidStop, kReload);
    // Calling an empty std::function throws, so the test stops here if no callback was set.
    ASSERT_TRUE(hooks->stop);
    hooks->stop();
    EXPECT_EQ(delegate->log, (std::vector<QString> { "stopped" }));

    hooks->log.clear();
    ts_dontAnimate(view.get(), kReload);
    EXPECT_EQ(hooks->log, (std::vector<QString> { "off", "reload unanimated", "on" }));

    hooks->log.clear();
    // Already off before the send, so neither "off" nor "on" may be logged.
    hooks->enabled = false;
    ts_dontAnimate(view.get(), kReload);
    EXPECT_EQ(hooks->log, (std::vector<QString> { "reload unanimated" }));
    EXPECT_FALSE(hooks->enabled) << "animations that were off stay off";
}

// Start and stop callbacks, transaction completion timing and implicit animations.
#include "platform/layers/Transaction.h"
#include "platform/layers/AnimationDelegate.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/DisplayLink.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerDelegate.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Checks when start, stop and completion callbacks fire, and which property changes animate, by
// moving a virtual clock by hand. The tests share one layer that has been through a commit and a
// log of strings. Animations built by recorded() write to that log, while FlapEngine gets its
// reports through the delegate interface. A typical test changes layers, ends the transaction with
// commit or flush so that reports become due, then calls advance() and compares what has arrived
// so far.
class TransactionTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        layer = Layer::create();
        // A layer takes its first values without animating until its first transaction commits.
        layer->setName("layer");
        Transaction::flush();
    }
    void TearDown() override
    {
        // The handlers from recorded() write into this fixture, so changes a test left open are
        // committed while the log still exists.
        Transaction::flush();
        VirtualClockTest::TearDown();
    }
    // The handlers keep a plain pointer to the fixture and their own copy of the name, so they
    // must not run after the fixture is gone. A full run of "a" logs "a start" and then "a stop
    // YES"; one that is cut short logs "a stop NO".
    std::shared_ptr<BasicAnimation> recorded(const QString& name, double duration = 1.0)
    {
        auto a = BasicAnimation::create("opacity");
        a->setFromValue(0.0f);
        a->setToValue(1.0f);
        a->setDuration(duration);
        a->setStartHandler([this, name](const auto&) { log << name + " start"; });
        a->setStopHandler([this, name](const auto&, bool finished) {
            log << name + (finished ? " stop YES" : " stop NO");
        });
        return a;
    }
    std::shared_ptr<Layer> layer;
    QStringList log;
};

TEST_F(TransactionTest, StartAtTheRealBeginAndStopFinishedAtTheEnd)
{
    auto a = recorded("a");
    // With the begin 0.5 s ahead, the advances reach 0.49 (not begun), 0.51 (begun) and 1.51, just
    // past the end at 0.5 + 1.0.
    a->setBeginTime(clock().mediaTime() + 0.5);
    layer->addAnimation(a, "k");
    EXPECT_TRUE(log.isEmpty()); // nothing inside the transaction
    Transaction::flush();
    EXPECT_TRUE(log.isEmpty());
    advance(0.49);
    EXPECT_TRUE(log.isEmpty());
    advance(0.02);
    EXPECT_EQ(log, QStringList { "a start" });
    advance(1.0);
    EXPECT_EQ(log, (QStringList { "a start", "a stop YES" }));
}

TEST_F(TransactionTest, RemovalAndReplacementStopWithFinishedNoAfterTheCommit)
{
    layer->addAnimation(recorded("a"), "k");
    Transaction::flush();
    advance(0.2);
    layer->addAnimation(recorded("b"), "k"); // replaces a
    // The replacement under the same key has already happened, but its reports wait for the
    // commit. The flush then delivers the old animation's stop ahead of the new one's start.
    EXPECT_EQ(log, QStringList { "a start" });
    Transaction::flush();
    EXPECT_EQ(log, (QStringList { "a start", "a stop NO", "b start" }));
    advance(0.3);
    Transaction::begin();
    layer->removeAnimation("k");
    EXPECT_EQ(log.size(), 3);
    Transaction::commit();
    EXPECT_EQ(log.last(), "b stop NO");
    // By now b would have passed its natural end at 1.0 s, so a stop still scheduled for it would
    // appear as a fifth entry.
    advance(2.0); // no second stop for b
    EXPECT_EQ(log.size(), 4);
    // A removal outside any explicit transaction is reported at the end of the run-loop turn.
    layer->addAnimation(recorded("c"), "k");
    layer->removeAllAnimations();
    testsupport::pumpEvents();
    // Only the last entry is compared, so the test leaves open whether c also reports a start.
    EXPECT_EQ(log.last(), "c stop NO");
}

TEST_F(TransactionTest, CompletionRunsAfterEveryAnimationOfTheTransactionStopped)
{
    bool completed = false;
    Transaction::begin();
    Transaction::setCompletionBlock([&] {
        completed = true;
        log << "completion";
    });
    layer->addAnimation(recorded("short", 0.5), "a");
    layer->addAnimation(recorded("long", 1.0), "b");
    Transaction::commit();
    EXPECT_FALSE(completed);
    // At 0.6 s the short animation is over but the long one is not; at 1.1 s both are. The
    // completion may come only after the second advance.
    advance(0.6);
    EXPECT_FALSE(completed);
    advance(0.5);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.last(), "completion");
    // The completion is the last entry, at size - 1, so size - 2 means that the long animation's
    // stop came directly before it.
    EXPECT_EQ(log.indexOf("long stop YES"), log.size() - 2);

    // Without animations it runs once the transaction has committed, not before.
    bool empty = false;
    Transaction::begin();
    Transaction::setCompletionBlock([&] { empty = true; });
    // An empty nested transaction: its commit must not set off the block that belongs to the outer
    // one.
    Transaction::begin();
    Transaction::commit();
    EXPECT_FALSE(empty);
    Transaction::commit();
    EXPECT_TRUE(empty);
}

TEST_F(TransactionTest, ImplicitAnimationsFollowTheTransactionSettings)
{
    layer->setOpacity(0.0f);
    Transaction::flush();
    EXPECT_TRUE(layer->animationKeys().empty());

    Transaction::begin();
    Transaction::setAnimationDuration(2.0);
    Transaction::setAnimationTimingFunction(TimingFunction::linear());
    layer->setOpacity(1.0f);
    Transaction::commit();
    auto implicit = layer->animationForKey("opacity");
    ASSERT_NE(implicit, nullptr);
    EXPECT_DOUBLE_EQ(implicit->duration(), 2.0);
    advance(0.5);
    // The model value is already 1, while the presentation layer shows the animation under way:
    // 0.5 s of a linear 2 s run from 0 to 1 gives 0.25.
    EXPECT_NEAR(floatValue(layer->presentationLayer()->valueForKey("opacity")), 0.25f, 1e-5);

    Transaction::begin();
    Transaction::setDisableActions(true);
    layer->setPosition({ 5, 5 });
    Transaction::commit();
    EXPECT_EQ(layer->animationForKey("position"), nullptr);

    // A layer made in the same transaction takes its values without animating.
    auto fresh = Layer::create();
    fresh->setOpacity(0.3f);
    Transaction::flush();
    EXPECT_TRUE(fresh->animationKeys().empty());
}

// Gives each of the three possible answers: an optional holding a null pointer vetoes the
// animation, one holding an animation replaces the default, and nullopt leaves the default in
// place.
struct VetoingDelegate : LayerDelegate {
    std::optional<std::shared_ptr<Animation>> actionForKey(Layer&, const QString& key) override
    {
        // The explicit null pointer matters: returning {} would make an empty optional, which is
        // the same answer as nullopt below.
        if (key == u"opacity")
            return std::shared_ptr<Animation>();
        if (key == u"position") {
            auto a = BasicAnimation::create("position");
            a->setDuration(3.0);
            return a;
        }
        return std::nullopt;
    }
};

TEST_F(TransactionTest, DelegateVetoesOrReplacesTheImplicitAnimation)
{
    // This local pointer keeps the delegate alive through the flush, however the layer itself
    // refers to it.
    auto delegate = std::make_shared<VetoingDelegate>();
    layer->setDelegate(delegate);
    layer->setOpacity(0.5f);
    layer->setPosition({ 10, 0 });
    layer->setCornerRadius(4);
    Transaction::flush();
    EXPECT_EQ(layer->animationForKey("opacity"), nullptr);
    ASSERT_NE(layer->animationForKey("position"), nullptr);
    EXPECT_DOUBLE_EQ(layer->animationForKey("position")->duration(), 3.0);
    EXPECT_NE(layer->animationForKey("cornerRadius"), nullptr);
}

TEST_F(TransactionTest, APausedDisplayLinkRestsAndStillEndsWithItsTarget)
{
    // The layer serves only as an object whose lifetime bounds the link; nothing is drawn or
    // animated on it.
    auto target = std::make_shared<Layer>();
    int calls = 0;
    auto link = DisplayLink::create(target, [&](DisplayLink&) { ++calls; });
    link->addToRunLoop();
    // The extra nanosecond keeps rounding from leaving the clock just short of the second frame.
    advance(DisplayLink::kFrameDuration * 2 + 1e-9);
    ASSERT_EQ(calls, 2);
    link->setPaused(true);
    // The callback count alone would not show a paused link that wakes and does nothing, so the
    // timestamp is compared too. The advance stops at 0.9 of the paused check interval, before the
    // next check is due.
    const double restingSince = link->timestamp();
    advance(DisplayLink::kPausedCheckInterval * 0.9);
    EXPECT_EQ(link->timestamp(), restingSince) << "a paused link does not wake at the frame rate";
    EXPECT_EQ(calls, 2);
    link->setPaused(false);
    advance(DisplayLink::kFrameDuration + 1e-9);
    EXPECT_EQ(calls, 3) << "frames come again one frame after the link goes on";

    link->setPaused(true);
    // With the local link and target released, the weak pointer expires only if nothing else keeps
    // the link, which shows that it has ended.
    std::weak_ptr<DisplayLink> weakLink = link;
    link.reset();
    target.reset();
    advance(DisplayLink::kPausedCheckInterval + 1e-9);
    EXPECT_TRUE(weakLink.expired()) << "a paused link whose target is gone ends itself all the same";
}

TEST_F(TransactionTest, DisplayLinkTicksOnTheMediaClockWhileItsTargetLives)
{
    auto target = std::make_shared<Layer>();
    std::vector<double> stamps;
    auto link = DisplayLink::create(target, [&](DisplayLink& l) { stamps.push_back(l.timestamp()); });
    link->addToRunLoop();
    const double start = clock().mediaTime();
    advance(DisplayLink::kFrameDuration * 3 + 1e-9);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_NEAR(stamps[0], start + DisplayLink::kFrameDuration, 1e-9);
    EXPECT_DOUBLE_EQ(link->duration(), 1.0 / 60);
    link->setPaused(true);
    advance(0.1);
    EXPECT_EQ(stamps.size(), 3u);
    link->setPaused(false);
    link->setFrameInterval(2);
    // At an interval of 2, four frames bring two callbacks, so the count goes from 3 to 5.
    advance(DisplayLink::kFrameDuration * 4 + 1e-9);
    EXPECT_EQ(stamps.size(), 5u);
    std::weak_ptr<DisplayLink> weakLink = link;
    link.reset();
    target.reset(); // the link ends itself at its next frame
    advance(0.1);
    EXPECT_EQ(stamps.size(), 5u);
    EXPECT_TRUE(weakLink.expired());
}

} // namespace

namespace {

// The way a page-turning engine drives a flap: a delayed keyframe turn whose delegate sets the
// model angle when it really starts, counts animations in flight, and reads its own key-values back.
struct FlapEngine : AnimationDelegate {
    // Raised by turn() before it adds an animation and lowered at each stop, finished or not, so
    // zero means that no turn is outstanding.
    int inFlight = 0;
    std::vector<std::pair<int, bool>> stops;
    void animationDidStart(const std::shared_ptr<Animation>& animation) override
    {
        auto layer = animation->value("layer").objectAs<Layer>();
        // A transaction of its own confines the zero duration to this change, so the model jumps
        // to the final angle without an implicit animation beside the running turn. The delegate
        // must be set only on keyframe animations that have at least one value, because the last
        // one is read here.
        Transaction::begin();
        Transaction::setAnimationDuration(0);
        const auto* keyframes = dynamic_cast<KeyframeAnimation*>(animation.get());
        layer->setValueForKeyPath(animation->value("property").toString(), keyframes->values().back());
        Transaction::commit();
    }
    void animationDidStop(const std::shared_ptr<Animation>& animation, bool finished) override
    {
        --inFlight;
        stops.emplace_back(int(animation->value("index").toInt64()), finished);
    }
};

TEST_F(TransactionTest, DelayedTurnSetsTheModelAtItsStartAndCountsItsStops)
{
    auto engine = std::make_shared<FlapEngine>();
    auto flap = Layer::create();
    flap->setName("flap");
    Transaction::flush();
    flap->setValueForKeyPath("transform.rotation.x", -3.1414182f);
    Transaction::flush();
    // Removes the old turn and adds the new one in a single transaction under the same key.
    const auto turn = [&](float to, int index, double delay) {
        Transaction::begin();
        flap->removeAnimation("kTSFlipRotationKey");
        auto a = KeyframeAnimation::create("transform.rotation.x");
        // Reads the model, not the presentation. Once a turn has started, the model already holds
        // its final angle, so a turn that interrupts it begins from there and not from the angle
        // on screen.
        const float from = floatValue(flap->valueForKeyPath("transform.rotation.x"));
        // Three values make two segments, hence the two timing functions below. From -3.1414182 to
        // -0.000174533 the middle value is about -1.5708.
        a->setValues({ from, from + (to - from) * 0.5f, to });
        a->setTimingFunctions({ TimingFunction::linear(), TimingFunction::easeOut() });
        a->setDuration(0.35);
        if (delay > 0)
            a->setBeginTime(clock().mediaTime() + delay);
        a->setValue("index", index);
        a->setValue("layer", std::static_pointer_cast<Object>(flap));
        a->setValue("property", "transform.rotation.x");
        a->setDelegate(engine);
        // Counted before the animation is added, so the count is already up when a start or stop
        // can be reported.
        ++engine->inFlight;
        flap->addAnimation(a, "kTSFlipRotationKey");
        Transaction::commit();
    };
    turn(-0.000174533f, 4, 0.1);
    advance(0.05);
    // Not begun: the old angle on screen and in the model.
    EXPECT_NEAR(
        floatValue(flap->presentationLayer()->valueForKeyPath("transform.rotation.x")), -3.1414182f, 1e-4);
    EXPECT_NEAR(floatValue(flap->valueForKeyPath("transform.rotation.x")), -3.1414182f, 1e-4);
    advance(0.1);
    // At 0.15 s the turn has passed its begin at 0.1 but not its end at 0.45, so the final angle
    // in the model comes from animationDidStart.
    EXPECT_NEAR(floatValue(flap->valueForKeyPath("transform.rotation.x")), -0.000174533f, 1e-6);
    EXPECT_TRUE(flap->animationForKey("transform") == nullptr); // set with duration 0: no implicit turn
    // Turned again before the end: the first stops unfinished, the second runs to its end.
    turn(-3.1414182f, 5, 0);
    // The second turn raises the count to 2, and the stop of the one it replaced, reported by the
    // commit, brings it back to 1.
    EXPECT_EQ(engine->inFlight, 1);
    advance(0.4);
    EXPECT_EQ(engine->inFlight, 0);
    ASSERT_EQ(engine->stops.size(), 2u);
    EXPECT_EQ(engine->stops[0], std::make_pair(4, false));
    EXPECT_EQ(engine->stops[1], std::make_pair(5, true));
}

} // namespace

// At the program's end what waits (a stop's report, a transaction's completion) goes with what it
// holds, unrun, and later transactions work as before.
TEST_F(TransactionTest, DiscardingWhatWaitsReleasesWhatItHoldsWithoutRunningIt)
{
    // Both the stop handler and the completion block copy this pointer, so the weak one expires
    // only when both closures have been destroyed.
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;
    bool ran = false;
    auto animation = recorded("cut", 1.0);
    animation->setStopHandler([held, &ran](const std::shared_ptr<Animation>&, bool) { ran = true; });
    Transaction::begin();
    Transaction::setCompletionBlock([held, &ran] { ran = true; });
    layer->addAnimation(animation, "cut");
    Transaction::commit();
    layer->removeAllAnimations();
    // The animation owns the stop handler, so this reference must go as well or it would keep the
    // held value alive by itself.
    animation.reset();
    held.reset();
    Transaction::discardPending();
    // Gives any report that survived the discard its chance to run before the flag is checked.
    testsupport::pumpEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired()) << "what the waiting report held is still kept";

    bool completed = false;
    Transaction::begin();
    Transaction::setCompletionBlock([&] { completed = true; });
    Transaction::commit();
    EXPECT_TRUE(completed);
}

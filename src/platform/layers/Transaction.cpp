/*
 * Gathers layer changes into transactions and carries them out together when the outermost one
 * closes. Open transactions form a stack of levels, and a change made with none open starts an
 * implicit level that a task posted to the main run loop commits. The outermost commit draws
 * marked layers, schedules timers for added animations, closes the stack, and only then runs start
 * and stop reports and completion blocks. A completion group counts the animations its block still
 * waits for.
 */
#include "platform/layers/Transaction.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Animation.h"
#include "platform/layers/AnimationDelegate.h"
#include "platform/layers/Layer.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

// An empty optional means the level sets nothing itself, and the getters look further out. An
// implicit level is only ever the bottom one, since ensure() adds it to an empty stack.
struct Level {
    bool implicit = false;
    std::optional<bool> disableActions;
    std::optional<double> duration;
    std::optional<TimingFunction> timing;
    std::shared_ptr<TransactionCompletionGroup> completion;
};

// The layer is held weakly, so waiting for the commit does not keep it alive.
struct PendingAnimation {
    std::weak_ptr<Layer> layer;
    std::shared_ptr<Animation> animation;
};

struct State {
    std::vector<Level> levels;
    std::uint64_t serial = 1;
    std::vector<PendingAnimation> added;
    std::vector<std::weak_ptr<Layer>> needsDisplay;
    std::vector<std::function<void()>> reports;
    std::vector<std::shared_ptr<TransactionCompletionGroup>> sealed;
    bool committing = false;
};

State& state()
{
    static State s;
    return s;
}

// Called both at the commit and after each stop report; whichever call first finds the group
// sealed with nothing pending runs the block.
void runCompletion(const std::shared_ptr<TransactionCompletionGroup>& group)
{
    if (group->ran || !group->sealed || group->pending > 0)
        return;
    // Set before the block is called, so that a commit made inside the block cannot run it again.
    group->ran = true;
    if (group->block) {
        auto block = std::move(group->block);
        block();
    }
}

} // namespace

void Transaction::ensure()
{
    State& s = state();
    if (!s.levels.empty())
        return;
    s.levels.push_back(Level { .implicit = true });
    // If this level opens at serial 5 and a flush closes it, the serial is 6 when the task runs,
    // and the task leaves any newer transaction alone.
    const std::uint64_t serial = s.serial;
    RunLoop::main().post([serial] {
        State& st = state();
        // Only this implicit transaction, still open and not nested: a flush may have beaten us.
        if (st.serial == serial && st.levels.size() == 1 && st.levels.front().implicit)
            commitOutermost();
    });
}

void Transaction::discardPending()
{
    TS_ASSERT_MAIN_THREAD();
    // Moved out first: what goes may open a transaction of its own as it ends.
    State dropped = std::move(state());
    state() = State {};
    // Counting on from the old serial, not from 1 again, keeps tasks posted earlier from matching
    // a new transaction. Reports dropped here are never called.
    state().serial = dropped.serial + 1;
}

void Transaction::begin()
{
    TS_ASSERT_MAIN_THREAD();
    state().levels.push_back(Level {});
}

void Transaction::commit()
{
    TS_ASSERT_MAIN_THREAD();
    State& s = state();
    if (s.levels.empty() || s.levels.back().implicit)
        return; // unbalanced commit: nothing explicit to close
    // Sealing ends the level's claim on new animations, but the block of an inner level still
    // waits at least for the outermost commit.
    if (auto& group = s.levels.back().completion) {
        group->sealed = true;
        s.sealed.push_back(group);
    }
    if (s.levels.size() == 1)
        commitOutermost();
    else
        s.levels.pop_back();
}

void Transaction::flush()
{
    TS_ASSERT_MAIN_THREAD();
    State& s = state();
    if (s.levels.size() == 1 && s.levels.front().implicit)
        commitOutermost();
}

void Transaction::commitOutermost()
{
    State& s = state();
    // commit() refuses implicit levels, so their group is sealed here.
    if (s.levels.size() == 1 && s.levels.front().implicit && s.levels.front().completion) {
        s.levels.front().completion->sealed = true;
        s.sealed.push_back(s.levels.front().completion);
    }
    // Drawn while the level is still open, so animations added during drawing join this
    // transaction and are taken up just below.
    runDisplayPass();
    auto added = std::move(s.added);
    s.added.clear();
    for (const auto& pending : added) {
        auto layer = pending.layer.lock();
        // An animation stopped before the commit gets no timers; its stop report is still
        // delivered below.
        if (layer && !pending.animation->run_.stopped)
            layer->scheduleTimers(pending.animation);
    }
    s.levels.clear();
    ++s.serial;
    // Reports run with no transaction open: what they change goes into a new one.
    auto reports = std::move(s.reports);
    s.reports.clear();
    for (auto& report : reports)
        report();
    // Taken after the reports, which may have brought pending counts down to 0. A group still
    // waiting lives on in its animations' run_.groups, and one with no animations runs now.
    auto sealed = std::move(s.sealed);
    s.sealed.clear();
    for (const auto& group : sealed)
        runCompletion(group);
}

void Transaction::runDisplayPass()
{
    TS_ASSERT_MAIN_THREAD();
    State& s = state();
    // Layers drawn now may mark themselves again; they wait for the next pass.
    auto needsDisplay = std::move(s.needsDisplay);
    s.needsDisplay.clear();
    for (const auto& weak : needsDisplay)
        if (auto layer = weak.lock())
            layer->displayIfNeeded();
}

bool Transaction::isOpen()
{
    return !state().levels.empty();
}

std::uint64_t Transaction::currentSerial()
{
    return state().serial;
}

// The innermost level with a value wins, so an inner false overrides an outer true.
bool Transaction::disableActions()
{
    const auto& levels = state().levels;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->disableActions)
            return *it->disableActions;
    return false;
}

void Transaction::setDisableActions(bool disable)
{
    TS_ASSERT_MAIN_THREAD();
    ensure();
    state().levels.back().disableActions = disable;
}

// Presence is tested, not the number: a duration of 0 set on a level counts as set.
double Transaction::animationDuration()
{
    const auto& levels = state().levels;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->duration)
            return *it->duration;
    return Animation::kDefaultDuration;
}

void Transaction::setAnimationDuration(double seconds)
{
    TS_ASSERT_MAIN_THREAD();
    ensure();
    state().levels.back().duration = seconds;
}

TimingFunction Transaction::animationTimingFunction()
{
    const auto& levels = state().levels;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->timing)
            return *it->timing;
    return TimingFunction::named(TimingFunction::Name::Default);
}

void Transaction::setAnimationTimingFunction(const TimingFunction& function)
{
    TS_ASSERT_MAIN_THREAD();
    ensure();
    state().levels.back().timing = function;
}

void Transaction::setCompletionBlock(std::function<void()> block)
{
    TS_ASSERT_MAIN_THREAD();
    ensure();
    Level& level = state().levels.back();
    // Only animations added from here on are counted: add A, set the block, add B, and it waits
    // for B alone. Setting another block on the same level keeps the count.
    if (!level.completion)
        level.completion = std::make_shared<TransactionCompletionGroup>();
    level.completion->block = std::move(block);
}

void Transaction::animationAdded(
    const std::shared_ptr<Layer>& layer, const std::shared_ptr<Animation>& animation)
{
    ensure();
    State& s = state();
    // Outer levels count the animation too: with blocks on two nested levels, both groups go up by
    // 1 and both wait for its stop.
    for (const Level& level : s.levels) {
        if (level.completion && !level.completion->ran) {
            ++level.completion->pending;
            animation->run_.groups.push_back(level.completion);
        }
    }
    s.added.push_back(PendingAnimation { layer, animation });
}

void Transaction::layerNeedsDisplay(const std::shared_ptr<Layer>& layer)
{
    ensure();
    state().needsDisplay.push_back(layer);
}

void Transaction::queueStart(const std::shared_ptr<Animation>& animation)
{
    if (animation->run_.started)
        return;
    // Marked when queued, not when reported, so a second call before the commit adds no second
    // report.
    animation->run_.started = true;
    ensure();
    state().reports.push_back([animation] {
        if (auto delegate = animation->delegate().lock())
            delegate->animationDidStart(animation);
        if (animation->startHandler_)
            animation->startHandler_(animation);
    });
}

void Transaction::queueStop(const std::shared_ptr<Animation>& animation, bool finished)
{
    if (animation->run_.stopped)
        return;
    animation->run_.stopped = true;
    ensure();
    state().reports.push_back([animation, finished] {
        if (auto delegate = animation->delegate().lock())
            delegate->animationDidStop(animation, finished);
        if (animation->stopHandler_)
            animation->stopHandler_(animation, finished);
        // Released after the delegate and handler have been told, so a completion block runs after
        // the stop callbacks of the animation that ends the wait.
        auto groups = std::move(animation->run_.groups);
        animation->run_.groups.clear();
        for (const auto& group : groups) {
            --group->pending;
            runCompletion(group);
        }
    });
}

} // namespace platform

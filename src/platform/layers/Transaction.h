#pragma once

#include "platform/layers/TimingFunction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Animation;
class Layer;

// The shared state of a completion block: how many animations added under it have not stopped.
struct TransactionCompletionGroup {
    std::function<void()> block;
    int pending = 0;
    bool sealed = false; // its transaction has committed
    bool ran = false;
};

// Batches layer changes. Changing a layer opens an implicit transaction that commits at the end
// of the current run-loop turn; begin() and commit() nest explicit ones inside it or on their own.
// Only the outermost commit takes effect: it draws layers that need display, starts the
// animations added since the last commit (resolving a begin time of 0 to the current media time),
// then reports animation starts and stops queued meanwhile, in order, and runs completion blocks
// whose animations have all stopped.
//
// Settings (disabled actions, duration, timing function) belong to the innermost transaction
// that set them and are seen by those nested in it. Main thread only.
class Transaction {
public:
    static void begin();
    static void commit();
    // Commits the implicit transaction now instead of at the end of the turn (when no explicit one
    // is open inside it).
    static void flush();

    static bool disableActions();
    static void setDisableActions(bool disable);
    // The duration of implicit animations; 0.25 s unless set.
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    // The pacing of implicit animations; the default curve unless set.
    static TimingFunction animationTimingFunction();
    static void setAnimationTimingFunction(const TimingFunction& function);
    // Runs after the transaction commits and every animation added in it from now on has stopped
    // (at once after the commit when there is none). Replaces an earlier block of the same
    // transaction.
    static void setCompletionBlock(std::function<void()> block);

    // Draws now every layer marked as needing display, as a commit does first. The compositor runs
    // it before drawing a tree, so that it draws no stale contents and never displays a layer itself.
    static void runDisplayPass();

    // Drops every transaction, animation and report still waiting, with what they hold, without
    // running them: the program's end, while what they hold can still go in order.
    static void discardPending();

    // Whether any transaction (implicit or explicit) is open.
    static bool isOpen();
    // The number of the open transaction, or of the next one when none is open.
    static std::uint64_t currentSerial();

private:
    friend class Layer;
    // Opens the implicit transaction when none is open.
    static void ensure();
    static void animationAdded(
        const std::shared_ptr<Layer>& layer, const std::shared_ptr<Animation>& animation);
    static void layerNeedsDisplay(const std::shared_ptr<Layer>& layer);
    // Queues the report of a start or stop for after the commit.
    static void queueStart(const std::shared_ptr<Animation>& animation);
    static void queueStop(const std::shared_ptr<Animation>& animation, bool finished);
    static void commitOutermost();
};

} // namespace platform

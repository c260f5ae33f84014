#pragma once

#include "foundation/ObjectUtility.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

// The one social action that waits for a sign-in: a like, share, follow or compose that needed an
// account the user did not have. A newer action replaces an older one (the user's latest intent is
// the one a sign-in should complete), the action lapses after kLifetime seconds, and it replays only
// while its target lives. Replaying clears it, and an action stored by the replay itself is ignored,
// so a replay that still lacks the account cannot queue itself again. Main thread.
class TSPendingSocialAction {
public:
    // Long enough for a sign-in screen, short enough that a much later sign-in never sends an old
    // like, share or follow.
    static constexpr double kLifetime = 600;

    // Stores the action `name` (the operation's name, for logs and tests) to run `replay` on `target`;
    // `objects` are the action's arguments, as those who wait on it read them.
    void set(const QString& name, std::weak_ptr<const void> target, std::function<void()> replay,
        std::vector<platform::Value> objects = {});
    // An action is stored, has not lapsed and its target still lives.
    bool hasPendingSocialAction() const;
    // The stored action's name; null when none is pending.
    QString name() const;
    // The pending action as a send: its name and arguments (none when nothing is pending).
    TSInvocation invocation() const;
    // The arguments of the pending action; empty when none is pending.
    std::vector<platform::Value> socialActionObjects() const { return invocation().arguments; }
    bool isPerformingPendingSocialAction() const { return performing_; }
    bool pendingSocialComposeShareAction() const { return composeShare_; }
    void setPendingSocialComposeShareAction(bool composeShare) { composeShare_ = composeShare; }

    // Runs the action once when it is still pending, then forgets it either way.
    void tryPerformPendingSocialAction();
    void clearPendingSocialAction();

private:
    QString name_;
    std::vector<platform::Value> objects_;
    std::weak_ptr<const void> target_;
    std::function<void()> replay_;
    double storedAt_ = 0;
    bool performing_ = false;
    bool composeShare_ = false;
};

#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <memory>

class TSUsageEvent;

// What the phone root's usage answers (TSNanoRootUsage) need of the root beyond what it shows: the
// way an event reaches the log. The root implements it once and owns the collaborator, which keeps
// the host by reference. Main thread.
class TSNanoRootUsageHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootUsageHost() = default;

    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
};

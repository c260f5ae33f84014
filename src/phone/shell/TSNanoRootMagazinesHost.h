#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <functional>
#include <memory>

class TSItem;
class TSRootFlows;

// What the phone root's flip into magazines (TSNanoRootMagazines) needs of the root: the flows that
// show the magazine screens. The root implements it once and owns the flip, which keeps the host by
// reference. Main thread.
class TSNanoRootMagazinesHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootMagazinesHost() = default;

    virtual TSRootFlows& flows() = 0;
    virtual bool isInStoreDemoMode() const = 0;
    virtual void showInStoreInfo() = 0;
    // The common root's shortening of a section item's link before it is flipped (see
    // TSRootViewController::tryShortenURLOfSectionItemFirst).
    virtual bool tryShortenURLOfSectionItemFirst(
        const std::shared_ptr<TSItem>& item, std::function<void()> retry)
        = 0;
};

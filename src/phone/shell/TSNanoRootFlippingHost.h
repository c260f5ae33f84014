#pragma once

#include "phone/shell/TSNanoRootState.h"

// What the phone root's page turns and their debug pictures (TSNanoRootFlipping) need of the root:
// the reload of everything that the reload key falls back on. The root implements it once and owns
// the page turns, which keep the host by reference. Main thread.
class TSNanoRootFlippingHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootFlippingHost() = default;

    virtual void reloadAllSections() = 0;
};

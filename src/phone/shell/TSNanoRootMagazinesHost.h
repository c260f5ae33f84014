#pragma once

#include "phone/shell/TSNanoRootState.h"

class TSRootFlows;

// What the phone root's flip into magazines (TSNanoRootMagazines) needs of the root: the flows that
// show the magazine screens. The root implements it once and owns the flip, which keeps the host by
// reference. Main thread.
class TSNanoRootMagazinesHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootMagazinesHost() = default;

    virtual TSRootFlows& flows() = 0;
};

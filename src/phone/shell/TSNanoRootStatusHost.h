#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <memory>

class TSNanoTabBarController;

// What the phone root's status bar and image-loading label (TSNanoRootStatus) need of the root: the
// tab bar, whose screens alone lie under the status bar, and the common root's own answer where the
// phone's screens do not. The root implements it once and owns the status, which keeps the host by
// reference. Main thread.
class TSNanoRootStatusHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootStatusHost() = default;

    // The tab bar when it was made, else null.
    virtual std::shared_ptr<TSNanoTabBarController> existingTabBarController() const = 0;
    virtual bool commonRootPrefersStatusBarHidden() const = 0;
};

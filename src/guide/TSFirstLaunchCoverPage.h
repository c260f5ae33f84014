#pragma once

#include <memory>

namespace platform {
class View;
}

// The cover that opens the phone's first launch, as the first-launch screen sees it: the covers
// layer above this one makes it (TSNanoFirstLaunchViewController::setCoverPageMaker) and forwards
// its taps to the screen (sign in, flip hint, next page).
class TSFirstLaunchCoverPage {
public:
    virtual ~TSFirstLaunchCoverPage() = default;
    virtual std::shared_ptr<platform::View> coverView() = 0;
    // The page is about to be turned away.
    virtual void willBeginFlipping() = 0;
    // The flips have ended with the cover on top (or not).
    virtual void didEndFlippingOnTop(bool onTop) = 0;
};

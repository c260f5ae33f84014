#pragma once

#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"

#include <functional>
#include <memory>

class TSFlipViewController;
namespace platform {
class View;
}

// The fold flip between two screens of the phone stack: a flip engine of its own lies over the stack
// while it turns from the view going away to the view coming in (forward for a push, back for a
// pop), with blank pages between, and says when it is done. It keeps no pages of its own: the engine
// turns only the two views it is given. Made for one transition by the stack, which drops it when
// the transition ends. Main thread.
class TSNanoNavigationFlipTransition : public TSFlipViewControllerDelegate,
                                       public TSFlipViewDataSource,
                                       public std::enable_shared_from_this<TSNanoNavigationFlipTransition> {
public:
    // Push: direction 1, pop: 0.
    static std::shared_ptr<TSNanoNavigationFlipTransition> create(std::int32_t direction);
    explicit TSNanoNavigationFlipTransition(std::int32_t direction);
    ~TSNanoNavigationFlipTransition() override;

    std::int32_t direction() const { return direction_; }
    const std::shared_ptr<TSFlipViewController>& flipViewController() const { return flip_; }

    // Lays the engine's view over the container (made on first use).
    void placeOver(platform::View& container);
    // Turns from one view to the other; done runs once the last page has come down.
    void begin(const std::shared_ptr<platform::View>& from, const std::shared_ptr<platform::View>& to,
        std::function<void()> done);
    // The engine's view leaves the container; it no longer reports to this transition.
    void tearDown();

    // TSFlipViewControllerDelegate.
    void flipViewControllerDidCompleteMultiFlip(TSFlipViewController& controller) override;
    // TSFlipViewDataSource: no pages.
    std::shared_ptr<platform::View> viewForIndex(std::int32_t index) override;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController& controller) override;

private:
    void makeFlipViewController();

    std::int32_t direction_;
    std::shared_ptr<TSFlipViewController> flip_;
    std::function<void()> done_;
};

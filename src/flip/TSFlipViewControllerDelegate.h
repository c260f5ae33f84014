#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class GestureRecognizer;
class View;
} // namespace platform
class TSFlipViewController;

// What the flip engine tells and asks the screen that owns it. Every method is optional: the
// defaults are what the engine does when its delegate has nothing to say.
class TSFlipViewControllerDelegate {
public:
    virtual ~TSFlipViewControllerDelegate();

    // A recognizer (null for flips asked by code) wants to begin; NO refuses it.
    virtual bool shouldBeginFlippingWithRecognizer(TSFlipViewController&, platform::GestureRecognizer*)
    {
        return true;
    }
    virtual bool shouldBeginFlippingSimultaneouslyWithRecognizer(
        TSFlipViewController&, platform::GestureRecognizer& /*pan*/, platform::GestureRecognizer& /*other*/)
    {
        return false;
    }
    virtual void willBeginFlippingFromView(TSFlipViewController&, platform::View* /*fromView*/,
        std::int32_t /*fromIndex*/, platform::View* /*toView*/, std::int32_t /*toIndex*/)
    {
    }
    virtual void didFlipFromIndex(TSFlipViewController&, std::int32_t /*fromIndex*/, std::int32_t /*toIndex*/,
        bool /*finishedAnimation*/)
    {
    }
    virtual void didComeToRestAtIndex(
        TSFlipViewController&, std::int32_t /*index*/, bool /*finishedAnimation*/)
    {
    }
    virtual void flipViewControllerDidCompleteMultiFlip(TSFlipViewController&) { }
    virtual bool flipViewControllerShouldFlipToTop(TSFlipViewController&) { return true; }
    // The page a flip to the top goes to; none: the first page.
    virtual std::optional<std::uint32_t> flipViewControllerFlipToTopTargetIndex(TSFlipViewController&)
    {
        return std::nullopt;
    }
    // Home (or End, when `last`): whether the delegate went to the first (last) page itself; if not,
    // the engine turns to the first (last) page of all.
    virtual bool flipViewControllerShowEdgePage(TSFlipViewController&, bool /*last*/) { return false; }
    virtual bool shouldBeginSnapshotForView(TSFlipViewController&, platform::View&) { return true; }
    virtual bool shouldPreloadSnapshotForView(TSFlipViewController&, platform::View&, std::int32_t /*index*/)
    {
        return true;
    }
    virtual void didReloadDataWithSelectedIndex(TSFlipViewController&, std::int32_t /*index*/) { }
    virtual void willSnapshotView(TSFlipViewController&, platform::View&, std::int32_t /*index*/) { }
    virtual void didSnapshotView(TSFlipViewController&, platform::View&, std::int32_t /*index*/) { }
    virtual void willBeginOnDemandSnapshotForView(TSFlipViewController&, platform::View*) { }
    virtual void didFinishOnDemandSnapshotForView(TSFlipViewController&, platform::View*) { }
    // YES marks a page that can be dragged but never flipped onto.
    virtual bool isBookendIndex(TSFlipViewController&, std::int32_t /*index*/) { return false; }
    virtual void didDragReverseBookendViewToAngle(TSFlipViewController&, float /*angle*/) { }
    virtual void didDragForwardBookendViewToAngle(TSFlipViewController&, float /*angle*/) { }
    // Delivered on the run-loop turn after the finger lifts.
    virtual void flipViewControllerDidEndDragging(TSFlipViewController&) { }
    virtual void didBeginPanWithDirection(TSFlipViewController&, std::int32_t /*direction*/) { }
};

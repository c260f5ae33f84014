#pragma once

#include <memory>

namespace platform {
class View;
}

// A page view that folds from two live half views of its own instead of from a snapshot adopts
// this beside View. The engine takes each half out of its superview while the page folds and
// sends restoreTopAndBottomViews when it lets the page go.
class TSFlipHalfViews {
public:
    virtual ~TSFlipHalfViews();
    virtual bool shouldFlipUseTopAndBottomViews() { return false; }
    virtual std::shared_ptr<platform::View> topHalfView() = 0;
    virtual std::shared_ptr<platform::View> bottomHalfView() = 0;
    virtual void restoreTopAndBottomViews() { }
};

// A page view that decides for itself whether a snapshot of it may be taken ahead of time adopts
// this beside View.
class TSSnapshotPreloading {
public:
    virtual ~TSSnapshotPreloading();
    virtual bool shouldPreloadSnapshotForFlipping() = 0;
};

// Whether the page view wants half views (NO for a view that does not adopt TSFlipHalfViews).
bool TSFlipViewUsesHalfViews(platform::View* view);
// The view's own answer when it adopts TSSnapshotPreloading. Otherwise: YES on a single processor;
// with more, NO while an image view inside it is still loading its picture, since the snapshot
// would soon be stale.
bool TSShouldPreloadSnapshotForFlipping(platform::View& view);

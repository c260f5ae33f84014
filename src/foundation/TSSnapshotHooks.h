#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {
class Layer;
class View;
} // namespace platform

// What a view may change about how it is rendered into a snapshot. A view class adopts it by also
// deriving from it and overrides what it needs; the snapshot functions find it with a dynamic cast,
// and views that do not adopt it get the defaults below.
class TSSnapshotHooks {
public:
    virtual ~TSSnapshotHooks();

    // Around the rendering of every snapshot of the view, always as a pair.
    virtual void ts_willSnapshot() { }
    virtual void ts_didSnapshot() { }
    // The layer to render; null (the default) renders the view's own layer.
    virtual std::shared_ptr<platform::Layer> ts_layerToSnapshot() { return nullptr; }
    // The text that names the view in the snapshot timing log; null (the default) uses its class name.
    virtual QString ts_snapshotLogContext() const { return QString(); }
    // Lays the view out at once and asks for an immediate snapshot; views that keep layout of their
    // own redo it first and then call this (the base behaviour).
    virtual void forceRelayoutAndResnapshot(platform::View& self);
};

#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class Layer;
class View;
} // namespace platform

// Views and layers rendered into images, and the notifications by which a view says that its picture
// changed (the page-flip engine drops and rebuilds the snapshots of the pages holding it). Functions
// whose names begin with "copy" return a new image; a null view or layer yields none. Main thread
// only: rendering reads the live layer tree and the notifications are posted synchronously.
// A view changes how it is rendered by adopting TSSnapshotHooks.

// Posted by the needs-snapshot functions with the view as sender: without user info, or with one of
// the two keys below set to YES.
inline const QString kTSViewNeedsSnapshotNotification = QStringLiteral("kTSViewNeedsSnapshotNotification");
// Take a new snapshot at once.
inline const QString kTSViewNeedsSnapshotImmediatelyKey
    = QStringLiteral("kTSViewNeedsSnapshotImmediatelyKey");
// Only drop the old snapshot; a new one is taken when it is next needed.
inline const QString kTSViewNeedsSnapshotLazyKey = QStringLiteral("kTSViewNeedsSnapshotLazyKey");
// Posted before and after a view is rendered, with the view as sender and no user info.
inline const QString kTSViewWillSnapshotNotification = QStringLiteral("kTSViewWillSnapshotNotification");
inline const QString kTSViewDidSnapshotNotification = QStringLiteral("kTSViewDidSnapshotNotification");

void setNeedsSnapshot(platform::View* view);
void setNeedsSnapshotImmediately(platform::View* view);
void setNeedsSnapshotLazy(platform::View* view);
// Posts the needs-snapshot notification; with a key (not null), user info holding only key = YES.
void postNeedsSnapshotNotification(platform::View* view, const QString& key);
// forceLayoutImmediately then setNeedsSnapshotImmediately, or what the view's hooks do instead.
void forceRelayoutAndResnapshot(platform::View* view);

// The view's bounds at scale 1 (not the screen's).
std::shared_ptr<platform::Image> copySnapshotImage(platform::View* view);
std::shared_ptr<platform::Image> copySnapshotImageWithScale(platform::View* view, float scale);
// The part crop (in the view's bounds coordinates) of the view's layer, or of the layer its hooks
// name, at scale, between the will- and did-snapshot notifications and hooks.
std::shared_ptr<platform::Image> copySnapshotImageWithCropFrame(
    platform::View* view, const platform::Rect& crop, float scale);

// The layer's bounds at scale.
std::shared_ptr<platform::Image> copySnapshotImageWithScale(platform::Layer* layer, float scale);
// The part crop (in the layer's bounds coordinates) of the layer and its sublayers, rendered without
// interpolation; a hidden layer is shown for the rendering. The time it took is logged under the
// snapshot flag with the context.
std::shared_ptr<platform::Image> copySnapshotImageWithCropFrame(
    platform::Layer* layer, const platform::Rect& crop, float scale, const QString& logContext = QString());
// The layer's own content (not its sublayers) drawn into an image of its bounds at scale; quality 0
// leaves the interpolation as it is, else 1 none, 2 low, 3 high, 4 medium. Null for empty bounds.
std::shared_ptr<platform::Image> copyDrawingImageWithScale(
    platform::Layer* layer, double scale, int interpolationQuality);

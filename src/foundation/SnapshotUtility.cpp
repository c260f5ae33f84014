#include "foundation/SnapshotUtility.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSSnapshotHooks.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/FrameTrace.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/View.h"

using platform::Image;
using platform::Layer;
using platform::Rect;
using platform::View;

namespace {

void postWithView(const QString& name, View* view, platform::Value userInfo = platform::Value())
{
    auto& center = platform::NotificationCenter::defaultCenter();
    if (auto owned = view->weak_from_this().lock())
        center.post(name, std::move(owned), std::move(userInfo));
    else
        center.post(name, platform::SenderIdentity(view), std::move(userInfo));
}

// Shows or hides a layer for the rendering only: no implicit animation may come of it.
void setHiddenQuietly(Layer& layer, bool hidden)
{
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    layer.setHidden(hidden);
    platform::Transaction::commit();
}

platform::InterpolationQuality qualityFromNumber(int quality)
{
    switch (quality) {
    case 1:
        return platform::InterpolationQuality::None;
    case 2:
        return platform::InterpolationQuality::Low;
    case 3:
        return platform::InterpolationQuality::High;
    case 4:
        return platform::InterpolationQuality::Medium;
    default:
        return platform::InterpolationQuality::Default;
    }
}

} // namespace

void setNeedsSnapshot(View* view)
{
    postNeedsSnapshotNotification(view, QString());
}

void setNeedsSnapshotImmediately(View* view)
{
    postNeedsSnapshotNotification(view, kTSViewNeedsSnapshotImmediatelyKey);
}

void setNeedsSnapshotLazy(View* view)
{
    postNeedsSnapshotNotification(view, kTSViewNeedsSnapshotLazyKey);
}

void postNeedsSnapshotNotification(View* view, const QString& key)
{
    if (!view)
        return;
    platform::Value userInfo;
    if (!key.isNull())
        userInfo = platform::Value(platform::Value::Dictionary { { key, platform::Value(true) } });
    postWithView(kTSViewNeedsSnapshotNotification, view, std::move(userInfo));
}

void forceRelayoutAndResnapshot(View* view)
{
    if (!view)
        return;
    if (auto* hooks = dynamic_cast<TSSnapshotHooks*>(view)) {
        hooks->forceRelayoutAndResnapshot(*view);
        return;
    }
    TSSnapshotHooks base;
    base.forceRelayoutAndResnapshot(*view);
}

std::shared_ptr<Image> copySnapshotImage(View* view)
{
    return copySnapshotImageWithScale(view, 1.0f);
}

std::shared_ptr<Image> copySnapshotImageWithScale(View* view, float scale)
{
    if (!view)
        return nullptr;
    return copySnapshotImageWithCropFrame(view, view->bounds(), scale);
}

std::shared_ptr<Image> copySnapshotImageWithCropFrame(View* view, const Rect& crop, float scale)
{
    if (!view)
        return nullptr;
    const platform::TraceSpan span(platform::TraceKind::Snapshot);
    auto* hooks = dynamic_cast<TSSnapshotHooks*>(view);
    if (hooks)
        hooks->ts_willSnapshot();
    postWithView(kTSViewWillSnapshotNotification, view);

    QString context = hooks ? hooks->ts_snapshotLogContext() : QString();
    if (context.isNull())
        context = view->className();
    std::shared_ptr<Layer> layer = hooks ? hooks->ts_layerToSnapshot() : nullptr;
    if (!layer)
        layer = view->layer();
    // Views draw and lay out lazily; the picture must be the current one.
    view->layoutIfNeeded();
    auto image = copySnapshotImageWithCropFrame(layer.get(), crop, scale, context);

    postWithView(kTSViewDidSnapshotNotification, view);
    if (hooks)
        hooks->ts_didSnapshot();
    return image;
}

std::shared_ptr<Image> copySnapshotImageWithScale(Layer* layer, float scale)
{
    if (!layer)
        return nullptr;
    return copySnapshotImageWithCropFrame(layer, layer->bounds(), scale);
}

std::shared_ptr<Image> copySnapshotImageWithCropFrame(
    Layer* layer, const Rect& crop, float scale, const QString& logContext)
{
    if (!layer)
        return nullptr;
    const platform::TraceSpan span(platform::TraceKind::Snapshot);
    const double start = platform::Clock::current()->mediaTime();
    const bool wasHidden = layer->isHidden();
    if (wasHidden)
        setHiddenQuietly(*layer, false);

    std::shared_ptr<Image> image;
    const Layer* model = layer->modelLayer();
    if (model == layer && scale > 0 && crop.size.width > 0 && crop.size.height > 0) {
        // Drawn as the screen draws the layer, straight into the picture's pixels: the picture has
        // the pixels the layer shows, so that a page's picture can stand in for it on screen.
        QImage pixels(int(std::ceil(crop.size.width * scale)), int(std::ceil(crop.size.height * scale)),
            QImage::Format_ARGB32_Premultiplied);
        if (!pixels.isNull()) {
            pixels.fill(0);
            platform::LayerRenderer::renderPicture(*layer, pixels,
                QTransform::fromTranslate(-crop.origin.x, -crop.origin.y)
                    * QTransform::fromScale(scale, scale),
                platform::LayerRenderer::Source::Model);
            image = Image::create(std::move(pixels), scale);
        }
    } else if (auto context = platform::GraphicsContext::createImageContext(crop.size, false, scale)) {
        context->setInterpolationQuality(platform::InterpolationQuality::None);
        if (crop.origin.x != 0 || crop.origin.y != 0)
            context->translateCTM(-crop.origin.x, -crop.origin.y);
        // A presentation copy (a view asking for itself as it is shown mid-animation) holds no
        // sublayers: the tree it stands for is drawn as it is presented.
        platform::LayerRenderer::renderInContext(
            *model, *context, platform::LayerRenderer::Source::Presentation);
        image = context->makeImage();
    }

    if (wasHidden)
        setHiddenQuietly(*layer, true);
    const double elapsed = platform::Clock::current()->mediaTime() - start;
    TS_LOG_SNAPSHOT(platform::format("Snapshot %@ - %@", stringFromDebugDuration(elapsed), logContext));
    return image;
}

std::shared_ptr<Image> copyDrawingImageWithScale(Layer* layer, double scale, int interpolationQuality)
{
    if (!layer)
        return nullptr;
    const Rect bounds = layer->bounds();
    if (bounds.size.width == 0 || bounds.size.height == 0)
        return nullptr;
    auto context = platform::GraphicsContext::createImageContext(bounds.size, false, float(scale));
    if (!context)
        return nullptr;
    if (interpolationQuality != 0)
        context->setInterpolationQuality(qualityFromNumber(interpolationQuality));
    if (bounds.origin.x != 0 || bounds.origin.y != 0)
        context->translateCTM(-bounds.origin.x, -bounds.origin.y);
    layer->drawInContext(*context);
    return context->makeImage();
}

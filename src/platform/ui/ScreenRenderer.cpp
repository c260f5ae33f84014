#include "platform/ui/ScreenRenderer.h"

#include "platform/base/FileIO.h"
#include "platform/base/RunLoop.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerChanges.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/PlaneRasterizer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace platform {

namespace {

// The display as last drawn into a host's picture while nothing in it moved, with what it was drawn
// from, so that a frame that would show it again is that picture left alone, or its pixels copied
// back when something else was drawn into the picture since. Kept on the main thread. The pixels'
// memory stays once made: made afresh for each still display, a page's worth of new pages would
// cost more than the copy.
struct KeptDisplay {
    bool valid = false;
    std::uint64_t generation = 0;
    std::size_t signature = 0;
    QTransform mapping;
    qint64 drawnKey = 0; // the picture's cache key right after the display was drawn into it
    QImage pixels;
};

KeptDisplay& keptDisplay()
{
    static KeptDisplay kept;
    return kept;
}

void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Folds into `seed` what of the shown subtree the layers' drawing count leaves out (the layers
// themselves and the fields set without an action); false when a layer of it runs an animation,
// whose look follows the clock. A hidden layer's subtree shows nothing.
bool foldStillLayers(const Layer& layer, std::size_t& seed)
{
    if (layer.hasAnimations())
        return false;
    combine(seed, std::hash<const void*> {}(&layer));
    if (layer.isHidden())
        return true;
    combine(seed, std::size_t(layer.contentsGravity()));
    combine(seed, std::hash<float> {}(layer.contentsScale()));
    combine(seed, std::size_t(layer.isDoubleSided()) | std::size_t(layer.drawsDirectly()) << 1);
    combine(seed, std::hash<const void*> {}(layer.delegate().lock().get()));
    return std::all_of(layer.sublayers().begin(), layer.sublayers().end(),
        [&](const auto& sub) { return foldStillLayers(*sub, seed); });
}

} // namespace

std::vector<std::shared_ptr<Window>> ScreenRenderer::preparedWindows()
{
    auto windows = Application::shared().windows();
    std::stable_sort(windows.begin(), windows.end(),
        [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    for (const auto& window : windows) {
        if (window->isHidden())
            continue;
        window->layoutIfNeeded();
    }
    // Commit what layout changed, so that drawing and new animations are in place.
    Transaction::flush();
    return windows;
}

void ScreenRenderer::drawWindows(QImage& image, const QTransform& screenToImage)
{
    composeWindows(image, preparedWindows(), screenToImage);
}

void ScreenRenderer::composeWindows(
    QImage& image, const std::vector<std::shared_ptr<Window>>& windows, const QTransform& screenToImage)
{
    const auto boundsToImage = [&](const Window& window) {
        const Rect frame = window.frame();
        const Rect bounds = window.bounds();
        QTransform toPixels;
        toPixels.translate(frame.origin.x - bounds.origin.x, frame.origin.y - bounds.origin.y);
        return toPixels * screenToImage;
    };
    // The black shows only where no window paints: a window whose opaque backgrounds cover the whole
    // picture (a reader's root view) spares a page's worth of memory written for nothing each frame.
    if (std::none_of(windows.begin(), windows.end(), [&](const auto& window) {
            return !window->isHidden()
                && LayerRenderer::paintsOpaquely(*window->layer(), boundsToImage(*window), image.rect());
        }))
        image.fill(Qt::black);
    for (const auto& window : windows) {
        if (window->isHidden())
            continue;
        LayerRenderer::render(*window->layer(), image, boundsToImage(*window));
    }
}

QImage ScreenRenderer::renderScreen(float scale)
{
    const Screen screen = Screen::mainScreen();
    if (scale <= 0)
        scale = screen.scale();
    const Size size = screen.bounds().size;
    QImage image(int(std::lround(size.width * scale)), int(std::lround(size.height * scale)),
        QImage::Format_ARGB32_Premultiplied);
    drawWindows(image, QTransform::fromScale(scale, scale));
    return image;
}

Size ScreenRenderer::displaySize(InterfaceOrientation orientation, Size screenSize)
{
    return isLandscape(orientation) ? Size(screenSize.height, screenSize.width) : screenSize;
}

QTransform ScreenRenderer::screenToDisplay(InterfaceOrientation orientation, Size screenSize)
{
    const qreal w = screenSize.width, h = screenSize.height;
    switch (orientation) {
    case InterfaceOrientation::LandscapeLeft: // the interface's top is the screen's left edge
        return QTransform(0, 1, -1, 0, h, 0);
    case InterfaceOrientation::LandscapeRight: // … its right edge
        return QTransform(0, -1, 1, 0, 0, w);
    case InterfaceOrientation::PortraitUpsideDown:
        return QTransform(-1, 0, 0, -1, w, h);
    default:
        return QTransform();
    }
}

QImage ScreenRenderer::renderDisplay(InterfaceOrientation orientation, float scale)
{
    QImage image;
    renderDisplayInto(image, orientation, scale);
    return image;
}

bool ScreenRenderer::renderDisplayInto(QImage& image, InterfaceOrientation orientation, float scale)
{
    const Screen screen = Screen::mainScreen();
    if (scale <= 0)
        scale = screen.scale();
    const Size size = screen.bounds().size;
    const QSize pixels(int(std::lround(size.width * scale)), int(std::lround(size.height * scale)));
    const QSize shown = isLandscape(orientation) ? pixels.transposed() : pixels;
    const bool fresh = image.size() != shown || image.format() != QImage::Format_ARGB32_Premultiplied;
    if (fresh)
        image = QImage(shown, QImage::Format_ARGB32_Premultiplied);
    // Drawn in pixels, whatever ratio a host gave the picture to show it.
    image.setDevicePixelRatio(1);
    // Drawn upright at once: the root view, which the screen turns by an exact quarter, then lies
    // square in the picture and its pages keep the compositor's fast paths (drawing the portrait
    // screen and turning the picture after drew every page turned, several times slower). The turn
    // is exact in whole pixels.
    const QTransform t = screenToDisplay(orientation, Size(float(pixels.width()), float(pixels.height())));
    const QTransform mapping = QTransform::fromScale(scale, scale) * t;
    if (fresh || !RunLoop::isMainThreadOrNone()) {
        drawWindows(image, mapping);
        return true;
    }
    // A host draws frame after frame, most of them showing what the last one showed (a page at
    // rest): composing every layer again would cost several times the copy of the picture.
    const auto windows = preparedWindows();
    // Drawing asked for is done first, so that the count tells whether anything will look different.
    Transaction::runDisplayPass();
    std::size_t signature = 0;
    bool still = true;
    for (const auto& window : windows) {
        combine(signature, std::hash<const void*> {}(window.get()));
        combine(signature, std::size_t(window->isHidden()));
        if (!window->isHidden())
            still = still && foldStillLayers(*window->layer(), signature);
    }
    const std::uint64_t generation = layerDrawingGeneration();
    KeptDisplay& kept = keptDisplay();
    if (still && kept.valid && kept.generation == generation && kept.signature == signature
        && kept.mapping == mapping && kept.pixels.size() == image.size()) {
        if (image.cacheKey() == kept.drawnKey)
            return false; // nothing drawn into the picture since: it shows the display already
        if (copyImage(image, kept.pixels)) {
            kept.drawnKey = image.cacheKey();
            return true;
        }
    }
    composeWindows(image, windows, mapping);
    // Nothing is kept while anything moves.
    kept.valid = false;
    if (!still)
        return true;
    if (kept.pixels.size() != image.size() || kept.pixels.format() != image.format())
        kept.pixels = QImage(image.size(), image.format());
    if (!copyImage(kept.pixels, image))
        return true;
    kept.valid = true;
    kept.generation = generation;
    kept.signature = signature;
    kept.mapping = mapping;
    kept.drawnKey = image.cacheKey();
    return true;
}

bool ScreenRenderer::writePNG(const QString& path, float scale)
{
    const QImage image = renderDisplay(Application::shared().statusBarOrientation(), scale);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return writeFileAtomically(path, bytes);
}

} // namespace platform

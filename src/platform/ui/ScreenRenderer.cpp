#include "platform/ui/ScreenRenderer.h"

#include "platform/base/FileIO.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

void ScreenRenderer::drawWindows(QImage& image, const QTransform& screenToImage)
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

void ScreenRenderer::renderDisplayInto(QImage& image, InterfaceOrientation orientation, float scale)
{
    const Screen screen = Screen::mainScreen();
    if (scale <= 0)
        scale = screen.scale();
    const Size size = screen.bounds().size;
    const QSize pixels(int(std::lround(size.width * scale)), int(std::lround(size.height * scale)));
    const QSize shown = isLandscape(orientation) ? pixels.transposed() : pixels;
    if (image.size() != shown || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(shown, QImage::Format_ARGB32_Premultiplied);
    // Drawn in pixels, whatever ratio a host gave the picture to show it.
    image.setDevicePixelRatio(1);
    // Drawn upright at once: the root view, which the screen turns by an exact quarter, then lies
    // square in the picture and its pages keep the compositor's fast paths (drawing the portrait
    // screen and turning the picture after drew every page turned, several times slower). The turn
    // is exact in whole pixels.
    const QTransform t = screenToDisplay(orientation, Size(float(pixels.width()), float(pixels.height())));
    drawWindows(image, QTransform::fromScale(scale, scale) * t);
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

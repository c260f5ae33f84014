#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/InterfaceOrientation.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <memory>
#include <vector>

namespace platform {

class Window;

// Draws what the screen shows: every visible window of the application in ascending level, laid
// out and drawn first, on black. The host window paints it and tests and screenshots save it.
//
// Two pictures exist: the screen in its own portrait-fixed coordinates, and the display as a person
// holding the device sees it, turned so that the interface stands upright in the status bar's
// orientation (landscape pictures are as wide as the screen is tall).
class ScreenRenderer {
public:
    // The screen in portrait at a scale (the screen's own when 0).
    static QImage renderScreen(float scale = 0);
    // The display, upright for the orientation.
    static QImage renderDisplay(InterfaceOrientation orientation, float scale = 0);
    // The same into `image`, whose pixels are reused when it already has the display's size (a
    // host drawing frame after frame spares a page's worth of fresh memory each time). Drawn so
    // while nothing changed and nothing animates since the last time, the display is not composed
    // again: the picture is left as it is, or, when something else was drawn into it since, the
    // pixels kept from that time are copied back (kept only while the display stands still).
    // Answers whether the picture's pixels changed: a host shows the picture again only then, so
    // that a display at rest costs neither composing nor showing.
    static bool renderDisplayInto(QImage& image, InterfaceOrientation orientation, float scale = 0);
    // Writes renderDisplay for the application's status-bar orientation to a PNG file; false when
    // the file cannot be written.
    static bool writePNG(const QString& path, float scale = 0);

    // The map from portrait screen points to upright display points, and the display's size.
    static QTransform screenToDisplay(InterfaceOrientation orientation, Size screenSize);
    static Size displaySize(InterfaceOrientation orientation, Size screenSize);

private:
    // The application's windows in ascending level, the visible ones laid out and what that changed
    // committed.
    static std::vector<std::shared_ptr<Window>> preparedWindows();
    // Lays out and draws every visible window into `image`, through `screenToImage` (from screen
    // points to the image's pixels).
    static void drawWindows(QImage& image, const QTransform& screenToImage);
    // Draws the prepared windows.
    static void composeWindows(
        QImage& image, const std::vector<std::shared_ptr<Window>>& windows, const QTransform& screenToImage);
};

} // namespace platform

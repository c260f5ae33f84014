#pragma once

#include "DemoContent.h"

#include <QtGui/QImage>

// A drawn stand-in for a photograph: a gradient in two colours of the seed and a few soft shapes,
// laid out for the size asked for. No text: the reader crops pictures and sets its own headlines.
class DemoPictureDrawing {
public:
    static QImage draw(const DemoPicture& picture, int width, int height);
    // A service's small icon: a rounded square in a colour of the service's own, on transparency.
    static QImage serviceIcon(const QString& service, int side);
};

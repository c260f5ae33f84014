#pragma once

#include "DemoContent.h"

#include <QtGui/QImage>

// A drawn stand-in for a photograph: a gradient in two colours of the seed, a few soft shapes and
// the picture's title, laid out for the size asked for.
class DemoPictureDrawing {
public:
    static QImage draw(const DemoPicture& picture, int width, int height);
};

/*
 * Creates only the two half layers; flaps and shades start null.
 */
#include "flip/TSFoldedLayer.h"

TSFoldedLayer::TSFoldedLayer()
    : topLayer_(platform::Layer::create())
    , bottomLayer_(platform::Layer::create())
{
}

/*
 * Keeps the first non-empty exit path and ignores later ones.
 */
#include "pad/root/TSPadFirstFlipLightbox.h"

void TSPadFirstFlipLightbox::tryFinishLoggingWithExitPath(const QString& exitPath)
{
    if (exitPath_.isEmpty())
        exitPath_ = exitPath;
}

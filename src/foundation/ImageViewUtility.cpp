/*
 * Wraps the picture that ts_imageNamed finds in a new image view.
 */
#include "foundation/ImageViewUtility.h"

#include "foundation/ImageUtility.h"

std::shared_ptr<platform::ImageView> imageViewWithImageNamed(const QString& name)
{
    return platform::ImageView::createWithImage(ts_imageNamed(name));
}

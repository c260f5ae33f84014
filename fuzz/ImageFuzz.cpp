// Pictures as the image loader decodes them from the network: the header read without decoding,
// frames, thumbnails at a size class, animated GIFs, never trusting a header's sizes.
#include "FuzzSupport.h"

#include "images/TSAnimatedImage.h"
#include "images/TSImageLoadingOperation.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageSource.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The size class the loader shrinks to: 0 (full size) or up to 255 pixels.
    const int sizeClass = data[0];
    const QByteArray bytes = fuzzsupport::bytes(data + 1, size - 1);
    const auto source = platform::ImageSource::createWithData(bytes);
    if (source) {
        // A header's sizes are only what the file says: a frame may decode to another size.
        for (int index = 0; index < std::min(source->count(), 4); ++index) {
            source->propertiesAtIndex(index);
            source->createImageAtIndex(index);
        }
        source->propertiesAtIndex(source->count());
        source->gifLoopCount();
        platform::ImageSource::ThumbnailOptions options;
        options.maxPixelSize = sizeClass;
        options.withTransform = true;
        const QImage thumbnail = source->createThumbnailAtIndex(0, options);
        if (sizeClass > 0 && !thumbnail.isNull())
            fuzzsupport::check(std::max(thumbnail.width(), thumbnail.height()) <= sizeClass,
                "a thumbnail is no larger than asked");
    }
    TSImageLoadingOperation::imageOrAnimatedImageWithData(bytes);
    if (source && source->count() > 1)
        if (const auto animated = TSAnimatedImage::createWithAnimatedGIFData(bytes)) {
            animated->posterImage();
            animated->frameCount();
        }
    return 0;
}

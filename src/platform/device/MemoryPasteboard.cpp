/*
 * Each setter clears the other kind of content and raises the count, even when the value is
 * unchanged.
 */
#include "platform/device/MemoryPasteboard.h"

namespace platform {

void MemoryPasteboard::setString(const QString& text)
{
    string_ = text;
    image_.reset();
    ++changeCount_;
}

void MemoryPasteboard::setImage(std::shared_ptr<Image> image)
{
    image_ = std::move(image);
    string_ = QString();
    ++changeCount_;
}

} // namespace platform

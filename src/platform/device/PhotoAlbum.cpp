/*
 * Gives callers one common photo album from an installed slot: the one passed to setShared, or a
 * LocalPhotoAlbum made when shared() finds none.
 */
#include "platform/device/PhotoAlbum.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/LocalPhotoAlbum.h"

namespace platform {

namespace {
using PhotoAlbumSlot = std::shared_ptr<PhotoAlbum>;
}

std::shared_ptr<PhotoAlbum> PhotoAlbum::shared()
{
    return installedSlot<PhotoAlbumSlot>().getOrInstall([] { return std::make_shared<LocalPhotoAlbum>(); });
}

void PhotoAlbum::setShared(std::shared_ptr<PhotoAlbum> album)
{
    installedSlot<PhotoAlbumSlot>().set(std::move(album));
}

} // namespace platform

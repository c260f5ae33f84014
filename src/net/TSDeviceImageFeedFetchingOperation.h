#pragma once

#include "net/TSDeviceFeedFetchingOperation.h"

namespace platform {
struct PhotoAsset;
}

// A page of a photo feed: the camera roll ("device", "device/photo/allPhotos") or one album
// ("device/photo/<album id>", optionally followed by "&assetType=<type>"), photos only, newest first,
// each an item dictionary of type "image".
//
// The page key names the last photo of the previous page together with its date, so that a page
// whose key photo was deleted meanwhile still goes on with the photos older than it. An album that
// no longer exists, an identifier of no album and refused access to the photos fail the page with
// an error, which the feed shows.
class TSDeviceImageFeedFetchingOperation : public TSDeviceFeedFetchingOperation {
public:
    using TSDeviceFeedFetchingOperation::TSDeviceFeedFetchingOperation;

    QString className() const override { return QStringLiteral("TSDeviceImageFeedFetchingOperation"); }

    Page buildPage() override;

    static platform::Value itemDictionaryForPhoto(const platform::PhotoAsset& photo);
    // The album a photo feed identifier names: the camera roll's for the two camera-roll forms; null
    // for an identifier that names none.
    static QString albumIdentifierForFeedIdentifier(const QString& identifier);
    // "<date in milliseconds>:<asset URL>".
    static QString pageKeyForPhoto(const platform::PhotoAsset& photo);
};

#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace platform {
class MusicLibrary;
class PhotoLibrary;
enum class PhotoGroupType : std::uint32_t;
} // namespace platform

// The device's own collections as sections to pick, in the shape of the service's section lists:
// {"results": [folder "Audio", folder "Photos"]}, each folder {"type": "folder", "items", "title",
// "service": "device", "description": "%d items"} and each entry {"remoteid", "title",
// "description" (when there is one), "service": "device"}. Every entry's remote identifier is a feed
// that the device pages read.
//
// The libraries answer at once on the calling thread, so building the list never waits for another
// thread. Refused access to the photos lists no photos and marks the "Photos" folder with
// "accessDenied": true, so that a picker can say why it is empty. Run it on the device queue.
class TSDeviceSubsectionOperation {
public:
    // The photo asset type every photo entry names.
    inline static const QString kPhotoAssetType = QStringLiteral("ALAssetTypePhoto");

    static platform::Value resultDictionary(
        const platform::MusicLibrary& music, const platform::PhotoLibrary& photos);
    // With the shared libraries.
    static platform::Value resultDictionary();

    static platform::Value folderDictionaryWithItems(
        const std::vector<platform::Value>& items, const QString& title);
    static platform::Value itemDictionaryWithRemoteID(
        const QString& remoteID, const QString& title, const QString& summary = QString());
    // "device/audio/<kind>/<id>", or "device/audio/<id>" without a kind.
    static QString audioFeedRemoteIDForCollectionType(const QString& kind, std::uint64_t collectionID);
    // "device/photo/<group id>", followed by "&assetType=<type>" when a type is given.
    static QString assetFeedRemoteIDForAssetGroupID(const QString& groupID, const QString& assetType);

    // The entries of one type of photo group: groups with at least one asset, each with its number of
    // photos. accessDenied is set when the library refused.
    static std::vector<platform::Value> itemDictsForAssetGroupType(
        const platform::PhotoLibrary& photos, platform::PhotoGroupType type, bool& accessDenied);
};

/*
 * Turns one album of the device's photo library into pages of image dictionaries. buildPage
 * resolves the feed identifier to a group, loads its assets, reverses them without the videos and
 * cuts out the part after the page key. The key that pageKeyForPhoto puts on each item is taken
 * apart again in buildPage for the following page, so the two must agree on its form. Failures
 * travel in the page's error, while a key that leads nowhere gives an empty last page.
 */
#include "net/TSDeviceImageFeedFetchingOperation.h"

#include "foundation/ErrorUtility.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/device/PhotoLibrary.h"

#include <cmath>

using platform::Value;

namespace {

const QString kCameraRollIdentifier = QStringLiteral("device/photo/allPhotos");
const QString kPhotoPrefix = QStringLiteral("device/photo/");

// Keys are written and compared through this one rounding, so a date survives the trip through
// text exactly: 12.3456 seconds becomes 12346. A photo without a date counts as 0.
std::int64_t millisecondsOf(const platform::PhotoAsset& photo)
{
    return static_cast<std::int64_t>(std::llround(photo.date.value_or(0.0) * 1000.0));
}

platform::ErrorPtr noAlbumError(const QString& identifier)
{
    return platform::Error::create(TSErrorDomain, 0,
        Value(Value::Dictionary { { platform::NSLocalizedFailureReasonErrorKey,
            platform::format(
                QStringLiteral("No matching ALAssetsGroup for feed identifer %@"), identifier) } }));
}

} // namespace

QString TSDeviceImageFeedFetchingOperation::albumIdentifierForFeedIdentifier(const QString& identifier)
{
    if (identifier == QStringLiteral("device") || identifier == kCameraRollIdentifier)
        return QStringLiteral("");
    if (!identifier.startsWith(kPhotoPrefix))
        return QString();
    // "device/photo/AB&assetType=x" gives "AB". The cut at "&" comes before the test for a slash,
    // so only the album part is tested.
    const QString album = identifier.mid(kPhotoPrefix.size()).section(QLatin1Char('&'), 0, 0);
    if (album.isEmpty() || album.contains(QLatin1Char('/')))
        return QString();
    return album;
}

QString TSDeviceImageFeedFetchingOperation::pageKeyForPhoto(const platform::PhotoAsset& photo)
{
    // The first colon ends the number, which contains none itself; colons inside the URL therefore
    // do no harm when buildPage splits the key.
    return QString::number(millisecondsOf(photo)) + QLatin1Char(':') + photo.url;
}

Value TSDeviceImageFeedFetchingOperation::itemDictionaryForPhoto(const platform::PhotoAsset& photo)
{
    Value::Dictionary item {
        { QStringLiteral("type"), QStringLiteral("image") },
        { QStringLiteral("id"), photo.url },
        { QStringLiteral("nextPageKey"), pageKeyForPhoto(photo) },
        { QStringLiteral("canFetchCommentary"), false },
        { QStringLiteral("canLike"), false },
        { QStringLiteral("canReply"), false },
        { QStringLiteral("canShareLink"), false },
        { QStringLiteral("dateCreated"), photo.date.value_or(0.0) },
        { QStringLiteral("title"), photo.fileName },
        { QStringLiteral("largeURL"), photo.url },
    };
    // A size the file does not tell is left out: a picture of size 0 would be laid out as nothing.
    if (photo.pixelSize) {
        item.set(QStringLiteral("original_width"), static_cast<double>(photo.pixelSize->width()));
        item.set(QStringLiteral("original_height"), static_cast<double>(photo.pixelSize->height()));
    }
    return std::move(item).build();
}

TSDeviceFeedFetchingOperation::Page TSDeviceImageFeedFetchingOperation::buildPage()
{
    Page page;
    page.itemDicts = Value::Array().build();
    const auto library = platform::PhotoLibrary::shared();
    const QString album = albumIdentifierForFeedIdentifier(feedIdentifier());
    // Null and empty mean different things here: null is an identifier that names no album and
    // fails, while an empty one goes on to the saved-photos lookup below.
    if (!library || album.isNull()) {
        page.error = noAlbumError(feedIdentifier());
        return page;
    }

    platform::ErrorPtr error;
    QString groupID = album;
    if (album.isEmpty()) {
        const auto rolls = library->groups(platform::PhotoGroupType::SavedPhotos, error);
        groupID = rolls.empty() ? QString() : rolls.front().persistentID;
    }
    platform::PhotoAssetList assets;
    // Skipped after a failed group lookup, so that the first error is the one reported.
    if (!error && !groupID.isEmpty())
        assets = library->assets(groupID, error);
    if (error) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Couldn't enumerate user photos. Error=%@"), error->description()));
        page.error = error;
        return page;
    }
    // Comes after the error check because a failed lookup also leaves groupID empty and would
    // otherwise be reported as a missing album. groupExists is asked because an empty asset list
    // alone does not tell an empty album from a deleted one.
    if (groupID.isEmpty() || !library->groupExists(groupID)) {
        page.error = noAlbumError(feedIdentifier());
        return page;
    }
    if (limit() == 0) {
        page.neverLoadMore = true;
        return page;
    }

    // Newest first, photos only.
    std::vector<const platform::PhotoAsset*> photos;
    // The library's order is walked backwards to get the newest first, which the search by date
    // below depends on. The pointers refer into assets, which must stay unchanged until the page
    // is built.
    for (auto it = assets.rbegin(); it != assets.rend(); ++it)
        if (!it->isVideo)
            photos.push_back(&*it);

    std::size_t start = 0;
    const QString& pageKey = loadMoreFromPageKey();
    if (!pageKey.isEmpty()) {
        const qsizetype colon = pageKey.indexOf(QLatin1Char(':'));
        bool dated = false;
        // A key without a colon, or starting with one, is taken as a bare URL without a date.
        const std::int64_t keyTime = colon > 0 ? pageKey.left(colon).toLongLong(&dated) : 0;
        const QString keyURL = colon > 0 ? pageKey.mid(colon + 1) : pageKey;
        const auto found = std::find_if(photos.begin(), photos.end(),
            [&](const platform::PhotoAsset* photo) { return photo->url == keyURL; });
        // The URL is tried first, as it names the exact photo. Failing that, with photos dated
        // 5000, 3000 and 1000 and a key time of 4000, the search stops at 3000 and start is 1. If
        // nothing is older, start is the end of the list.
        if (found != photos.end()) {
            start = static_cast<std::size_t>(found - photos.begin()) + 1;
        } else if (dated) {
            // The key photo is gone: go on with the first photo older than it.
            start = static_cast<std::size_t>(
                std::find_if(photos.begin(), photos.end(),
                    [&](const platform::PhotoAsset* photo) { return millisecondsOf(*photo) < keyTime; })
                - photos.begin());
        } else {
            // With neither a matching photo nor a date there is no place to resume, so the page
            // comes out empty and ends the feed.
            start = photos.size();
        }
    }

    Value::Array dicts;
    std::size_t index = start;
    for (; index < photos.size() && dicts.size() < limit(); ++index) {
        if (isCancelled())
            return page;
        dicts.append(itemDictionaryForPhoto(*photos[index]));
    }
    page.itemDicts = std::move(dicts).build();
    page.neverLoadMore = index >= photos.size();
    return page;
}

/*
 * Builds the tree of music and photo collections that can be browsed on the device.
 * resultDictionary reads both libraries and nests the entries in two top folders, Audio and
 * Photos, under "results". The leaves come from itemDictionaryWithRemoteID, and their remoteid is
 * the feed identifier that the device feed operations later parse, so both sides must keep to the
 * same forms. Refused photo access does not fail the whole result: it empties the Photos folder
 * and marks it.
 */
#include "net/TSDeviceSubsectionOperation.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/device/MusicLibrary.h"
#include "platform/device/PhotoLibrary.h"

#include <map>

using platform::Value;

namespace {

const QString kDeviceService = QStringLiteral("device");

// The cast matches the 32-bit argument that %u expects.
QString songsText(std::size_t count)
{
    return platform::format(QStringLiteral("%u songs"), static_cast<std::uint32_t>(count));
}

} // namespace

// The description counts direct children only: a folder holding two folders of ten entries reads
// "2 items".
Value TSDeviceSubsectionOperation::folderDictionaryWithItems(
    const std::vector<Value>& items, const QString& title)
{
    return Value::Dictionary {
        { QStringLiteral("type"), QStringLiteral("folder") },
        { QStringLiteral("items"), Value::Array(items).build() },
        { QStringLiteral("title"), title },
        { QStringLiteral("service"), kDeviceService },
        { QStringLiteral("description"),
            platform::format(QStringLiteral("%d items"), static_cast<std::int32_t>(items.size())) },
    }
        .build();
}

Value TSDeviceSubsectionOperation::itemDictionaryWithRemoteID(
    const QString& remoteID, const QString& title, const QString& summary)
{
    Value::Dictionary entry { { QStringLiteral("remoteid"), remoteID }, { QStringLiteral("title"), title } };
    // The key is left out rather than set to an empty string, as for the Podcasts entry, which
    // passes no summary.
    if (!summary.isEmpty())
        entry.set(QStringLiteral("description"), summary);
    entry.set(QStringLiteral("service"), kDeviceService);
    return std::move(entry).build();
}

QString TSDeviceSubsectionOperation::audioFeedRemoteIDForCollectionType(
    const QString& kind, std::uint64_t collectionID)
{
    if (kind.isEmpty())
        return QStringLiteral("device/audio/%1").arg(collectionID);
    // Kind "album" and id 7 give "device/audio/album/7", the four-part form that
    // parseCollectionIdentifier accepts.
    return QStringLiteral("device/audio/%1/%2").arg(kind).arg(collectionID);
}

QString TSDeviceSubsectionOperation::assetFeedRemoteIDForAssetGroupID(
    const QString& groupID, const QString& assetType)
{
    // Group "AB" with type "x" gives "device/photo/AB&assetType=x"; the photo feed cuts the
    // identifier at "&" to get the group back.
    QString identifier = QStringLiteral("device/photo/") + groupID;
    if (!assetType.isEmpty())
        identifier += QStringLiteral("&assetType=") + assetType;
    return identifier;
}

// Gives one entry per group that has assets. accessDenied is only ever raised here, never lowered,
// so the caller must start it at false. The error is shared by all calls in the loop and examined
// once after it.
std::vector<Value> TSDeviceSubsectionOperation::itemDictsForAssetGroupType(
    const platform::PhotoLibrary& photos, platform::PhotoGroupType type, bool& accessDenied)
{
    std::vector<Value> entries;
    platform::ErrorPtr error;
    const auto groups = photos.groups(type, error);
    for (const auto& group : groups) {
        // Catches a failed group query as well as a failed asset query from the round before,
        // whose empty list was skipped by the continue below.
        if (error)
            break;
        const auto assets = photos.assets(group.persistentID, error);
        if (assets.empty())
            continue;
        // Videos are left out of the count because the photo feed does not show them: ten photos
        // and three videos read "10 items".
        std::int32_t photoCount = 0;
        for (const auto& asset : assets)
            photoCount += asset.isVideo ? 0 : 1;
        entries.push_back(
            itemDictionaryWithRemoteID(assetFeedRemoteIDForAssetGroupID(group.persistentID, kPhotoAssetType),
                group.name, platform::format(QStringLiteral("%d items"), photoCount)));
    }
    if (error) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Couldn't enumerate user assets. Error=%@"), error->description()));
        accessDenied = true;
        // Entries gathered before the failure are dropped too, so the caller gets either the full
        // list or none.
        entries.clear();
    }
    return entries;
}

Value TSDeviceSubsectionOperation::resultDictionary()
{
    const auto music = platform::MusicLibrary::shared();
    const auto photos = platform::PhotoLibrary::shared();
    return resultDictionary(*music, *photos);
}

Value TSDeviceSubsectionOperation::resultDictionary(
    const platform::MusicLibrary& music, const platform::PhotoLibrary& photos)
{
    // --- Audio
    const auto songs = music.songs();
    // The All Audio entry is added even when the library has no songs, and then reads "0 songs".
    std::vector<Value> audio;
    audio.push_back(
        itemDictionaryWithRemoteID(QStringLiteral("device/audio/allAudio"), QStringLiteral("All Audio"),
            platform::format(QStringLiteral("%d songs"), static_cast<std::int32_t>(songs.size()))));
    if (const auto episodes = music.podcastEpisodes(); !episodes.empty())
        audio.push_back(
            itemDictionaryWithRemoteID(audioFeedRemoteIDForCollectionType(
                                           QStringLiteral("podcast"), episodes.front().podcastPersistentID),
                QStringLiteral("Podcasts")));

    std::vector<Value> playlists;
    for (const auto& playlist : music.playlists())
        if (!playlist.items.empty())
            playlists.push_back(itemDictionaryWithRemoteID(
                audioFeedRemoteIDForCollectionType(QStringLiteral("playlist"), playlist.persistentID),
                playlist.name, songsText(playlist.items.size())));

    // Albums and artists in the order their first song comes, each represented by that song.
    std::vector<Value> albums;
    std::vector<Value> artists;
    // Groups the songs by the id that idOf returns. The map is sorted by id, so order separately
    // remembers when each id first came up: album ids 9, 4, 9 give the order 9, 4 with counts 2
    // and 1. The map points into songs, which outlives both calls.
    const auto collect = [&](auto idOf, const QString& kind, std::vector<Value>& into) {
        std::vector<std::uint64_t> order;
        std::map<std::uint64_t, std::pair<const platform::MusicItem*, std::size_t>> counts;
        for (const auto& song : songs) {
            const std::uint64_t id = idOf(song);
            // 0 stands for no album or artist; an entry for it would lead nowhere, as
            // parseCollectionIdentifier refuses that number.
            if (id == 0)
                continue;
            // Does nothing when the id is already present, so the first song stays the one that
            // lends its title and artist. The count starts at 0 because the increment below runs
            // for the first song as well.
            auto [it, added] = counts.try_emplace(id, &song, 0);
            if (added)
                order.push_back(id);
            ++it->second.second;
        }
        for (const std::uint64_t id : order) {
            const auto& [song, count] = counts[id];
            const QString remoteID = audioFeedRemoteIDForCollectionType(kind, id);
            // An album shows its title, with the artist before the song count if there is one. An
            // artist's own name is the title, so the count stands alone.
            if (kind == QStringLiteral("album"))
                into.push_back(itemDictionaryWithRemoteID(remoteID, song->albumTitle,
                    song->artist.isEmpty()
                        ? songsText(count)
                        : platform::format(QStringLiteral("%@ · %@"), song->artist, songsText(count))));
            else
                into.push_back(itemDictionaryWithRemoteID(remoteID, song->artist, songsText(count)));
        }
    };
    collect([](const platform::MusicItem& song) { return song.albumPersistentID; }, QStringLiteral("album"),
        albums);
    collect([](const platform::MusicItem& song) { return song.artistPersistentID; }, QStringLiteral("artist"),
        artists);
    // These three folders are added even when empty, unlike the photo folders below, which are
    // left out.
    audio.push_back(folderDictionaryWithItems(playlists, QStringLiteral("Playlists")));
    audio.push_back(folderDictionaryWithItems(albums, QStringLiteral("Albums")));
    audio.push_back(folderDictionaryWithItems(artists, QStringLiteral("Artists")));

    // --- Photos
    bool accessDenied = false;
    std::vector<Value> photoItems;
    // The order of this table is the order shown. singleStandsAlone spares a needless level: one
    // Saved Photos group is listed directly, two get a folder, whereas a single album still sits
    // inside "Albums".
    const struct {
        platform::PhotoGroupType type;
        const char* folderTitle;
        bool singleStandsAlone;
    } kinds[] = {
        { platform::PhotoGroupType::Album, "Albums", false },
        { platform::PhotoGroupType::Event, "Events", false },
        { platform::PhotoGroupType::Faces, "Faces", false },
        { platform::PhotoGroupType::SavedPhotos, "Saved Photos", true },
        { platform::PhotoGroupType::PhotoStream, "Photo Stream", true },
    };
    for (const auto& kind : kinds) {
        // Once access is refused, the remaining kinds are not asked for.
        if (accessDenied)
            break;
        auto entries = itemDictsForAssetGroupType(photos, kind.type, accessDenied);
        if (entries.empty())
            continue;
        if (kind.singleStandsAlone && entries.size() == 1)
            photoItems.push_back(entries.front());
        else
            photoItems.push_back(folderDictionaryWithItems(entries, QString::fromLatin1(kind.folderTitle)));
    }
    // Kinds read before the refusal are discarded, so a marked folder is empty and its description
    // reads "0 items".
    if (accessDenied)
        photoItems.clear();
    Value photosFolder = folderDictionaryWithItems(photoItems, QStringLiteral("Photos"));
    if (accessDenied) {
        // The finished folder is opened as a dictionary again to add the mark. The key is present
        // only after a refusal, which tells that case from a library that simply has no photos.
        Value::Dictionary marked(photosFolder);
        marked.set(QStringLiteral("accessDenied"), true);
        photosFolder = std::move(marked).build();
    }

    return Value::Dictionary {
        { QStringLiteral("results"),
            Value::Array { folderDictionaryWithItems(audio, QStringLiteral("Audio")), photosFolder }.build() }
    }.build();
}

/*
 * Turns the device's music library into pages of song dictionaries. buildPage picks the songs that
 * the feed identifier names, finds the page key among them and converts up to limit() songs from
 * the one after it. Nothing is kept between pages: the library is read again for each, and the
 * only link is the nextPageKey that itemDictionaryForSong writes and parseStrictDecimal reads
 * back.
 */
#include "net/TSDeviceAudioFeedFetchingOperation.h"

#include "platform/base/Logger.h"
#include "platform/device/MusicLibrary.h"

using platform::Value;

namespace {

const QString kAllAudioIdentifier = QStringLiteral("device/audio/allAudio");

} // namespace

std::optional<std::uint64_t> TSDeviceAudioFeedFetchingOperation::parseStrictDecimal(const QString& text)
{
    // UINT64_MAX, 18446744073709551615, has 20 digits, so longer text is refused outright, even
    // when its extra digits are leading zeros.
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c.unicode() - u'0');
        // Checked before multiplying, since unsigned arithmetic would wrap silently. With value
        // 1844674407370955161 a digit of 5 still fits and gives UINT64_MAX; for 6 the bound drops
        // to 1844674407370955160 and the text is refused.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<TSDeviceAudioFeedFetchingOperation::Collection>
TSDeviceAudioFeedFetchingOperation::parseCollectionIdentifier(const QString& identifier)
{
    const QStringList parts = identifier.split(QLatin1Char('/'));
    if (parts.size() != 4 || parts[0] != QStringLiteral("device") || parts[1] != QStringLiteral("audio"))
        return std::nullopt;
    static const QStringList kinds { QStringLiteral("playlist"), QStringLiteral("album"),
        QStringLiteral("artist"), QStringLiteral("podcast") };
    if (!kinds.contains(parts[2]))
        return std::nullopt;
    const auto number = parseStrictDecimal(parts[3]);
    // 0 names no collection here, and TSDeviceSubsectionOperation lists no album or artist under 0
    // either.
    if (!number || *number == 0)
        return std::nullopt;
    return Collection { parts[2], *number };
}

Value TSDeviceAudioFeedFetchingOperation::itemDictionaryForSong(const platform::MusicItem& song)
{
    // The same decimal string serves as id and page key, so buildPage can find the song again by
    // persistentID when the next page is asked for.
    const QString identifier = QString::number(song.persistentID);
    Value::Dictionary item {
        { QStringLiteral("type"), QStringLiteral("audio") },
        { QStringLiteral("id"), identifier },
        { QStringLiteral("nextPageKey"), identifier },
        { QStringLiteral("canFetchCommentary"), false },
        { QStringLiteral("canLike"), false },
        { QStringLiteral("canReply"), false },
        { QStringLiteral("canShareLink"), false },
    };
    if (!song.title.isEmpty())
        item.set(QStringLiteral("title"), song.title);
    if (!song.artist.isEmpty())
        item.set(QStringLiteral("artist"), song.artist);
    if (!song.albumTitle.isEmpty())
        item.set(QStringLiteral("album"), song.albumTitle);
    if (song.playbackDuration)
        item.set(QStringLiteral("duration"), *song.playbackDuration);
    // Unlike the optional keys around it, releaseDate is written even when unknown, as 0.
    item.set(QStringLiteral("releaseDate"), song.releaseDate.value_or(0.0));
    if (!song.assetURL.isEmpty())
        item.set(QStringLiteral("audioURL"), song.assetURL);
    return std::move(item).build();
}

TSDeviceFeedFetchingOperation::Page TSDeviceAudioFeedFetchingOperation::buildPage()
{
    Page page;
    // Set first so that the early returns below hand over an empty array rather than an unset
    // value.
    page.itemDicts = Value::Array().build();
    const auto library = platform::MusicLibrary::shared();
    if (!library || limit() == 0) {
        page.neverLoadMore = true;
        return page;
    }

    std::vector<platform::MusicItem> songs;
    if (feedIdentifier() == kAllAudioIdentifier) {
        songs = library->songs();
    } else if (const auto collection = parseCollectionIdentifier(feedIdentifier())) {
        if (collection->kind == QStringLiteral("playlist")) {
            for (auto& playlist : library->playlists())
                if (playlist.persistentID == collection->persistentID)
                    songs = std::move(playlist.items);
        } else if (collection->kind == QStringLiteral("podcast")) {
            for (auto& episode : library->podcastEpisodes())
                if (episode.podcastPersistentID == collection->persistentID)
                    songs.push_back(std::move(episode));
        } else {
            // The parser lets through four kinds only, so what is neither playlist, podcast nor
            // album here is an artist. An id that matches nothing leaves songs empty, and the page
            // ends the feed.
            const bool byAlbum = collection->kind == QStringLiteral("album");
            for (auto& song : library->songs())
                if ((byAlbum ? song.albumPersistentID : song.artistPersistentID) == collection->persistentID)
                    songs.push_back(std::move(song));
        }
    } else {
        TS_LOG_ERROR(QStringLiteral("Not a music feed identifier: %1").arg(feedIdentifier()));
        page.neverLoadMore = true;
        return page;
    }

    std::size_t start = 0;
    const QString& pageKey = loadMoreFromPageKey();
    if (!pageKey.isEmpty()) {
        const auto key = parseStrictDecimal(pageKey);
        // A key that is not plain decimal leaves key empty and matches no song, just like the key
        // of a deleted one.
        const auto found = std::find_if(songs.begin(), songs.end(),
            [&](const platform::MusicItem& song) { return key && song.persistentID == *key; });
        if (found == songs.end()) {
            // The song the last page ended with is gone: there is no telling where the next page
            // starts, and an open feed would ask again and again for nothing.
            TS_LOG_WARNING(QStringLiteral("Music page key no longer names a song; ending the feed"));
            page.neverLoadMore = true;
            return page;
        }
        start = static_cast<std::size_t>(found - songs.begin()) + 1;
    }

    Value::Array dicts;
    std::size_t index = start;
    for (; index < songs.size() && dicts.size() < limit(); ++index) {
        // The unfinished page goes no further: main() checks for cancellation again after
        // buildPage.
        if (isCancelled())
            return page;
        dicts.append(itemDictionaryForSong(songs[index]));
    }
    page.itemDicts = std::move(dicts).build();
    // With three songs, limit 2 and the second song as key, start is 2, one item is added and
    // index reaches 3, which ends the feed. A page that is full exactly at the last song ends it
    // too.
    page.neverLoadMore = index >= songs.size();
    return page;
}

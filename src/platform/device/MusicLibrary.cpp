/*
 * Builds a music library from nothing but the files of a folder and their paths. Songs, episodes
 * and asset URL lookups go through scanTracks(), which lists the audio files and turns each
 * relative path into a MusicItem; playlists() matches playlist lines against the same scan. The
 * object keeps just the folder path, so each query reads the folder afresh and sees the files as
 * they are then. Identifiers are hashes of those paths and names, which is how an asset URL finds
 * its file again without naming it.
 */
#include "platform/device/MusicLibrary.h"

#include "platform/base/InstalledSlot.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <map>

namespace platform {

namespace {

using MusicLibrarySlot = std::shared_ptr<MusicLibrary>;

const QString kPodcastsFolder = QStringLiteral("Podcasts");
const QString kAssetScheme = QStringLiteral("ipod-library");

bool isAudioFile(const QString& path)
{
    static const QStringList extensions { QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"),
        QStringLiteral("flac"), QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("opus"),
        QStringLiteral("wav"), QStringLiteral("aiff"), QStringLiteral("aif") };
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

bool isPlaylistFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("m3u") || suffix == QStringLiteral("m3u8");
}

// Relative paths of the folder's files that pass the filter, sorted, hidden entries left out.
QStringList filesBelow(const QString& folder, bool (*accept)(const QString&))
{
    QStringList found;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return found;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        // The whole relative path is tested, so a file within a hidden folder, such as
        // "Artist/.old/a.mp3", is left out too.
        if (relative.startsWith(QLatin1Char('.')) || relative.contains(QStringLiteral("/.")))
            continue;
        if (accept(path))
            found.append(relative);
    }
    // Directory iteration promises no order; this sort is what gives songs, episodes and playlists
    // the same order in every call.
    std::sort(found.begin(), found.end());
    return found;
}

// Strips a leading track number of one to three digits, but only when white space follows it: "01
// - Song" and "01. Song" become "Song", while "1999" stays whole. A name with nothing left after
// that is kept as it was.
QString titleForFileName(const QString& baseName)
{
    static const QRegularExpression trackNumber(QStringLiteral("^\\d{1,3}\\s*[-._]?\\s+"));
    QString title = baseName;
    title.remove(trackNumber);
    return title.trimmed().isEmpty() ? baseName : title.trimmed();
}

} // namespace

MusicLibrary::~MusicLibrary() = default;

std::shared_ptr<MusicLibrary> MusicLibrary::shared()
{
    return installedSlot<MusicLibrarySlot>().getOrInstall(
        [] { return std::make_shared<FolderMusicLibrary>(FolderMusicLibrary::defaultFolder()); });
}

void MusicLibrary::setShared(std::shared_ptr<MusicLibrary> library)
{
    installedSlot<MusicLibrarySlot>().set(std::move(library));
}

std::uint64_t MusicLibrary::persistentIDForName(const QString& name)
{
    // FNV-1a over the UTF-8 bytes: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : name.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    // 0 marks an absent identifier in MusicItem, so a hash of 0 is moved to 1.
    return hash == 0 ? 1 : hash;
}

FolderMusicLibrary::FolderMusicLibrary(QString folder)
    : folder_(std::move(folder))
{
}

QString FolderMusicLibrary::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

// Reads the folders from the file upwards: "Artist/Album/01 Song.mp3" gives both names, and in
// "Rock/Artist/Album/01 Song.mp3" the outer folder is ignored. With one folder above the file,
// that is the artist and the album stays empty. Only the path text is used; the file is not
// opened.
MusicItem FolderMusicLibrary::itemForRelativePath(const QString& relativePath) const
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    const QFileInfo info(relativePath);
    MusicItem item;
    // The "track:", "artist:", "album:" and "podcast:" prefixes keep identifiers of different
    // kinds apart when their names are equal. Changing a prefix changes every identifier made with
    // it, and so the asset URLs already given out.
    item.persistentID = persistentIDForName(QStringLiteral("track:") + relativePath);
    item.title = titleForFileName(info.completeBaseName());
    if (parts.size() >= 3 && parts.front() == kPodcastsFolder) {
        item.podcastTitle = parts[1];
        item.albumTitle = parts[1];
        item.podcastPersistentID = persistentIDForName(QStringLiteral("podcast:") + parts[1]);
    } else {
        if (parts.size() >= 3) {
            item.artist = parts[parts.size() - 3];
            item.albumTitle = parts[parts.size() - 2];
        } else if (parts.size() == 2) {
            item.artist = parts[0];
        }
        if (!item.artist.isEmpty())
            item.artistPersistentID = persistentIDForName(QStringLiteral("artist:") + item.artist);
        // The artist is part of the hashed name, so that two artists' albums of the same title get
        // different identifiers.
        if (!item.albumTitle.isEmpty())
            item.albumPersistentID = persistentIDForName(
                QStringLiteral("album:") + item.artist + QLatin1Char('/') + item.albumTitle);
    }
    // The identifier is written in decimal, as filePathForAssetURL reads it back. The suffix is
    // not used in that lookup.
    item.assetURL = QStringLiteral("%1://item/item.%2?id=%3")
                        .arg(kAssetScheme, info.suffix().toLower(), QString::number(item.persistentID));
    return item;
}

std::vector<FolderMusicLibrary::Track> FolderMusicLibrary::scanTracks() const
{
    std::vector<Track> tracks;
    for (const QString& relative : filesBelow(folder_, &isAudioFile))
        tracks.push_back({ relative, itemForRelativePath(relative) });
    return tracks;
}

std::vector<MusicItem> FolderMusicLibrary::songs() const
{
    std::vector<MusicItem> result;
    // A podcast identifier of 0 is the sole mark of a song; podcastEpisodes() makes the opposite
    // test, so every track falls in exactly one of the two.
    for (auto& track : scanTracks())
        if (track.item.podcastPersistentID == 0)
            result.push_back(std::move(track.item));
    return result;
}

std::vector<MusicItem> FolderMusicLibrary::podcastEpisodes() const
{
    std::vector<MusicItem> result;
    for (auto& track : scanTracks())
        if (track.item.podcastPersistentID != 0)
            result.push_back(std::move(track.item));
    return result;
}

std::vector<MusicPlaylist> FolderMusicLibrary::playlists() const
{
    std::vector<MusicPlaylist> result;
    const QStringList lists = filesBelow(folder_, &isPlaylistFile);
    // Without playlist files the scan of all tracks is spared.
    if (lists.isEmpty())
        return result;
    // Keyed by path relative to the library folder, the form each playlist line is brought to
    // below.
    std::map<QString, MusicItem> byPath;
    for (auto& track : scanTracks())
        byPath.emplace(track.relativePath, std::move(track.item));
    const QDir root(folder_);
    for (const QString& relative : lists) {
        QFile file(root.filePath(relative));
        // A playlist that cannot be opened is left out, while one whose lines match no track is
        // still returned, with no items.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        MusicPlaylist playlist;
        playlist.persistentID = persistentIDForName(QStringLiteral("playlist:") + relative);
        playlist.name = QFileInfo(relative).completeBaseName();
        const QDir listFolder = QFileInfo(root.filePath(relative)).absoluteDir();
        for (const QByteArray& rawLine : file.readAll().split('\n')) {
            // Trimming also removes a carriage return at the line's end, which would otherwise
            // spoil the path match.
            const QString line = QString::fromUtf8(rawLine).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // Only tracks inside the library count: a line naming anything else is skipped.
            const QString target = QDir::cleanPath(listFolder.absoluteFilePath(line));
            // In "Lists/mix.m3u" the line "../Artist/Album/01 Song.mp3" becomes "Artist/Album/01
            // Song.mp3" here, which is the key of that track.
            const QString inside = root.relativeFilePath(target);
            if (inside.startsWith(QStringLiteral("../")))
                continue;
            // The item is copied, since several playlists, or several lines of one, may name the
            // same track.
            if (const auto found = byPath.find(inside); found != byPath.end())
                playlist.items.push_back(found->second);
        }
        result.push_back(std::move(playlist));
    }
    return result;
}

QString FolderMusicLibrary::filePathForAssetURL(const QString& assetURL) const
{
    const QUrl url(assetURL);
    if (url.scheme() != kAssetScheme)
        return QString();
    bool ok = false;
    const std::uint64_t id = QUrlQuery(url).queryItemValue(QStringLiteral("id")).toULongLong(&ok);
    if (!ok)
        return QString();
    // The identifier cannot be turned back into a path, so the tracks are scanned again for the
    // one that hashes to it. A file moved or renamed since the URL was made is no longer found.
    for (const auto& track : scanTracks())
        if (track.item.persistentID == id)
            return QDir(folder_).filePath(track.relativePath);
    return QString();
}

} // namespace platform

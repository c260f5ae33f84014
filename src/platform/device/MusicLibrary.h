#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// One track of the music library. A persistent identifier is never 0; a value the library does not
// know is left empty.
struct MusicItem {
    std::uint64_t persistentID = 0;
    QString title;
    QString artist;
    QString albumTitle;
    std::optional<double> playbackDuration; // seconds
    std::optional<double> releaseDate; // seconds since 1970
    // An opaque "ipod-library:" address of the track; it names no file, so it tells nothing of the
    // device when it travels. filePathForAssetURL turns it back into the file.
    QString assetURL;
    std::uint64_t albumPersistentID = 0;
    std::uint64_t artistPersistentID = 0;
    std::uint64_t podcastPersistentID = 0; // 0 for a song
    QString podcastTitle;
};

struct MusicPlaylist {
    std::uint64_t persistentID = 0;
    QString name;
    std::vector<MusicItem> items;
};

// The device's music library: songs, podcast episodes and playlists, each in a stable order. Reading
// never waits on another thread and never asks the user anything, so callers on any thread get an
// answer at once; a library that is not there is empty. Any thread.
class MusicLibrary {
public:
    virtual ~MusicLibrary();

    virtual std::vector<MusicItem> songs() const = 0;
    virtual std::vector<MusicItem> podcastEpisodes() const = 0;
    virtual std::vector<MusicPlaylist> playlists() const = 0;
    // The file of a track's asset URL; empty when the URL names no track of this library.
    virtual QString filePathForAssetURL(const QString& assetURL) const = 0;

    // The library of the user's music folder until another is installed; null restores it.
    static std::shared_ptr<MusicLibrary> shared();
    static void setShared(std::shared_ptr<MusicLibrary> library);

    // A persistent identifier for a name (never 0): the same name gives the same identifier in every
    // run, so feeds and sections made from it stay valid.
    static std::uint64_t persistentIDForName(const QString& name);
};

// A music folder laid out as most players keep one: Artist/Album/NN Title.ext for songs,
// Podcasts/Show/Episode.ext for podcast episodes, and .m3u/.m3u8 playlists anywhere in the folder
// whose lines name tracks relative to the playlist. The title is the file name without its track
// number; the artist and album come from the folders (empty when a file sits higher up). Durations
// and release dates are not read from the files, so they stay unknown.
class FolderMusicLibrary : public MusicLibrary {
public:
    explicit FolderMusicLibrary(QString folder);

    // The user's music folder.
    static QString defaultFolder();
    const QString& folder() const { return folder_; }

    std::vector<MusicItem> songs() const override;
    std::vector<MusicItem> podcastEpisodes() const override;
    std::vector<MusicPlaylist> playlists() const override;
    QString filePathForAssetURL(const QString& assetURL) const override;

private:
    struct Track {
        QString relativePath;
        MusicItem item;
    };
    std::vector<Track> scanTracks() const;
    MusicItem itemForRelativePath(const QString& relativePath) const;

    QString folder_;
};

} // namespace platform

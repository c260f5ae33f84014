#pragma once

#include "model/TSItem.h"
#include "platform/base/Date.h"

#include <QtCore/QByteArray>

#include <memory>
#include <optional>

// A music track or podcast episode ("audio") with its stream address, track data and album art.
class TSAudio : public TSItem {
public:
    // The cover art of a track in the device's music library. The device audio feed puts one in the
    // item dictionary as an object under "albumArtMediaItem"; it is never written.
    class Artwork : public platform::Object {
    public:
        QString persistentID;
        QByteArray imageData;
        QString className() const override { return QStringLiteral("TSAudioArtwork"); }
    };

    enum AudioType : std::int32_t {
        kTSAudioTypeMusic = 0,
        kTSAudioTypePodcast = 1,
    };

    static std::shared_ptr<TSAudio> audioFromDictionary(const platform::Value& dictionary);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeAudio; }
    QString title() const override { return title_; }
    std::shared_ptr<TSRemoteImage> contentImage() const override { return albumArtImage_; }
    QString description() const override;

    // "TSAudioTypeMusic", "TSAudioTypePodcast", or null for another type.
    QString audioTypeName() const;
    // "m:ss", or "h:mm:ss" from an hour on, in whole seconds.
    QString durationString() const;
    // The address names a playlist file (extension "pls", exactly).
    bool isLikelyPlaylistItem() const;

    QString audioURLString() const { return audioURLString_; }
    void setAudioURLString(const QString& url) { audioURLString_ = url; }
    std::shared_ptr<TSRemoteImage> albumArtImage() const { return albumArtImage_; }
    // Keeps the image's item pointer in step (the old image lets go, the new one points here).
    void setAlbumArtImage(std::shared_ptr<TSRemoteImage> image);
    std::shared_ptr<Artwork> albumArtMediaItem() const { return albumArtMediaItem_; }
    void setAlbumArtMediaItem(std::shared_ptr<Artwork> artwork) { albumArtMediaItem_ = std::move(artwork); }
    void setTitle(const QString& title) { title_ = title; }
    QString artist() const { return artist_; }
    void setArtist(const QString& artist) { artist_ = artist; }
    QString album() const { return album_; }
    void setAlbum(const QString& album) { album_ = album; }
    QString audioDescription() const { return audioDescription_; }
    void setAudioDescription(const QString& text) { audioDescription_ = text; }
    QString postedBy() const { return postedBy_; }
    void setPostedBy(const QString& postedBy) { postedBy_ = postedBy; }
    std::optional<platform::Date> releaseDate() const { return releaseDate_; }
    void setReleaseDate(std::optional<platform::Date> date) { releaseDate_ = date; }
    // Seconds.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    std::int32_t audioType() const { return audioType_; }
    void setAudioType(std::int32_t type) { audioType_ = type; }
    // The player may start it without a tap.
    bool canAutoplay() const { return canAutoplay_; }
    void setCanAutoplay(bool autoplay) { canAutoplay_ = autoplay; }

private:
    QString audioURLString_;
    std::shared_ptr<TSRemoteImage> albumArtImage_;
    std::shared_ptr<Artwork> albumArtMediaItem_;
    QString title_;
    QString artist_;
    QString album_;
    QString audioDescription_;
    QString postedBy_;
    std::optional<platform::Date> releaseDate_;
    double duration_ = 0;
    std::int32_t audioType_ = kTSAudioTypeMusic;
    bool canAutoplay_ = true;
};

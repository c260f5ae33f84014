#pragma once

#include "net/TSDeviceFeedFetchingOperation.h"

#include <optional>

namespace platform {
struct MusicItem;
}

// A page of a music feed: every song ("device/audio/allAudio") or one playlist, album, artist or
// podcast ("device/audio/<kind>/<persistent id in decimal>"), in the library's order, each song an
// item dictionary of type "audio". A page starts after the song whose identifier is the page key.
//
// What cannot be a page ends the feed rather than leaving it open on empty pages: an identifier that
// is not one of these forms, a page key that no song has any more, a limit of 0.
class TSDeviceAudioFeedFetchingOperation : public TSDeviceFeedFetchingOperation {
public:
    using TSDeviceFeedFetchingOperation::TSDeviceFeedFetchingOperation;

    QString className() const override { return QStringLiteral("TSDeviceAudioFeedFetchingOperation"); }

    Page buildPage() override;

    static platform::Value itemDictionaryForSong(const platform::MusicItem& song);
    // The kind and persistent identifier of a collection feed; nothing for any other identifier. The
    // number is plain decimal, without sign, prefix or spaces, and fits in 64 bits.
    struct Collection {
        QString kind;
        std::uint64_t persistentID = 0;
    };
    static std::optional<Collection> parseCollectionIdentifier(const QString& identifier);
    static std::optional<std::uint64_t> parseStrictDecimal(const QString& text);
};

/*
 * Turns item dictionaries into audio items and back, and answers display questions about them.
 * Reading and writing both let TSItem handle the shared fields first and then deal with the audio
 * keys, so a new stored field needs a line in tryUpdateFromDictionary and one in
 * dictionaryValueIncludingAllReferredByItems under the same key. The album art image is replaced
 * through setAlbumArtImage so that its link to the item stays right. The text helpers at the end
 * only read the fields.
 */
#include "model/TSAudio.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/URL.h"

using platform::Value;

namespace {
// "type" names the kind of item and "audioType" further down holds the music or podcast number;
// both stand in the same dictionary, so they must stay distinct.
const QString kAudioTypeKey = QStringLiteral("type");
const QString kAudioURL = QStringLiteral("audioURL");
const QString kAlbumArtImage = QStringLiteral("albumArtImage");
const QString kAlbumArtMediaItem = QStringLiteral("albumArtMediaItem");
const QString kTitle = QStringLiteral("title");
const QString kArtist = QStringLiteral("artist");
const QString kAlbum = QStringLiteral("album");
const QString kDescription = QStringLiteral("description");
const QString kPostedBy = QStringLiteral("postedBy");
const QString kReleaseDate = QStringLiteral("releaseDate");
const QString kDuration = QStringLiteral("duration");
const QString kAudioType = QStringLiteral("audioType");
const QString kCanAutoplay = QStringLiteral("canAutoplay");

// Tests for null, not for empty: a field that was never set leaves no key, while an empty but
// non-null text is written as such.
void writeText(Value::Dictionary& dictionary, const QString& text, const QString& key)
{
    if (!text.isNull())
        dictionary.set(key, text);
}

// Wraps a pointer for the %@ places in description(); a null pointer becomes an empty Value
// instead of a Value around null.
Value objectValue(const std::shared_ptr<platform::Object>& object)
{
    return object ? Value(object) : Value();
}
} // namespace

std::shared_ptr<TSAudio> TSAudio::audioFromDictionary(const Value& dictionary)
{
    return TSModelObject::createWithDictionary<TSAudio>(dictionary);
}

bool TSAudio::tryUpdateFromDictionary(const Value& dictionary)
{
    // When the base refuses the dictionary, the method leaves before it touches an audio field.
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    // The text fields are assigned without asking whether their key is there, so a value from an
    // earlier dictionary does not survive an update.
    audioURLString_ = safeObjectForKey(dictionary, kAudioURL).toString();
    // Goes through the setter, not the field, because the old and new image must have their item
    // pointers changed along with it.
    setAlbumArtImage(TSRemoteImage::remoteImageFromDictionary(
        imageDictionaryFromItemDictionary(dictionary, kAlbumArtImage)));
    albumArtMediaItem_ = safeObjectForKey(dictionary, kAlbumArtMediaItem).objectAs<Artwork>();
    title_ = safeObjectForKey(dictionary, kTitle).toString();
    artist_ = safeObjectForKey(dictionary, kArtist).toString();
    album_ = safeObjectForKey(dictionary, kAlbum).toString();
    postedBy_ = safeObjectForKey(dictionary, kPostedBy).toString();
    audioDescription_ = safeObjectForKey(dictionary, kDescription).toString();
    // Zero counts as no date: the earlier release date then stays, and 1970-01-01 00:00 itself
    // cannot be read.
    if (const double released = doubleForKey(dictionary, kReleaseDate); released != 0)
        releaseDate_ = platform::Date::fromTimeIntervalSince1970(released);
    duration_ = doubleForKey(dictionary, kDuration);
    const Value type = safeObjectForKey(dictionary, kAudioType);
    // The type may come as text or as a number. Of the texts only "podcast" changes the field;
    // other texts, and values of other kinds, leave it as it is.
    if (type.isString()) {
        if (type.toString() == QLatin1String("podcast"))
            audioType_ = kTSAudioTypePodcast;
    } else if (type.isNumber() || type.isBool()) {
        // The number is stored unchecked: 1 gives a podcast, while 7 stays 7 and audioTypeName()
        // answers null for it.
        audioType_ = type.toInt32();
    }
    canAutoplay_ = boolForKey(dictionary, kCanAutoplay, true);
    return true;
}

Value::Dictionary TSAudio::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    // includeAll matters to the base part alone; the audio keys are written the same way for
    // either value.
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kAudioTypeKey, kTSItemTypeAudio);
    writeText(dictionary, audioURLString_, kAudioURL);
    if (albumArtImage_)
        dictionary.setIfValid(kAlbumArtImage, albumArtImage_->dictionaryValue());
    writeText(dictionary, title_, kTitle);
    writeText(dictionary, artist_, kArtist);
    writeText(dictionary, album_, kAlbum);
    writeText(dictionary, audioDescription_, kDescription);
    writeText(dictionary, postedBy_, kPostedBy);
    setUnsignedInteger(dictionary, static_cast<std::uint32_t>(audioType_), kAudioType);
    setDouble(dictionary, duration_, kDuration);
    if (releaseDate_)
        setDouble(dictionary, releaseDate_->timeIntervalSince1970(), kReleaseDate);
    setBool(dictionary, canAutoplay_, kCanAutoplay);
    return dictionary;
}

void TSAudio::setAlbumArtImage(std::shared_ptr<TSRemoteImage> image)
{
    setOwnedImage(albumArtImage_, std::move(image), "albumArtImage");
}

QString TSAudio::audioTypeName() const
{
    switch (audioType_) {
    case kTSAudioTypeMusic:
        return QStringLiteral("TSAudioTypeMusic");
    case kTSAudioTypePodcast:
        return QStringLiteral("TSAudioTypePodcast");
    default:
        return QString();
    }
}

QString TSAudio::durationString() const
{
    // Drops the fraction before the choice of format, so 3599.9 becomes 3599 and is shown as
    // "59:59" and not as an hour. 3725.9 becomes 3725 and is shown as "1:02:05".
    const double seconds = static_cast<double>(static_cast<std::int64_t>(duration_));
    return seconds >= 3600 ? stringWithHoursMinutesAndSecondsFromTimeInterval(seconds, false)
                           : stringWithMinutesAndSecondsFromTimeInterval(seconds, false);
}

bool TSAudio::isLikelyPlaylistItem() const
{
    // Without an address there is nothing to parse, so the answer is no.
    if (audioURLString_.isEmpty())
        return false;
    return platform::URL(audioURLString_).pathExtension() == QLatin1String("pls");
}

QString TSAudio::description() const
{
    QString text = TSItem::description();
    text += platform::format(" audioURL:%@;", audioURLString_);
    text += platform::format(" duration:%f", duration_);
    text += platform::format(" audioType:%@", audioTypeName());
    text += platform::format(" albumArtImage:%@;", objectValue(albumArtImage_));
    text += platform::format(" albumArtMediaItem:%@;", objectValue(albumArtMediaItem_));
    text += platform::format(" title:%@", title_);
    if (!artist_.isEmpty())
        text += platform::format(" artist:%@", artist_);
    if (!album_.isEmpty())
        text += platform::format(" album:%@", album_);
    // The free text can be long, so it is cut to a length of 20 for this one-line summary.
    if (!audioDescription_.isEmpty())
        text
            += platform::format(" audioDescription:%@", stringTruncatedToLength(audioDescription_, 20, true));
    if (releaseDate_)
        text += platform::format(" releaseDate:%@", Value(*releaseDate_));
    if (canAutoplay_)
        text += QStringLiteral(" canAutoplay:YES");
    return text;
}

/*
 * Reads a video's record, fills in missing addresses from the item's source URL and builds the web
 * page that plays it. The page is chosen in a fixed order: the service's own markup, a direct
 * movie file, a configured service with its identifier, then the YouTube or Vimeo player found
 * from the site address. Addresses and identifiers are checked before they go into a page built
 * here, and a video that fits none of these gives a null string. The YouTube and Vimeo identifiers
 * are looked up on first use and remembered.
 */
#include "model/TSVideo.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "model/TSHTMLEscaping.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"

#include <cmath>

using platform::Value;

namespace {

const QString kVideoType = QStringLiteral("type");
const QString kVideoCached = QStringLiteral("cached");
const QString kVideoTitle = QStringLiteral("title");
const QString kVideoSiteURL = QStringLiteral("videoSiteURL");
const QString kH264URL = QStringLiteral("h264URL");
const QString kVideoEmbedHTML = QStringLiteral("videoEmbedHTML");
const QString kYouTubeVideoID = QStringLiteral("youTubeVideoID");
const QString kVimeoClipID = QStringLiteral("vimeoClipID");
const QString kPosterImage = QStringLiteral("posterImage");
const QString kPosterFrameURL = QStringLiteral("posterFrameURL");
const QString kVideoService = QStringLiteral("videoService");
const QString kVideoID = QStringLiteral("videoID");

QString stringOrNull(const Value& dictionary, const QString& key)
{
    return safeObjectForKey(dictionary, key, Value::Type::String).toString();
}

void videoSetStringIfSet(Value::Dictionary& dictionary, const QString& value, const QString& key)
{
    if (!value.isNull())
        dictionary.set(key, Value(value));
}

bool hostIsOnDomain(const platform::URL& url, const QString& domain)
{
    if (!url.isValid())
        return false;
    const QString host = url.host().toLower();
    // The dot in front of the domain admits real subdomains only; without it, a longer name that
    // merely ends in the same letters would match. The domain must be given in lower case, as only
    // the host is lowered.
    return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

QString firstCapture(const platform::RegularExpression& expression, const QString& text)
{
    if (text.isEmpty())
        return QString();
    const auto match = expression.firstMatch(text);
    // Null means no match, which vimeoClipIDFromURL relies on to move to its next place.
    return match ? match->captured(text, 1) : QString();
}

// An address that may go into a page: http or https only, with the apostrophe escaped so that it
// cannot end a single-quoted attribute or script string either. Null otherwise.
QString embeddableURL(const QString& url)
{
    if (!TSIsWebURLString(url))
        return QString();
    QString safe = url;
    return safe.replace(u'\'', QStringLiteral("%27"));
}

// An identifier that may go into a page or an address unchanged.
bool isPlainIdentifier(const QString& identifier)
{
    static const platform::RegularExpression expression(QStringLiteral("[A-Za-z0-9._~-]+"));
    // The whole identifier must match, so a single quote, slash, space or angle bracket anywhere
    // in it is enough to refuse it.
    return !identifier.isEmpty() && expression.matchesEntirely(identifier);
}

QString pixels(float value)
{
    // The check comes before the cast because converting NaN, infinity or -5 to an unsigned
    // integer is undefined in C++; such sizes become "0". Fractions are cut, so 320.9 gives "320".
    return QString::number(std::isfinite(value) && value > 0 ? static_cast<std::uint32_t>(value) : 0u);
}

} // namespace

TSVideo::~TSVideo() = default;

bool TSVideo::tryUpdateFromDictionary(const Value& dictionary)
{
    if (!TSItem::tryUpdateFromDictionary(dictionary))
        return false;
    const bool cached = boolForKey(dictionary, kVideoCached, false);

    const QString title = stringOrNull(dictionary, kVideoTitle);
    // A title from the written form was sanitized when it was first read, so it is taken as it is.
    // A null title stays null and is then left out when writing.
    title_ = cached || title.isNull() ? title : sanitizedStringForTitle(title);
    videoEmbedHTML_ = stringOrNull(dictionary, kVideoEmbedHTML);

    videoSiteURLString_ = stringOrNull(dictionary, kVideoSiteURL);
    // This fallback and the one for the movie address use the base item's source URL, so the base
    // read has to come first.
    if (videoSiteURLString_.isEmpty())
        videoSiteURLString_ = sourceURLString();

    videoURLString_ = stringOrNull(dictionary, kH264URL);
    if (videoURLString_.isEmpty()) {
        const platform::URL source = safeURLWithString(sourceURLString());
        // The source URL doubles as the movie address only when its path ends in a known video
        // extension; otherwise an ordinary web page would be handed to the player as a movie.
        videoURLString_ = source.isValid() && isVideoPathExtension(source.pathExtension()) ? sourceURLString()
                                                                                           : QString();
    }

    youTubeVideoID_ = stringOrNull(dictionary, kYouTubeVideoID);
    vimeoClipID_ = stringOrNull(dictionary, kVimeoClipID);
    // Clearing the flags lets both identifiers be looked up again from the new site address; left
    // set, a record without identifiers would keep them empty after an update.
    triedYouTubeVideoID_ = false;
    triedVimeoClipID_ = false;

    // A full image dictionary wins over the bare frame address, which becomes a remote image with
    // just its large URL set. With neither, the poster already held stays.
    const Value poster = dictionary.value(kPosterImage);
    if (poster.isDictionary()) {
        setPosterImage(TSRemoteImage::remoteImageFromDictionary(poster));
    } else if (const QString frame = stringOrNull(dictionary, kPosterFrameURL); !frame.isEmpty()) {
        auto image = TSRemoteImage::remoteImage();
        image->setLargeURLString(frame);
        setPosterImage(std::move(image));
    }

    videoService_ = stringOrNull(dictionary, kVideoService);
    videoID_ = stringOrNull(dictionary, kVideoID);
    return true;
}

Value::Dictionary TSVideo::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    dictionary.set(kVideoType, Value(itemTypeString()));
    videoSetStringIfSet(dictionary, title_, kVideoTitle);
    videoSetStringIfSet(dictionary, videoSiteURLString_, kVideoSiteURL);
    videoSetStringIfSet(dictionary, videoEmbedHTML_, kVideoEmbedHTML);
    videoSetStringIfSet(dictionary, videoURLString_, kH264URL);
    // Going through the getters runs the lookup, so identifiers found in the site address are
    // written out and come ready with the next read.
    videoSetStringIfSet(dictionary, youTubeVideoID(), kYouTubeVideoID);
    videoSetStringIfSet(dictionary, vimeoClipID(), kVimeoClipID);
    if (posterImage_)
        dictionary.set(kPosterImage, posterImage_->dictionaryValue());
    videoSetStringIfSet(dictionary, videoService_, kVideoService);
    videoSetStringIfSet(dictionary, videoID_, kVideoID);
    return dictionary;
}

void TSVideo::setPosterImage(std::shared_ptr<TSRemoteImage> image)
{
    setOwnedImage(posterImage_, std::move(image), "posterImage");
}

QString TSVideo::youTubeVideoID() const
{
    // The flag remembers a failed lookup too, so an address without an identifier is not parsed at
    // each call. An identifier that came with the dictionary skips the lookup.
    if (!triedYouTubeVideoID_ && youTubeVideoID_.isEmpty()) {
        youTubeVideoID_ = youTubeVideoIDFromURL(safeURLWithString(videoSiteURLString_));
        triedYouTubeVideoID_ = true;
    }
    return youTubeVideoID_;
}

QString TSVideo::vimeoClipID() const
{
    // Follows the same once-only rule with a flag of its own, since one lookup says nothing about
    // the other.
    if (!triedVimeoClipID_ && vimeoClipID_.isEmpty()) {
        vimeoClipID_ = vimeoClipIDFromURL(safeURLWithString(videoSiteURLString_));
        triedVimeoClipID_ = true;
    }
    return vimeoClipID_;
}

QString TSVideo::youTubeVideoIDFromURL(const platform::URL& url)
{
    // Other hosts are refused before the query is read, because a "v" parameter elsewhere says
    // nothing about a YouTube video.
    if (!hostIsOnDomain(url, kYouTubeDomain))
        return QString();
    static const platform::RegularExpression expression(QStringLiteral("v=([[\\S]-[&]]+)"));
    return firstCapture(expression, url.query());
}

QString TSVideo::vimeoClipIDFromURL(const platform::URL& url)
{
    if (!hostIsOnDomain(url, kVimeoDomain))
        return QString();
    static const platform::RegularExpression clipParameter(QStringLiteral("clip_id=(\\d+)"));
    static const platform::RegularExpression slashDigits(QStringLiteral("/(\\d+)"));
    static const platform::RegularExpression digits(QStringLiteral("(\\d+)"));
    // The order decides: the clip parameter, digits after a slash in the fragment, any digits in
    // the fragment, then digits after a slash in the path. With the fragment "clip/345" and the
    // path "/12", the answer is "345".
    for (const QString& found :
        { firstCapture(clipParameter, url.query()), firstCapture(slashDigits, url.fragment()),
            firstCapture(digits, url.fragment()), firstCapture(slashDigits, url.rawPath()) })
        if (!found.isNull())
            return found;
    return QString();
}

bool TSVideo::isVideoPathExtension(const QString& extension)
{
    // The comparison is exact, so the extension must come in lower case and without its dot.
    return extension == u"mov" || extension == u"mp4" || extension == u"m4v";
}

QString TSVideo::videoWebViewHTMLForContentSize(platform::Size size) const
{
    // The service's own markup: only the size goes in, as digits.
    if (!videoEmbedHTML_.isNull()) {
        // The placeholders are replaced in a copy, so the stored markup can serve another size
        // later.
        QString html = videoEmbedHTML_;
        html.replace(QStringLiteral("{width}"), pixels(size.width));
        html.replace(QStringLiteral("{height}"), pixels(size.height));
        return html;
    }

    const auto preferences = TSPreferences::sharedInstance();
    const QString movieURL = embeddableURL(videoURLString_);
    if (!movieURL.isEmpty()) {
        // A poster that is missing or not a web address does not hold the video back; it is passed
        // as an empty string.
        const QString posterURL
            = posterImage_ ? embeddableURL(posterImage_->largestAvailableURLString()) : QString();
        return preferences->embeddedHTML5VideoHTML(
            movieURL, size.width, size.height, posterURL.isNull() ? QStringLiteral("") : posterURL);
    }

    // All three conditions must hold. With an unfit identifier, or no format string for the
    // service, the site address below still gets its chance.
    if (!videoService_.isEmpty() && isPlainIdentifier(videoID_)
        && !preferences->embeddedVideoHTMLFormatStringForVideoService(videoService_).isEmpty())
        return preferences->embeddedVideoHTML(videoService_, videoID_, size.width, size.height);

    const platform::URL site = safeURLWithString(videoSiteURLString_);
    if (hostIsOnDomain(site, kYouTubeDomain)) {
        const QString siteURL = embeddableURL(videoSiteURLString_);
        // The identifier only proves that the address names a video; it is the escaped site
        // address that goes into the page. A failure here ends the search.
        if (!isPlainIdentifier(youTubeVideoID()) || siteURL.isEmpty())
            return QString();
        return preferences->embeddedYoutubeHTML(siteURL, size.width, size.height);
    }
    if (hostIsOnDomain(site, kVimeoDomain)) {
        // Here the clip identifier itself goes into the page, so the site address needs no check
        // of its own.
        if (!isPlainIdentifier(vimeoClipID()))
            return QString();
        return preferences->embeddedVimeoHTML(vimeoClipID(), size.width, size.height);
    }
    return QString();
}

QString TSVideo::description() const
{
    QString text = TSItem::description();
    text += platform::format(" title = %@;", title_);
    text += platform::format(" videoURL = %@;", videoURLString_);
    text += platform::format(" posterImage = %@;",
        posterImage_ ? Value(std::static_pointer_cast<platform::Object>(posterImage_)) : Value());
    return text;
}

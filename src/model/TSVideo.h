#pragma once

#include "model/TSItem.h"
#include "platform/graphics/Geometry.h"

#include <memory>

class TSRemoteImage;

// A clip: title, poster and up to four ways to play it in a web view (HTML the service supplies, a
// movie file, an embed of a named video service, or a YouTube or Vimeo page).
class TSVideo : public TSItem {
public:
    // The video sites recognised by host (a host equal to the name or ending in "." and the name).
    static inline const QString kYouTubeDomain = QStringLiteral("youtube.com");
    static inline const QString kVimeoDomain = QStringLiteral("vimeo.com");

    TSVideo() = default;
    ~TSVideo() override;

    QString className() const override { return QStringLiteral("TSVideo"); }

    // Reads, in order: "title" (sanitized unless the dictionary is the written form, "cached"),
    // "videoEmbedHTML", "videoSiteURL" (else the source URL), "h264URL" (else the source URL when it
    // names a movie file), "youTubeVideoID", "vimeoClipID", the poster ("posterImage", else
    // "posterFrameURL"), "videoService", "videoID".
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeVideo; }
    std::shared_ptr<TSRemoteImage> contentImage() const override { return posterImage_; }

    QString title() const override { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    QString videoSiteURLString() const { return videoSiteURLString_; }
    void setVideoSiteURLString(const QString& url) { videoSiteURLString_ = url; }
    QString videoURLString() const { return videoURLString_; }
    void setVideoURLString(const QString& url) { videoURLString_ = url; }
    QString videoEmbedHTML() const { return videoEmbedHTML_; }
    void setVideoEmbedHTML(const QString& html) { videoEmbedHTML_ = html; }
    // The stored identifier, or the one found in the site URL (looked for once).
    QString youTubeVideoID() const;
    void setYouTubeVideoID(const QString& identifier) { youTubeVideoID_ = identifier; }
    QString vimeoClipID() const;
    void setVimeoClipID(const QString& identifier) { vimeoClipID_ = identifier; }
    QString videoService() const { return videoService_; }
    void setVideoService(const QString& service) { videoService_ = service; }
    QString videoID() const { return videoID_; }
    void setVideoID(const QString& identifier) { videoID_ = identifier; }
    std::shared_ptr<TSRemoteImage> posterImage() const { return posterImage_; }
    void setPosterImage(std::shared_ptr<TSRemoteImage> image);

    // The "v" parameter of a YouTube page's query; null for other hosts.
    static QString youTubeVideoIDFromURL(const platform::URL& url);
    // The clip number of a Vimeo page (query "clip_id", fragment, or path); null for other hosts.
    static QString vimeoClipIDFromURL(const platform::URL& url);
    // "mov", "mp4" or "m4v", exactly.
    static bool isVideoPathExtension(const QString& extension);

    // The HTML that plays the clip at the size, or null when there is no way to play it. The
    // server's formats are filled through the checked formatter; addresses must be http or https
    // and identifiers plain (letters, digits, "-", "_", ".", "~") before they go into a page.
    QString videoWebViewHTMLForContentSize(platform::Size size) const;

    QString description() const override;

private:
    QString title_;
    QString videoSiteURLString_;
    QString videoURLString_;
    QString videoEmbedHTML_;
    mutable QString youTubeVideoID_;
    mutable QString vimeoClipID_;
    mutable bool triedYouTubeVideoID_ = false;
    mutable bool triedVimeoClipID_ = false;
    QString videoService_;
    QString videoID_;
    std::shared_ptr<TSRemoteImage> posterImage_;
};

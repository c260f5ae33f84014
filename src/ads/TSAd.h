#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TSRemoteImage;
struct TSAdButtonModel;

// One full-page ad as the ad server describes it: its two pictures (one per orientation), the tap
// areas drawn on them ("hot spots", in the picture's own points), its buttons, where a tap leads, and
// the addresses that want to hear of its impression and its clicks. One creative is one ad: two ads
// with the same identifier are equal. A page whose first item is an ad is an ad page. Main thread.
class TSAd : public platform::Object {
public:
    TSAd();
    ~TSAd() override;

    // Null when the dictionary has no identifier or no picture at all.
    static std::shared_ptr<TSAd> adWithDictionary(const platform::Value& dictionary);

    QString className() const override { return QStringLiteral("TSAd"); }
    QString description() const override;
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    // No while a screen reader runs (the page is read, not looked at); otherwise whether the
    // orientation's picture is in the image cache at the large size.
    virtual bool isLoadedForInterfaceOrientation(platform::InterfaceOrientation orientation) const;
    // The ad's video, empty when it has none.
    virtual QString videoURLString() const { return videoURLString_; }

    const QString& identifier() const { return identifier_; }
    // "image" for a full-page picture; the only kind this reader draws.
    const QString& type() const { return type_; }
    // How many content pages must be read before this ad may be shown.
    std::uint32_t minPagesBeforeShown() const { return minPagesBeforeShown_; }
    const std::shared_ptr<TSRemoteImage>& portraitRemoteImage() const { return portraitRemoteImage_; }
    const std::shared_ptr<TSRemoteImage>& landscapeRemoteImage() const { return landscapeRemoteImage_; }
    std::shared_ptr<TSRemoteImage> remoteImageForInterfaceOrientation(
        platform::InterfaceOrientation orientation) const;
    // The picture's own size in points (the frame hot spots are given in); zero when unknown.
    platform::Size imageSizeForInterfaceOrientation(platform::InterfaceOrientation orientation) const;
    // Each hot spot is a dictionary: "frame" [x, y, width, height] in picture points, "clickURL",
    // "videoSupported", "clickValue", and "orientation" ("portrait", "landscape" or absent for both).
    std::vector<platform::Value> hotspotsForInterfaceOrientation(
        platform::InterfaceOrientation orientation) const;
    const std::vector<TSAdButtonModel>& buttons() const { return buttons_; }
    const QString& clickURL() const { return clickURL_; }
    // The value reported with the ad's impression and with clicks that carry no value of their own.
    const QString& impressionValue() const { return impressionValue_; }
    const QStringList& impressionTrackingURLs() const { return impressionTrackingURLs_; }
    const QStringList& clickTrackingURLs() const { return clickTrackingURLs_; }

    // For the internal tools: the request as sent and the server's answer.
    const QString& debugRequestString() const { return debugRequestString_; }
    void setDebugRequestString(const QString& text) { debugRequestString_ = text; }
    const QString& debugResponseString() const { return debugResponseString_; }
    void setDebugResponseString(const QString& text) { debugResponseString_ = text; }

    // Tells observers that the orientation's picture is ready (TSAdImageDidBecomeReadyNotification).
    void postImageDidBecomeReady(platform::InterfaceOrientation orientation);

private:
    QString identifier_;
    QString type_;
    std::uint32_t minPagesBeforeShown_ = 0;
    std::shared_ptr<TSRemoteImage> portraitRemoteImage_;
    std::shared_ptr<TSRemoteImage> landscapeRemoteImage_;
    platform::Size portraitImageSize_;
    platform::Size landscapeImageSize_;
    std::vector<platform::Value> hotspots_;
    std::vector<TSAdButtonModel> buttons_;
    QString clickURL_;
    QString videoURLString_;
    QString impressionValue_;
    QStringList impressionTrackingURLs_;
    QStringList clickTrackingURLs_;
    QString debugRequestString_;
    QString debugResponseString_;
};

#include "ads/TSAd.h"

#include "ads/TSAdButtonModel.h"
#include "ads/TSAdManaging.h"
#include "images/TSImageCache.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/URLCache.h"
#include "platform/device/ScreenReader.h"

#include <QtCore/QHash>

using platform::Value;

namespace {

// A picture of the ad: { "url": large rendition, "width", "height" } (points).
std::shared_ptr<TSRemoteImage> adRemoteImage(const Value& dictionary, platform::Size* size)
{
    const QString url = dictionary.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        return nullptr;
    auto image = TSRemoteImage::remoteImage();
    image->setLargeURLString(url);
    image->setWidth(dictionary.value(QStringLiteral("width")).toUInt32());
    image->setHeight(dictionary.value(QStringLiteral("height")).toUInt32());
    *size = platform::Size(static_cast<float>(image->width()), static_cast<float>(image->height()));
    return image;
}

QStringList adStrings(const Value& array)
{
    QStringList strings;
    for (const Value& element : array.elements())
        if (element.isString() && !element.stringRef().isEmpty())
            strings.append(element.toString());
    return strings;
}

platform::Rect adFrame(const Value& array)
{
    if (!array.isArray() || array.size() != 4)
        return platform::Rect();
    return platform::Rect(
        array.at(0).toFloat(), array.at(1).toFloat(), array.at(2).toFloat(), array.at(3).toFloat());
}

} // namespace

TSAd::TSAd() = default;
TSAd::~TSAd() = default;

std::shared_ptr<TSAd> TSAd::adWithDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    auto ad = std::make_shared<TSAd>();
    ad->identifier_ = dictionary.value(QStringLiteral("identifier")).toString();
    ad->type_ = dictionary.value(QStringLiteral("type")).toString();
    if (ad->type_.isEmpty())
        ad->type_ = QStringLiteral("image");
    ad->minPagesBeforeShown_ = dictionary.value(QStringLiteral("minPagesBeforeShown")).toUInt32();
    ad->portraitRemoteImage_
        = adRemoteImage(dictionary.value(QStringLiteral("portraitImage")), &ad->portraitImageSize_);
    ad->landscapeRemoteImage_
        = adRemoteImage(dictionary.value(QStringLiteral("landscapeImage")), &ad->landscapeImageSize_);
    if (ad->identifier_.isEmpty() || (!ad->portraitRemoteImage_ && !ad->landscapeRemoteImage_))
        return nullptr;
    for (const Value& hotspot : dictionary.value(QStringLiteral("hotspots")).elements())
        if (hotspot.isDictionary() && !adFrame(hotspot.value(QStringLiteral("frame"))).isEmpty())
            ad->hotspots_.push_back(hotspot);
    for (const Value& button : dictionary.value(QStringLiteral("buttons")).elements()) {
        if (!button.isDictionary())
            continue;
        TSAdButtonModel model;
        model.title = button.value(QStringLiteral("title")).toString();
        model.frame = adFrame(button.value(QStringLiteral("frame")));
        model.clickURL = button.value(QStringLiteral("clickURL")).toString();
        model.isVideoSupported = button.value(QStringLiteral("videoSupported")).toBool();
        model.clickValue = button.value(QStringLiteral("clickValue")).toString();
        if (!model.title.isEmpty())
            ad->buttons_.push_back(std::move(model));
    }
    ad->clickURL_ = dictionary.value(QStringLiteral("clickURL")).toString();
    ad->videoURLString_ = dictionary.value(QStringLiteral("videoURL")).toString();
    ad->impressionValue_ = dictionary.value(QStringLiteral("impressionValue")).toString();
    ad->impressionTrackingURLs_ = adStrings(dictionary.value(QStringLiteral("impressionTrackingURLs")));
    ad->clickTrackingURLs_ = adStrings(dictionary.value(QStringLiteral("clickTrackingURLs")));
    return ad;
}

QString TSAd::description() const
{
    return platform::format(QStringLiteral("<TSAd %@ type=%@>"), identifier_, type_);
}

bool TSAd::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* ad = dynamic_cast<const TSAd*>(&other);
    return ad && !identifier_.isEmpty() && ad->identifier_ == identifier_;
}

std::size_t TSAd::hash() const
{
    return identifier_.isEmpty() ? platform::Object::hash() : qHash(identifier_);
}

std::shared_ptr<TSRemoteImage> TSAd::remoteImageForInterfaceOrientation(
    platform::InterfaceOrientation orientation) const
{
    const bool landscape = platform::isLandscape(orientation);
    const auto& wanted = landscape ? landscapeRemoteImage_ : portraitRemoteImage_;
    return wanted ? wanted : (landscape ? portraitRemoteImage_ : landscapeRemoteImage_);
}

platform::Size TSAd::imageSizeForInterfaceOrientation(platform::InterfaceOrientation orientation) const
{
    const bool landscape = platform::isLandscape(orientation);
    const bool own = landscape ? landscapeRemoteImage_ != nullptr : portraitRemoteImage_ != nullptr;
    return (landscape == own) ? landscapeImageSize_ : portraitImageSize_;
}

std::vector<Value> TSAd::hotspotsForInterfaceOrientation(platform::InterfaceOrientation orientation) const
{
    const QString wanted
        = platform::isLandscape(orientation) ? QStringLiteral("landscape") : QStringLiteral("portrait");
    std::vector<Value> result;
    for (const Value& hotspot : hotspots_) {
        const QString only = hotspot.value(QStringLiteral("orientation")).toString();
        if (only.isEmpty() || only == wanted)
            result.push_back(hotspot);
    }
    return result;
}

bool TSAd::isLoadedForInterfaceOrientation(platform::InterfaceOrientation orientation) const
{
    if (platform::ScreenReader::shared().isRunning())
        return false;
    const auto image = remoteImageForInterfaceOrientation(orientation);
    if (!image)
        return false;
    if (TSImageCache::sharedCache()->hasInMemoryImageForRemoteImage(image, TSImageCache::kImageSizeLarge))
        return true;
    // A picture fetched before and still fresh in the shared URL cache loads without the network.
    const auto cache = platform::URLCache::shared();
    const QString large = image->largeURLString();
    return cache && !large.isEmpty()
        && cache
               ->cachedResponseForRequest(
                   platform::URLRequest(platform::URL(large)), platform::Clock::current()->now())
               .has_value();
}

void TSAd::postImageDidBecomeReady(platform::InterfaceOrientation orientation)
{
    auto self = sharedFrom(this);
    platform::NotificationCenter::defaultCenter().post(TSAdImageDidBecomeReadyNotification, self,
        Value::Dictionary { { kTSAdImageOrientationKey, Value(static_cast<std::int64_t>(orientation)) } }
            .build());
}

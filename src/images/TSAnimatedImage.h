#pragma once

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace platform {
class DispatchQueue;
class ImageSource;
class Notification;
class Timer;
} // namespace platform

class TSAnimatedImage;

// Watches the frame cache of one animated image (diagnostics only; every method optional).
class TSAnimatedImageDebugDelegate {
public:
    virtual ~TSAnimatedImageDebugDelegate() = default;
    virtual void didRequestCachedFrame(TSAnimatedImage& /*image*/, std::uint32_t /*index*/) { }
    virtual void didUpdateCachedFrames(TSAnimatedImage& /*image*/, const std::set<std::uint32_t>& /*indexes*/)
    {
    }
};

// An animated GIF kept as its encoded data plus a small window of decoded frames. The first frame
// that decodes is the poster and stays decoded; the frames just ahead of the one last asked for are
// decoded and predrawn on a serial queue of the image's own, as many as the image's decoded size
// allows (all up to 10 MiB, 5 up to 75 MiB, else 1). A memory warning cuts the window to one frame,
// then lets it grow back (2 after 2 s, no cap 3 s later), three times at most.
//
// Passed wherever a still picture goes (the pipeline's images are platform::Object pointers that are
// either a platform::Image or a TSAnimatedImage; sizeForImage measures both).
//
// Threads: made on any thread; from then on frame requests, caps and memory warnings run on the
// main thread, and the predraw jobs only read the image source.
//
// Frames that do not decode at creation are left out: the frame list (delays, cache entries) holds
// the decodable frames only, each remembering the source index it is decoded from, so the delay, the
// cache entry and the decoded frame of an index always belong together.
class TSAnimatedImage : public platform::Object {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kMinimumDelayTime = 0.02;
    static constexpr double kDefaultDelayTime = 0.1;

    // Null (after an assertion) for empty data, data that is not a GIF or holds no decodable frame.
    static std::shared_ptr<TSAnimatedImage> createWithAnimatedGIFData(const QByteArray& data);
    ~TSAnimatedImage() override;

    QString className() const override { return QStringLiteral("TSAnimatedImage"); }
    QString description() const override;

    // The size of a still image or of an animated image; zero for null and (with an assertion) for
    // any other object.
    static platform::Size sizeForImage(const std::shared_ptr<platform::Object>& image);
    // The image drawn into a fresh bitmap so that its pixels are decoded before display; the image
    // itself when that fails.
    static std::shared_ptr<platform::Image> predrawnImageFromImage(
        const std::shared_ptr<platform::Image>& image);

    // The predrawn frame when it is cached, else null; moves the predraw window to the index. Main
    // thread.
    std::shared_ptr<platform::Image> imageLazilyCachedAtIndex(std::uint32_t index);

    const std::shared_ptr<platform::Image>& posterImage() const { return posterImage_; }
    platform::Size size() const { return size_; }
    std::uint32_t loopCount() const { return loopCount_; }
    const std::vector<double>& delayTimes() const { return delayTimes_; }
    std::uint32_t frameCount() const { return static_cast<std::uint32_t>(delayTimes_.size()); }
    const QByteArray& data() const { return data_; }
    std::uint32_t posterImageFrameIndex() const { return posterImageFrameIndex_; }

    std::uint32_t frameCacheSizeOptimal() const { return frameCacheSizeOptimal_; }
    std::uint32_t frameCacheSizeCurrent() const;
    std::uint32_t frameCacheSizeMax() const { return frameCacheSizeMax_; }
    void setFrameCacheSizeMax(std::uint32_t size);
    std::uint32_t frameCacheSizeMaxInternal() const { return frameCacheSizeMaxInternal_; }
    void setFrameCacheSizeMaxInternal(std::uint32_t size);
    std::uint32_t memoryWarningCount() const { return memoryWarningCount_; }
    std::uint32_t requestedFrameIndex() const { return requestedFrameIndex_; }
    const std::set<std::uint32_t>& cachedFrameIndexes() const { return cachedFrameIndexes_; }
    const std::set<std::uint32_t>& requestedFrameIndexes() const { return requestedFrameIndexes_; }

    std::weak_ptr<TSAnimatedImageDebugDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSAnimatedImageDebugDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const platform::URL& debugOriginalURL() const { return debugOriginalURL_; }
    void setDebugOriginalURL(const platform::URL& url) { debugOriginalURL_ = url; }
    const platform::Value& loadingStats() const { return loadingStats_; }
    void setLoadingStats(const platform::Value& stats) { loadingStats_ = stats; }

    // The steps, public for tests and the debug screens.
    std::set<std::uint32_t> frameIndexesToCache() const;
    std::shared_ptr<platform::Image> predrawnImageAtIndex(std::uint32_t index) const;
    void purgeFrameCacheIfNeeded();
    void didReceiveMemoryWarning();
    void growFrameCacheSizeAfterMemoryWarning(std::uint32_t size);
    void resetFrameCacheSizeMaxInternal();

    // The frame cache size for a poster's bytes per row and height and a frame count.
    static std::uint32_t optimalFrameCacheSize(
        std::uint32_t bytesPerRow, std::uint32_t height, std::uint32_t frameCount);

    TSAnimatedImage(Key, QByteArray data);

private:
    bool setUp();
    void addFrameIndexesToCache(const std::set<std::uint32_t>& indexes);
    void storePredrawnFrame(std::uint32_t index, std::shared_ptr<platform::Image> image);
    void observeMemoryWarnings();

    QByteArray data_;
    std::shared_ptr<platform::ImageSource> imageSource_;
    std::shared_ptr<platform::DispatchQueue> serialQueue_;
    std::shared_ptr<platform::Image> posterImage_;
    std::uint32_t loopCount_ = 0;
    std::vector<double> delayTimes_;
    // The source frame each frame is decoded from.
    std::vector<int> sourceIndexes_;
    std::uint32_t frameCacheSizeMax_ = 0;
    std::weak_ptr<TSAnimatedImageDebugDelegate> delegate_;
    platform::URL debugOriginalURL_;
    platform::Value loadingStats_;
    std::uint32_t frameCacheSizeOptimal_ = 0;
    std::uint32_t frameCacheSizeMaxInternal_ = 0;
    std::uint32_t requestedFrameIndex_ = 0;
    std::uint32_t posterImageFrameIndex_ = 0;
    std::vector<std::shared_ptr<platform::Image>> cachedFrames_;
    std::set<std::uint32_t> cachedFrameIndexes_;
    std::set<std::uint32_t> requestedFrameIndexes_;
    std::uint32_t memoryWarningCount_ = 0;
    platform::Size size_;
    platform::ObservationToken memoryWarningToken_;
    std::unique_ptr<platform::Timer> growTimer_;
    std::unique_ptr<platform::Timer> resetTimer_;
};

/*
 * Finds the usable frames and delays of an animated GIF at creation, then serves frames from a
 * window of predrawn bitmaps that follows the index last asked for. A request moves the window,
 * queues the missing frames on a serial queue and returns what is cached at that moment, which can
 * be null. Finished frames come back through the main queue, where the cache and its index sets
 * are updated. The owner's cap and the memory warning cap both narrow the window, and narrowing it
 * drops the frames outside. Setup must be complete before the image is handed out, since the
 * predraw job reads the source and the index list without a lock.
 */
#include "images/TSAnimatedImage.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/graphics/ImageSource.h"

#include <algorithm>
#include <cmath>

namespace {

// A memory warning cuts the window to one frame, lets it grow to this many after a while, and lifts
// the cap a while later; from the fourth warning on the cap stays.
constexpr std::uint32_t kGrowFrameCacheSize = 2;
// The grow delay runs from the warning and the reset delay from the grow, so after one of the
// first three warnings the cap is gone about 5 seconds later, unless another warning comes first.
constexpr double kGrowDelay = 2.0;
constexpr double kResetDelay = 3.0;
constexpr std::uint32_t kMaxGrowingMemoryWarnings = 3;

} // namespace

TSAnimatedImage::TSAnimatedImage(Key, QByteArray data)
    : data_(std::move(data))
{
}

TSAnimatedImage::~TSAnimatedImage() = default;

std::shared_ptr<TSAnimatedImage> TSAnimatedImage::createWithAnimatedGIFData(const QByteArray& data)
{
    if (data.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("No animated GIF data supplied."));
        return nullptr;
    }
    auto image = std::make_shared<TSAnimatedImage>(Key(), data);
    // Setup and observing follow construction because observeMemoryWarnings needs a shared owner
    // to form its weak pointer. An image whose setup fails is dropped before it observes anything.
    if (!image->setUp())
        return nullptr;
    image->observeMemoryWarnings();
    return image;
}

bool TSAnimatedImage::setUp()
{
    imageSource_ = platform::ImageSource::createWithData(data_);
    if (!imageSource_) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Failed to create an image source for animated GIF data (%1 bytes)")
                .arg(data_.size()));
        return false;
    }
    if (!imageSource_->isGIF()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Supplied data is of type %1 and doesn't seem to be GIF data")
                                 .arg(imageSource_->type()));
        return false;
    }
    // Zero, also used when the GIF gives no count, means endless looping; TSAnimatedImageView
    // turns it into the largest possible countdown.
    loopCount_ = imageSource_->gifLoopCount().value_or(0);

    for (int source = 0; source < imageSource_->count(); ++source) {
        QImage bitmap = imageSource_->createImageAtIndex(source);
        if (bitmap.isNull()) {
            TS_LOG_VERBOSE(QStringLiteral("Dropping frame %1 because it failed to decode").arg(source));
            continue;
        }
        auto frame = platform::Image::create(std::move(bitmap), 1);
        if (!frame) {
            TS_LOG_VERBOSE(QStringLiteral("Dropping frame %1 because its bitmap made no image").arg(source));
            continue;
        }
        // Frames are numbered without gaps. If source frame 1 of 4 fails to decode, frames 0, 1
        // and 2 come from sources 0, 2 and 3, which is what sourceIndexes_ records.
        const auto index = static_cast<std::uint32_t>(delayTimes_.size());
        if (!posterImage_) {
            posterImage_ = frame;
            size_ = frame->size();
            posterImageFrameIndex_ = index;
            cachedFrames_.push_back(frame);
            cachedFrameIndexes_.insert(index);
        } else {
            // The null slot keeps cachedFrames_ as long as delayTimes_, so an index below
            // frameCount() is also valid in the vector.
            cachedFrames_.push_back(nullptr);
        }

        std::optional<double> delay;
        if (const auto properties = imageSource_->propertiesAtIndex(source)) {
            delay = properties->gifUnclampedDelayTime;
            if (!delay)
                delay = properties->gifDelayTime;
        }
        double delayTime;
        if (delay) {
            delayTime = *delay;
        } else if (index > 0) {
            // The stored delay has already been raised to the default if it was too short, so this
            // frame inherits the corrected value, not the raw one.
            delayTime = delayTimes_.back();
            TS_LOG_VERBOSE(QStringLiteral("Falling back to preceding delay time for frame %1").arg(source));
        } else {
            delayTime = kDefaultDelayTime;
            TS_LOG_VERBOSE(QStringLiteral("Falling back to default delay time for first frame"));
        }
        // Single precision, as the stored delays are compared: 0.02 stays, 0.019 is raised.
        if (static_cast<float>(delayTime) < static_cast<float>(kMinimumDelayTime)) {
            TS_LOG_VERBOSE(QStringLiteral(
                "Rounding frame %1's delayTime from %2 up to default %3 (minimum supported: %4).")
                               .arg(source)
                               .arg(delayTime)
                               .arg(kDefaultDelayTime)
                               .arg(kMinimumDelayTime));
            delayTime = kDefaultDelayTime;
        }
        delayTimes_.push_back(delayTime);
        sourceIndexes_.push_back(source);
    }

    if (delayTimes_.empty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Failed to create any valid frames for GIF"));
        return false;
    }
    if (delayTimes_.size() == 1)
        TS_LOG_VERBOSE(QStringLiteral("Created valid GIF but with only a single frame."));

    const QImage& poster = posterImage_->bitmap();
    frameCacheSizeOptimal_ = optimalFrameCacheSize(static_cast<std::uint32_t>(poster.bytesPerLine()),
        static_cast<std::uint32_t>(poster.height()), frameCount());
    return true;
}

std::uint32_t TSAnimatedImage::optimalFrameCacheSize(
    std::uint32_t bytesPerRow, std::uint32_t height, std::uint32_t frameCount)
{
    // Floating point keeps the product from wrapping at 32 bits. With 1600 bytes per row and 300
    // rows, 20 frames make about 9.2 MiB and all are kept, 50 make about 22.9 MiB and give 5, and
    // 200 make about 91.6 MiB and give 1.
    const float megabytes = static_cast<float>(bytesPerRow) * static_cast<float>(height)
        * static_cast<float>(frameCount) / static_cast<float>(1 << 20);
    std::uint32_t size;
    if (megabytes <= 10.0f)
        size = frameCount;
    else if (megabytes <= 75.0f)
        size = 5;
    else
        size = 1;
    // A big GIF of 3 frames gets 3, not 5. frameIndexesToCache relies on the size not exceeding
    // the frame count.
    return std::min(size, frameCount);
}

void TSAnimatedImage::observeMemoryWarnings()
{
    std::weak_ptr<TSAnimatedImage> weak = sharedFrom(this);
    memoryWarningToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidReceiveMemoryWarningNotification, {}, [weak](const platform::Notification&) {
            if (auto image = weak.lock())
                image->didReceiveMemoryWarning();
        });
}

QString TSAnimatedImage::description() const
{
    QString text = platform::Object::description()
        + QStringLiteral(" size=%1x%2 frameCount=%3").arg(size_.width).arg(size_.height).arg(frameCount());
    if (debugOriginalURL_.isValid())
        text += QStringLiteral(" url=%1").arg(debugOriginalURL_.absoluteString());
    return text;
}

platform::Size TSAnimatedImage::sizeForImage(const std::shared_ptr<platform::Object>& image)
{
    if (!image)
        return {};
    if (auto still = std::dynamic_pointer_cast<platform::Image>(image))
        return still->size();
    if (auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(image))
        return animated->size();
    TS_ASSERTION_FAILURE(QStringLiteral("`image` isn't of expected types `UIImage` or `TSAnimatedImage`: %1")
                             .arg(image->description()));
    return {};
}

std::shared_ptr<platform::Image> TSAnimatedImage::predrawnImageFromImage(
    const std::shared_ptr<platform::Image>& image)
{
    if (!image)
        return image;
    const QImage& source = image->bitmap();
    // Opaque pictures get a skipped alpha byte, others premultiplied alpha: both are the layouts the
    // compositor draws without converting.
    const QImage::Format format
        = source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage drawn = source.convertToFormat(format);
    if (drawn.isNull()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Failed to predraw image %1").arg(image->description()));
        return image;
    }
    // A conversion to the same format shares the pixels; detach so decoding happens here.
    drawn.detach();
    auto predrawn = platform::Image::create(std::move(drawn), image->scale(), image->orientation());
    return predrawn ? predrawn : image;
}

std::uint32_t TSAnimatedImage::frameCacheSizeCurrent() const
{
    // A cap of zero means no cap. An optimal size of 5, an owner's cap of 3 and a memory cap of 1
    // give 1. After a successful setup the result is at least 1, because there is at least one
    // frame and zero caps are skipped.
    std::uint32_t size = frameCacheSizeOptimal_;
    if (frameCacheSizeMax_ > 0)
        size = std::min(size, frameCacheSizeMax_);
    if (frameCacheSizeMaxInternal_ > 0)
        size = std::min(size, frameCacheSizeMaxInternal_);
    return size;
}

void TSAnimatedImage::setFrameCacheSizeMax(std::uint32_t size)
{
    if (size == frameCacheSizeMax_)
        return;
    const std::uint32_t before = frameCacheSizeCurrent();
    frameCacheSizeMax_ = size;
    if (before > size)
        purgeFrameCacheIfNeeded();
}

void TSAnimatedImage::setFrameCacheSizeMaxInternal(std::uint32_t size)
{
    if (size == frameCacheSizeMaxInternal_)
        return;
    // The old size must be read before the cap changes; read afterwards, it could not exceed a
    // nonzero cap and the purge would be missed.
    const std::uint32_t before = frameCacheSizeCurrent();
    frameCacheSizeMaxInternal_ = size;
    if (before > size)
        purgeFrameCacheIfNeeded();
}

std::set<std::uint32_t> TSAnimatedImage::frameIndexesToCache() const
{
    const std::uint32_t n = frameCount();
    const std::uint32_t c = frameCacheSizeCurrent();
    std::set<std::uint32_t> indexes;
    if (c == n) {
        for (std::uint32_t i = 0; i < n; ++i)
            indexes.insert(i);
        return indexes;
    }
    const std::uint32_t r = std::min(requestedFrameIndex_, n);
    // The window runs from the requested frame to the end and wraps round for the rest. With 10
    // frames, a size of 5 and frame 8 requested, this length is 2: frames 8 and 9 are taken here,
    // then 0, 1 and 2 below.
    const std::uint32_t firstLength = std::min(c, n - r);
    for (std::uint32_t i = r; i < r + firstLength; ++i)
        indexes.insert(i);
    if (firstLength < c) {
        for (std::uint32_t i = 0; i < c - firstLength; ++i)
            indexes.insert(i);
    }
    // The poster comes on top of the window, so the set can exceed the current size by one: 10
    // frames, a size of 5 and frame 3 requested give 3 to 7 plus poster 0.
    indexes.insert(posterImageFrameIndex_);
    return indexes;
}

std::shared_ptr<platform::Image> TSAnimatedImage::imageLazilyCachedAtIndex(std::uint32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (index >= frameCount()) {
        TS_ASSERTION_FAILURE(QStringLiteral(
            "Skipping requested frame %1 beyond bounds (total frame count: %2) for animated image: %3")
                                 .arg(index)
                                 .arg(frameCount())
                                 .arg(description()));
        return nullptr;
    }
    requestedFrameIndex_ = index;
    if (auto delegate = delegate_.lock())
        delegate->didRequestCachedFrame(*this, index);

    if (cachedFrameIndexes_.size() < frameCount()) {
        std::set<std::uint32_t> toAdd;
        for (std::uint32_t i : frameIndexesToCache()) {
            // Frames still being decoded are skipped as well, so asking for the same frame at each
            // refresh doesn't queue it again.
            if (!cachedFrameIndexes_.contains(i) && !requestedFrameIndexes_.contains(i)
                && i != posterImageFrameIndex_)
                toAdd.insert(i);
        }
        if (!toAdd.empty())
            addFrameIndexesToCache(toAdd);
    }
    std::shared_ptr<platform::Image> image = cachedFrames_[index];
    // This can't drop the frame just asked for, because the window starts at its index and holds
    // at least one frame.
    purgeFrameCacheIfNeeded();
    return image;
}

// The predraw job calls this on the serial queue, so it must keep to members that stay unchanged
// after setup, as the image source and sourceIndexes_ do.
std::shared_ptr<platform::Image> TSAnimatedImage::predrawnImageAtIndex(std::uint32_t index) const
{
    if (index >= sourceIndexes_.size())
        return nullptr;
    QImage bitmap = imageSource_->createImageAtIndex(sourceIndexes_[index]);
    auto frame = platform::Image::create(std::move(bitmap), 1);
    return frame ? predrawnImageFromImage(frame) : nullptr;
}

void TSAnimatedImage::addFrameIndexesToCache(const std::set<std::uint32_t>& indexes)
{
    // The indexes are marked before the job is queued and unmarked in storePredrawnFrame, so the
    // next request already sees them as pending.
    requestedFrameIndexes_.insert(indexes.begin(), indexes.end());
    if (!serialQueue_)
        serialQueue_ = platform::DispatchQueue::createSerial(QStringLiteral("TSAnimatedImage frames"));

    // Frames just ahead of the one shown come first, then those that wrap round to the start.
    std::vector<std::uint32_t> order;
    // With frame 8 requested and frames 0, 1, 2 and 9 missing, the order becomes 9, 0, 1, 2.
    for (std::uint32_t i : indexes)
        if (i >= requestedFrameIndex_)
            order.push_back(i);
    for (std::uint32_t i : indexes)
        if (i < requestedFrameIndex_)
            order.push_back(i);

    std::weak_ptr<TSAnimatedImage> weak = sharedFrom(this);
    serialQueue_->async([weak, order = std::move(order)] {
        for (std::uint32_t index : order) {
            std::shared_ptr<platform::Image> frame;
            {
                // The strong pointer is held for one frame at a time, so when the owners let go of
                // the image in the middle of a batch, the job ends before the next frame.
                auto image = weak.lock();
                if (!image)
                    return;
                frame = image->predrawnImageAtIndex(index);
            }
            if (!frame)
                continue;
            // The cache is changed on the main thread, so each frame is handed over there as soon
            // as it is ready, without waiting for the rest of the batch.
            platform::DispatchQueue::main()->async([weak, index, frame] {
                if (auto image = weak.lock())
                    image->storePredrawnFrame(index, frame);
            });
        }
    });
}

void TSAnimatedImage::storePredrawnFrame(std::uint32_t index, std::shared_ptr<platform::Image> image)
{
    if (index >= cachedFrames_.size())
        return;
    // The window may have moved on while this frame was decoded. It is stored all the same, and a
    // later request purges it if the cache is then over its size.
    cachedFrames_[index] = std::move(image);
    cachedFrameIndexes_.insert(index);
    requestedFrameIndexes_.erase(index);
    if (auto delegate = delegate_.lock())
        delegate->didUpdateCachedFrames(*this, cachedFrameIndexes_);
}

void TSAnimatedImage::purgeFrameCacheIfNeeded()
{
    // With the poster outside the window the cache may stay one over the size. The walk below then
    // finds nothing to drop, and the delegate is not told.
    if (cachedFrameIndexes_.size() <= frameCacheSizeCurrent())
        return;
    const std::set<std::uint32_t> keep = frameIndexesToCache();
    bool purged = false;
    for (auto it = cachedFrameIndexes_.begin(); it != cachedFrameIndexes_.end();) {
        if (!keep.contains(*it)) {
            cachedFrames_[*it] = nullptr;
            it = cachedFrameIndexes_.erase(it);
            purged = true;
        } else {
            ++it;
        }
    }
    if (purged) {
        if (auto delegate = delegate_.lock())
            delegate->didUpdateCachedFrames(*this, cachedFrameIndexes_);
    }
}

void TSAnimatedImage::didReceiveMemoryWarning()
{
    TS_ASSERT_MAIN_THREAD();
    ++memoryWarningCount_;
    // Dropping both timers makes recovery start over from this warning. If a second warning comes
    // 1 second after the first, the grow due at 2 seconds gives way to one at 3, and the reset
    // follows at 6.
    growTimer_.reset();
    resetTimer_.reset();
    TS_LOG_VERBOSE(QStringLiteral("Attempt setting frame cache size max to 1 (previous was %1) after memory "
                                  "warning #%2 for animated image: %3")
                       .arg(frameCacheSizeMaxInternal_)
                       .arg(memoryWarningCount_)
                       .arg(description()));
    setFrameCacheSizeMaxInternal(1);
    if (memoryWarningCount_ <= kMaxGrowingMemoryWarnings) {
        std::weak_ptr<TSAnimatedImage> weak = sharedFrom(this);
        growTimer_ = platform::RunLoop::main().scheduleTimer(kGrowDelay, false, [weak] {
            if (auto image = weak.lock())
                image->growFrameCacheSizeAfterMemoryWarning(kGrowFrameCacheSize);
        });
    }
}

void TSAnimatedImage::growFrameCacheSizeAfterMemoryWarning(std::uint32_t size)
{
    setFrameCacheSizeMaxInternal(size);
    TS_LOG_VERBOSE(
        QStringLiteral("Grew frame cache size max to %1 after memory warning for animated image: %2")
            .arg(size)
            .arg(description()));
    std::weak_ptr<TSAnimatedImage> weak = sharedFrom(this);
    resetTimer_ = platform::RunLoop::main().scheduleTimer(kResetDelay, false, [weak] {
        if (auto image = weak.lock())
            image->resetFrameCacheSizeMaxInternal();
    });
}

void TSAnimatedImage::resetFrameCacheSizeMaxInternal()
{
    // Zero lifts this cap alone; a cap the owner set through setFrameCacheSizeMax still counts.
    setFrameCacheSizeMaxInternal(0);
    TS_LOG_VERBOSE(
        QStringLiteral("Reset frame cache size max (current frame cache size: %1) for animated image: %2")
            .arg(frameCacheSizeCurrent())
            .arg(description()));
}

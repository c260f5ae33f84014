/*
 * Arranges a handful of remote images as a quilt that fills the view. Setters store their input
 * and request layout; layoutSubviews() asks framesForImages() for a frame per image, then matches
 * images to image views by index, adding views when short and hiding surplus ones. The arrangement
 * depends on the view's shape, the number of images and the proportions of the first one or two.
 */
#include "items/TSSimpleQuiltView.h"

#include "foundation/GeometryUtility.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this short-to-long ratio a first image is a panorama or a tower: three images at most.
constexpr float kSlenderImageRatio = 0.7f;
// At or below this short-to-long ratio the view is oblong: one strip of cells.
constexpr float kOblongViewRatio = 0.75f;
constexpr std::size_t kMaxStripImages = 3;

} // namespace

TSSimpleQuiltView::TSSimpleQuiltView(const platform::Rect& frame)
    : TSView(frame)
{
}

TSSimpleQuiltView::~TSSimpleQuiltView() = default;

void TSSimpleQuiltView::setImages(const std::vector<std::shared_ptr<TSRemoteImage>>& images)
{
    // Compares by object equality and order, so an equal list keeps the pointers already held.
    // Layout is requested either way.
    const bool equal = images.size() == images_.size()
        && std::equal(images.begin(), images.end(), images_.begin(),
            [](const auto& a, const auto& b) { return platform::objectsEqual(a.get(), b.get()); });
    if (!equal)
        images_ = images;
    setNeedsLayout();
}

void TSSimpleQuiltView::setInnerMargin(float margin)
{
    if (margin == innerMargin_)
        return;
    innerMargin_ = margin;
    setNeedsLayout();
}

void TSSimpleQuiltView::sizeDidChange()
{
    TSView::sizeDidChange();
    setNeedsLayout();
}

// The result is keyed by image address. Images beyond the chosen count get no entry, which the
// caller must handle.
TSSimpleQuiltView::FramesForImages TSSimpleQuiltView::framesForImages(
    const std::vector<std::shared_ptr<TSRemoteImage>>& images) const
{
    FramesForImages frames;
    if (images.empty())
        return frames;
    const platform::Rect b = bounds();
    const float x = b.minX(), y = b.minY(), w = b.width(), h = b.height();
    if (images.size() == 1) {
        frames[images[0].get()] = b;
        return frames;
    }
    std::size_t count = images.size();
    // A first image of 1000 x 600 has ratio 0.6, so five images are cut to three; at 1000 x 800
    // the ratio is 0.8 and the count stands.
    if (TSSizeShortToLongRatio(images[0]->originalSize()) < kSlenderImageRatio)
        count = std::min(count, kMaxStripImages);
    const float m = innerMargin_;

    if (TSSizeShortToLongRatio(b.size) <= kOblongViewRatio) {
        const std::size_t n = std::min(count, kMaxStripImages);
        // At least two images remain here, so n - 1 cannot wrap. In a view 300 x 400 with margin 5
        // and three images, the gaps take 10, each row is 130 tall, and rows start at 0, 135 and
        // 270.
        const float gaps = std::max(0.0f, float(n - 1) * m);
        const bool portrait = TSSizeIsPortrait(b);
        for (std::size_t i = 0; i < n; ++i) {
            if (portrait) {
                const float rowHeight = (h - gaps) / float(n);
                frames[images[i].get()] = platform::Rect(x, y + float(i) * (rowHeight + m), w, rowHeight);
            } else {
                const float columnWidth = (w - gaps) / float(n);
                frames[images[i].get()] = platform::Rect(x + float(i) * (columnWidth + m), y, columnWidth, h);
            }
        }
        return frames;
    }

    // A nearly square view: a 2 x 2 grid of cells rounded up, so the far ones may overhang a point.
    const float c = std::ceil((w - m) / 2);
    // With height 301 and margin 4, 148.5 rounds up to 149, and two cells plus the margin come to
    // 302.
    const float d = std::ceil((h - m) / 2);
    const platform::Rect topLeft(x, y, c, d);
    const platform::Rect topRight(x + c + m, y, c, d);
    const platform::Rect bottomLeft(x, y + d + m, c, d);
    const platform::Rect bottomRight(x + c + m, y + d + m, c, d);
    // Spans use the rounded cell sizes instead of the view's height, so a tall cell ends level
    // with the two stacked beside it.
    const platform::Rect leftColumn(x, y, c, 2 * d + m);
    const platform::Rect rightColumn(x + c + m, y, c, 2 * d + m);
    const platform::Rect topRow(x, y, 2 * c + m, d);
    const platform::Rect bottomRow(x, y + d + m, 2 * c + m, d);
    const auto cell = [&](std::size_t i, const platform::Rect& rect) { frames[images[i].get()] = rect; };
    // A square image has ratio 1 and is treated as landscape.
    const bool firstPortrait = images[0]->aspectRatio() < 1;
    // A fifth image and those after it receive no frame.
    if (count >= 4) {
        cell(0, topLeft);
        cell(1, topRight);
        cell(2, bottomLeft);
        cell(3, bottomRight);
    } else if (count == 3) {
        if (firstPortrait) {
            cell(0, leftColumn);
            cell(1, topRight);
            cell(2, bottomRight);
        } else {
            cell(0, topRow);
            cell(1, bottomLeft);
            cell(2, bottomRight);
        }
    } else if (firstPortrait) {
        cell(0, leftColumn);
        // Two images are left at this point. A second one that is not portrait takes a single
        // cell, leaving the bottom right quarter empty.
        cell(1, images[1]->aspectRatio() < 1 ? rightColumn : topRight);
    } else {
        cell(0, topRow);
        cell(1, images[1]->aspectRatio() >= 1 ? bottomRow : bottomLeft);
    }
    return frames;
}

void TSSimpleQuiltView::layoutSubviews()
{
    TSView::layoutSubviews();
    const FramesForImages frames = framesForImages(images_);
    // Runs parallel to imageViews_, so it must grow whenever a view is added.
    std::vector<bool> leftOver(imageViews_.size(), true);
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const auto& image = images_[i];
        if (i >= imageViews_.size()) {
            TS_ASSERT(i == imageViews_.size(), "Unexpectedly few image views created.");
            auto imageView = TSImageView::create();
            imageView->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            imageView->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
            imageView->setDelegate(imageViewDelegate_);
            addSubview(imageView);
            imageViews_.push_back(imageView);
            leftOver.push_back(false);
        }
        const auto& imageView = imageViews_[i];
        imageView->setRemoteImage(image);
        const auto found = frames.find(image.get());
        // An image without a frame gets an empty rectangle, so it takes no space though its view
        // is not hidden.
        imageView->setFrame(found != frames.end() ? found->second : platform::Rect());
        // Undoes the hiding of an earlier pass that had fewer images.
        imageView->setHidden(false);
        if (imageView->remoteImage()) {
            // A cached image shows at once; one still to come fades in.
            const bool cached = TSImageCache::sharedCache()->existingImageForRemoteImage(
                                    imageView->remoteImage(), imageView->preferredImageSize())
                != nullptr;
            imageView->setAppearAnimation(cached ? 0 : 1);
        } else {
            imageView->setAppearAnimation(0);
            imageView->setShowsBackgroundView(false);
        }
        leftOver[i] = false;
    }
    for (std::size_t i = 0; i < imageViews_.size(); ++i) {
        // Hidden views stay in the list for reuse: going from four images to two hides the last
        // two, and a later third image takes one back.
        if (leftOver[i])
            imageViews_[i]->setHidden(true);
    }
}

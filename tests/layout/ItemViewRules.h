/*
 * Answers a page builder's sizing questions from an item's kind, text length and image dimensions,
 * with no real view involved. Each override casts the item to one kind after another, and a kind
 * that matches nothing gets the value at the end. The size limits share the image and very-short
 * helpers, and the aspect ratio limit asks the maximum size in turn. Two public flags settle the
 * full-bleed and full-page answers.
 */
#pragma once

#include "foundation/StringLocalization.h"
#include "layout/TSItemViewMetrics.h"
#include "model/TSAudio.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"

#include <algorithm>
#include <memory>

namespace layouttest {

// The item views' sizing rules, applied by item kind: what the page builders would hear from the
// real item views.
class FakeItemViewMetrics : public TSItemViewMetrics {
public:
    // A missing image or a zero dimension gives 3, the same as a large image, so unknown
    // dimensions put no tighter limit on the item.
    static std::uint32_t maximumViewSizeForImage(const std::shared_ptr<TSRemoteImage>& image)
    {
        const auto w = image ? image->width() : 0, h = image ? image->height() : 0;
        if (w == 0 || h == 0)
            return 3;
        // One narrow side is enough here: 200 by 2000 gives 2.
        if (w < 240 || h < 240)
            return 2;
        // Both sides must be under 500 here: 499 by 499 gives 2, but 300 by 800 falls through to
        // 3.
        if (w < 500 && h < 500)
            return 2;
        return 3;
    }
    static bool veryShort(const TSPost& post)
    {
        return !post.inlineImage() && post.unsanitizedTextLength() < 150;
    }

    std::uint32_t minimumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override
    {
        // Together with the maximum below, a status of 30 characters is fixed at size 1, one of 60
        // may take 1 or 2, and one of 200 is fixed at 2.
        if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item))
            return status->text().size() > 150 ? 2 : 1;
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item)) {
            if (post->inlineImage())
                return 2;
            // This comes before the title check, so a very short post gets 1 even when its title
            // is CJK.
            if (veryShort(*post))
                return 1;
            return ts_containsCJKCharacters(post->title()) ? 2 : 1;
        }
        return 1;
    }
    std::uint32_t maximumViewSizeForItem(const std::shared_ptr<TSItem>& item) const override
    {
        if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item))
            return status->text().size() < 51 ? 1 : 2;
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item)) {
            if (veryShort(*post))
                return 1;
            const auto length = post->unsanitizedTextLength();
            std::uint32_t size = length < 500 ? 1 : (length < 1000 ? 2 : 3);
            if (const auto image = post->inlineImage()) {
                const auto m = maximumViewSizeForImage(image);
                // Medium text and a medium image add up: 700 characters give 2, a 300 by 300 image
                // gives 2, and the post gets 3 where a plain maximum would leave 2.
                size = size == 2 && m == 2 ? 3 : std::max(size, m);
                if (image->avoidCrop() && length < 150)
                    size = std::min<std::uint32_t>(size, 2);
            }
            return size;
        }
        if (const auto picture = std::dynamic_pointer_cast<TSPicture>(item))
            return maximumViewSizeForImage(picture->image());
        if (std::dynamic_pointer_cast<TSSectionItem>(item))
            return 2;
        return 3;
    }
    float minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override
    {
        if (const auto picture = std::dynamic_pointer_cast<TSPicture>(item)) {
            const auto image = picture->image();
            const float w = image ? float(image->width()) : 0, h = image ? float(image->height()) : 0;
            // The zero checks come first so that neither division can have a zero divisor. Taking
            // the smaller quotient treats both orientations alike: 1000 by 950 and 950 by 1000
            // both give 0.95 and count as square.
            const bool square = w > 0 && h > 0 && std::min(w / h, h / w) > 0.9f;
            return square ? 0.65f : 0.6f;
        }
        if (std::dynamic_pointer_cast<TSVideo>(item) || std::dynamic_pointer_cast<TSAudio>(item)
            || std::dynamic_pointer_cast<TSSectionItem>(item))
            return 0.7f;
        if (std::dynamic_pointer_cast<TSStatusUpdate>(item))
            return 0.6f;
        if (const auto post = std::dynamic_pointer_cast<TSPost>(item)) {
            const auto image = post->inlineImage();
            if (image && post->unsanitizedTextLength() <= 150) {
                const float ratio
                    = image->width() && image->height() ? float(image->width()) / float(image->height()) : 1;
                return ratio < 0.9f ? 0.5f : 0.7f;
            }
            return 0.35f;
        }
        return 0.45f;
    }
    float maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const override
    {
        const auto post = std::dynamic_pointer_cast<TSPost>(item);
        if (!post)
            return 1.0f;
        const auto image = post->inlineImage();
        // Unknown dimensions give 0, which passes for a tall image in the next test.
        const float ratio
            = image && image->width() && image->height() ? float(image->width()) / float(image->height()) : 0;
        if (post->unsanitizedTextLength() < 500 && (!image || ratio < 0.9f))
            return 0.7f;
        if (image && post->unsanitizedTextLength() > 500)
            return maximumViewSizeForItem(item) == 3 ? 1.0f : 0.8f;
        return 1.0f;
    }
    bool shouldTryImageForFullBleed(const TSRemoteImage&, platform::Size, bool) const override
    {
        return fullBleed;
    }
    bool canUseFullPageLayoutForPost(const TSPost&) const override { return postFullPage; }
    bool shouldUseFullPageLayoutForGalleryPost(const TSPost&) const override { return postFullPage; }

    // Read at every call, so a test can flip them between two builds.
    bool fullBleed = false;
    bool postFullPage = false;
};

} // namespace layouttest

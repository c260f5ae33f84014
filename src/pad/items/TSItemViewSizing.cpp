// TSItemView: the sizing rules the page builders ask before a view exists, and the image tests of the
// full-bleed decision.
#include "pad/items/TSItemView.h"

#include "foundation/StringLocalization.h"
#include "images/TSImageView.h"
#include "model/TSAudio.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename T> std::shared_ptr<T> as(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<T>(item);
}

// Width over height of an image's pixel size; 1 when either side is unknown.
float imageAspectRatio(const TSRemoteImage& image)
{
    return image.width() && image.height() ? float(image.width()) / float(image.height()) : 1.0f;
}

// Short side over long side, so orientation does not matter: 1000 by 950 and 950 by 1000 both give
// 0.95. An unknown side gives 0, which counts as not square.
float squareness(float w, float h)
{
    return w > 0 && h > 0 ? std::min(w / h, h / w) : 0;
}

} // namespace

// Both the mean and the short side must be big enough, so a long thin box does not pass as large.
// 700 by 450 has a mean of 575 and is kLarge; 600 by 450 has a mean of 525 and is kMedium.
std::uint32_t TSItemView::viewSizeForSize(platform::Size size)
{
    const float mean = (size.width + size.height) / 2;
    const float shortSide = std::min(size.width, size.height);
    if (mean >= 550 && shortSide >= 450)
        return kLarge;
    if (shortSide >= 260 && mean >= 350)
        return kMedium;
    return kSmall;
}

// Never answers kSmall. A missing image or unknown size sets no limit and gives kLarge. One side
// under 240 is enough for kMedium, as with 1000 by 200; otherwise one side of 500 or more is
// enough for kLarge, as with 500 by 300.
std::uint32_t TSItemView::maximumViewSizeForImage(const std::shared_ptr<TSRemoteImage>& image)
{
    const auto w = image ? image->width() : 0u, h = image ? image->height() : 0u;
    if (w == 0 || h == 0)
        return kLarge;
    if (w < 240 || h < 240)
        return kMedium;
    if (w < 500 && h < 500)
        return kMedium;
    return kLarge;
}

// Asks for the maximum size, while minimumViewSizeForItem asks this method. maximumViewSizeForItem
// must therefore not call either of them, or the calls would never end.
bool TSItemView::shouldShowItemAsTopStory(const std::shared_ptr<TSItem>& item)
{
    if (!item || !(item->isTopStory() || !item->topStoryText().isEmpty()))
        return false;
    if (const auto picture = as<TSPicture>(item); picture && picture->album())
        return false;
    return maximumViewSizeForItem(item) != kSmall;
}

// The tests run from the most specific reason to the most general; in a post, an inline image or
// top-story rank settles the size before its text is looked at.
std::uint32_t TSItemView::minimumViewSizeForItem(const std::shared_ptr<TSItem>& item)
{
    if (const auto status = as<TSStatusUpdate>(item))
        return status->text().size() > 150 ? kMedium : kSmall;
    if (const auto post = as<TSPost>(item)) {
        if (post->inlineImage())
            return kMedium;
        if (shouldShowItemAsTopStory(item))
            return kMedium;
        if (post->hasNoImageAndVeryShortText())
            return kSmall;
        return ts_containsCJKCharacters(post->title()) ? kMedium : kSmall;
    }
    if (as<TSPromotedActionItem>(item))
        return kMedium;
    return kSmall;
}

std::uint32_t TSItemView::maximumViewSizeForItem(const std::shared_ptr<TSItem>& item)
{
    if (const auto status = as<TSStatusUpdate>(item))
        return status->text().size() < 51 ? kSmall : kMedium;
    if (const auto post = as<TSPost>(item)) {
        if (post->hasNoImageAndVeryShortText())
            return kSmall;
        const auto length = post->unsanitizedTextLength();
        std::uint32_t size = length < 500 ? kSmall : (length < 1000 ? kMedium : kLarge);
        if (const auto image = post->inlineImage()) {
            const auto m = maximumViewSizeForImage(image);
            // Medium text with a medium image adds up to kLarge: a post of 700 characters with a
            // 400 by 300 image gets there though neither would alone. In other cases the bigger of
            // the two wins. The max and min compare the constants as numbers, so these must rise
            // from kSmall to kLarge.
            size = size == kMedium && m == kMedium ? kLarge : std::max(size, m);
            // With hardly any text beside it, an image that should not be cropped holds the post
            // to kMedium.
            if (image->avoidCrop() && length < 150)
                size = std::min(size, kMedium);
        }
        return size;
    }
    if (const auto picture = as<TSPicture>(item))
        return maximumViewSizeForImage(picture->image());
    if (as<TSSectionItem>(item) || as<TSPromotedActionItem>(item))
        return kMedium;
    return kLarge;
}

float TSItemView::minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item)
{
    if (const auto picture = as<TSPicture>(item)) {
        const auto image = picture->image();
        // A missing image or one of unknown size counts as not square and gets the looser 0.6.
        const bool square = image && squareness(float(image->width()), float(image->height())) > 0.9f;
        return square ? 0.65f : 0.6f;
    }
    if (as<TSVideo>(item) || as<TSAudio>(item) || as<TSSectionItem>(item))
        return 0.7f;
    if (as<TSStatusUpdate>(item))
        return 0.6f;
    if (const auto post = as<TSPost>(item)) {
        const auto image = post->inlineImage();
        // A post this short is mostly its image, so the image's shape sets the limit. An image of
        // unknown size has ratio 1 and gives 0.7.
        if (image && post->unsanitizedTextLength() <= 150)
            return imageAspectRatio(*image) < 0.9f ? 0.5f : 0.7f;
        return 0.35f;
    }
    if (as<TSPromotedActionItem>(item))
        return 0.85f;
    return 0.45f;
}

float TSItemView::maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item)
{
    const auto post = as<TSPost>(item);
    if (!post)
        return 1.0f;
    const auto image = post->inlineImage();
    const auto length = post->unsanitizedTextLength();
    // A post without an inline image counts as a narrow one.
    const bool narrowImage = !image || imageAspectRatio(*image) < 0.9f;
    if (length < 500 && narrowImage)
        return 0.7f;
    // Long text beside an image may fill a square box only if the post can be kLarge; otherwise
    // the box must stay narrower than it is high.
    if (image && length > 500)
        return maximumViewSizeForItem(item) == kLarge ? 1.0f : 0.8f;
    return 1.0f;
}

// Compares the two shapes by the difference of their ratios. A 600 by 400 box has ratio 1.5, so an
// image of ratio 1.8 is 0.3 off: close enough for a box, too far for a full page.
bool TSItemView::shouldLayoutFullBleedWithImageAspectRatio(
    float imageAspectRatio, platform::Size size, bool isFullPage)
{
    const float boxRatio = size.height > 0 ? size.width / size.height : 0;
    return std::fabs(imageAspectRatio - boxRatio) < (isFullPage ? 0.2f : 0.4f);
}

bool TSItemView::shouldTryImageForFullBleed(const TSRemoteImage* image, platform::Size size, bool isFullPage)
{
    return image && shouldTryImageForFullBleed(image, image->originalSize(), size, isFullPage);
}

namespace {

// Whether the image, scaled to fill the box, stays below the enlargement limit.
bool imagePassesScaleTest(
    const TSRemoteImage* image, platform::Size cachedOriginalSize, platform::Size size, bool isFullPage)
{
    // Besides ruling out images that must not be cropped, this keeps zero sides away from the
    // divisions below.
    if (!image || image->isGraphic() || image->avoidCrop() || !image->width() || !image->height())
        return false;
    const auto scaled = TSImageView::scaledImageSizeForSize(
        cachedOriginalSize, size, platform::ViewContentMode::ScaleAspectFill, false);
    const float limit = isFullPage ? 1.2f : 2.0f;
    // Enlargement is measured against the image's pixel size on each side. If a 500 by 400 image
    // is scaled to 800 by 640, the factor is 1.6, which passes for a box (2.0) but not for a full
    // page (1.2).
    return scaled.width / float(image->width()) < limit && scaled.height / float(image->height()) < limit;
}

} // namespace

// The aspect test always runs as for a box, whatever the caller's page.
bool TSItemView::shouldTryImageForFullBleed(
    const TSRemoteImage* image, platform::Size cachedOriginalSize, platform::Size size, bool isFullPage)
{
    // The scale test fails for a null image, so image is not dereferenced on this line's
    // right-hand side then.
    return imagePassesScaleTest(image, cachedOriginalSize, size, isFullPage)
        && shouldLayoutFullBleedWithImageAspectRatio(image->aspectRatio(), size, false);
}

// Same scale test as the static rule, but the aspect test is the view's own member, so this one
// needs an existing view.
bool TSItemView::tryImageForFullBleed(
    const TSRemoteImage* image, platform::Size cachedOriginalSize, platform::Size size, bool isFullPage) const
{
    return imagePassesScaleTest(image, cachedOriginalSize, size, isFullPage)
        && layoutFullBleedWithImageAspectRatio(image->aspectRatio(), size, false);
}

#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSPost;
class TSRemoteImage;

// The sizes and shapes of box an item may be given, as the page builders read them: size classes
// 1 (small) to 3 (large), and bounds on the box's short-to-long side ratio (0 to 1).
struct TSItemSizeRange {
    std::uint32_t minimumViewSize = 1;
    std::uint32_t maximumViewSize = 3;
    float minimumAspectRatio = 0;
    float maximumAspectRatio = 1;
};

// What the tablet's page builder asks of its item views before any view exists: the size classes and
// box shapes that suit an item, and whether an image or a post may take a full page. The tablet's
// item views install the implementation at start-up; until then (and on the phone, whose builder
// asks none of it) every item fits every box and nothing takes a full page. Which status update an
// item shows as its "flipped by" attribution is the model's attribution rules' answer.
class TSItemViewMetrics {
public:
    virtual ~TSItemViewMetrics();

    virtual std::uint32_t minimumViewSizeForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual std::uint32_t maximumViewSizeForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual float minimumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual float maximumAspectRatioForItem(const std::shared_ptr<TSItem>& item) const = 0;
    // Whether the image's original size suits a full-bleed layout in the size.
    virtual bool shouldTryImageForFullBleed(const TSRemoteImage&, platform::Size, bool /*isFullPage*/) const
    {
        return false;
    }
    virtual bool canUseFullPageLayoutForPost(const TSPost&) const { return false; }
    virtual bool shouldUseFullPageLayoutForGalleryPost(const TSPost&) const { return false; }

    // The four bounds of an item in one consistent pair each. The item views may ask for a minimum
    // size above the maximum (a short text post with a Chinese, Japanese or Korean title needs a
    // medium box, yet its short text caps it at small); the minimum wins and the maximum is raised to
    // it, and likewise for the aspect ratios, so that every reader of the bounds sees the same range.
    static TSItemSizeRange sizeRangeForItem(const std::shared_ptr<TSItem>& item);

    // The installed implementation, or null.
    static std::shared_ptr<TSItemViewMetrics> shared();
    static void setShared(std::shared_ptr<TSItemViewMetrics> metrics);
};

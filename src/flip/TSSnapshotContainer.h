#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <optional>

// What a page is folded from: two views showing its halves, or one image of the whole page. Never
// both; giving it both is reported (and kept).
class TSSnapshotContainer : public platform::Object {
public:
    const std::shared_ptr<platform::View>& topSnapshotView() const { return topSnapshotView_; }
    void setTopSnapshotView(std::shared_ptr<platform::View> view);
    const std::shared_ptr<platform::View>& bottomSnapshotView() const { return bottomSnapshotView_; }
    void setBottomSnapshotView(std::shared_ptr<platform::View> view);
    const std::shared_ptr<platform::Image>& snapshotImage() const { return snapshotImage_; }
    void setSnapshotImage(std::shared_ptr<platform::Image> image);
    // The page's drawing stamp (platform::Layer::subtreeDrawingStamp) when its image was taken
    // from it; none for an image read back from disk or made elsewhere.
    std::optional<std::uint64_t> drawingStamp() const { return drawingStamp_; }
    void setDrawingStamp(std::optional<std::uint64_t> stamp) { drawingStamp_ = stamp; }

    QString className() const override { return QStringLiteral("TSSnapshotContainer"); }

private:
    void checkForBadState() const;

    std::shared_ptr<platform::View> topSnapshotView_;
    std::shared_ptr<platform::View> bottomSnapshotView_;
    std::shared_ptr<platform::Image> snapshotImage_;
    std::optional<std::uint64_t> drawingStamp_;
};

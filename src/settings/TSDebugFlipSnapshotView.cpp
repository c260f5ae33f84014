/*
 * Lays out six pictures as two rows of three around the view's middle, with a label above the
 * upper row and one below the lower. The subviews are made on the first layout from the images
 * held at that moment; each layout, the first included, then places them from the current bounds.
 */
#include "settings/TSDebugFlipSnapshotView.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

std::shared_ptr<platform::Label> flipSnapshotLabel(const QString& text)
{
    auto label = platform::Label::create();
    label->setFont(defaultFontOfSize(platform::DeviceInfo::current()->isPhone() ? 24 : 36, 2));
    label->setTextColor(platform::Color::white(1));
    label->setBackgroundColor(platform::Color::clear());
    label->setShadowColor(TSColorPalette::translucentTextShadowColor());
    label->setShadowOffset(platform::Size(0, 1));
    label->setText(text);
    label->sizeToFit();
    return label;
}

} // namespace

TSDebugFlipSnapshotView::TSDebugFlipSnapshotView(const platform::Rect& frame)
    : View(frame)
{
}

TSDebugFlipSnapshotView::~TSDebugFlipSnapshotView() = default;

void TSDebugFlipSnapshotView::layoutSubviews()
{
    View::layoutSubviews();
    // The first image view doubles as the sign that all subviews exist, so later layouts only move
    // them and do not read the images again.
    if (!imageViews_[0]) {
        const ImagePtr images[6] = { previousCachedImage, currentCachedImage, nextCachedImage,
            previousLiveImage, currentLiveImage, nextLiveImage };
        for (std::size_t i = 0; i < 6; ++i) {
            imageViews_[i] = platform::ImageView::create(platform::Rect());
            imageViews_[i]->setImage(images[i]);
            // The grey shows in the bars that aspect fitting leaves around a picture of another
            // shape.
            imageViews_[i]->setBackgroundColor(platform::Color::white(0.5f));
            imageViews_[i]->setContentMode(platform::ViewContentMode::ScaleAspectFit);
            addSubview(imageViews_[i]);
        }
        cachedLabel_ = flipSnapshotLabel(QStringLiteral("Cached Snapshots"));
        liveLabel_ = flipSnapshotLabel(QStringLiteral("Live Views"));
        addSubview(cachedLabel_);
        addSubview(liveLabel_);
    }
    const platform::Rect b = bounds();
    // For bounds of 1000 by 800 the gap is 20 and each picture 300 by 240. The columns start at
    // 30, 350 and 670; the middle is at 400, so the cached row starts at 140 and the live row at
    // 420.
    const float gap = std::floor(0.02f * b.width());
    const float width = std::floor(0.3f * b.width());
    const float height = std::floor(0.3f * b.height());
    const float centreX = std::floor((b.width() - width) / 2);
    const float half = std::floor(0.5f * b.height());
    const float cachedY = half - gap - height;
    const float liveY = half + gap;
    const float xs[3] = { centreX - gap - width, centreX, centreX + width + gap };
    for (std::size_t i = 0; i < 3; ++i) {
        imageViews_[i]->setFrame(platform::Rect(xs[i], cachedY, width, height));
        // The live pictures follow the cached ones in the array, so i + 3 is the same page one row
        // down.
        imageViews_[i + 3]->setFrame(platform::Rect(xs[i], liveY, width, height));
    }
    // The size from sizeToFit is kept and only the origin changes. In the example above, a label
    // 40 high starts at 80 over the cached row, and the live label starts at 680.
    platform::Rect cached = cachedLabel_->frame();
    cached.origin
        = platform::Point(std::floor((b.width() - cached.width()) / 2), cachedY - gap - cached.height());
    cachedLabel_->setFrame(cached);
    platform::Rect live = liveLabel_->frame();
    live.origin = platform::Point(std::floor((b.width() - live.width()) / 2), liveY + height + gap);
    liveLabel_->setFrame(live);
}

#include "TSNanoTimelinePostView.h"

#include "TSNanoTimelineConstants.h"
#include "TSNanoTimelineFooterView.h"

#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kNanoPostLineGap = 6;
} // namespace

TSNanoTimelinePostView::TSNanoTimelinePostView() = default;

TSNanoTimelinePostView::~TSNanoTimelinePostView() = default;

void TSNanoTimelinePostView::setItem(std::shared_ptr<TSItem> item)
{
    TSNanoTimelineItemView::setItem(std::move(item));
    if (imageView_)
        imageView_->setRemoteImage(showsImage() ? this->item()->contentImage() : nullptr);
}

void TSNanoTimelinePostView::setForceHideImage(bool hide)
{
    if (hide == forceHideImage_)
        return;
    forceHideImage_ = hide;
    forceSetNeedsLayout();
}

bool TSNanoTimelinePostView::showsImage() const
{
    return !forceHideImage_ && item() && item()->contentImage();
}

void TSNanoTimelinePostView::handleTapAt(platform::Point location)
{
    if (footerView_ && footerView_->frame().contains(location)) {
        footerView_->handleTap(footerView_->convertPointFromView(location, this));
        return;
    }
    TSNanoTimelineItemView::handleTapAt(location);
}

bool TSNanoTimelinePostView::shouldUseFullBleedStyleForHeaderAndFooter() const
{
    return showsImage() && isFullPage();
}

void TSNanoTimelinePostView::layoutSubviews()
{
    TSNanoTimelineItemView::layoutSubviews();
    const platform::Rect b = bounds();
    if (b.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = b.size;

    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(defaultFontOfSize(20, 2));
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setBackgroundColor(platform::Color::clear());
        titleLabel_->setOpaque(false);
        addSubview(titleLabel_);
        excerptLabel_ = std::make_shared<platform::Label>();
        excerptLabel_->setFont(defaultFontOfSize(14, 0));
        excerptLabel_->setNumberOfLines(0);
        excerptLabel_->setTextColor(platform::Color::white(0.3f, 1));
        excerptLabel_->setBackgroundColor(platform::Color::clear());
        excerptLabel_->setOpaque(false);
        addSubview(excerptLabel_);
    }
    auto post = std::dynamic_pointer_cast<TSPost>(item());
    titleLabel_->setText(item() ? item()->title() : QString());
    excerptLabel_->setText(post ? post->text() : QString());

    const float left = TSNanoTimelineContentInsets.left;
    const float width = std::max(0.f, b.size.width - left - TSNanoTimelineContentInsets.right);
    float y = 0;
    const bool image = showsImage();
    if (image) {
        if (!imageView_) {
            imageView_ = std::make_shared<TSImageView>();
            imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            imageView_->setClipsToBounds(true);
            insertSubview(imageView_, 0);
        }
        imageView_->setRemoteImage(item()->contentImage());
        // The picture takes the top of the view, header area included, up to half of it.
        const platform::Size original = item()->contentImage()->originalSize();
        float height = original.width > 0 ? b.size.width * original.height / original.width : 0;
        height = std::floor(std::min(height, b.size.height * 0.5f));
        imageView_->setFrame(platform::Rect(0, 0, b.size.width, height));
        y = height + 10;
    } else {
        y = headerOverlapHeight() + 10;
    }
    if (imageView_)
        imageView_->setHidden(!image);

    // The attribution sits at the foot of the view.
    if (!footerView_) {
        footerView_ = std::make_shared<TSNanoTimelineFooterView>();
        footerView_->setDelegate(std::shared_ptr<TSNanoTimelineFooterViewDelegate>(sharedFrom(this)));
        addSubview(footerView_);
    }
    footerView_->setFeed(feed());
    footerView_->setItem(item());
    footerView_->setBackgroundColor(backgroundColor());
    footerView_->setShowReasonString(true);
    const platform::Size footer
        = footerView_->sizeThatFits(platform::Size(b.size.width, b.size.height * 0.5f));
    footerView_->setFrame(platform::Rect(0, b.size.height - footer.height, b.size.width, footer.height));
    const float bottom = footerView_->frame().origin.y;
    const platform::Size title = titleLabel_->sizeThatFits(platform::Size(width, std::max(0.f, bottom - y)));
    titleLabel_->setFrame(
        platform::Rect(left, y, width, std::min(std::ceil(title.height), std::max(0.f, bottom - y))));
    y = titleLabel_->frame().maxY() + kNanoPostLineGap;
    // The excerpt reads from under the title; what does not fit is cut at the view's foot.
    const float room = std::max(0.f, bottom - y);
    const platform::Size excerpt = excerptLabel_->sizeThatFits(platform::Size(width, room));
    excerptLabel_->setFrame(platform::Rect(left, y, width, std::min(std::ceil(excerpt.height), room)));
    excerptLabel_->setHidden(room < 14);
}

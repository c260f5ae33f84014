/*
 * Stacks a picture, two texts and a button from top to bottom, with a running y that moves on only
 * past the parts that have content. The setters just store values and ask for layout;
 * layoutSubviews makes the subviews when first needed, fills them from the current item and places
 * them. Item views come in through placeInItemView, which makes the view once and then refreshes
 * it. A tap on the button comes back to the handler set in the constructor and goes on to the
 * weakly held delegate.
 */
#include "TSPromotedActionView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kPromotedActionButtonTapped { "promotedActionButtonTapped:" };
// The picture takes at most this share of the view's height, so the texts and the button keep room.
constexpr float kPromotedActionImageShare = 0.55f;

} // namespace

TSPromotedActionView::TSPromotedActionView()
{
    handle(kPromotedActionButtonTapped, [this](platform::Control*) {
        // Keeps the view alive through the call, in case the delegate drops the last other
        // reference to it.
        auto self = sharedFrom(this);
        if (auto delegate = delegate_.lock())
            delegate->promotedActionViewDidTapActionButton(*this);
    });
}

TSPromotedActionView::~TSPromotedActionView() = default;

void TSPromotedActionView::setPromotedActionItem(std::shared_ptr<TSPromotedActionItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    // Compares pointers, not contents: an item changed in place and set again asks for no layout.
    if (item == item_)
        return;
    item_ = std::move(item);
    setNeedsLayout();
}

void TSPromotedActionView::setHorizontalFullBleedImageOutsets(const platform::EdgeInsets& outsets)
{
    if (outsets == imageOutsets_)
        return;
    imageOutsets_ = outsets;
    setNeedsLayout();
}

void TSPromotedActionView::setBackgroundColor(const platform::Color& color)
{
    TSView::setBackgroundColor(color);
    // The labels exist only after the first layout, which gives them the background of that
    // moment; from then on each change of colour has to be passed on here.
    for (platform::View* label : { static_cast<platform::View*>(titleLabel_.get()),
             static_cast<platform::View*>(subtitleLabel_.get()) })
        if (label)
            label->setBackgroundColor(color);
}

void TSPromotedActionView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect b = bounds();
    float y = b.origin.y;

    auto image = item_ ? item_->image() : nullptr;
    // Made with the first picture and then kept: a later item without one only hides the view, and
    // since y stays at the top the title moves up into its place.
    if (image && !imageView_) {
        imageView_ = std::make_shared<TSImageView>();
        imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        imageView_->setClipsToBounds(true);
        addSubview(imageView_);
    }
    if (imageView_) {
        if (image) {
            const float width = b.size.width + imageOutsets_.left + imageOutsets_.right;
            // A ratio of zero or less counts as 1.5, which also keeps the division below from
            // failing.
            const float aspect = image->aspectRatio() > 0 ? image->aspectRatio() : 1.5f;
            // The lesser of the natural height and the share of the view. With bounds 300 by 400,
            // outsets of 20 on both sides and a ratio of 1.7, the width is 340 and the height
            // min(200, 220) = 200; in a view 300 high the limit of 165 wins and the aspect fill
            // crops the picture.
            const float height
                = std::floor(std::min(width / aspect, b.size.height * kPromotedActionImageShare));
            imageView_->setRemoteImage(image);
            imageView_->setFrame(platform::Rect(b.origin.x - imageOutsets_.left, y, width, height));
            y = imageView_->frame().maxY() + kImageGap;
        }
        imageView_->setHidden(!image);
    }

    // The two labels and the button are made together, so a missing title label stands for all
    // three.
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<TSLabel>();
        titleLabel_->setMaxNumberOfLines(3);
        titleLabel_->setBackgroundColor(backgroundColor());
        addSubview(titleLabel_);
        subtitleLabel_ = std::make_shared<TSLabel>();
        subtitleLabel_->setMaxNumberOfLines(3);
        subtitleLabel_->setBackgroundColor(backgroundColor());
        addSubview(subtitleLabel_);
        actionButton_ = std::make_shared<TSButton>();
        actionButton_->titleLabel()->setFont(defaultFontOfSize(textFontSize(), 2));
        actionButton_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
        actionButton_->setTitleColor(
            TSColorPalette::tessaryLinkBrightColor(), platform::ControlStateHighlighted);
        actionButton_->layer()->setBorderWidth(1);
        actionButton_->layer()->setBorderColor(TSColorPalette::tessaryLinkColor());
        // The target needs a shared pointer to this view, which can't be had while the constructor
        // runs, so the button is connected here during layout.
        actionButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kPromotedActionButtonTapped, platform::ControlEventTouchUpInside);
        addSubview(actionButton_);
    }
    const QString title = item_ ? item_->title() : QString();
    titleLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
        title, defaultFontOfSize(20, 2), TSColorPalette::textColor()));
    setFrameOrigin(titleLabel_.get(), platform::Point(b.origin.x, y));
    sizeToFitInWidth(titleLabel_.get(), b.size.width);
    // An empty title is hidden and leaves y alone, so the subtitle takes its place without a gap.
    titleLabel_->setHidden(title.isEmpty());
    if (!title.isEmpty())
        y = titleLabel_->frame().maxY() + 4;

    const QString subtitle = item_ ? item_->subtitle() : QString();
    subtitleLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
        subtitle, defaultFontOfSize(textFontSize(), 1), TSColorPalette::secondaryTextColor()));
    setFrameOrigin(subtitleLabel_.get(), platform::Point(b.origin.x, y));
    sizeToFitInWidth(subtitleLabel_.get(), b.size.width);
    subtitleLabel_->setHidden(subtitle.isEmpty());
    if (!subtitle.isEmpty())
        y = subtitleLabel_->frame().maxY();

    const QString action = item_ ? item_->actionTitle() : QString();
    actionButton_->setTitle(action, platform::ControlStateNormal);
    actionButton_->sizeToFit();
    // The fitted width plus 32 points of room around the title, but no wider than the view: a
    // fitted 90 gives 122.
    const float width = std::min(b.size.width, actionButton_->frame().size.width + 32);
    // Under the texts, never past the view's bottom.
    const float top = std::min(y + kImageGap, b.maxY() - kButtonHeight);
    // With y at 380 in a view 400 high and its origin at zero, top is min(394, 364) = 364, so the
    // button ends at the bottom edge.
    actionButton_->setFrame(platform::Rect(b.origin.x, top, width, kButtonHeight));
    actionButton_->setHidden(action.isEmpty());
}

void TSPromotedActionView::placeInItemView(std::shared_ptr<TSPromotedActionView>& slot, platform::View& owner,
    const platform::Rect& content, std::shared_ptr<TSPromotedActionItem> item,
    std::weak_ptr<TSPromotedActionViewDelegate> delegate)
{
    TS_ASSERT_MAIN_THREAD();
    // The caller's slot holds the view between calls, so repeated calls with the same slot update
    // one view and add no second.
    if (!slot) {
        slot = std::make_shared<TSPromotedActionView>();
        owner.addSubview(slot);
    }
    const platform::Rect b = owner.bounds();
    slot->setPromotedActionItem(std::move(item));
    slot->setDelegate(std::move(delegate));
    slot->setBackgroundColor(owner.backgroundColor());
    slot->setFrame(content);
    // The margins around the content become the outsets: content at x 20 and 280 wide in an owner
    // 320 wide gives 20 on the left and 320 - 300 = 20 on the right.
    slot->setHorizontalFullBleedImageOutsets(
        platform::EdgeInsets(0, content.origin.x, 0, b.maxX() - content.maxX()));
}

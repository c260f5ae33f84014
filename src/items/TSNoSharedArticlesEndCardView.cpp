/*
 * Builds and places the message for an empty shared-articles section, all from layoutSubviews().
 * The first pass creates the four subviews; every pass then refreshes the label backgrounds, sizes
 * and centres each piece, and stacks them as one block in the middle of the view. Sizes must be
 * settled before the vertical positions, which are computed from them.
 */
#include "items/TSNoSharedArticlesEndCardView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "platform/ui/ImageView.h"
#include "ui/TSDeviceIdiom.h"

using platform::Color;
using platform::Rect;

namespace {

Color textGray()
{
    return Color::white(155.0f / 255.0f, 1);
}

} // namespace

TSNoSharedArticlesEndCardView::TSNoSharedArticlesEndCardView(const Rect& frame)
    : TSView(frame)
{
}

TSNoSharedArticlesEndCardView::~TSNoSharedArticlesEndCardView() = default;

void TSNoSharedArticlesEndCardView::layoutSubviews()
{
    TSView::layoutSubviews();
    const bool phone = TSIsPhoneIdiom();
    // Each null check makes creation happen once, so later passes move the existing views. Text
    // and font size are fixed at that first pass.
    if (!noSharedArticlesLabel_) {
        noSharedArticlesLabel_ = std::make_shared<TSLabel>();
        auto title = TSAttributedText::attributedStringWithText(
            ts_uppercaseString(TSLocalizedStringForKey(QStringLiteral("NO_SHARED_ARTICLES_TITLE"))),
            defaultFontOfSize(phone ? 18 : 22, 1), textGray());
        title->setKern(2);
        title->setTextAlignment(TSTextAlignment::Center);
        noSharedArticlesLabel_->setAttributedString(title);
        noSharedArticlesLabel_->setOpaque(true);
        addSubview(noSharedArticlesLabel_);
    }
    if (!dividerLineView_) {
        dividerLineView_ = std::make_shared<platform::View>(Rect(0, 0, 50, 2));
        dividerLineView_->setBackgroundColor(Color::white(216.0f / 255.0f, 1));
        dividerLineView_->setOpaque(true);
        addSubview(dividerLineView_);
    }
    if (!noSharedArticlesDescriptionLabel_) {
        noSharedArticlesDescriptionLabel_ = std::make_shared<TSLabel>();
        auto description = TSAttributedText::attributedStringWithText(
            TSLocalizedStringForKey(QStringLiteral("NO_SHARED_ARTICLES_DESCRIPTION")),
            defaultSerifFontOfSize(phone ? 14 : 18, 1), textGray());
        description->setTextAlignment(TSTextAlignment::Center);
        description->setLineHeightMultiple(1.2f);
        noSharedArticlesDescriptionLabel_->setAttributedString(description);
        addSubview(noSharedArticlesDescriptionLabel_);
    }
    if (!noSharedArticlesImageView_) {
        noSharedArticlesImageView_ = platform::ImageView::create();
        noSharedArticlesImageView_->setImage(ts_imageNamed(QStringLiteral("share-empty.png")));
        addSubview(noSharedArticlesImageView_);
    }
    // Copied on every pass, not at creation, so a background colour changed since then reaches the
    // labels. The title is marked opaque and needs a solid colour behind its letters.
    noSharedArticlesLabel_->setBackgroundColor(backgroundColor());
    noSharedArticlesDescriptionLabel_->setBackgroundColor(backgroundColor());

    // The inset is the total for both sides: a view 320 wide leaves 272 for text, 24 free at each
    // edge once centred.
    const float width = bounds().size.width - kHorizontalInset;
    sizeToFitInWidth(noSharedArticlesLabel_.get(), width);
    centerHorizontally(noSharedArticlesLabel_.get());
    dividerLineView_->setBounds(Rect(0, 0, 50, 2));
    centerHorizontally(dividerLineView_.get());
    sizeToFitInWidth(noSharedArticlesDescriptionLabel_.get(), width);
    centerHorizontally(noSharedArticlesDescriptionLabel_.get());
    noSharedArticlesImageView_->sizeToFit();
    centerHorizontally(noSharedArticlesImageView_.get());

    // Four heights and three gaps. With heights 20, 2, 40 and 100 the block is 222; in a view 500
    // tall it starts at 139 and ends at 361, leaving 139 below.
    const float blockHeight = frameHeight(noSharedArticlesLabel_.get()) + kSpacing
        + frameHeight(dividerLineView_.get()) + kSpacing
        + frameHeight(noSharedArticlesDescriptionLabel_.get()) + kSpacing
        + frameHeight(noSharedArticlesImageView_.get());
    // Only the top is rounded to the screen grid, and the rest follow from it. A block taller than
    // the view gets a negative origin and overflows both ends about equally.
    setFrameOriginY(
        noSharedArticlesLabel_.get(), TSRoundToScreenGrid((bounds().size.height - blockHeight) / 2));
    // Each piece hangs from the bottom edge of the one before, so this order must be kept: moved
    // earlier, a line would read a stale edge.
    setFrameOriginY(dividerLineView_.get(), bottomEdge(noSharedArticlesLabel_.get()) + kSpacing);
    setFrameOriginY(noSharedArticlesDescriptionLabel_.get(), bottomEdge(dividerLineView_.get()) + kSpacing);
    setFrameOriginY(
        noSharedArticlesImageView_.get(), bottomEdge(noSharedArticlesDescriptionLabel_.get()) + kSpacing);
}

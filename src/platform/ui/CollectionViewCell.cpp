/*
 * Keeps a cell's layers stacked and sized: the background at the bottom, the content above it, and
 * the selected background between them while either state flag is set. Both flag setters and
 * setSelectedBackgroundView end in updateSelectedBackground, which alone attaches that view.
 * Layout then resizes the attached layers to the bounds.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/base/ThreadCheck.h"

namespace platform {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame)
    , contentView_(View::create(Rect(Point(), frame.size)))
{
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        // Index 0 keeps it beneath a selected background that is already showing.
        insertSubview(backgroundView_, 0);
    }
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateSelectedBackground();
}

void CollectionViewCell::setSelected(bool selected)
{
    TS_ASSERT_MAIN_THREAD();
    selected_ = selected;
    updateSelectedBackground();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    TS_ASSERT_MAIN_THREAD();
    highlighted_ = highlighted;
    updateSelectedBackground();
}

void CollectionViewCell::updateSelectedBackground()
{
    if (!selectedBackgroundView_)
        return;
    // Either flag is enough: going from highlighted to selected leaves the view attached, and it
    // comes off once both are false.
    if (selected_ || highlighted_) {
        if (selectedBackgroundView_->superview() != this) {
            // layoutSubviews skips this view while it is detached, so its frame may be stale here.
            selectedBackgroundView_->setFrame(bounds());
            insertSubviewBelow(selectedBackgroundView_, contentView_.get());
        }
    } else {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void CollectionViewCell::layoutSubviews()
{
    const Rect b = bounds();
    contentView_->setFrame(b);
    if (backgroundView_)
        backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this)
        selectedBackgroundView_->setFrame(b);
}

} // namespace platform

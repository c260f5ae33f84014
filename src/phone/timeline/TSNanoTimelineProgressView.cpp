/*
 * Builds the extra content of a timeline's progress cell lazily in layoutSubviews(): a button
 * under the status label, an end card and an empty state. The setters store what the owner gives,
 * and the layout pass turns that into subviews. A subview is made the first time its title or
 * style calls for it, then kept in its member and reused. A tap on the empty state's button comes
 * back here as a delegate call and goes on to the cell's own delegate.
 */
#include "TSNanoTimelineProgressView.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "items/TSNoSharedArticlesEndCardView.h"
#include "platform/ui/Label.h"
#include "ui/TSPaperButton.h"

TSNanoTimelineProgressView::TSNanoTimelineProgressView() = default;

TSNanoTimelineProgressView::~TSNanoTimelineProgressView() = default;

void TSNanoTimelineProgressView::setNoContentDisplayStyle(std::uint32_t style)
{
    // Setting the same style again asks for no new layout.
    if (style == noContentDisplayStyle_)
        return;
    noContentDisplayStyle_ = style;
    setNeedsLayout();
}

void TSNanoTimelineProgressView::layoutSubviews()
{
    // The base class lays out first, because the button below is placed from the progress label's
    // frame.
    TSProgressTableViewCell::layoutSubviews();
    if (!doneButtonTitle_.isEmpty()) {
        if (!doneButton_) {
            auto button = std::make_shared<TSPaperButton>();
            button->setTitle(doneButtonTitle_, platform::ControlStateNormal);
            const QString mask = QStringLiteral("icon-refresh-mask.png");
            button->setImage(
                imageWithMaskImageNamed(mask, platform::Color::white(1, 1)), platform::ControlStateNormal);
            button->setImage(imageWithMaskImageNamed(mask, TSColorPalette::buttonHighlightedColor()),
                platform::ControlStateHighlighted);
            // The left and right insets cancel out, so the title moves 5 points sideways and keeps
            // its width.
            button->setTitleEdgeInsets(platform::EdgeInsets(0, -5, 0, 5));
            button->setStyle(6);
            button->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
                | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
                | platform::AutoresizingFlexibleBottomMargin);
            button->setExclusiveTouch(true);
            if (doneButtonAction_) {
                // The target is held weakly. If it has gone by the time the button is made, or no
                // action is set, the button gets no target, so both belong before the first layout
                // that has a title.
                if (auto target = doneButtonTarget_.lock())
                    button->addTarget(target, *doneButtonAction_, platform::ControlEventTouchUpInside);
            }
            doneButton_ = button;
            contentView()->addSubview(doneButton_);
        }
        // Size comes before centring, which needs the final width. This runs on every pass with a
        // title, since the label above may have moved.
        doneButton_->sizeToFit();
        centerHorizontally(doneButton_.get());
        const platform::Label* label = progressLabel();
        // A label ending at y = 40 puts the button at 56; without a label it sits at 16.
        setFrameOriginY(doneButton_.get(), (label ? label->frame().maxY() : 0) + 16);
    }
    // An empty title makes the button transparent but leaves it in the view tree with its target,
    // ready for the next title.
    if (doneButton_)
        doneButton_->setAlpha(doneButtonTitle_.isEmpty() ? 0 : 1);

    if (noContentDisplayStyle_ == 1) {
        if (!noSharedArticlesEndCardView_) {
            noSharedArticlesEndCardView_ = std::make_shared<TSNoSharedArticlesEndCardView>();
            noSharedArticlesEndCardView_->setBackgroundColor(backgroundColor());
            contentView()->addSubview(noSharedArticlesEndCardView_);
        }
        noSharedArticlesEndCardView_->setFrame(contentView()->bounds());
    }
    if (noSharedArticlesEndCardView_)
        noSharedArticlesEndCardView_->setHidden(noContentDisplayStyle_ == 0);

    if (noContentDisplayStyle_ == 2) {
        if (!emptyStateFlipFeedView_) {
            auto strings = TSStringManager::defaultManager();
            emptyStateFlipFeedView_ = std::make_shared<TSEmptyStateView>();
            emptyStateFlipFeedView_->setType(1);
            emptyStateFlipFeedView_->setMessageCopy(
                strings->locStringForKey(QStringLiteral("FLIP_FEED_EMPTY_PLACEHOLDER")));
            emptyStateFlipFeedView_->setButtonCopy(
                strings->locStringForKey(QStringLiteral("FIND_PEOPLE_TO_FOLLOW_BUTTON")));
            emptyStateFlipFeedView_->setDelegate(std::shared_ptr<TSEmptyStateDelegate>(sharedFrom(this)));
            // Added to the cell itself, not to contentView() like the end card, which is why its
            // frame below comes from the cell's bounds().
            addSubview(emptyStateFlipFeedView_);
        }
        emptyStateFlipFeedView_->setFrame(bounds());
        emptyStateFlipFeedView_->setBackgroundColor(backgroundColor());
    }
    // The view stays in place for reuse when the style changes and is merely hidden.
    if (emptyStateFlipFeedView_)
        emptyStateFlipFeedView_->setHidden(noContentDisplayStyle_ != 2);
}

void TSNanoTimelineProgressView::buttonTappedForEmptyStateView(TSEmptyStateView&)
{
    // The delegate is weak; once it has gone, the tap does nothing.
    if (auto delegate = delegate_.lock())
        delegate->progressViewDidTapFindFriends(*this);
}

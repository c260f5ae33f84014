/*
 * Wraps a TSMiniSocialButtonsView as a TSNanoMiniSocialButtons and translates in both directions.
 * Settings go straight down to the inner view and are not kept here, while taps come up through
 * the TSMiniSocialButtonsViewDelegate methods and go on to the row's own delegate. Rows have to
 * come from create(), because the inner view's delegate is connected there and not in the
 * constructor. The row also registers create() as a maker, so code that asks the attribution parts
 * for such a row gets this class.
 */
#include "TSNanoMiniSocialButtonsRow.h"

#include "items/TSNanoAttributionParts.h"

#include "platform/base/ThreadCheck.h"

TSNanoMiniSocialButtonsRow::TSNanoMiniSocialButtonsRow(Key)
    : view_(std::make_shared<TSMiniSocialButtonsView>())
{
    // The buttons' touch areas reach past the row, as they do past the inner row.
    setAllowSubviewHitOutsetsOutsideBounds(true);
    addSubview(view_);
}

std::shared_ptr<TSNanoMiniSocialButtonsRow> TSNanoMiniSocialButtonsRow::create()
{
    // Built in two steps: inside the constructor no shared_ptr owns the row yet, so it could not
    // hand itself out as the inner view's delegate.
    auto row = std::make_shared<TSNanoMiniSocialButtonsRow>(Key());
    row->view_->setDelegate(std::static_pointer_cast<TSMiniSocialButtonsViewDelegate>(row));
    return row;
}

void TSNanoMiniSocialButtonsRow::install()
{
    TS_ASSERT_MAIN_THREAD();
    // The set of makers is read, changed in one slot and written back whole. Writing back a fresh
    // set would drop the makers that others have installed.
    TSNanoAttributionParts::Makers makers = TSNanoAttributionParts::makers();
    addMakers(makers);
    TSNanoAttributionParts::setMakers(std::move(makers));
}

void TSNanoMiniSocialButtonsRow::addMakers(TSNanoAttributionParts::Makers& makers)
{
    makers.miniSocialButtons = [] { return std::static_pointer_cast<TSNanoMiniSocialButtons>(create()); };
}

void TSNanoMiniSocialButtonsRow::uninstall()
{
    TSNanoAttributionParts::Makers makers = TSNanoAttributionParts::makers();
    // Empties this one slot, whoever filled it last, and leaves the other makers as they were.
    makers.miniSocialButtons = nullptr;
    TSNanoAttributionParts::setMakers(std::move(makers));
}

void TSNanoMiniSocialButtonsRow::setDelegate(std::weak_ptr<TSNanoMiniSocialButtonsDelegate> delegate)
{
    // Held weakly, so a holder that owns the row and is also its delegate does not form an
    // ownership cycle.
    delegate_ = std::move(delegate);
}

void TSNanoMiniSocialButtonsRow::setButtonStyle(std::int32_t style)
{
    view_->setButtonStyle(style);
}

void TSNanoMiniSocialButtonsRow::setUseTinyButtons(bool tiny)
{
    view_->setUseTinyButtons(tiny);
}

void TSNanoMiniSocialButtonsRow::setItem(const std::shared_ptr<TSItem>& item)
{
    view_->setItem(item);
}

void TSNanoMiniSocialButtonsRow::setHideLikeButton(bool hide)
{
    view_->setHideLikeButton(hide);
}

void TSNanoMiniSocialButtonsRow::setHideCommentButton(bool hide)
{
    view_->setHideCommentButton(hide);
}

void TSNanoMiniSocialButtonsRow::setHideShareButton(bool hide)
{
    view_->setHideShareButton(hide);
}

void TSNanoMiniSocialButtonsRow::setHideSendButton(bool hide)
{
    view_->setHideSendButton(hide);
}

void TSNanoMiniSocialButtonsRow::setShoppingButtonPriceString(const QString& price)
{
    view_->setShoppingButtonPriceString(price);
}

void TSNanoMiniSocialButtonsRow::setBackgroundColor(const platform::Color& color)
{
    // The base call has to be qualified, since a plain call would come back to this override
    // without end.
    TSNanoMiniSocialButtons::setBackgroundColor(color);
    // The icons are painted over the row's colour.
    view_->setBackgroundColor(color);
}

platform::Size TSNanoMiniSocialButtonsRow::sizeThatFits(platform::Size size) const
{
    // The inner view fills the row without margins, so its fitting size is the row's.
    return view_->sizeThatFits(size);
}

void TSNanoMiniSocialButtonsRow::layoutSubviews()
{
    TSNanoMiniSocialButtons::layoutSubviews();
    view_->setFrame(bounds());
    // The holders set the row's properties and then its frame; a frame of the same size would not
    // lay the buttons out again.
    view_->setNeedsLayout();
    // Lays the buttons out within this pass instead of leaving them marked for a later one.
    view_->layoutIfNeeded();
}

void TSNanoMiniSocialButtonsRow::miniSocialButtonsViewLikeButtonTapped(
    TSMiniSocialButtonsView&, TSButton* button)
{
    // Keeps the row alive until the delegate returns, since the delegate may let go of it while
    // handling the tap. The other tap methods do the same.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsLikeButtonTapped(*this, button);
}

void TSNanoMiniSocialButtonsRow::miniSocialButtonsViewUnlikeButtonTapped(
    TSMiniSocialButtonsView&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsUnlikeButtonTapped(*this, button);
}

void TSNanoMiniSocialButtonsRow::miniSocialButtonsViewCommentButtonTapped(
    TSMiniSocialButtonsView&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsCommentButtonTapped(*this, button);
}

void TSNanoMiniSocialButtonsRow::miniSocialButtonsViewShareButtonTapped(
    TSMiniSocialButtonsView&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsShareButtonTapped(*this, button);
}

void TSNanoMiniSocialButtonsRow::miniSocialButtonsViewSendButtonTapped(
    TSMiniSocialButtonsView&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsSendButtonTapped(*this, button);
}

void TSNanoMiniSocialButtonsRow::miniSocialButtonsViewShoppingButtonTapped(
    TSMiniSocialButtonsView&, TSButton* button)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsShoppingButtonTapped(*this, button);
}

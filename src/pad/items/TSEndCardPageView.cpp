/*
 * Fills the page after a section's content by deriving what to show from two inputs, the end
 * card's style and the feed, on each layout pass. The predicates decide which pieces appear, and
 * the layout methods then create, update or drop the matching subviews. The pass runs in a fixed
 * order, because the spinner measures and moves the message label and the button hangs below it. A
 * tap on the button reads style and feed again and goes to the delegate as one of three requests.
 */
#include "pad/items/TSEndCardPageView.h"

#include "items/TSFeedFailureText.h"
#include "items/TSNoSharedArticlesEndCardView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "layout/TSEndCardPage.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "pad/items/TSGridViewDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "profiles/TSProfilePlaceholderView.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"

namespace {

// Ties the handler registered in the constructor to the target added in layoutActionButton; both
// must use this same constant or taps reach nothing.
constexpr platform::ControlAction kActionButtonPressed { "actionButtonPressed:" };
constexpr float kSpinnyGap = 8;
constexpr float kButtonGap = 16;
constexpr std::int32_t kActionButtonStyle = 6;

} // namespace

TSEndCardPageView::TSEndCardPageView(Key key, const platform::Rect& frame)
    : TSGridView(key, frame)
{
    handle(kActionButtonPressed, [this](platform::Control* sender) { actionButtonPressed(sender); });
}

TSEndCardPageView::~TSEndCardPageView() = default;

// Null both when there is no page and when the page is of another type, so callers must test the
// result.
std::shared_ptr<TSEndCardPage> TSEndCardPageView::endCardPage() const
{
    return std::dynamic_pointer_cast<TSEndCardPage>(page());
}

// Falls back to 0 when the page is no end card. No case below matches 0, so message, spinner,
// button and no-shared-articles card all stay away.
std::uint32_t TSEndCardPageView::style() const
{
    const auto card = endCardPage();
    return card ? card->style() : 0;
}

// Decides more than the placeholder: the label, button, top grid line and header look all consult
// it, so a change here shifts the whole page.
bool TSEndCardPageView::shouldShowProfilePlaceholder() const
{
    const auto section = feed() ? feed()->section() : nullptr;
    if (!section || !section->isTessaryProfile())
        return false;
    // With this preference set the answer is true for a profile section before style or feed state
    // is looked at.
    if (TSPreferences::sharedInstance()->shouldHideMagazines())
        return true;
    // The feed can't be null here, since a null feed gives a null section and has already
    // returned. A failed load is excluded so that its message and button can show.
    return feed()->isEmptyFeed() && !feed()->failedToLoad() && style() == 1;
}

bool TSEndCardPageView::shouldShowInfoLabel() const
{
    switch (style()) {
    case 1:
        return !shouldShowProfilePlaceholder();
    case 2:
    case 3:
    case 4:
        return true;
    default:
        return false;
    }
}

QString TSEndCardPageView::infoLabelText() const
{
    switch (style()) {
    case 1:
        // With no feed yet, style 1 falls through to the loading text, the same as while a feed
        // loads.
        if (feed() && !feed()->isLoading()) {
            // A failed load says so, with the reload button under it: an empty feed it is not.
            const QString failure = TSFeedFailureText(*feed());
            // Tests for null, not empty: a failure text that is empty but not null would still be
            // shown in place of the feed's own text.
            return failure.isNull() ? feed()->noItemsString() : failure;
        }
        return TSLocalizedStringForKey(QStringLiteral("LOADING"));
    case 2:
        return TSLocalizedStringForKey(QStringLiteral("LOADING"));
    case 3:
    case 4:
        return TSLocalizedStringForKey(QStringLiteral("NEW_CONTENT_IN_SECTION"));
    default:
        return QString();
    }
}

bool TSEndCardPageView::shouldShowLoadingSpinny() const
{
    return style() == 2 || (style() == 1 && feed() && feed()->isLoading());
}

// Whenever this is true, shouldShowInfoLabel is true as well: styles 3 and 4 show both, and style
// 1 needs the placeholder absent for either. layoutActionButton relies on that, as it places the
// button only against a label.
bool TSEndCardPageView::shouldShowActionButton() const
{
    switch (style()) {
    case 1:
        return feed() && feed()->isEmptyFeed() && !shouldShowProfilePlaceholder();
    case 3:
    case 4:
        return true;
    default:
        return false;
    }
}

QString TSEndCardPageView::actionButtonTitle() const
{
    switch (style()) {
    case 1:
        // Must agree with the order of tests in actionButtonPressed, where an unread feed also
        // comes before reload; otherwise the title would promise a different action.
        return feed() && feed()->isUnreadFeed() ? TSLocalizedStringForKey(QStringLiteral("SHOW_ALL_ITEMS"))
                                                : TSLocalizedStringForKey(QStringLiteral("TAP_TO_RELOAD"));
    case 3:
        return TSLocalizedStringForKey(QStringLiteral("SHOW_NEW_STORIES"));
    case 4:
        return TSLocalizedStringForKey(QStringLiteral("TAP_TO_RELOAD"));
    default:
        return QString();
    }
}

bool TSEndCardPageView::shouldShowTopGridLine()
{
    return !shouldShowProfilePlaceholder() && TSGridView::shouldShowTopGridLine();
}

bool TSEndCardPageView::headerViewShouldShowSectionTitleButton(TSGridPageHeader&)
{
    return !shouldShowProfilePlaceholder();
}

bool TSEndCardPageView::headerViewShouldUseTranslucentStyle()
{
    return shouldShowProfilePlaceholder() || TSGridView::headerViewShouldUseTranslucentStyle();
}

// Works from the current style and feed, not from the title on the button. Does nothing without a
// delegate or for styles 0 and 2.
void TSEndCardPageView::actionButtonPressed(platform::Control*)
{
    const auto owner = delegate();
    if (!owner)
        return;
    if (style() == 3)
        owner->gridViewDidTapShowNewStoriesButton(*this);
    else if (style() == 1 && feed() && feed()->isUnreadFeed())
        owner->gridViewDidTapShowAllItemsForSection(*this, feed()->section());
    else if (style() == 1 || style() == 4)
        owner->gridViewDidTapReloadButton(*this);
}

// --- Layout ------------------------------------------------------------------------------------

void TSEndCardPageView::layoutSubviews()
{
    // The base lays out first, then the pieces of this page. The label must come before the
    // spinner, which shifts it sideways, and the button must come last of the three, since it
    // reads the label's final frame.
    TSGridView::layoutSubviews();
    layoutProfilePlaceholder();
    layoutInfoLabel();
    layoutSpinny();
    layoutActionButton();
    layoutNoSharedArticlesCard();
}

void TSEndCardPageView::layoutProfilePlaceholder()
{
    if (!shouldShowProfilePlaceholder()) {
        if (profilePlaceholderView_) {
            profilePlaceholderView_->removeFromSuperview();
            profilePlaceholderView_.reset();
        }
        return;
    }
    const auto section = feed()->section();
    // The placeholder is bound to the section it was created with, so a different section means a
    // new view; the same section keeps the old one and only refreshes its user flag and frame.
    if (!profilePlaceholderView_ || profilePlaceholderView_->profileSection() != section) {
        if (profilePlaceholderView_)
            profilePlaceholderView_->removeFromSuperview();
        profilePlaceholderView_ = TSProfilePlaceholderView::createWithProfileSection(section);
        // Under the page's header, which turns translucent over it.
        insertSubview(profilePlaceholderView_, 0);
    }
    profilePlaceholderView_->setCurrentUser(TSUser::isTessaryProfileSectionForCurrentUser(section));
    profilePlaceholderView_->setFrame(bounds());
}

void TSEndCardPageView::layoutNoSharedArticlesCard()
{
    const auto page = endCardPage();
    const bool wanted = style() == 1 && page && page->noContentDisplayStyle() == 1;
    if (!wanted) {
        if (noSharedArticlesEndCardView_)
            noSharedArticlesEndCardView_->setHidden(true);
        return;
    }
    if (!noSharedArticlesEndCardView_) {
        noSharedArticlesEndCardView_ = std::make_shared<TSNoSharedArticlesEndCardView>();
        noSharedArticlesEndCardView_->setBackgroundColor(backgroundColor());
        addSubview(noSharedArticlesEndCardView_);
    }
    noSharedArticlesEndCardView_->setHidden(false);
    const platform::Rect square(0, 0, kNoSharedArticlesCardSide, kNoSharedArticlesCardSide);
    // On a 768 by 1024 page the card's origin is ((768 - 480) / 2, (1024 - 480) / 2) = (144, 272).
    // Only the origin is rounded, so the card keeps its full side.
    const platform::Rect centred = TSRectCenteredInRect(square, bounds());
    noSharedArticlesEndCardView_->setFrame(platform::Rect(TSRoundToScreenGrid(centred.origin.x),
        TSRoundToScreenGrid(centred.origin.y), kNoSharedArticlesCardSide, kNoSharedArticlesCardSide));
}

void TSEndCardPageView::layoutInfoLabel()
{
    if (!shouldShowInfoLabel()) {
        if (infoLabel_) {
            infoLabel_->removeFromSuperview();
            infoLabel_.reset();
        }
        return;
    }
    if (!infoLabel_) {
        infoLabel_ = std::make_shared<TSLabel>();
        infoLabel_->setFont(defaultFontOfSize(20, 1));
        infoLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        infoLabel_->setBackgroundColor(TSColorPalette::pageColor());
        addSubview(infoLabel_);
    }
    infoLabel_->setText(infoLabelText());
    // The frame is reset to full width and no height before fitting, so the size left by an
    // earlier, perhaps longer, text doesn't carry over.
    infoLabel_->setFrame(platform::Rect(0, 0, bounds().width(), 0));
    // Wrapped to the page's width, then centred.
    sizeToFitInWidth(infoLabel_.get(), bounds().width());
    // Final only when no spinner shows; otherwise layoutSpinny moves the label again.
    infoLabel_->setFrame(TSRectCenteredInRect(infoLabel_->frame(), bounds()));
}

void TSEndCardPageView::layoutSpinny()
{
    if (!shouldShowLoadingSpinny()) {
        if (spinnyView_) {
            spinnyView_->removeFromSuperview();
            spinnyView_.reset();
        }
        return;
    }
    if (!spinnyView_) {
        spinnyView_ = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::Gray);
        addSubview(spinnyView_);
        spinnyView_->startAnimating();
    }
    // Set on each pass because the view is kept while the placeholder may come or go; over the
    // placeholder an opaque box would show.
    spinnyView_->setBackgroundColor(
        shouldShowProfilePlaceholder() ? platform::Color::clear() : backgroundColor());
    spinnyView_->sizeToFit();
    const float labelWidth = infoLabel_ ? infoLabel_->frame().width() : 0;
    const platform::Size size = spinnyView_->frame().size;
    // Spinner and message make one centred line.
    const float x = TSRoundToScreenGrid((bounds().width() - (size.width + kSpinnyGap + labelWidth)) / 2);
    const float y = TSRoundToScreenGrid((bounds().height() - size.height) / 2);
    spinnyView_->setFrame(platform::Rect(x, y, size.width, size.height));
    if (infoLabel_) {
        setFrameOriginX(infoLabel_.get(), spinnyView_->frame().maxX() + kSpinnyGap);
        centerVerticallyWith(infoLabel_.get(), spinnyView_.get());
    }
}

void TSEndCardPageView::layoutActionButton()
{
    if (!shouldShowActionButton()) {
        if (actionButton_) {
            actionButton_->removeFromSuperview();
            actionButton_.reset();
        }
        return;
    }
    if (!actionButton_) {
        actionButton_ = std::make_shared<TSPaperButton>();
        actionButton_->setStyle(kActionButtonStyle);
        actionButton_->setExclusiveTouch(true);
        actionButton_->setImage(
            imageWithMaskImageNamed(QStringLiteral("icon-refresh-mask.png"), platform::Color::white(1)),
            platform::ControlStateNormal);
        actionButton_->setImage(imageWithMaskImageNamed(QStringLiteral("icon-refresh-mask.png"),
                                    TSColorPalette::buttonHighlightedColor()),
            platform::ControlStateHighlighted);
        actionButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kActionButtonPressed,
            platform::ControlEventTouchUpInside);
        addSubview(actionButton_);
    }
    // The button survives a change of style, for example from 3 to 4, so the title is renewed and
    // the width fitted again before it is centred.
    actionButton_->setTitle(actionButtonTitle());
    actionButton_->sizeToFit();
    if (infoLabel_) {
        centerHorizontallyWith(actionButton_.get(), infoLabel_.get());
        // A label ending at y 524 puts the button at 540.
        setFrameOriginY(actionButton_.get(), infoLabel_->frame().maxY() + kButtonGap);
    }
}

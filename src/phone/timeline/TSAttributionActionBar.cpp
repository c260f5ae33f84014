/*
 * Lays out a row of a flip button, small social buttons and a topic button for one item. A new
 * item clears what was derived from the old one and asks for layout; layoutSubviews makes each
 * subview when first needed, then refills or hides it. Social changes on the author item lead to a
 * deferred relayout and a fresh snapshot. Flip taps go up the responder chain, while topic,
 * comment and shopping taps go to a weakly held delegate. Measuring and layout ask the same
 * shouldShow functions and must stay in step.
 */
#include "TSAttributionActionBar.h"

#include "TSAttributionActionBarDelegate.h"
#include "TSNanoTimelineActions.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/ColorUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "items/TSSocialFormatter.h"
#include "items/TSTopicButton.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"

namespace {

constexpr platform::ControlAction kActionBarFlipTapped { "flipButtonTapped:" };
constexpr platform::ControlAction kActionBarTopicTapped { "topicButtonTapped:" };
// The flip icon of the reader's other flip buttons.
const QString kActionBarFlipMask = QStringLiteral("icon-flip-mask.png");

} // namespace

TSAttributionActionBar::TSAttributionActionBar()
{
    handle(kActionBarFlipTapped,
        [this](platform::Control* sender) { ts_onResponderChain(this, kTSShowQuickPickUI, sender); });
    handle(kActionBarTopicTapped, [this](platform::Control* sender) {
        // Keeps the bar alive if the delegate removes it while handling the tap.
        auto self = sharedFrom(this);
        auto* button = dynamic_cast<TSTopicButton*>(sender);
        if (auto delegate = delegate_.lock(); delegate && button)
            delegate->attributionActionBarDidTapTopicSectionLink(*this, button->topicSectionLink());
    });
}

TSAttributionActionBar::~TSAttributionActionBar() = default;

void TSAttributionActionBar::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // Equality is judged by isEqual as well as by pointer, so an equal item in another object
    // leaves the old object, its caches and its observations in place. Null after null also stops
    // here.
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    // The observations of the old item go first, and the caches are emptied before
    // observeAuthorItem looks up the author of the new one.
    observations_.clear();
    item_ = item;
    sourceItem_.reset();
    topicSectionLink_.reset();
    topicSectionLinkKnown_ = false;
    observeAuthorItem();
    setNeedsLayout();
}

void TSAttributionActionBar::observeAuthorItem()
{
    observeNanoSocialChanges(
        authorItem(),
        [this](const platform::Notification& n) {
            // Only a notification sent by the cached source item counts.
            if (n.sender().get() != sourceItem_.get())
                return;
            // The small buttons are marked as well, because laying out the bar need not lay out a
            // subview whose frame stays the same.
            if (socialButtonsView_)
                socialButtonsView_->setNeedsLayout();
            deferredForceRelayoutAndResnapshot();
        },
        observations_);
}

void TSAttributionActionBar::forceRelayoutAndResnapshot()
{
    // Layout has to come before the snapshot, or the picture would show the old arrangement.
    forceLayoutImmediately(this);
    setNeedsSnapshotImmediately(this);
}

void TSAttributionActionBar::deferredForceRelayoutAndResnapshot()
{
    deferredRelayout_.schedule(sharedFrom(this), [this] {
        // Marked first, so that the forced layout below has work to do even if nothing else has
        // marked the bar.
        setNeedsLayout();
        forceRelayoutAndResnapshot();
    });
}

// Gives the item's primary source, or the item itself if it has none, and remembers the answer
// until setItem clears it. With no item the result is null and nothing is remembered.
std::shared_ptr<TSItem> TSAttributionActionBar::sourceItem() const
{
    if (!sourceItem_ && item_) {
        auto primary = item_->primarySourceItem();
        sourceItem_ = primary ? primary : item_;
    }
    return sourceItem_;
}

std::shared_ptr<TSSectionLink> TSAttributionActionBar::topicSectionLink() const
{
    if (!topicSectionLinkKnown_ && item_) {
        // Set before the delegate is asked, so that a null answer is remembered too and repeated
        // layout passes do not ask again for the same item.
        topicSectionLinkKnown_ = true;
        if (auto delegate = delegate_.lock())
            topicSectionLink_ = delegate->attributionActionBarTopicSectionLinkForItem(
                *const_cast<TSAttributionActionBar*>(this), item_);
    }
    return topicSectionLink_;
}

// --- What shows ---

bool TSAttributionActionBar::shouldShowFlipButton() const
{
    auto author = authorItem();
    return author && author->canFlip();
}

// An empty title leaves the icon alone. That is the case with no author item, with an item from
// another service and with a share count of 0.
QString TSAttributionActionBar::flipButtonTitle() const
{
    auto author = authorItem();
    if (!author || author->socialServiceName() != TSAttributionController::kOwnServiceName)
        return QString();
    const std::uint32_t count = TSSocialFormatter::displayedShareCountForItem(author);
    return count > 0 ? abbreviatedNumberStringFromNumber(platform::Value(count)) : QString();
}

bool TSAttributionActionBar::shouldShowLikeButton() const
{
    // Like and comment are judged on the item itself, whereas the flip button is judged on the
    // author item. Liking also needs canLike; commenting needs only the service.
    return item_ && item_->socialServiceName() == TSAttributionController::kOwnServiceName
        && item_->canLike();
}

bool TSAttributionActionBar::shouldShowCommentButton() const
{
    return item_ && item_->socialServiceName() == TSAttributionController::kOwnServiceName;
}

bool TSAttributionActionBar::shouldShowSocialButtonsView() const
{
    // The arguments say what to hide, so each shouldShow answer is negated. The same answers are
    // given to the buttons during layout.
    return TSNanoMiniSocialButtons::shouldShowMiniSocialButtonsViewForItem(authorItem(),
        !shouldShowLikeButton(), !shouldShowCommentButton(), !shouldShowShareButton(),
        !shouldShowSendButton(), item_ ? item_->priceString() : QString());
}

platform::Color TSAttributionActionBar::dividerLineColor() const
{
    if (translucent_)
        return platform::Color::white(1, 0.4f);
    // The line is blended into the background to give a plain colour: black at 0.2 over white
    // makes a grey of 0.8. If no blend can be made, the translucent black is used as it is.
    return colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
        .value_or(platform::Color::white(0, 0.2f));
}

// --- Measuring and layout ---

platform::Rect TSAttributionActionBar::contentFrame() const
{
    const platform::Rect b = bounds();
    return platform::Rect(b.origin.x + insets_.left, b.origin.y + insets_.top,
        b.size.width - insets_.left - insets_.right, b.size.height - insets_.top - insets_.bottom);
}

// Adds up only what shows: the row height, then the hairline and its margin if there is a divider,
// then the top and bottom insets. With no button to show the height is 0, without insets, so an
// empty bar takes no room.
platform::Size TSAttributionActionBar::sizeThatFits(platform::Size size) const
{
    float h
        = shouldShowFlipButton() || shouldShowSocialButtonsView() || shouldShowTopicButton() ? kRowHeight : 0;
    if (shouldShowDividerLine() && h > 0)
        h += TSNanoHairlineHeight() + kDividerLineBottomMargin;
    if (h > 0)
        h += insets_.top + insets_.bottom;
    return platform::Size(size.width, h);
}

void TSAttributionActionBar::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect c = contentFrame();
    // x is the left edge free for the next button and moves right as buttons are placed; y moves
    // down only past a divider.
    float x = c.origin.x;
    float y = c.origin.y;
    const float rt = c.maxX();
    const platform::Color background = backgroundColor();

    const bool divider = shouldShowDividerLine();
    if (divider && !dividerLine_) {
        dividerLine_ = platform::View::create();
        addSubview(dividerLine_);
    }
    if (dividerLine_) {
        if (divider) {
            dividerLine_->setBackgroundColor(dividerLineColor());
            dividerLine_->setFrame(platform::Rect(c.origin.x, y, c.size.width, TSNanoHairlineHeight()));
            y = dividerLine_->frame().maxY() + kDividerLineBottomMargin;
        }
        dividerLine_->setHidden(!divider);
    }

    const bool flip = shouldShowFlipButton();
    if (flip && !flipButton_) {
        flipButton_ = std::make_shared<TSButton>();
        flipButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kActionBarFlipTapped,
            platform::ControlEventTouchUpInside);
        // Negative insets reach outwards, so the touch area extends 12 points beyond the button on
        // each side.
        flipButton_->setHitInsets(platform::EdgeInsets(-12, -12, -12, -12));
        flipButton_->titleLabel()->setFont(defaultFontOfSize(textFontSize(), 2));
        addSubview(flipButton_);
    }
    if (flipButton_) {
        if (flip) {
            const QString title = flipButtonTitle();
            const platform::Color color = TSColorPalette::secondaryTextColor();
            flipButton_->setContext(authorItem());
            flipButton_->setTitle(title, platform::ControlStateNormal);
            flipButton_->setTitleColor(
                translucent_ ? TSColorPalette::whiteTextColor() : color, platform::ControlStateNormal);
            flipButton_->setImage(
                imageWithMaskImageNamed(kActionBarFlipMask,
                    translucent_ ? TSColorPalette::whiteTextColor() : color, std::nullopt, background),
                platform::ControlStateNormal);
            flipButton_->setImage(
                imageWithMaskImageNamed(kActionBarFlipMask, TSColorPalette::buttonHighlightedColor()),
                platform::ControlStateHighlighted);
            flipButton_->sizeToFit();
            setFrameOriginX(flipButton_.get(), x);
            // Centred in the bar and not placed at y, unlike the social buttons below.
            centerVertically(flipButton_.get());
            // The gap depends on the title, so a button with a count and a bare icon can be spaced
            // differently. With the flip button hidden, x stays at the left edge.
            x = flipButton_->frame().maxX()
                + TSNanoMiniSocialButtons::miniButtonToButtonWithLeftButtonTitle(title);
        }
        flipButton_->setHidden(!flip);
    }

    const bool social = shouldShowSocialButtonsView();
    if (social && !socialButtonsView_) {
        // The maker is given the bar itself, and this class does not add the view. The result may
        // be null; the block below is then skipped and x does not move.
        socialButtonsView_ = TSNanoAttributionParts::makeMiniSocialButtons(
            *this, std::static_pointer_cast<TSNanoMiniSocialButtonsDelegate>(sharedFrom(this)));
        if (socialButtonsView_)
            socialButtonsView_->setButtonStyle(2);
    }
    if (socialButtonsView_) {
        if (social) {
            socialButtonsView_->setBackgroundColor(background);
            socialButtonsView_->setItem(authorItem());
            socialButtonsView_->setHideLikeButton(!shouldShowLikeButton());
            socialButtonsView_->setHideCommentButton(!shouldShowCommentButton());
            socialButtonsView_->setHideShareButton(!shouldShowShareButton());
            socialButtonsView_->setHideSendButton(!shouldShowSendButton());
            socialButtonsView_->setShoppingButtonPriceString(item_ ? item_->priceString() : QString());
            setFrameOrigin(socialButtonsView_.get(), platform::Point(x, y));
            // The buttons may take at most what is left of the row, from x to the right edge of
            // the content.
            sizeToFitInWidth(socialButtonsView_.get(), rt - x);
            x = socialButtonsView_->frame().maxX()
                + TSNanoMiniSocialButtons::miniButtonToButtonWithLeftButtonTitle({});
        }
        socialButtonsView_->setHidden(!social);
    }

    const bool topic = shouldShowTopicButton();
    if (topic && !topicButton_) {
        topicButton_ = std::make_shared<TSTopicButton>();
        topicButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kActionBarTopicTapped,
            platform::ControlEventTouchUpInside);
        addSubview(topicButton_);
    }
    if (topicButton_ && topic) {
        topicButton_->setTopicSectionLink(topicSectionLink());
        topicButton_->setBackgroundColor(background);
        topicButton_->sizeToFit();
        // The topic button is placed from the right, independently of x; whether it collides with
        // the other buttons is checked afterwards.
        setRightEdge(topicButton_.get(), rt);
        setBottomEdge(topicButton_.get(), c.maxY() - 2);
    }
    // A topic that would run into the buttons gives way to them.
    const float topicX = topicButton_ ? topicButton_->frame().origin.x : 0;
    // With content from 0 to 300 and a topic 80 wide, topicX is 220. If x has reached 230 the
    // topic is hidden and the social buttons are widened to 300; at 200 both stay. If no topic
    // button has been made, topicX is 0, so an x above 0 also gives the social buttons the rest of
    // the row.
    if (x > topicX) {
        if (socialButtonsView_ && !socialButtonsView_->isHidden())
            setFrameWidth(socialButtonsView_.get(), c.maxX() - socialButtonsView_->frame().origin.x);
        if (topicButton_)
            topicButton_->setHidden(true);
    } else if (topicButton_) {
        topicButton_->setHidden(!topic);
    }
}

// --- Taps ---

void TSAttributionActionBar::handleTap()
{
    // As with a topic tap, the delegate may remove the bar during the call, so it is held until
    // the call returns.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->attributionActionBarDidTapToShowSocialCardForItem(*this, authorItem());
}

void TSAttributionActionBar::miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons&, TSButton* button)
{
    auto self = sharedFrom(this);
    // Opens the same social card as a tap on the bar, but for the item of the pressed button and
    // not for the author item.
    if (auto delegate = delegate_.lock())
        delegate->attributionActionBarDidTapToShowSocialCardForItem(*this, itemOfMiniSocialButton(button));
}

void TSAttributionActionBar::miniSocialButtonsShoppingButtonTapped(TSNanoMiniSocialButtons&, TSButton* button)
{
    auto self = sharedFrom(this);
    // No item is looked up here; the delegate receives the pressed button itself.
    if (auto delegate = delegate_.lock())
        delegate->attributionActionBarDidTapShoppingButton(*this, button);
}

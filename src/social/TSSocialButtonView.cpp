/*
 * Decides which social buttons an item gets, measures the row they make and lays them out. The
 * static show...ForItem tests are the single source for both jobs: widthForItem() adds up the
 * buttons they allow, and layoutSubviews() makes, places or hides buttons by the same tests, so
 * the measured width and the laid-out row agree as long as both get the same item, vetoes and
 * feed. A button is built once, at the first layout that shows it, and keeps the item, style and
 * context it was given then. Item, style and feed therefore have to be set before that layout.
 * Later layouts only move, show or hide it.
 */
#include "social/TSSocialButtonView.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "model/TSAlbum.h"
#include "model/TSItem.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "profiles/TSAuthorActionController.h"
#include "social/TSCuratorButton.h"
#include "social/TSLikeButton.h"
#include "social/TSShareButton.h"
#include "ui/TSHinting.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include <cmath>
#include <utility>

namespace {

// Shared by the phone's commentary button and the tablet's comment button. One needs isPhone() and
// the other its opposite, so a row shows at most one of them.
const QString kCommentMask = QStringLiteral("icon-comment-mask.png");
const QString kMoreMask = QStringLiteral("icon-more-mask.png");
const QString kHumanoidMask = QStringLiteral("icon-humanoid-mask.png");

bool isPhone()
{
    return platform::DeviceInfo::current()->isPhone();
}

// The item that likes, shares and replies apply to, which may differ from the item on show. Null
// for a null item, which the callers take as "no button".
std::shared_ptr<TSItem> socialItemOf(const std::shared_ptr<TSItem>& item)
{
    return item ? item->socialActionItem() : nullptr;
}

// A missing image counts as zero width rather than failing.
float widthOf(const std::shared_ptr<platform::Image>& image)
{
    return image ? image->size().width : 0;
}

// Measures the mask image; the colour is there because the image call takes one, and only the
// width is read.
float maskWidth(const QString& mask)
{
    return widthOf(imageWithMaskImageNamed(mask, TSColorPalette::buttonHighlightedColor()));
}

} // namespace

TSSocialButtonView::TSSocialButtonView(const platform::Rect& frame)
    : TSView(frame)
{
    // The buttons' enlarged touch areas reach beyond the row.
    setAllowSubviewHitOutsetsOutsideBounds(true);
}

TSSocialButtonView::~TSSocialButtonView() = default;

// --- Which buttons ---------------------------------------------------------------------------------------

bool TSSocialButtonView::showCuratorButtonForItem(const std::shared_ptr<TSItem>& item, bool hidePickButton)
{
    return !hidePickButton && item && item->canFlip();
}

// Besides being on a phone, the item needs a primary source item or a social ID.
bool TSSocialButtonView::showCommentaryButtonForItem(
    const std::shared_ptr<TSItem>& item, bool hideCommentaryButton)
{
    return !hideCommentaryButton && isPhone() && item
        && (item->primarySourceItem() || !item->tessarySocialID().isEmpty());
}

bool TSSocialButtonView::showActionButtonForItem(const std::shared_ptr<TSItem>& item)
{
    // The root item is judged, not the item itself, and the button later carries that same root as
    // its context. Internal testing turns the button on whatever the item, even for a null one, so
    // the context can be null.
    const auto root = item ? item->rootItem() : nullptr;
    return (root && (!root->sourceURLString().isEmpty() || root->canShareLink()))
        || TSPreferences::sharedInstance()->isInternalTesting();
}

bool TSSocialButtonView::showLikeButtonForItem(const std::shared_ptr<TSItem>& item, bool hideLikeButton)
{
    const auto social = socialItemOf(item);
    // An item that can be liked still gets no button when its social item names no service.
    return !hideLikeButton && social && social->canLike() && !social->socialServiceName().isEmpty();
}

bool TSSocialButtonView::showShareButtonForItem(const std::shared_ptr<TSItem>& item, bool hideShareButton)
{
    const auto social = socialItemOf(item);
    if (hideShareButton || !social || !social->canShare())
        return false;
    const QString name = social->socialServiceName();
    // Twitter passes without a look at the service manager. Any other name has to belong to a
    // service it returns, and that service has to ask for the button; an empty name ends as a null
    // service and so as no button.
    if (name == QLatin1String("twitter"))
        return true;
    const auto service = name.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(name);
    return service && service->showSocialShareButton();
}

bool TSSocialButtonView::showCommentButtonForItem(const std::shared_ptr<TSItem>& item, bool hideCommentButton)
{
    const auto social = socialItemOf(item);
    if (hideCommentButton || !social || !social->canReply() || isPhone())
        return false;
    // A non-null social item implies a non-null item, so item can be dereferenced here. The Renren
    // test looks at the item's own service and type, not at those of its social item: an album
    // from there gets no comment button, other Renren items do.
    return !(
        item->socialServiceName() == QLatin1String("renren") && std::dynamic_pointer_cast<TSAlbum>(item));
}

bool TSSocialButtonView::showHumanoidButtonForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    return item && !TSAuthorActionController::humanoidActionIdentifiersForItem(item, feed).empty();
}

// Adds the image widths of the allowed buttons and one margin between neighbours. Three buttons
// 20, 24 and 22 wide give 66 + 2 * 30 = 126; a single button has no margin, and an empty row is 0
// wide rather than minus one margin. The order of the add() calls does not affect the sum, but
// each button laid out in layoutSubviews() needs its call here, or the row comes out too narrow.
float TSSocialButtonView::widthForItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSItem>& humanoidItem, bool displayCommentaryButton, const Vetoes& vetoes,
    const std::shared_ptr<TSFeed>& feed)
{
    const platform::Color page = TSColorPalette::pageColor();
    float width = 0;
    int buttons = 0;
    // Counts a shown button even when its image is missing, so its margin is still reserved.
    const auto add = [&](bool shown, float buttonWidth) {
        if (!shown)
            return;
        width += buttonWidth;
        ++buttons;
    };
    add(showCuratorButtonForItem(item, vetoes.hidePickButton),
        widthOf(TSCuratorButton::imageForStyle(0, false, page)));
    add(displayCommentaryButton && showCommentaryButtonForItem(item, false), maskWidth(kCommentMask));
    add(showActionButtonForItem(item), maskWidth(kMoreMask));
    add(showLikeButtonForItem(item, vetoes.hideLikeButton),
        widthOf(TSLikeButton::imageForItem(socialItemOf(item), false, false, 0, page)));
    add(showShareButtonForItem(item, vetoes.hideShareButton),
        widthOf(TSShareButton::imageForItem(socialItemOf(item), false, 0, page)));
    add(showCommentButtonForItem(item, vetoes.hideCommentButton), maskWidth(kCommentMask));
    add(showHumanoidButtonForItem(humanoidItem, feed), maskWidth(kHumanoidMask));
    return buttons > 0 ? width + kButtonToButtonMargin * float(buttons - 1) : 0;
}

// The width for hosts that know no author item and show no commentary. With a null humanoid item
// the author button is ruled out, whatever the feed.
float TSSocialButtonView::widthForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    return widthForItem(item, nullptr, false, Vetoes(), feed);
}

// --- The row -----------------------------------------------------------------------------------------------

void TSSocialButtonView::setStyle(std::uint32_t style)
{
    // Buttons read style_ when they are made, so the layout requested here applies it to those
    // still to come.
    style_ = style;
    setNeedsLayout();
}

bool TSSocialButtonView::shouldShowCuratorButton() const
{
    return showCuratorButtonForItem(item_, vetoes_.hidePickButton);
}

bool TSSocialButtonView::useOpaqueAsset() const
{
    // True when the row's background is exactly the page colour, the one the opaque images have to
    // match.
    return backgroundColor() == TSColorPalette::pageColor();
}

platform::Size TSSocialButtonView::sizeThatFits(platform::Size) const
{
    // The hide flag is applied here, because widthForItem() tests the commentary button with its
    // own veto off. The offered size is ignored. With a button width of 126, side insets of 10
    // each and top and bottom insets of 4 each, the result is 106 by 32.
    const bool commentary = showCommentaryButtonForItem(item_, hideCommentaryButton_);
    const float width = widthForItem(item_, humanoidItem_, commentary, vetoes_, feed_);
    // Insets let the buttons reach outside the bounds; they never make the row narrower than nothing.
    return platform::Size(std::max(0.0f, width - (insets_.left + insets_.right)),
        std::max(0.0f, kHeight - (insets_.top + insets_.bottom)));
}

// Builds the buttons that are a tinted mask with an action. Style and background are read at this
// moment. The null target sends the action up the responder chain, where the receiver finds the
// item in the button's context.
std::shared_ptr<TSButton> TSSocialButtonView::maskButton(const QString& mask,
    const platform::ControlAction& action, const QString& accessibilityKey,
    const std::shared_ptr<TSItem>& context)
{
    auto button = TSButton::buttonWithImageMaskName(mask, style_, false, backgroundColor());
    button->addTarget(nullptr, action, platform::ControlEventTouchUpInside);
    button->setAccessibilityLabel(TSLocString(accessibilityKey));
    button->setContext(context);
    return button;
}

// Puts the button's right edge at x, then moves x to where the next button's right edge belongs. A
// button 24 wide placed at x = 110 starts at 86 and leaves x at 56.
void TSSocialButtonView::placeButton(platform::View& button, float& x) const
{
    button.setHidden(false);
    // Phones use a fixed offset of 4; elsewhere the button is centred in the bounds.
    float y = 4;
    if (!isPhone()) {
        const float centred = (bounds().size.height - button.frame().size.height) / 2;
        // Rounds to whole pixels to keep the image sharp: half points on a dense screen, whole
        // points otherwise. A button 23 high in a row of 40 is centred at 8.5, which stays 8.5 at
        // scale 2 and becomes 9 at scale 1.
        y = platform::Screen::mainScreen().scale() > 1.5f ? std::round(centred * 2) / 2 : std::round(centred);
    }
    setRightEdge(&button, x);
    platform::Rect frame = button.frame();
    // The top inset lifts the button, possibly above the bounds: on a phone an inset of 6 gives 4
    // - 6 = -2.
    frame.origin.y = y - insets_.top;
    button.setFrame(frame);
    x = frame.origin.x - kButtonToButtonMargin;
}

void TSSocialButtonView::layoutSubviews()
{
    TSView::layoutSubviews();
    // Keeps the buttons from sliding into place when the layout happens inside someone else's
    // animation.
    platform::View::performWithoutAnimation([this] {
        // The first button may stand beyond the right edge by the inset: bounds 100 wide with a
        // right inset of 10 start at 110.
        float x = bounds().maxX() + insets_.right;
        bool placed = false;
        const auto finish = [](TSButton& button, bool exclusive) {
            // A touch area 16 points taller and 8 wider on each side.
            button.setHitInsets(platform::EdgeInsets(-16, -8, -16, -8));
            if (exclusive) {
                // Keeps a second finger from pressing another control at the same time. The
                // flexible left and bottom margins hold the button at the top right when the row
                // is resized.
                button.setExclusiveTouch(true);
                button.setAutoresizingMask(
                    platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
            }
        };
        // Handles one button of the row. A button that is not shown is hidden but kept, and takes
        // no space because x does not move; one that is shown is made if needed and then placed.
        // `make` runs at most once per button, so whatever must follow later changes has to be set
        // outside it. The order of the step() calls is the order on screen from right to left.
        const auto step = [&](bool shown, auto& button, auto make) {
            if (!shown) {
                if (button)
                    button->setHidden(true);
                return;
            }
            if (!button) {
                button = make();
                addSubview(button);
            }
            placeButton(*button, x);
            placed = true;
        };

        step(shouldShowCuratorButton(), curatorButton_, [&] {
            auto button = std::make_shared<TSCuratorButton>();
            button->setStyle(style_);
            button->setUseOpaqueAsset(useOpaqueAsset());
            button->setContext(item_);
            return button;
        });
        step(showCommentaryButtonForItem(item_, hideCommentaryButton_), commentaryCardButton_, [&] {
            auto button = maskButton(kCommentMask, kTSCommentaryButtonTapped,
                QStringLiteral("COMMENTS_VIEW_HEADER_COMMENTS"), item_);
            finish(*button, false);
            return button;
        });
        // The action button is the one that carries the root item, matching the test that decides
        // whether it shows.
        const auto root = item_ ? item_->rootItem() : nullptr;
        step(showActionButtonForItem(item_), actionButton_, [&] {
            auto button = maskButton(kMoreMask, kTSActionButtonTapped, QStringLiteral("ACTION_BUTTON"), root);
            finish(*button, true);
            return button;
        });
        step(showLikeButtonForItem(item_, vetoes_.hideLikeButton), likeButton_, [&] {
            auto button = std::make_shared<TSLikeButton>();
            button->setItem(socialItemOf(item_));
            button->setStyle(style_);
            button->setContext(item_);
            finish(*button, true);
            return button;
        });
        // Set on every layout, not just at creation, so the like button follows a change of the
        // row's background.
        if (likeButton_)
            likeButton_->setUseOpaqueAsset(useOpaqueAsset());
        step(showShareButtonForItem(item_, vetoes_.hideShareButton), shareButton_, [&] {
            auto button = std::make_shared<TSShareButton>();
            button->setItem(socialItemOf(item_));
            button->setStyle(style_);
            button->setContext(item_);
            finish(*button, true);
            return button;
        });
        step(showCommentButtonForItem(item_, vetoes_.hideCommentButton), commentButton_, [&] {
            auto button = maskButton(
                kCommentMask, kTSCommentButtonTapped, QStringLiteral("SOCIAL_COMMENTS_HEADER"), item_);
            finish(*button, true);
            return button;
        });
        // Both the test and the context use humanoidItem_, not item_; without one there is no
        // author button.
        step(showHumanoidButtonForItem(humanoidItem_, feed_), humanoidButton_, [&] {
            auto button = maskButton(kHumanoidMask, kTSHumanoidButtonTapped,
                QStringLiteral("ACCESSIBILITY_HUMANOID_BUTTON"), humanoidItem_);
            finish(*button, true);
            return button;
        });

        // With nothing placed, x is still its starting value and gives no leftmost button to
        // measure from.
        if (leftJustify_ && placed) {
            // x stands one margin left of the leftmost placed button.
            const float d = x + kButtonToButtonMargin - insets_.right;
            // Moves all buttons by the same distance, which keeps their gaps. Hidden ones move
            // too, without effect, since placeButton() sets the position afresh when they are next
            // shown. For the same reason the shift does not add up over repeated layouts.
            for (platform::View* button : std::initializer_list<platform::View*> { curatorButton_.get(),
                     commentaryCardButton_.get(), actionButton_.get(), likeButton_.get(), shareButton_.get(),
                     commentButton_.get(), humanoidButton_.get() }) {
                if (!button)
                    continue;
                platform::Rect frame = button->frame();
                frame.origin.x -= d;
                button->setFrame(frame);
            }
        }
    });
}

void TSSocialButtonView::tryShowHint()
{
    // The curator button runs its own hint; the others go through TSHinting under a tag. Buttons
    // exist only after a layout, so a call before the first one offers nothing.
    if (curatorButton_ && !curatorButton_->isHidden())
        curatorButton_->tryShowHint();
    const std::pair<platform::View*, const char*> buttons[] = {
        { likeButton_.get(), "likeButton" },
        { shareButton_.get(), "shareButton" },
        { commentButton_.get(), "commentButton" },
        { actionButton_.get(), "actionButton" },
        { humanoidButton_.get(), "humanoidButton" },
    };
    for (const auto& [button, tag] : buttons)
        if (button && !button->isHidden())
            TSHinting::tryShowHintWithTag(button, QString::fromLatin1(tag));
}

/*
 * Lays out like, comment, share, send and price buttons from left to right for one item and passes
 * their taps to a delegate. Static predicates decide which buttons to show, getters make each
 * button on first use, and update methods refresh its title, images and size. sizeThatFits runs
 * the updates before adding up widths; layoutSubviews places what fits and hides the rest. If the
 * row is too narrow and a price is set, the price tag takes the place of the others. A new item or
 * price asks for a layout, and the item's notifications refresh buttons between layouts.
 */
#include "social/TSMiniSocialButtonsView.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSItem.h"
#include "model/TSServiceCatalogue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "social/TSMiniShoppingButton.h"
#include "social/TSMiniSocialButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

namespace {

// Each action is used twice: the constructor ties it to a method of the row, and the button's
// getter adds it as the target action for a touch up inside. Both places must use the same
// constant for a tap to arrive.
constexpr platform::ControlAction kMiniRowLikeTapped { "miniLikeButtonTapped:" };
constexpr platform::ControlAction kMiniRowCommentTapped { "miniCommentButtonTapped:" };
constexpr platform::ControlAction kMiniRowShareTapped { "miniShareButtonTapped:" };
constexpr platform::ControlAction kMiniRowSendTapped { "miniSendButtonTapped:" };
constexpr platform::ControlAction kMiniRowShoppingTapped { "miniShoppingButtonTapped:" };

// The item's service as the records know it: the service manager, unless a catalogue of its own
// kind stands in for it.
std::shared_ptr<TSService> miniRowServiceOfItem(const std::shared_ptr<TSItem>& item)
{
    // The result is null for a missing item, an item without a service name, or a record that is
    // not a TSService, so callers check it before use.
    const QString name = item ? item->socialServiceName() : QString();
    if (name.isEmpty())
        return nullptr;
    auto catalogue = TSServiceCatalogue::shared();
    if (!catalogue)
        catalogue = TSServiceManager::defaultManager();
    return std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(name));
}

// Gives an empty string when there is no service, so comparisons with a known identifier simply
// fail and callers need no null check.
QString miniRowServiceIdentifier(const std::shared_ptr<TSItem>& item)
{
    const auto service = miniRowServiceOfItem(item);
    return service ? service->identifier() : QString();
}

// Zero becomes an empty title rather than "0". That also changes the spacing: the button is
// measured without the 6-point gap, and the next button starts 24 points after it instead of 20.
QString miniRowCountTitle(std::uint32_t count)
{
    return count == 0 ? QString() : abbreviatedNumberStringFromNumber(platform::Value(std::uint64_t(count)));
}

// The tiny row's like icons, by the service's like icon.
std::pair<QString, QString> miniRowTinyLikeMasks(const QString& likeIconStyle)
{
    // Heart is the fallback for an empty or unknown icon style. The shape fills both names, so
    // "plusOne" gives new-attribution-tiny-plusone-mask.png and
    // new-attribution-tiny-plusone-active-mask.png; a new shape needs both images.
    QString shape = QStringLiteral("heart");
    if (likeIconStyle == QLatin1String("thumbsUp"))
        shape = QStringLiteral("like");
    else if (likeIconStyle == QLatin1String("star"))
        shape = QStringLiteral("star");
    else if (likeIconStyle == QLatin1String("plusOne"))
        shape = QStringLiteral("plusone");
    return { QStringLiteral("new-attribution-tiny-%1-mask.png").arg(shape),
        QStringLiteral("new-attribution-tiny-%1-active-mask.png").arg(shape) };
}

std::shared_ptr<platform::Image> miniRowImage(const QString& mask, const platform::Color& tint,
    const std::optional<platform::Color>& shadow = std::nullopt,
    const std::optional<platform::Color>& background = std::nullopt)
{
    // An empty mask name gives a null image, which callers pass on to clear the button's image for
    // that state.
    return mask.isEmpty() ? nullptr : imageWithMaskImageNamed(mask, tint, shadow, background);
}

} // namespace

TSMiniSocialButtonsView::TSMiniSocialButtonsView(const platform::Rect& frame)
    : TSView(frame)
{
    // The buttons accept touches a little outside their own frames, and the price tag reaches 12
    // points above and below itself. Without this flag, touches outside the row's bounds would not
    // count for them, which matters most in the 18-point tiny row.
    setAllowSubviewHitOutsetsOutsideBounds(true);
    handle(kMiniRowLikeTapped, [this](platform::Control* sender) { miniLikeButtonTapped(sender); });
    handle(kMiniRowCommentTapped, [this](platform::Control* sender) { miniCommentButtonTapped(sender); });
    handle(kMiniRowShareTapped, [this](platform::Control* sender) { miniShareButtonTapped(sender); });
    handle(kMiniRowSendTapped, [this](platform::Control* sender) { miniSendButtonTapped(sender); });
    handle(kMiniRowShoppingTapped, [this](platform::Control* sender) { miniShoppingButtonTapped(sender); });
}

TSMiniSocialButtonsView::~TSMiniSocialButtonsView() = default;

// Replaces the item and its observers together. A null item leaves the row with no observers and
// still asks for a layout, so buttons that depend on an item get hidden.
void TSMiniSocialButtonsView::setItem(const std::shared_ptr<TSItem>& item)
{
    if (item == item_)
        return;
    // The old item's observers go first, so its notifications can no longer refresh a row that
    // shows another item.
    tokens_.clear();
    item_ = item;
    if (item_) {
        auto& center = platform::NotificationCenter::defaultCenter();
        // The tokens die with the row, so the callbacks never outlive it.
        tokens_.push_back(center.addObserver(
            kTSSocialActivityCountDidChangeNotification, item_, [this](const platform::Notification&) {
                // The update methods fetch their buttons through the getters, so this can make a
                // button that was not there yet. Such a button stays hidden until a layout shows
                // it.
                updateMiniLikeButtonAppearance();
                updateMiniCommentButtonAppearance();
                updateMiniShareButtonAppearance();
            }));
        for (const QString& name :
            { kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification })
            tokens_.push_back(center.addObserver(name, item_, [this](const platform::Notification&) {
                // Only the selected state changes here, and the button is tested directly because
                // there is no need to make one just to select it. A button made later picks up its
                // state in miniLikeButton.
                if (likeButton_)
                    likeButton_->setSelected(shouldSelectMiniLikeButton());
            }));
    }
    setNeedsLayout();
}

void TSMiniSocialButtonsView::setShoppingButtonPriceString(const QString& price)
{
    if (price == shoppingButtonPriceString_)
        return;
    shoppingButtonPriceString_ = price;
    setNeedsLayout();
}

QString TSMiniSocialButtonsView::serviceName() const
{
    return item_ ? item_->socialServiceName() : QString();
}

bool TSMiniSocialButtonsView::shouldShowMiniLikeButtonForItem(const std::shared_ptr<TSItem>& item, bool hide)
{
    return item && item->canLike() && !hide;
}

bool TSMiniSocialButtonsView::shouldShowMiniCommentButtonForItem(
    const std::shared_ptr<TSItem>& item, bool hide)
{
    return item && item->canReply() && !hide;
}

bool TSMiniSocialButtonsView::shouldShowMiniShareButtonForItem(const std::shared_ptr<TSItem>& item, bool hide)
{
    // The cheap tests come before the service lookup. An item whose service cannot be found has an
    // empty identifier, so it gets no share button even if it can be shared.
    if (!item || hide || !item->canShare())
        return false;
    const QString identifier = miniRowServiceIdentifier(item);
    return identifier == QLatin1String("twitter") || identifier == QLatin1String("tumblr");
}

// The item plays no part: send is shown for a null item too, unless it is hidden.
bool TSMiniSocialButtonsView::shouldShowMiniSendButtonForItem(const std::shared_ptr<TSItem>&, bool hide)
{
    return !hide;
}

bool TSMiniSocialButtonsView::shouldShowMiniShoppingButtonForPriceString(const QString& price)
{
    return !price.isEmpty();
}

bool TSMiniSocialButtonsView::shouldShowMiniSocialButtonsViewForItem(const std::shared_ptr<TSItem>& item,
    bool hideLike, bool hideComment, bool hideShare, bool hideSend, const QString& priceString)
{
    // Since send does not look at the item, a row with no item and no price still counts as worth
    // showing while hideSend is false.
    return shouldShowMiniLikeButtonForItem(item, hideLike)
        || shouldShowMiniCommentButtonForItem(item, hideComment)
        || shouldShowMiniShareButtonForItem(item, hideShare)
        || shouldShowMiniSendButtonForItem(item, hideSend)
        || shouldShowMiniShoppingButtonForPriceString(priceString);
}

float TSMiniSocialButtonsView::miniButtonToButtonWithLeftButtonTitle(const QString& title)
{
    // The gap follows the title of the button on its left: 24 points after a bare icon, 20 after a
    // button with text. preferredWidth and layoutSubviews both use it, so the measured and the
    // placed rows agree.
    return title.isEmpty() ? 24 : 20;
}

bool TSMiniSocialButtonsView::shouldShowMiniLikeButton() const
{
    return shouldShowMiniLikeButtonForItem(item_, hideLikeButton_);
}

bool TSMiniSocialButtonsView::shouldShowMiniCommentButton() const
{
    return shouldShowMiniCommentButtonForItem(item_, hideCommentButton_);
}

bool TSMiniSocialButtonsView::shouldShowMiniShareButton() const
{
    return shouldShowMiniShareButtonForItem(item_, hideShareButton_);
}

bool TSMiniSocialButtonsView::shouldShowMiniSendButton() const
{
    return shouldShowMiniSendButtonForItem(item_, hideSendButton_);
}

bool TSMiniSocialButtonsView::shouldShowMiniShoppingButton() const
{
    return shouldShowMiniShoppingButtonForPriceString(shoppingButtonPriceString_);
}

bool TSMiniSocialButtonsView::shouldSelectMiniLikeButton() const
{
    // Liked means liked by the current user, so the like button's selected state does not follow
    // from the like count.
    return item_ && item_->isLikedByUser(TSCurrentUser::current());
}

QString TSMiniSocialButtonsView::miniLikeButtonTitle() const
{
    // Twitter's favourites go uncounted here.
    if (!item_ || miniRowServiceIdentifier(item_) == QLatin1String("twitter"))
        return QString();
    return miniRowCountTitle(item_->likeCount());
}

QString TSMiniSocialButtonsView::miniCommentButtonTitle() const
{
    return item_ ? miniRowCountTitle(item_->commentCount()) : QString();
}

QString TSMiniSocialButtonsView::miniShareButtonTitle() const
{
    return item_ ? miniRowCountTitle(item_->shareCount()) : QString();
}

// Makes a button that reports its taps to this row, and adds it as a subview. The getters keep the
// result in a member and return the same button from then on; a button no longer wanted is hidden,
// not removed.
std::shared_ptr<TSMiniSocialButton> TSMiniSocialButtonsView::makeButton(
    const platform::Action<void(platform::Control*)>& tapped)
{
    auto button = std::make_shared<TSMiniSocialButton>();
    button->addTarget(
        sharedFrom(static_cast<platform::Responder*>(this)), tapped, platform::ControlEventTouchUpInside);
    // Hidden until a layout places it: a button asked for only to be measured never shows at 0, 0.
    button->setHidden(true);
    addSubview(button);
    return button;
}

TSMiniSocialButton* TSMiniSocialButtonsView::miniLikeButton()
{
    if (!likeButton_) {
        likeButton_ = makeButton(kMiniRowLikeTapped);
        // The like may predate the button, and the notifications only report later changes, so the
        // state is read once here.
        likeButton_->setSelected(shouldSelectMiniLikeButton());
    }
    return likeButton_.get();
}

TSMiniSocialButton* TSMiniSocialButtonsView::miniCommentButton()
{
    if (!commentButton_)
        commentButton_ = makeButton(kMiniRowCommentTapped);
    return commentButton_.get();
}

TSMiniSocialButton* TSMiniSocialButtonsView::miniShareButton()
{
    if (!shareButton_)
        shareButton_ = makeButton(kMiniRowShareTapped);
    return shareButton_.get();
}

TSMiniSocialButton* TSMiniSocialButtonsView::miniSendButton()
{
    if (!sendButton_)
        sendButton_ = makeButton(kMiniRowSendTapped);
    return sendButton_.get();
}

TSMiniShoppingButton* TSMiniSocialButtonsView::miniShoppingButton()
{
    // The tag is a class of its own, so it repeats the steps of makeButton: target, hidden start,
    // subview.
    if (!shoppingButton_) {
        shoppingButton_ = std::make_shared<TSMiniShoppingButton>();
        // Any style but 0 points right, which puts the wide cap and the 17-point inset on the
        // right of the price.
        shoppingButton_->setStyle(1);
        shoppingButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kMiniRowShoppingTapped, platform::ControlEventTouchUpInside);
        shoppingButton_->setHidden(true);
        addSubview(shoppingButton_);
    }
    return shoppingButton_.get();
}

// Tints the icons in their normal state. Styles other than 1 and 2 get white. The titles take
// their colours from the style that layoutSubviews hands to each button, so a new style needs an
// entry in both places.
platform::Color TSMiniSocialButtonsView::buttonColor() const
{
    if (buttonStyle_ == 1)
        return TSColorPalette::buttonColor();
    if (buttonStyle_ == 2)
        return TSColorPalette::secondaryTextColor();
    return TSColorPalette::buttonWhiteColor();
}

// Styles 1 and 2 draw their icons flat; the white icons of the other styles get a translucent
// shadow.
std::optional<platform::Color> TSMiniSocialButtonsView::buttonShadowColor() const
{
    if (buttonStyle_ == 1 || buttonStyle_ == 2)
        return std::nullopt;
    return TSColorPalette::buttonTranslucentShadowColor();
}

// Weight 2 is used only for style 2 at full size. The tiny row keeps weight 1 in every style.
std::int32_t TSMiniSocialButtonsView::buttonTitleFontWeight() const
{
    return buttonStyle_ == 2 && !useTinyButtons_ ? 2 : 1;
}

// Sets the title and the images for each state, then resizes the button only if the title or the
// normal image changed. An empty selectedMask, as comment, share and send pass, leaves the
// selected images untouched.
void TSMiniSocialButtonsView::applyButtonAppearance(
    TSMiniSocialButton& button, const QString& title, const QString& mask, const QString& selectedMask)
{
    // The old title and image must be read before they are replaced below, since the comparison at
    // the end decides whether to resize.
    const QString oldTitle = button.titleForState(platform::ControlStateNormal);
    const auto oldImage = button.imageForState(platform::ControlStateNormal);
    const platform::Color background = backgroundColor();
    auto normal = miniRowImage(mask, buttonColor(), buttonShadowColor(), background);
    button.setTitle(title, platform::ControlStateNormal);
    button.setImage(normal, platform::ControlStateNormal);
    button.setImage(
        miniRowImage(mask, TSColorPalette::buttonHighlightedColor()), platform::ControlStateHighlighted);
    if (!selectedMask.isEmpty()) {
        button.setImage(miniRowImage(selectedMask, TSColorPalette::buttonSelectedColor()),
            platform::ControlStateSelected);
        button.setImage(miniRowImage(selectedMask, TSColorPalette::buttonSelectedHighlightedColor()),
            platform::ControlStateSelected | platform::ControlStateHighlighted);
    }
    // The mask cache hands back the same image for the same colours, so an unchanged button keeps
    // its size and the row does not jump.
    if (oldTitle != title || oldImage != normal)
        button.sizeToFit();
}

void TSMiniSocialButtonsView::updateMiniLikeButtonAppearance()
{
    auto* button = miniLikeButton();
    // The weight comes before applyButtonAppearance because a resize there measures the title with
    // the label's font.
    button->setTitleFontWeight(buttonTitleFontWeight());
    const auto service = miniRowServiceOfItem(item_);
    QString mask;
    QString selected;
    // The tiny size wins over the style. After it, style 2 uses its own fixed icons, and other
    // styles ask the service. With no service the tiny row falls back to a heart, while the last
    // case leaves both names empty, so the button has no normal image.
    if (useTinyButtons_) {
        std::tie(mask, selected) = miniRowTinyLikeMasks(service ? service->likeIconStyle() : QString());
    } else if (buttonStyle_ == 2) {
        mask = QStringLiteral("new-attribution-like-mask.png");
        selected = QStringLiteral("new-attribution-like-active-mask.png");
    } else if (service) {
        mask = service->likeMaskNameForSelected(false);
        selected = service->likeMaskNameForSelected(true);
    }
    applyButtonAppearance(*button, miniLikeButtonTitle(), mask, selected);
    // A row handed another item shows that item's like.
    button->setSelected(shouldSelectMiniLikeButton());
}

// Unlike the like button, this one has no special icon for style 2: outside the tiny row the
// service names the mask, and without a service the normal image is cleared.
void TSMiniSocialButtonsView::updateMiniCommentButtonAppearance()
{
    auto* button = miniCommentButton();
    button->setTitleFontWeight(buttonTitleFontWeight());
    QString mask;
    if (useTinyButtons_) {
        mask = miniRowServiceIdentifier(item_) == QLatin1String("twitter")
            ? QStringLiteral("new-attribution-tiny-reply-mask.png")
            : QStringLiteral("new-attribution-tiny-comment-mask.png");
    } else if (const auto service = miniRowServiceOfItem(item_)) {
        mask = service->commentMaskName();
    }
    applyButtonAppearance(*button, miniCommentButtonTitle(), mask, QString());
}

// The tiny row uses one share icon for every service; at full size the service chooses. The button
// has no selected images of its own.
void TSMiniSocialButtonsView::updateMiniShareButtonAppearance()
{
    auto* button = miniShareButton();
    button->setTitleFontWeight(buttonTitleFontWeight());
    QString mask;
    if (useTinyButtons_)
        mask = QStringLiteral("new-attribution-tiny-retweet-mask.png");
    else if (const auto service = miniRowServiceOfItem(item_))
        mask = service->shareMaskName();
    applyButtonAppearance(*button, miniShareButtonTitle(), mask, QString());
}

// Send has no count and uses the same icon at both sizes, so it needs neither a title weight nor a
// service.
void TSMiniSocialButtonsView::updateMiniSendButtonAppearance()
{
    applyButtonAppearance(
        *miniSendButton(), QString(), QStringLiteral("new-attribution-send-mask.png"), QString());
}

void TSMiniSocialButtonsView::updateMiniShoppingButtonAppearance()
{
    auto* button = miniShoppingButton();
    // Style 1 draws the tag against the page colour; the other styles use the tag's own background
    // colour.
    button->setOpaque(buttonStyle_ == 1);
    button->setTitle(shoppingButtonPriceString_, platform::ControlStateNormal);
    button->updateAppearance();
    // The fit comes last so that it measures the new price and the current insets.
    button->sizeToFit();
}

// Adds up the frames as they stand, without refreshing them, so the update methods have to run
// first for the sum to match the current titles. A button made here for the first time still has
// an empty frame and adds no width of its own.
float TSMiniSocialButtonsView::preferredWidth()
{
    struct Shown {
        platform::View* button;
        QString title;
    };
    std::vector<Shown> shown;
    if (shouldShowMiniLikeButton())
        shown.push_back({ miniLikeButton(), miniLikeButtonTitle() });
    if (shouldShowMiniCommentButton())
        shown.push_back({ miniCommentButton(), miniCommentButtonTitle() });
    if (shouldShowMiniShareButton())
        shown.push_back({ miniShareButton(), miniShareButtonTitle() });
    if (shouldShowMiniSendButton())
        shown.push_back({ miniSendButton(), QString() });
    if (shouldShowMiniShoppingButton())
        shown.push_back({ miniShoppingButton(), shoppingButtonPriceString_ });
    float width = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        width += shown[i].button->frame().size.width;
        // No gap follows the last button. A titled like of 30, a bare comment of 16 and a send of
        // 18 give 30 + 20 + 16 + 24 + 18 = 108.
        if (i + 1 < shown.size())
            width += miniButtonToButtonWithLeftButtonTitle(shown[i].title);
    }
    return width;
}

// True only if there is a price to protect and the whole row does not fit; a row exactly as wide
// as needed keeps all its buttons. With a preferred width of 180, a width of 150 leaves just the
// tag. Without a price, layoutSubviews drops the buttons that do not fit one at a time.
bool TSMiniSocialButtonsView::shouldForceHideAllOtherButtonsToFitShoppingButtonInWidth(float width)
{
    return width < preferredWidth() && shouldShowMiniShoppingButton();
}

platform::Size TSMiniSocialButtonsView::sizeThatFits(platform::Size size) const
{
    // Measuring makes the buttons and brings their titles and images up to date, as a layout would.
    auto* self = const_cast<TSMiniSocialButtonsView*>(this);
    // The updates come before any width is read, because preferredWidth trusts the frames they
    // leave behind. Only buttons that would be shown are made and refreshed.
    if (self->shouldShowMiniLikeButton())
        self->updateMiniLikeButtonAppearance();
    if (self->shouldShowMiniCommentButton())
        self->updateMiniCommentButtonAppearance();
    if (self->shouldShowMiniShareButton())
        self->updateMiniShareButtonAppearance();
    if (self->shouldShowMiniSendButton())
        self->updateMiniSendButtonAppearance();
    if (self->shouldShowMiniShoppingButton())
        self->updateMiniShoppingButtonAppearance();
    const float height = useTinyButtons_ ? 18 : 32;
    // The offered width counts as a real limit, even 0: with a price set, the answer is then the
    // tag's width alone. Without a price the full preferred width is returned, even if it is
    // larger than what was offered.
    if (self->shouldForceHideAllOtherButtonsToFitShoppingButtonInWidth(size.width))
        return platform::Size(self->miniShoppingButton()->frame().size.width, height);
    return platform::Size(self->preferredWidth(), height);
}

// Places the shown buttons from the left edge, each centred vertically, and moves x on only after
// a button that stays visible. The price tag comes last and takes the next free position.
void TSMiniSocialButtonsView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect b = bounds();
    float x = b.origin.x;
    const bool forced = shouldForceHideAllOtherButtonsToFitShoppingButtonInWidth(b.size.width);
    // A slot holds pointers to methods instead of a button, so listing it makes nothing; the
    // getter runs only for a slot that is shown. A null title, as for send, counts as empty and
    // gives the 24-point gap.
    struct Slot {
        bool show;
        TSMiniSocialButton* (TSMiniSocialButtonsView::*button)();
        void (TSMiniSocialButtonsView::*update)();
        QString (TSMiniSocialButtonsView::*title)() const;
    };
    const Slot rowSlots[] = {
        { shouldShowMiniLikeButton(), &TSMiniSocialButtonsView::miniLikeButton,
            &TSMiniSocialButtonsView::updateMiniLikeButtonAppearance,
            &TSMiniSocialButtonsView::miniLikeButtonTitle },
        { shouldShowMiniCommentButton(), &TSMiniSocialButtonsView::miniCommentButton,
            &TSMiniSocialButtonsView::updateMiniCommentButtonAppearance,
            &TSMiniSocialButtonsView::miniCommentButtonTitle },
        { shouldShowMiniShareButton(), &TSMiniSocialButtonsView::miniShareButton,
            &TSMiniSocialButtonsView::updateMiniShareButtonAppearance,
            &TSMiniSocialButtonsView::miniShareButtonTitle },
        { shouldShowMiniSendButton(), &TSMiniSocialButtonsView::miniSendButton,
            &TSMiniSocialButtonsView::updateMiniSendButtonAppearance, nullptr },
    };
    // Must keep the same order as rowSlots, since both are read with the same index. It reaches
    // the members directly, so hiding a button never makes one.
    const std::shared_ptr<TSMiniSocialButton>* existing[]
        = { &likeButton_, &commentButton_, &shareButton_, &sendButton_ };
    for (std::size_t i = 0; i < std::size(rowSlots); ++i) {
        const Slot& slot = rowSlots[i];
        if (!slot.show || forced) {
            if (*existing[i])
                (*existing[i])->setHidden(true);
            continue;
        }
        TSMiniSocialButton* button = (this->*slot.button)();
        // The context is what a tap later reads to find the item, so it is renewed on each pass
        // for a row that has been handed another item.
        button->setContext(item_);
        button->setStyle(buttonStyle_);
        (this->*slot.update)();
        setFrameOriginX(button, x);
        centerVertically(button);
        // In a row from 0 to 100, a titled like of 40 sets x to 60. A comment of 50 would end at
        // 110 and is hidden, x stays at 60, and a send of 30 ends at 90 and is shown.
        if (button->frame().maxX() > b.maxX()) {
            // Past the edge: hidden, and a smaller button after it may still take the room.
            button->setHidden(true);
            continue;
        }
        button->setHidden(false);
        x = button->frame().maxX()
            + miniButtonToButtonWithLeftButtonTitle(slot.title ? (this->*slot.title)() : QString());
    }
    // If the tag has pushed out the other buttons, x is still at the left edge and the tag starts
    // there. A tag that is too wide even so is hidden, leaving the row blank.
    if (shouldShowMiniShoppingButton()) {
        TSMiniShoppingButton* price = miniShoppingButton();
        updateMiniShoppingButtonAppearance();
        setFrameOriginX(price, x);
        centerVertically(price);
        price->setHidden(price->frame().maxX() > b.maxX());
    } else if (shoppingButton_) {
        shoppingButton_->setHidden(true);
    }
}

void TSMiniSocialButtonsView::miniLikeButtonTapped(platform::Control* sender)
{
    // Holds the row until the method returns, since the delegate may drop the last other reference
    // to it during the call.
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    auto* button = dynamic_cast<TSButton*>(sender);
    if (!delegate || !button)
        return;
    // Uses the item stored on the button at layout, not item_, so a tap between setItem and the
    // next layout acts on the item the button was placed for. The like state is read now, and a
    // missing item counts as not liked.
    const auto item = std::dynamic_pointer_cast<TSItem>(button->context());
    if (item && item->isLikedByUser(TSCurrentUser::current()))
        delegate->miniSocialButtonsViewUnlikeButtonTapped(*this, button);
    else
        delegate->miniSocialButtonsViewLikeButtonTapped(*this, button);
}

// As with share, send and price, the row changes nothing itself and leaves the action to the
// delegate. Without a delegate the tap does nothing.
void TSMiniSocialButtonsView::miniCommentButtonTapped(platform::Control* sender)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsViewCommentButtonTapped(*this, dynamic_cast<TSButton*>(sender));
}

void TSMiniSocialButtonsView::miniShareButtonTapped(platform::Control* sender)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsViewShareButtonTapped(*this, dynamic_cast<TSButton*>(sender));
}

void TSMiniSocialButtonsView::miniSendButtonTapped(platform::Control* sender)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsViewSendButtonTapped(*this, dynamic_cast<TSButton*>(sender));
}

void TSMiniSocialButtonsView::miniShoppingButtonTapped(platform::Control* sender)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->miniSocialButtonsViewShoppingButtonTapped(*this, dynamic_cast<TSButton*>(sender));
}

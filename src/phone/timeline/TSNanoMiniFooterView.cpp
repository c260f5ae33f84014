/*
 * Lays out a one-line strip that credits an item: an optional avatar at the left, the attribution
 * text, and an optional flip button at the right. The item leads to a source item and an author
 * item, and these decide the text, the avatar, the service icon and whether flipping is offered.
 * Both items and the built text are kept from the first time they are asked for, so item, feed and
 * translucency have to be set before the first layout or query. Subviews are made when a layout
 * first needs them, and later only hidden or shown.
 */
#include "TSNanoMiniFooterView.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Screen.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "user/TSService.h"

#include <limits>

namespace {
// As tall as the strip itself, so at the strip's own height of 21 the avatar's vertical offset
// comes to (21 - 21) / 2 = 0.
constexpr float kNanoMiniFooterAvatarSize = 21;
constexpr float kNanoMiniFooterAvatarGap = 4;
constexpr platform::ControlAction kNanoMiniFooterFlipTapped { "flipButtonTapped:" };

// A null item gives an empty name, which callers can treat just like an item without an author.
QString miniFooterAuthorName(const std::shared_ptr<TSItem>& item)
{
    return item ? TSAttributionController::displayedAuthorNameForItem(item) : QString();
}
} // namespace

TSNanoMiniFooterView::TSNanoMiniFooterView()
{
    // The strip is one element for a screen reader: its attribution and date in one label.
    setIsAccessibilityElement(true);
    // The strip does not open the sheet itself: it sends the action up the responder chain from
    // here, with the tapped button as sender, and leaves it to a responder above.
    handle(kNanoMiniFooterFlipTapped,
        [this](platform::Control* sender) { ts_onResponderChain(this, kTSShowQuickPickUI, sender); });
}

TSNanoMiniFooterView::~TSNanoMiniFooterView() = default;

void TSNanoMiniFooterView::setItem(std::shared_ptr<TSItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    item_ = std::move(item);
}

std::shared_ptr<TSItem> TSNanoMiniFooterView::sourceItem()
{
    // The flag is separate from the pointer because null is a valid answer; testing the pointer
    // alone would repeat the lookup each time for a strip without an item.
    if (!sourceItemKnown_) {
        sourceItemKnown_ = true;
        sourceItem_ = item_ && item_->primarySourceItem() ? item_->primarySourceItem() : item_;
    }
    return sourceItem_;
}

std::shared_ptr<TSItem> TSNanoMiniFooterView::authorItem()
{
    if (!authorItemKnown_) {
        authorItemKnown_ = true;
        // Whenever there is a source item it is also the author, so for an item that came through
        // a social post the poster is credited, not the site.
        authorItem_ = sourceItem();
        if (!authorItem_) {
            auto picture = std::dynamic_pointer_cast<TSPicture>(item_);
            authorItem_
                = picture && picture->album() ? std::static_pointer_cast<TSItem>(picture->album()) : item_;
        }
    }
    return authorItem_;
}

std::shared_ptr<TSItem> TSNanoMiniFooterView::authoredItemToDisplayForTapOnSubview(platform::View* subview)
{
    // Null, for a null subview or one outside the strip, tells the caller that the tap was not on
    // the strip.
    return subview && subview->isDescendantOfView(this) ? authorItem() : nullptr;
}

bool TSNanoMiniFooterView::shouldShowAttributionLabel()
{
    // Asking this builds the text if it does not exist yet. A text can exist and still be empty,
    // as for a single-contributor feed, so the length is what decides.
    const auto& text = attributionAttributedString();
    return text && text->length() > 0;
}

bool TSNanoMiniFooterView::shouldShowFlipButton()
{
    // The button needs three things at once: the owner has not hidden it, the preference allows
    // it, and the author item exists and can be flipped.
    auto author = authorItem();
    return !forceHideFlipButton_ && TSPreferences::sharedInstance()->shouldShowFlipButton() && author
        && author->canFlip();
}

std::shared_ptr<TSImageReference> TSNanoMiniFooterView::authorAvatarImage()
{
    auto author = authorItem();
    if (!author)
        return nullptr;
    // A status shows its writer's own picture; anyone else the picture of their section.
    if (std::dynamic_pointer_cast<TSStatusUpdate>(author))
        return author->authorImage();
    // An author without a section link has no picture, and for items other than a status that also
    // removes the avatar.
    const auto link = author->authorSectionLink();
    return link ? link->sectionImage() : nullptr;
}

std::shared_ptr<TSService> TSNanoMiniFooterView::serviceOfItem(const std::shared_ptr<TSItem>& item)
{
    // Null comes back for a null item, when there is no catalogue, and when the catalogue's entry
    // is not a TSService; callers have to test the result.
    const auto catalogue = TSServiceCatalogue::shared();
    return item && catalogue
        ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(item->serviceName()))
        : nullptr;
}

std::shared_ptr<TSRemoteImage> TSNanoMiniFooterView::authorServiceImage()
{
    const auto service = serviceOfItem(authorItem());
    // The cast turns an icon of another image kind into null, so this can be null even where
    // shouldShowServiceImageForItem says yes; socialAttributionString therefore tests it again.
    return service ? std::dynamic_pointer_cast<TSRemoteImage>(service->serviceIconForSize(16)) : nullptr;
}

bool TSNanoMiniFooterView::shouldShowServiceImageForItem(const std::shared_ptr<TSItem>& item)
{
    // A null item passes through both the lookup and the cast as null, so the answer is then
    // false.
    const auto service = serviceOfItem(item);
    return std::dynamic_pointer_cast<TSStatusUpdate>(item) && service && service->serviceIconForSize(16);
}

bool TSNanoMiniFooterView::shouldShowAuthorAvatarView()
{
    // A status gets its avatar whatever its picture turns out to be. Another item needs a primary
    // source, a picture to show, and a service that is not a subscription one.
    auto author = authorItem();
    if (std::dynamic_pointer_cast<TSStatusUpdate>(author))
        return true;
    // A subscription service's writers are its own staff: the strip names them without a face.
    const auto service = serviceOfItem(author);
    return item_ && item_->primarySourceItem() && authorAvatarImage()
        && !(service && service->isSubscriptionService());
}

const std::shared_ptr<TSAttributedText>& TSNanoMiniFooterView::attributionAttributedString()
{
    // The choice rests on the item's primary source: with one, the poster's name is used; without
    // one, the item's own author, possibly linked. The result is kept, and with it the colours
    // picked for the translucency at that moment.
    if (!attributionAttributedString_)
        attributionAttributedString_
            = item_ && item_->primarySourceItem() ? socialAttributionString() : nonsocialAttributionString();
    return attributionAttributedString_;
}

std::shared_ptr<TSAttributedText> TSNanoMiniFooterView::socialAttributionString()
{
    auto text = std::make_shared<TSAttributedText>();
    const auto font = defaultFontOfSize(textFontSize(), 2);
    text->appendString(miniFooterAuthorName(authorItem()), font,
        translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
    text->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    // The status the story came through carries its network's icon after its writer's name.
    if (shouldShowServiceImageForItem(authorItem()))
        if (const auto icon = authorServiceImage()) {
            // The icon follows the font, two points smaller than its size: a 13-point font gives
            // an 11 by 11 icon.
            const float side = font->pointSize() - 2;
            text->appendImage(std::shared_ptr<const TSRemoteImage>(icon), platform::Size(side, side), 4, 1);
        }
    return text;
}

std::shared_ptr<TSAttributedText> TSNanoMiniFooterView::nonsocialAttributionString()
{
    auto text = std::make_shared<TSAttributedText>();
    // The empty name also covers a null item, so past the return below item_ can be used without a
    // test.
    const QString name = miniFooterAuthorName(item_);
    // A magazine or profile of one author names nobody: every item is theirs.
    if (name.isEmpty() || (feed_ && feed_->hasSingleContributor()))
        return text;
    const auto font = defaultFontOfSize(textFontSize(), 1);
    auto link = item_->authorSectionLink();
    auto section = feed_ ? feed_->section() : nullptr;
    // The name becomes a link only if it leads somewhere new: in the feed of the author's own
    // section the identifiers match and it stays plain text. Without a feed there is no section to
    // compare, and a non-empty address is enough.
    const bool linked = link && !link->showSectionURLString().isEmpty()
        && (!section || section->identifier() != link->identifier());
    if (linked)
        text->appendString(name, font,
            translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor(),
            link->showSectionURLString());
    else
        text->appendString(name, font,
            translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
    return text;
}

platform::Size TSNanoMiniFooterView::sizeThatFits(platform::Size size) const
{
    // The height is fixed whatever is offered; the width is taken as given.
    return platform::Size(size.width, kHeight);
}

// Works inwards from both ends: the flip button moves the right limit, the avatar moves the left
// one, and the label gets what remains. The label therefore has to come last.
void TSNanoMiniFooterView::layoutSubviews()
{
    TSView::layoutSubviews();
    // The earlier setting is saved and put back at the end, so that a caller that had already
    // turned animations off finds them still off. In between, frames change at once, even inside
    // an animated change of the parent.
    const bool animations = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    const platform::Rect b = bounds();
    float left = b.origin.x;
    float right = b.maxX();

    const bool flip = shouldShowFlipButton();
    if (flip) {
        if (!flipButton_) {
            flipButton_ = std::make_shared<TSButton>();
            flipButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                kNanoMiniFooterFlipTapped, platform::ControlEventTouchUpInside);
            addSubview(flipButton_);
        }
        // Set at each layout, not just on creation, so the button follows the current translucency
        // and background. It comes before sizeToFit, whose size is read next to place the button
        // at the right edge.
        flipButton_->setImageMaskName(
            QStringLiteral("icon-flip-mask.png"), translucent_ ? 1 : 0, false, backgroundColor());
        flipButton_->sizeToFit();
        const platform::Size size = flipButton_->frame().size;
        flipButton_->setFrame(platform::Rect(b.maxX() - size.width,
            b.origin.y + std::floor((b.size.height - size.height) / 2), size.width, size.height));
        // The icon is small; the finger gets more room than it shows.
        flipButton_->setHitInsets(platform::EdgeInsets(-12, -24, -12, -24));
        // Leaves 8 points between text and button: in a strip 300 wide with a button 20 wide, the
        // button starts at 280 and the text must end by 272.
        right = flipButton_->frame().origin.x - 8;
    }
    // Outside the branch above, so that a button made by an earlier layout disappears once it is
    // no longer wanted.
    if (flipButton_)
        flipButton_->setHidden(!flip);

    const bool avatar = shouldShowAuthorAvatarView();
    if (avatar) {
        if (!authorAvatarView_) {
            authorAvatarView_ = std::make_shared<TSAvatarView>();
            authorAvatarView_->setHitOutsets(platform::EdgeInsets(10, 10, 10, 10));
            addSubview(authorAvatarView_);
        }
        auto author = authorItem();
        authorAvatarView_->setImage(std::static_pointer_cast<platform::Object>(authorAvatarImage()));
        authorAvatarView_->setFrame(platform::Rect(b.origin.x,
            b.origin.y + std::floor((b.size.height - kNanoMiniFooterAvatarSize) / 2),
            kNanoMiniFooterAvatarSize, kNanoMiniFooterAvatarSize));
        // For bounds starting at 0 the text begins at 21 + 4 = 25; without an avatar it begins at
        // the left edge.
        left = authorAvatarView_->frame().maxX() + kNanoMiniFooterAvatarGap;
    }
    if (authorAvatarView_)
        authorAvatarView_->setHidden(!avatar);

    const bool label = shouldShowAttributionLabel();
    if (label) {
        if (!attributionLabel_) {
            attributionLabel_ = std::make_shared<TSLabel>();
            attributionLabel_->setMaxNumberOfLines(1);
            attributionLabel_->setShadowOffset(platform::Size(0, 1));
            addSubview(attributionLabel_);
        }
        attributionLabel_->setBackgroundColor(translucent_ ? platform::Color::clear() : backgroundColor());
        attributionLabel_->setOpaque(false);
        if (translucent_)
            attributionLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        attributionLabel_->setAttributedString(attributionAttributedString());
        // With the limits 25 and 272 the label may be 247 wide. The clamp to 0 keeps the width
        // from going negative in a strip too narrow for its button and avatar. The height starts
        // at 0 and the fitting below sets it, which is why the vertical centring has to follow.
        attributionLabel_->setFrame(platform::Rect(left, 0, std::max(0.f, right - left), 0));
        sizeToFitInWidth(attributionLabel_.get(), std::max(0.f, right - left));
        if (avatar)
            centerVerticallyWith(attributionLabel_.get(), authorAvatarView_.get());
        else
            centerVertically(attributionLabel_.get());
    }
    if (attributionLabel_)
        attributionLabel_->setHidden(!label);
    // Refreshed at each layout whether or not the label shows, since the strip is one element and
    // its subviews do not speak for themselves.
    setAccessibilityLabel(accessibilityLabelText());
    platform::View::setAnimationsEnabled(animations);
}

QString TSNanoMiniFooterView::accessibilityLabelText()
{
    auto source = sourceItem();
    const auto& text = attributionAttributedString();
    QString label = text ? text->string() : QString();
    // The date is that of the source item, so for a story that came through a post it tells when
    // the post was made. Without a source only the attribution's text is returned.
    if (source)
        ts_appendSpokenPart(label, QStringLiteral(" "),
            TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(source->postedDate()));
    return label;
}

/*
 * Lays out and measures a headline with an attribution line, a source block and optional buttons
 * around it, and passes taps on them to a weakly held delegate. Setters store state, mark the view
 * for layout and, where the headline's look changes, clear the label's attributed text, which is
 * rebuilt at the next measure or layout. The shouldShow methods decide what appears from the item
 * first and the delegate second, and both sizing and layout ask them, so the two agree. Several
 * parts are made on first need, even while measuring. Layout runs from the title outwards, because
 * the buttons, attribution line and source block take their positions from the title's frame.
 */
#include "pad/items/TSTitleView.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringLocalization.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/LinkSchemes.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"

#include <algorithm>
#include <cmath>

namespace {

// The same action values are registered with handle() in the constructor and given to addTarget()
// when the buttons are made; a press reaches its method only while both sides use the same one.
constexpr platform::ControlAction kShoppingButtonPressed { "shoppingButtonPressed:" };
constexpr platform::ControlAction kShowFullAlbumButtonPressed { "showFullAlbumButtonPressed:" };

constexpr float kTitleViewTitleGap = 4;
constexpr float kTitleViewAttributionGap = 2;
// Space kept between the end of the title's room and the leftmost button beside it;
// titleSizeThatFits adds it once, even when both buttons show.
constexpr float kButtonReserveSpacing = 6;
// Between the title and the column of the social row and the album button.
constexpr float kSocialColumnMargin = 14;
// Added on the left and top of the curator button only, see curatorButtonFlowAroundRect.
constexpr float kFlowAroundMargin = 6;
constexpr float kHeadlineSize = 30;

// Takes its argument by value because escapeHTMLEntities changes the string in place; the item's
// own text stays as it was.
QString escaped(QString text)
{
    escapeHTMLEntities(text);
    return text;
}

} // namespace

TSTitleView::TSTitleView(const platform::Rect& frame)
    : TSView(frame)
    , titleTextColor_(TSColorPalette::textColor())
{
    // The curator button lies against the right edge with a hit outset of 15, so part of its touch
    // area falls outside these bounds.
    setAllowSubviewHitOutsetsOutsideBounds(true);
    setClipsToBounds(true);
    titleLabel_ = std::make_shared<TSLabel>();
    addSubview(titleLabel_);
    handle(kShoppingButtonPressed, [this](platform::Control* sender) { shoppingButtonPressed(sender); });
    handle(kShowFullAlbumButtonPressed,
        [this](platform::Control* sender) { showFullAlbumButtonPressed(sender); });
}

TSTitleView::~TSTitleView() = default;

// --- Setters -----------------------------------------------------------------------------------

void TSTitleView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // Compares pointers, so an item changed in place and set again causes no new layout. The title
    // is not read from the item; the caller sets it with setTitle.
    if (item == item_)
        return;
    item_ = item;
    // Only parts that already exist are told; one made later takes item_ when it is created.
    if (primarySourceView_)
        primarySourceView_->setItem(item);
    if (socialButtonView_)
        socialButtonView_->setItem(item);
    setNeedsLayout();
}

void TSTitleView::setShowsSocialButtons(bool shows)
{
    TS_ASSERT_MAIN_THREAD();
    if (shows == showsSocialButtons_)
        return;
    showsSocialButtons_ = shows;
    // The flag and the row can differ: with no maker installed the flag is true and
    // socialButtonView_ stays null, so code that needs the row must test the pointer too.
    if (shows) {
        TS_ASSERT(!socialButtonView_, QStringLiteral("socialButtonView already exists"));
        if (const auto& make = TSItemViewCollaborators::makers().socialButtonRow) {
            socialButtonView_ = make();
            socialButtonView_->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
            socialButtonView_->setHidePickButton(!TSPreferences::sharedInstance()->shouldShowFlipButton());
            socialButtonView_->setItem(item_);
            // The row gets the feed only here, so the feed has to be set before the row is
            // switched on.
            socialButtonView_->setFeed(feed_);
            // Sized once, after its content is set. Layout later moves the row but keeps this
            // width and height, and sizeThatFits reads the height from the frame.
            socialButtonView_->sizeToFit();
            addSubview(socialButtonView_);
        }
    } else if (socialButtonView_) {
        socialButtonView_->removeFromSuperview();
        socialButtonView_.reset();
    }
    setNeedsLayout();
}

void TSTitleView::setTitle(const QString& title)
{
    // An equal text in a new string still rebuilds: the caller may have changed the font rules.
    if (title.isSharedWith(title_) && !title.isNull())
        return;
    // A null title always gets this far, even when the stored one is null too; title() then gives
    // "" to those who read it.
    title_ = title;
    setNeedsLayout();
    resetTitleLabelAttributedString();
}

std::shared_ptr<const platform::Font> TSTitleView::titleFont() const
{
    // Filled in on first read, hence the mutable field. Setting a null font therefore means going
    // back to the default headline font, not having no font.
    if (!titleFont_)
        titleFont_ = headlineFontOfSize(kHeadlineSize);
    return titleFont_;
}

void TSTitleView::setTitleFont(const std::shared_ptr<const platform::Font>& font)
{
    if (font == titleFont_)
        return;
    titleFont_ = font;
    setNeedsLayout();
    resetTitleLabelAttributedString();
}

void TSTitleView::setTitleTextColor(const platform::Color& color)
{
    if (color == titleTextColor_)
        return;
    titleTextColor_ = color;
    setNeedsLayout();
    resetTitleLabelAttributedString();
}

void TSTitleView::setTranslucent(bool translucent)
{
    if (translucent == translucent_)
        return;
    // Layout alone is enough here: the shadows, attribution colours, curator image and source
    // block all read the flag while laying out. The headline's colour does not depend on it and
    // stays as set by setTitleTextColor.
    translucent_ = translucent;
    setNeedsLayout();
}

void TSTitleView::setLightweight(bool lightweight)
{
    lightweight_ = lightweight;
    setNeedsLayout();
}

void TSTitleView::setShowsPhotoAlbumButton(bool shows)
{
    // The button's existence is the state, so there is no separate flag to keep in step.
    if (shows == showsPhotoAlbumButton())
        return;
    if (shows) {
        // The count is read once, while the button is made, so the item must be set before this
        // call. An item that is no group, or a group with a count of 0, gets the label without a
        // number; a group of 12 gets the format filled with 12.
        const auto group = std::dynamic_pointer_cast<TSGroup>(item_);
        const std::uint32_t count = group ? group->totalCount() : 0;
        const QString title
            = (count < 1 ? TSLocalizedStringForKey(QStringLiteral("SHOW_FULL_ALBUM"))
                         : platform::format(
                             TSLocalizedStringForKey(QStringLiteral("SHOW_N_PHOTOS_FORMAT")), int(count)))
            + QStringLiteral("  ");
        fullAlbumButton_ = std::make_shared<TSButton>();
        fullAlbumButton_->setAdjustsImageWhenHighlighted(false);
        fullAlbumButton_->titleLabel()->setFont(defaultFontOfSize(18, 1));
        // Names the base class to reach the two-argument setTitle; elsewhere TSButton is used
        // through its own one-argument version.
        fullAlbumButton_->platform::Button::setTitle(title, platform::ControlStateNormal);
        const platform::Color normal = TSColorPalette::tessaryLinkColor();
        const platform::Color highlighted = TSColorPalette::tessaryLinkBrightColor();
        fullAlbumButton_->setTitleColor(normal, platform::ControlStateNormal);
        fullAlbumButton_->setTitleColor(highlighted, platform::ControlStateHighlighted);
        fullAlbumButton_->setImage(imageWithMaskImageNamed(QStringLiteral("icon-forward-mask.png"), normal,
                                       std::nullopt, backgroundColor()),
            platform::ControlStateNormal);
        fullAlbumButton_->setImage(imageWithMaskImageNamed(QStringLiteral("icon-forward-mask.png"),
                                       highlighted, std::nullopt, backgroundColor()),
            platform::ControlStateHighlighted);
        // The image follows the text, and the two spaces that end the title keep them apart.
        fullAlbumButton_->setImageOnRight(true);
        fullAlbumButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kShowFullAlbumButtonPressed, platform::ControlEventTouchUpInside);
        fullAlbumButton_->sizeToFit();
        fullAlbumButton_->setHitOutset(16);
        addSubview(fullAlbumButton_);
    } else {
        fullAlbumButton_->removeFromSuperview();
        fullAlbumButton_.reset();
    }
    setNeedsLayout();
}

// --- Lazily made parts -------------------------------------------------------------------------

const std::shared_ptr<TSPrimarySourceView>& TSTitleView::primarySourceView()
{
    // Calling this is not a plain read: the first call creates the block and adds it as a subview.
    // Use existingPrimarySourceView() to look without creating.
    if (!primarySourceView_) {
        primarySourceView_ = TSPrimarySourceView::create();
        primarySourceView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
        primarySourceView_->setFrame(bounds());
        primarySourceView_->setDelegate(
            std::static_pointer_cast<TSPrimarySourceViewDelegate>(sharedFrom(this)));
        // The lightweight flag and the feed are handed over only at creation, while setItem keeps
        // the item current afterwards.
        primarySourceView_->setLightweight(lightweight_);
        primarySourceView_->setFeed(feed_);
        primarySourceView_->setItem(item_);
        addSubview(primarySourceView_);
    }
    return primarySourceView_;
}

const std::shared_ptr<TSButton>& TSTitleView::curatorButton()
{
    // The rule guards creation only. Once made, the button is returned even when it should not
    // show, which is why callers test shouldShowCuratorButton() before they use it.
    if (!curatorButton_ && shouldShowCuratorButton()) {
        curatorButton_ = std::make_shared<TSButton>();
        curatorButton_->setExclusiveTouch(false);
        curatorButton_->setContext(item_);
        curatorButton_->setHitOutset(15);
        // No target: the root controller up the chain opens the flip sheet.
        curatorButton_->addTarget(nullptr, kTSShowFlipToMagazineView, platform::ControlEventTouchUpInside);
        addSubview(curatorButton_);
        updateCuratorButtonImage();
    }
    return curatorButton_;
}

void TSTitleView::updateCuratorButtonImage()
{
    if (!curatorButton_)
        return;
    // Run again on each layout that shows the button, as the image depends on translucent_ and the
    // background colour, and both can change after the button is made.
    curatorButton_->setImageMaskName(
        QStringLiteral("icon-flip-mask.png"), translucent_ ? 1 : 0, false, backgroundColor());
    // The new image may differ in size, so this has to come before the button's right edge is
    // placed.
    curatorButton_->sizeToFit();
}

const std::shared_ptr<TSButton>& TSTitleView::shoppingButton()
{
    // shouldShowShoppingButton() is true only with an item and a price text, so item_ can be used
    // below without another null check.
    if (!shoppingButton_ && shouldShowShoppingButton()) {
        shoppingButton_ = std::make_shared<TSButton>();
        shoppingButton_->titleLabel()->setFont(defaultFontOfSize(TSPrimarySourceView::metadataFontSize(), 2));
        shoppingButton_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
        shoppingButton_->setTitle(item_->priceString());
        shoppingButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kShoppingButtonPressed, platform::ControlEventTouchUpInside);
        addSubview(shoppingButton_);
        // titleSizeThatFits reads this frame's width to reserve room, possibly before any layout
        // has placed the button, so it must have its size on return.
        shoppingButton_->sizeToFit();
    }
    return shoppingButton_;
}

void TSTitleView::shoppingButtonPressed(platform::Control* sender)
{
    // The delegate is locked for the length of the call; if it is gone, the press is dropped. The
    // cast gives null for a sender that is not a TSButton, so the delegate can receive a null
    // button.
    if (const auto owner = delegate())
        owner->shoppingButtonPressed(*this, dynamic_cast<TSButton*>(sender));
}

void TSTitleView::showFullAlbumButtonPressed(platform::Control*)
{
    if (const auto owner = delegate())
        owner->showSectionForItem(*this, item_);
}

// --- As the attribution block's owner ----------------------------------------------------------

bool TSTitleView::shouldShowAuthorForPrimarySourceView(TSPrimarySourceView&)
{
    // A missing delegate means no here, whereas delegateAllows takes it as a yes.
    const auto owner = delegate();
    return owner && owner->shouldShowPrimarySourceAuthorForTitleView(*this);
}

bool TSTitleView::shouldShowDateForPrimarySourceView(TSPrimarySourceView&)
{
    const auto owner = delegate();
    return owner && owner->shouldShowDateForTitleView(*this);
}

bool TSTitleView::shouldShowPickButtonForPrimarySourceView(TSPrimarySourceView& view)
{
    // The row of social buttons, which brings its own flip button, is not offered here; the
    // attribution's mini button shows beside a shown author name.
    return view.shouldShowAuthorName();
}

void TSTitleView::socialAttributionViewTapped(
    TSPrimarySourceView&, platform::View* tappedView, const std::shared_ptr<TSItem>& item)
{
    if (const auto owner = delegate())
        owner->socialAttributionViewTapped(*this, tappedView, item);
}

// --- What shows --------------------------------------------------------------------------------

bool TSTitleView::delegateAllows(std::optional<bool> (TSTitleViewDelegate::*question)(TSTitleView&))
{
    // The member pointer picks which question is put. False forbids; true, no opinion and no
    // delegate all allow. Callers combine the result with their own rule by "and", so a delegate
    // can hide a part but cannot force an empty one to show.
    const auto owner = delegate();
    if (!owner)
        return true;
    return ((*owner).*question)(*this).value_or(true);
}

bool TSTitleView::shouldShowPrimarySourceView()
{
    if (!item_)
        return false;
    // Any one of the three is enough. A posting date counts only while the item does not hide it,
    // so an item with nothing but a hidden date has no source block.
    const bool hasSource = item_->primarySourceItem() || item_->authorSectionLink()
        || (item_->postedDate() && !item_->hideTimelineDate());
    return hasSource && delegateAllows(&TSTitleViewDelegate::shouldShowPrimarySourceForTitleView);
}

bool TSTitleView::shouldShowSiteAttribution()
{
    return item_ && !item_->siteAttributionText().isEmpty()
        && delegateAllows(&TSTitleViewDelegate::shouldShowSiteAttributionForTitleView);
}

bool TSTitleView::shouldShowAuthorAttribution()
{
    if (!item_ || item_->authorDisplayName().isEmpty())
        return false;
    // When the source carries the same author name, the item's is left out so that it is not given
    // twice. This holds even if the delegate keeps the source block hidden.
    const auto source = item_->primarySourceItem();
    if (source && source->authorDisplayName() == item_->authorDisplayName())
        return false;
    return delegateAllows(&TSTitleViewDelegate::shouldShowAuthorAttributionForTitleView);
}

bool TSTitleView::shouldShowVisibility()
{
    return !visibilityText().isEmpty()
        && delegateAllows(&TSTitleViewDelegate::shouldShowVisibilityForTitleView);
}

bool TSTitleView::shouldShowCuratorButton()
{
    // A flip button in the social row is the one flip button.
    if (socialButtonView_ && socialButtonView_->showsCuratorButton())
        return false;
    // Asking about the mini button creates the source block if it should show and does not exist
    // yet. That block's button wins over this one, and the delegate is asked only when neither of
    // the other flip buttons shows.
    if (shouldShowPrimarySourceView() && primarySourceView()->shouldShowMiniPickButton())
        return false;
    return delegateAllows(&TSTitleViewDelegate::shouldShowCuratorButtonForTitleView);
}

bool TSTitleView::shouldShowShoppingButton() const
{
    // Decided by the item alone; the delegate has no question for this button.
    return item_ && !item_->priceString().isEmpty();
}

bool TSTitleView::shouldShowSiteAttributionImage()
{
    // The image stands in the attribution line only while no source block shows below it.
    return shouldShowSiteAttribution() && !shouldShowPrimarySourceView();
}

QString TSTitleView::visibilityText() const
{
    if (!item_)
        return QString();
    // A source item takes full precedence: if its visibility name is empty, the result is empty,
    // with no fall back to the item's own.
    const auto source = item_->primarySourceItem();
    return (source ? source : item_)->visibilityDisplayName();
}

QString TSTitleView::attributionText()
{
    QString text;
    // This markup form serves for the emptiness tests and for measuring in titleMaxHeight; the
    // label itself shows attributionAttributedString(). Both must follow the same rules and
    // separators, or the measured line and the shown one drift apart.
    if (shouldShowSiteAttribution()) {
        const QString site = escaped(item_->siteAttributionText());
        if (shouldHyperlinkSiteAttribution_)
            text += platform::format(
                QStringLiteral("<a href=\"%@\">%@</a>"), escaped(item_->sourceURLString()), site);
        else
            text += site;
    }
    if (shouldShowAuthorAttribution()) {
        // Separators are added only after existing text: site "A" and author "B" give "A / B",
        // while author "B" alone gives "B".
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += escaped(item_->authorDisplayName());
    }
    if (shouldShowVisibility()) {
        if (!text.isEmpty())
            text += escaped(TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR")));
        text += escaped(visibilityText());
    }
    return text;
}

std::shared_ptr<const platform::Font> TSTitleView::attributionFont() const
{
    // Shared by the measuring in titleMaxHeight and the shown text, so that both use the same
    // font.
    return defaultFontOfSize(TSPrimarySourceView::metadataFontSize(), translucent_ ? 2 : 1);
}

std::shared_ptr<TSAttributedText> TSTitleView::attributionAttributedString()
{
    auto text = TSAttributedText::attributedStringWithText(QString());
    if (shouldShowSiteAttributionImage() && item_->authorImage())
        text->appendImage(
            std::shared_ptr<const TSRemoteImage>(item_->authorImage()), platform::Size(16, 16), 4, 1);
    // The same line attributionText() spells as markup, put together from its parts: the feed's
    // words never pass through a markup reader, which would turn their entities back into tags.
    const platform::Color textColor
        = translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor();
    const platform::Color linkColor
        = translucent_ ? TSColorPalette::tessaryLinkBrightColor() : TSColorPalette::tessaryLinkColor();
    const auto append = [&](const QString& part, const QString& url) {
        // Taken before the part is appended, so the link range begins at the part itself even when
        // an image stands in front of it.
        const int start = text->length();
        text->appendString(part, nullptr, textColor);
        if (!url.isEmpty() && !part.isEmpty())
            text->addURLsForRanges({ { { start, int(part.size()) }, url } }, linkColor);
    };
    bool empty = true;
    if (shouldShowSiteAttribution()) {
        const QString url = item_->sourceURLString();
        // The site becomes a link only when linking is on and ts_isAllowedLinkURL accepts the
        // address; otherwise it is appended as plain text.
        append(item_->siteAttributionText(),
            shouldHyperlinkSiteAttribution_ && ts_isAllowedLinkURL(url) ? url : QString());
        empty = item_->siteAttributionText().isEmpty();
    }
    if (shouldShowAuthorAttribution()) {
        if (!empty)
            append(QStringLiteral(" / "), QString());
        append(item_->authorDisplayName(), QString());
        empty = false;
    }
    if (shouldShowVisibility()) {
        if (!empty)
            append(TSLocalizedStringForKey(QStringLiteral("LIST_TAGS_SEPARATOR")), QString());
        append(visibilityText(), QString());
    }
    // Set last because the parts are appended with a null font; this one call covers them all.
    text->setFont(attributionFont());
    return text;
}

// --- Sizes -------------------------------------------------------------------------------------

void TSTitleView::updateTitleLabelAttributedStringIfNeeded()
{
    // A null string is the mark for "out of date", left by resetTitleLabelAttributedString().
    // Several setters in a row thus cost one rebuild, at the next measure or layout.
    if (titleLabel_->attributedString())
        return;
    auto text = TSAttributedText::attributedStringWithText(title(), titleFont(), titleTextColor_);
    // The line height factor is derived from the title's own characters, so it has to be worked
    // out again for each new title.
    text->setValue(TSAttributedText::Value(double(TSLabel::titleLineHeightMultipleForString(title()))),
        kTSLineHeightMultipleAttributeName);
    titleLabel_->setAttributedString(text);
}

void TSTitleView::resetTitleLabelAttributedString()
{
    titleLabel_->setAttributedString(nullptr);
}

float TSTitleView::titleMaxHeight()
{
    const platform::Rect b = bounds();
    // Takes from the current bounds what stands below the title. With a height of 200, an
    // attribution line of 16 leaves 200 - (16 + 2) = 182; a source block of 30, measured against
    // those 182, leaves 152; the title gap leaves 148.
    float height = b.height();
    const QString attribution = attributionText();
    if (!attribution.isEmpty())
        height -= TSLabel::sizeWithText(attribution, attributionFont(), b.width(), 1).height
            + kTitleViewAttributionGap;
    if (shouldShowPrimarySourceView())
        height -= primarySourceView()->sizeThatFits(platform::Size(b.width(), height)).height;
    if (!title().isEmpty())
        height -= kTitleViewTitleGap;
    // A view too low for its lower parts gives the title 0, not a negative height.
    return std::max(height, 0.0f);
}

float TSTitleView::socialColumnWidth() const
{
    if (!showsSocialButtons_ || !socialButtonView_)
        return 0;
    const float row = socialButtonView_->sizeThatFits(platform::Size()).width;
    // The row and the album button share one column, so the wider of them counts: 120 and 150 give
    // 150 + 14 = 164. Without the row the column is 0, even if the album button shows.
    return std::max(row, fullAlbumButton_ ? fullAlbumButton_->frame().width() : 0.0f) + kSocialColumnMargin;
}

platform::Size TSTitleView::titleSizeThatFits(platform::Size size)
{
    const float width = size.width - socialColumnWidth();
    // Must come before the next statement, which dereferences the attributed string that a setter
    // may have cleared.
    updateTitleLabelAttributedStringIfNeeded();
    // The line height is rounded up before it is multiplied, so the last allowed line is not cut
    // by a fraction: 34.2 becomes 35, and three lines get 105, unless size.height is less.
    const float maxHeight = std::min(
        std::ceil(titleLabel_->attributedString()->maxSingleLineHeight()) * float(titleMaxLineCount_),
        size.height);
    float reserve = 0;
    // Asking here also creates the buttons, already sized, so their widths are known before they
    // are placed.
    const bool curator = shouldShowCuratorButton() && curatorButton();
    const bool shopping = shouldShowShoppingButton() && shoppingButton();
    // With a shopping button of 60 and a curator button of 40 the reserve is 60 + 10 + 40 + 6 =
    // 116.
    if (curator && shopping)
        reserve = shoppingButton_->frame().width() + kButtonToButtonHorizontalSpacing
            + curatorButton_->frame().width() + kButtonReserveSpacing;
    else if (curator)
        reserve = curatorButton_->frame().width() + kButtonReserveSpacing;
    else if (shopping)
        reserve = shoppingButton_->frame().width() + kButtonReserveSpacing;
    const platform::Size room(width - reserve, maxHeight);
    if (titleClearance_.isEmpty())
        return titleLabel_->sizeThatFits(room);
    // Lines that pass the button laid over the title are shorter: measured as they are laid out,
    // across the room, so that the title's frame reaches the button it runs around.
    const platform::Path around = platform::Path::rect(titleClearance_);
    const platform::Size fitted = TSLabel::sizeWithAttributedString(
        titleLabel_->attributedString().get(), nullptr, room, 0, false, &around);
    // The width is that of the whole room, not of the fitted text. It is held at 0 or more, since
    // the reserve and the social column can exceed a narrow view.
    return platform::Size(std::max(room.width, 0.0f), fitted.height);
}

platform::Size TSTitleView::sizeThatFits(platform::Size size) const
{
    // Measuring can create the source block and the buttons and rebuild the title's text, so the
    // const is cast away; a call may add subviews.
    auto& self = const_cast<TSTitleView&>(*this);
    float height = 0;
    if (!self.attributionText().isEmpty()) {
        const auto attribution = self.attributionAttributedString();
        height += TSLabel::sizeWithAttributedString(attribution.get(), nullptr,
                      platform::Size(size.width, std::numeric_limits<float>::max()), 1, false)
                      .height
            + kTitleViewTitleGap;
    }
    float width = size.width;
    if (self.shouldShowPrimarySourceView()) {
        const platform::Size source = self.primarySourceView()->sizeThatFits(size);
        width = std::max(size.width, source.width);
        height += source.height;
    }
    if (!title().isEmpty())
        height += kTitleViewTitleGap;
    // The title is measured last, with what the other parts leave. Of 300, an attribution of 16 +
    // 4, a source of 30 and the title gap of 4 take 54, so the title may use up to 246; if it
    // needs 70, the height so far is 124.
    height += self.titleSizeThatFits(platform::Size(size.width, size.height - height)).height;
    // The column on the right stacks the row above the album button, so their heights are added,
    // then compared with the text's height: the taller side decides.
    if (socialButtonView_)
        height = std::max(height,
            socialButtonView_->frame().height()
                + (fullAlbumButton_ ? fullAlbumButton_->frame().height() : 0));
    else if (fullAlbumButton_)
        height = std::max(height, fullAlbumButton_->frame().height());
    if (self.shouldShowCuratorButton() && self.curatorButton())
        height = std::max(height, curatorButton_->frame().height());
    return platform::Size(width, height);
}

float TSTitleView::buttonHeight()
{
    const bool curator = shouldShowCuratorButton() && curatorButton();
    const bool shopping = shouldShowShoppingButton() && shoppingButton();
    // The taller of the two decides, so that both fit when they are lined up by their centres.
    if (curator && shopping)
        return std::max(curatorButton_->frame().height(), shoppingButton_->frame().height());
    if (curator)
        return curatorButton_->frame().height();
    if (shopping)
        return shoppingButton_->frame().height();
    return 0;
}

float TSTitleView::buttonOriginY()
{
    const platform::Rect title = titleLabel_->frame();
    // Lines up the button's bottom with the title's, but never starts above the title: a title
    // from 0 to 70 and a button of 30 give 40, while a title of height 20 gives 0 instead of -10.
    // The title's frame must be set first.
    return std::max(title.maxY() - buttonHeight(), title.minY());
}

platform::Rect TSTitleView::curatorButtonFlowAroundRect()
{
    if (!shouldShowCuratorButton() || !curatorButton())
        return platform::Rect();
    platform::Rect rect = curatorButton_->frame();
    // The rectangle grows to the left and upwards, while its right and bottom edges stay. A button
    // at (300, 60) of 40 by 30 gives (294, 54) of 46 by 36, still ending at 340 and 90.
    rect = platform::Rect(rect.minX() - kFlowAroundMargin, rect.minY() - kFlowAroundMargin,
        rect.width() + kFlowAroundMargin, rect.height() + kFlowAroundMargin);
    // The label wants the path in its own coordinates, so both the label and the button must
    // already have their frames.
    return convertRectToView(rect, titleLabel_.get());
}

// --- Layout ------------------------------------------------------------------------------------

void TSTitleView::layoutSubviews()
{
    TSView::layoutSubviews();
    // The title goes first because the button positions are read from its frame, and the curator
    // button goes before the shopping button, which is placed to its left.
    layoutTitleLabel();
    layoutSocialButtonView();
    layoutCuratorButton();
    layoutShoppingButton();
    platform::Rect flowAround = curatorButtonFlowAroundRect();
    // The clearance is used without conversion: the title starts at the corner of the bounds, so
    // with bounds that begin at zero the view's and the label's coordinates agree. Two rectangles
    // merge into their union, which also covers the space between them.
    if (!titleClearance_.isEmpty())
        flowAround = flowAround.isEmpty() ? titleClearance_ : flowAround.unionWith(titleClearance_);
    if (flowAround.width() > 0 && flowAround.height() > 0)
        titleLabel_->setFlowAroundPath(platform::Path::rect(flowAround));
    else
        titleLabel_->setFlowAroundPath(std::nullopt);
    // Must precede the source block, which is placed under the attribution label if there is one.
    layoutAttribution();
    layoutPrimarySourceView();
    layoutPhotoAlbumButton();
    // The source block is made late and can therefore be added above its siblings; this puts it
    // beneath them again.
    if (primarySourceView_)
        sendSubviewToBack(primarySourceView_.get());
}

void TSTitleView::layoutTitleLabel()
{
    titleLabel_->setOpaque(isOpaque());
    titleLabel_->setBackgroundColor(backgroundColor());
    if (translucent_)
        titleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
    else
        titleLabel_->setShadowColor(std::nullopt);
    titleLabel_->setShadowOffset(platform::Size(0, 1));
    updateTitleLabelAttributedStringIfNeeded();
    const platform::Size size = titleSizeThatFits(platform::Size(bounds().width(), titleMaxHeight()));
    titleLabel_->setFrame(platform::Rect(bounds().minX(), bounds().minY(), size.width, size.height));
}

void TSTitleView::layoutCuratorButton()
{
    const bool shows = shouldShowCuratorButton();
    if (shows && curatorButton()) {
        updateCuratorButtonImage();
        setRightEdge(curatorButton_.get(), bounds().maxX());
        setFrameOriginY(curatorButton_.get(), buttonOriginY());
    }
    // The button is hidden, not removed, so it can return without being made again.
    // layoutShoppingButton must therefore test isHidden() and not just the pointer.
    if (curatorButton_)
        curatorButton_->setHidden(!shows);
}

void TSTitleView::layoutShoppingButton()
{
    const bool shows = shouldShowShoppingButton();
    if (shows && shoppingButton()) {
        shoppingButton_->setOpaque(!translucent_);
        if (curatorButton_ && !curatorButton_->isHidden()) {
            // With the curator button starting at 560, this one ends at 550.
            setRightEdge(
                shoppingButton_.get(), curatorButton_->frame().minX() - kButtonToButtonHorizontalSpacing);
            centerVerticallyWith(shoppingButton_.get(), curatorButton_.get());
        } else {
            setRightEdge(shoppingButton_.get(), bounds().maxX());
            setFrameOriginY(shoppingButton_.get(), buttonOriginY());
        }
    }
    if (shoppingButton_)
        shoppingButton_->setHidden(!shows);
}

void TSTitleView::layoutAttribution()
{
    if (attributionText().isEmpty()) {
        if (attributionLabel_) {
            // Removed and not just hidden, because layoutPrimarySourceView takes the label's
            // existence to mean that the line takes up space.
            attributionLabel_->removeFromSuperview();
            attributionLabel_.reset();
        }
        return;
    }
    if (!attributionLabel_) {
        attributionLabel_ = std::make_shared<TSLabel>();
        attributionLabel_->setMaxNumberOfLines(1);
        addSubview(attributionLabel_);
    }
    attributionLabel_->setOpaque(isOpaque());
    attributionLabel_->setBackgroundColor(backgroundColor());
    if (translucent_)
        attributionLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
    else
        attributionLabel_->setShadowColor(std::nullopt);
    attributionLabel_->setShadowOffset(platform::Size(0, 1));
    attributionLabel_->setAttributedString(attributionAttributedString());
    const float x = titleLabel_->frame().minX();
    attributionLabel_->setFrame(
        platform::Rect(x, titleLabel_->frame().maxY() + kTitleViewAttributionGap, 0, 0));
    // The label starts with no size and grows to its text within the width right of x. Its top is
    // then set again, so it ends up exactly 2 below the title whatever the sizing did to the
    // frame.
    sizeToFitInWidth(attributionLabel_.get(), bounds().width() - x);
    setFrameOriginY(attributionLabel_.get(), titleLabel_->frame().maxY() + kTitleViewAttributionGap);
}

void TSTitleView::layoutPrimarySourceView()
{
    if (!shouldShowPrimarySourceView()) {
        // Made transparent and kept, so the next item with a source reuses it.
        if (primarySourceView_)
            primarySourceView_->setAlpha(0);
        return;
    }
    const auto& source = primarySourceView();
    source->setTranslucent(translucent_);
    // Gives the block its full width before it is measured; the final frame follows once the
    // height is known.
    source->setFrame(bounds());
    const float height = source->sizeThatFits(platform::Size(bounds().width(), bounds().height())).height;
    // For a title ending at 70 and an attribution line from 72 to 88, y is 88 + 2 + 4 = 94;
    // without that line it is 70 + 4 = 74. An empty title drops the 4.
    float y = attributionLabel_ ? attributionLabel_->frame().maxY() + kTitleViewAttributionGap
                                : titleLabel_->frame().maxY();
    if (!title().isEmpty())
        y += kTitleViewTitleGap;
    source->setFrame(platform::Rect(bounds().minX(), y, bounds().width(), height));
    source->setAlpha(1);
}

void TSTitleView::layoutSocialButtonView()
{
    if (!socialButtonView_)
        return;
    if (!showsSocialButtons_) {
        socialButtonView_->setAlpha(0);
        return;
    }
    setRightEdge(socialButtonView_.get(), bounds().maxX());
    // Lines of these scripts rise higher: the row comes down to meet them.
    if (ts_containsCJKCharacters(title()))
        socialButtonView_->setFrame(platform::Rect(socialButtonView_->frame().minX(), 6,
            socialButtonView_->frame().width(), socialButtonView_->frame().height()));
    socialButtonView_->setAlpha(1);
}

void TSTitleView::layoutPhotoAlbumButton()
{
    if (!fullAlbumButton_)
        return;
    // Follows the row's right edge when there is one, so the row has to be laid out earlier in the
    // same pass.
    setRightEdge(
        fullAlbumButton_.get(), socialButtonView_ ? socialButtonView_->frame().maxX() : bounds().maxX());
    setBottomEdge(fullAlbumButton_.get(), bounds().maxY());
}

QString TSTitleView::accessibilityLabel()
{
    QString label = title();
    // Creates the source block if it does not exist yet, so even asking for the spoken label can
    // add a subview.
    ts_appendSpokenPart(label, QStringLiteral(". "), primarySourceView()->accessibilityLabel());
    return label;
}

void TSTitleView::tryShowHint()
{
    // Reads the field and not curatorButton(), so a hint does not bring a button into being; the
    // source block below is made if needed.
    if (curatorButton_)
        TSHinting::tryShowHintWithTag(curatorButton_.get(), QStringLiteral("curatorButton"));
    primarySourceView()->tryShowHint();
}

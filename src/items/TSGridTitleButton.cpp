/*
 * Lays a section title, or a publisher's logotype in its place, at the left of a button with a
 * down arrow after it. Feed, translucency, highlight and enabled state are the inputs; their
 * setters only mark the layout as needed on a change, and layoutSubviews then picks images,
 * colours and frames afresh. sizeThatFits and layoutSubviews go through the same helpers for arrow
 * room and font size, so a change to a helper moves both together. titleViewCenterXOffset reads
 * frames, so it has meaning only after a layout.
 */
#include "items/TSGridTitleButton.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/ImageView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHinting.h"

#include <cfloat>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

using LogotypeSlot = TSGridTitleButton::LogotypeProvider;

platform::InstalledSlot<LogotypeSlot>& logotypeSlot()
{
    return platform::installedSlot<LogotypeSlot>();
}

constexpr float kPhoneTitleFontSize = 16;
constexpr float kPhoneMinimumTitleFontSize = 14;

// Added to the y of the logotype and the arrow on a phone; the title label is centred without it.
float idiomExtraShift()
{
    return TSIsPhoneIdiom() ? 2 : 0;
}

// Negative when the content is taller than its container: 30 in 20 gives -5, so it overhangs
// equally above and below.
float roundedCentre(float container, float height)
{
    return TSRoundToScreenGrid((container - height) / 2);
}

// A title's width on one line at the phone's largest title size. Each page's header makes its title
// button afresh and measures and lays it out several times with the same title, so the last title
// measured (at the screen's scale, which rounds the lines) is kept.
float phoneTitleWidth(const QString& text)
{
    // The statics below are one cache for all buttons and have no lock, so the main thread alone
    // may enter.
    TS_ASSERT_MAIN_THREAD();
    static QString measured;
    static float scale = 0;
    static float width = 0;
    const float screenScale = platform::DeviceInfo::current()->screenScale();
    // A null QString compares equal to an empty one, so isNull is what tells "nothing measured
    // yet" from an empty title.
    if (measured.isNull() || measured != text || scale != screenScale) {
        width
            = TSLabel::sizeWithText(text, sectionTitleFontOfSize(kPhoneTitleFontSize), Size(FLT_MAX, FLT_MAX))
                  .width;
        // A null title is kept as an empty, non-null one; otherwise the isNull test would measure
        // it again on each call.
        measured = text.isNull() ? QStringLiteral("") : text;
        scale = screenScale;
    }
    return width;
}

} // namespace

// Marks no layout: a button already on screen takes up a new provider's logotype at its next
// layout.
void TSGridTitleButton::setLogotypeProvider(LogotypeProvider provider)
{
    logotypeSlot().set(std::move(provider));
}

TSGridTitleButton::TSGridTitleButton(const Rect& frame)
    : TSButton(frame)
{
    // Created here but added as a subview only by the first layout that shows a title. It takes no
    // touches, so that they reach the button.
    sectionTitleLabel_ = std::make_shared<TSLabel>(Rect());
    sectionTitleLabel_->setUserInteractionEnabled(false);
    sectionTitleLabel_->setMaxNumberOfLines(TSIsPhoneIdiom() ? 2 : 1);
}

TSGridTitleButton::~TSGridTitleButton() = default;

void TSGridTitleButton::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (feed == feed_)
        return;
    feed_ = feed;
    setNeedsLayout();
}

void TSGridTitleButton::setTranslucent(bool translucent)
{
    if (translucent == translucent_)
        return;
    translucent_ = translucent;
    setNeedsLayout();
}

void TSGridTitleButton::setHighlighted(bool highlighted)
{
    // Read before the base call, which changes the state; afterwards old and new could not be told
    // apart. The layout is needed because the title colour and the tinted arrow are chosen there.
    const bool changed = highlighted != isHighlighted();
    TSButton::setHighlighted(highlighted);
    if (changed)
        setNeedsLayout();
}

void TSGridTitleButton::setEnabled(bool enabled)
{
    // As with the highlight, the old state must be read first. Being enabled decides whether the
    // arrow shows, and so how much room the title gets.
    const bool changed = enabled != isEnabled();
    TSButton::setEnabled(enabled);
    if (changed)
        setNeedsLayout();
}

QString TSGridTitleButton::titleText() const
{
    const auto section = feed_ ? feed_->section() : nullptr;
    return section ? section->displayName() : QString();
}

platform::View* TSGridTitleButton::titleView() const
{
    // Null when a logotype is due but no layout has made its view yet; titleViewCenterXOffset then
    // answers 0.
    if (shouldShowLogotypeImage())
        return logotypeImageView_.get();
    return sectionTitleLabel_.get();
}

float TSGridTitleButton::titleViewCenterXOffset() const
{
    const platform::View* view = titleView();
    if (!view)
        return 0;
    // Positive when the title's centre lies left of the button's. In a button 114 wide with a
    // label at x 8 and 82 wide, 57 - 49 gives 8.
    const Rect b = bounds();
    return (b.origin.x + b.size.width / 2) - (view->frame().origin.x + view->frame().size.width / 2);
}

std::shared_ptr<platform::Image> TSGridTitleButton::logotypeImage() const
{
    const auto section = feed_ ? feed_->section() : nullptr;
    if (!section)
        return nullptr;
    // The provider goes first; when it has no image for the service, the lookup falls through to
    // the built-in logotypes.
    if (const auto provider = logotypeSlot().get()) {
        if (auto image = provider(section->serviceName(), translucent_))
            return image;
    }
    if (section->partnerIdentifier() == QStringLiteral("cnn")) {
        const bool phone = TSIsPhoneIdiom();
        if (translucent_)
            return ts_imageNamed(phone ? QStringLiteral("cnn-transparent-iphone-white.png")
                                       : QStringLiteral("cnn-transparent-white.png"));
        return ts_imageNamed(
            phone ? QStringLiteral("cnn-transparent-iphone.png") : QStringLiteral("cnn-transparent.png"));
    }
    return nullptr;
}

// Looks the image up on each call, so the provider is asked several times per layout. A section
// without an image shows its title, whatever its flag says.
bool TSGridTitleButton::shouldShowLogotypeImage() const
{
    const auto section = feed_ ? feed_->section() : nullptr;
    if (!section || !logotypeImage())
        return false;
    // A publisher's own main section always shows its logotype; its other sections only on request.
    if (section->identifier() == section->serviceName())
        return true;
    // A missing flag, or one not stored as a bool, counts as off.
    const platform::Value flag = section->sectionInfo().value(QStringLiteral("showLogotypeImage"));
    return flag.isBool() && flag.toBool();
}

// Holds for the logotype too: a section with a logotype but an empty display name gets no arrow.
bool TSGridTitleButton::shouldShowDownArrow() const
{
    return isEnabled() && !titleText().isEmpty();
}

float TSGridTitleButton::titleToDownArrowMargin() const
{
    return TSIsPhoneIdiom() ? 6 : 8;
}

platform::Color TSGridTitleButton::titleTextColor() const
{
    if (isHighlighted())
        return TSColorPalette::buttonHighlightedColor();
    return translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
}

// The arrow is a mask tinted with the state's colour and made against the current background
// colour, so the background must be set before the image is made for display.
std::shared_ptr<platform::Image> TSGridTitleButton::downArrowImage() const
{
    const QString mask = TSIsPhoneIdiom() ? QStringLiteral("nano-timeline-subnav-down-arrow.png")
                                          : QStringLiteral("icon-fss-big-arrow.png");
    const platform::Color color = isHighlighted()
        ? TSColorPalette::buttonHighlightedColor()
        : (translucent_ ? TSColorPalette::buttonWhiteColor() : TSColorPalette::buttonColor());
    std::optional<platform::Color> shadow;
    if (translucent_)
        shadow = TSColorPalette::buttonTranslucentShadowColor();
    return imageWithMaskImageNamed(mask, color, shadow, backgroundColor());
}

std::shared_ptr<TSAttributedText> TSGridTitleButton::titleAttributedStringWithinSize(Size size) const
{
    const QString text = titleText();
    float fontSize = sectionTitleFontSize();
    if (TSIsPhoneIdiom()) {
        // One step down, from the largest size to the smallest, where the title is wider than the room.
        static_assert(kPhoneTitleFontSize - 2 == kPhoneMinimumTitleFontSize);
        // Only the width counts, not the height. A title 210 wide in 200 drops to 14 even if that
        // still does not fit; the label's second line then takes the rest.
        fontSize = phoneTitleWidth(text) > size.width ? kPhoneMinimumTitleFontSize : kPhoneTitleFontSize;
    }
    auto string = TSAttributedText::attributedStringWithText(
        text, sectionTitleFontOfSize(fontSize), titleTextColor());
    string->setTextAlignment(TSTextAlignment::Center);
    return string;
}

// Callers take off kContentHorizontalInset first. On a phone with an arrow 10 wide, 200 becomes
// 200 - (6 + 10) = 184. The width can go below zero in a very narrow container, so layoutSubviews
// clamps it.
Size TSGridTitleButton::maximumTextSizeInContainerSize(Size size) const
{
    if (!shouldShowTitleLabel())
        return Size();
    float width = size.width;
    if (shouldShowDownArrow()) {
        const auto arrow = downArrowImage();
        width -= titleToDownArrowMargin() + (arrow ? arrow->size().width : 0);
    }
    return Size(width, size.height);
}

Size TSGridTitleButton::textSizeWithinSize(Size size) const
{
    const Size area = maximumTextSizeInContainerSize(size);
    const auto string = titleAttributedStringWithinSize(area);
    // In an area 184 wide, a text of 80.3 gives 81 + 1 = 82, while one of 183.5 would give 185 and
    // is held to 184. The inner max keeps the limit from falling below the measured text.
    const Size text = TSLabel::sizeWithAttributedString(string.get(), nullptr, area,
        sectionTitleLabel_->maxNumberOfLines(), sectionTitleLabel_->useConstantLineHeight());
    // A point of slack, within the area: a label framed at exactly its measured width may end its
    // line early.
    return Size(std::min(std::ceil(text.width) + 1, std::max(text.width, area.width)), text.height);
}

// Adds up arrow, content and inset. On a phone offered 216, with an arrow 10 wide and a text of
// 80.3, that is 16 + 82 + 16 = 114. The arrow's height is not counted.
Size TSGridTitleButton::sizeThatFits(Size size) const
{
    float width = 0;
    float height = 0;
    if (shouldShowDownArrow()) {
        const auto arrow = downArrowImage();
        width = titleToDownArrowMargin() + (arrow ? arrow->size().width : 0);
    }
    if (shouldShowTitleLabel()) {
        const Size text = textSizeWithinSize(Size(size.width - kContentHorizontalInset, size.height));
        width += text.width + kContentHorizontalInset;
        height = std::max(0.0f, text.height);
    }
    if (shouldShowLogotypeImage()) {
        const auto logotype = logotypeImage();
        const Size s = logotype ? logotype->size() : Size();
        width += s.width + kContentHorizontalInset;
        height = std::max(height, s.height);
    }
    // A maxWidth_ of 0 means no limit.
    if (maxWidth_ > 0 && width > maxWidth_)
        width = maxWidth_;
    return Size(width, height);
}

void TSGridTitleButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const Rect b = bounds();

    // Comes before the arrow and the label, since both take over the background colour set here.
    if (translucent_) {
        setBackgroundColor(platform::Color::clear());
        setOpaque(false);
    } else {
        setBackgroundColor(TSColorPalette::pageColor());
        setOpaque(true);
    }

    // Set for a logotype as well, so the section's name is spoken where only a picture shows.
    setAccessibilityLabel(titleText());

    const bool showLogotype = shouldShowLogotypeImage();
    if (showLogotype) {
        // Made on first need and then kept; a later layout without a logotype hides the view
        // through its alpha instead of removing it.
        if (!logotypeImageView_) {
            logotypeImageView_ = platform::ImageView::create();
            logotypeImageView_->setUserInteractionEnabled(false);
            addSubview(logotypeImageView_);
        }
        // Set again at each layout because translucency may have changed the variant. sizeToFit
        // gives the size that the centring below reads.
        logotypeImageView_->setImage(logotypeImage());
        logotypeImageView_->sizeToFit();
    }
    if (logotypeImageView_)
        logotypeImageView_->setAlpha(showLogotype ? 1 : 0);

    const bool showArrow = shouldShowDownArrow();
    if (showArrow) {
        if (!downArrowImageView_) {
            downArrowImageView_ = platform::ImageView::create();
            downArrowImageView_->setUserInteractionEnabled(false);
            addSubview(downArrowImageView_);
        }
        downArrowImageView_->setImage(downArrowImage());
        downArrowImageView_->sizeToFit();
    }
    if (downArrowImageView_)
        downArrowImageView_->setAlpha(showArrow ? 1 : 0);

    const bool showTitle = shouldShowTitleLabel();
    if (showTitle) {
        addSubview(sectionTitleLabel_);
        // Takes off the same inset as sizeThatFits. A button sized to 114 leaves 114 - 16 - 16 =
        // 82 here, just the width measured there, so the font size comes out the same.
        const Size area
            = maximumTextSizeInContainerSize(Size(b.size.width - kContentHorizontalInset, b.size.height));
        sectionTitleLabel_->setAttributedString(titleAttributedStringWithinSize(area));
        // The height is a generous 1024 rather than the button's own, so a two-line title is
        // measured whole and then centred, even if it overhangs.
        const Size fit = sectionTitleLabel_->sizeThatFits(Size(std::max(0.0f, area.width), 1024));
        const float width = std::min(std::ceil(fit.width) + 1, std::max(0.0f, area.width));
        if (translucent_) {
            sectionTitleLabel_->setShadowOffset(Size(0, 1));
            sectionTitleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        } else {
            // Clears the shadow that an earlier translucent layout may have left.
            sectionTitleLabel_->setShadowColor(std::nullopt);
        }
        sectionTitleLabel_->setBackgroundColor(backgroundColor());
        sectionTitleLabel_->setOpaque(isOpaque());
        sectionTitleLabel_->setFrame(
            Rect(kContentLeftInset, roundedCentre(b.size.height, fit.height), width, fit.height));
    } else if (showLogotype) {
        const Size s = logotypeImageView_->frame().size;
        logotypeImageView_->setFrame(Rect(kContentLeftInset,
            roundedCentre(b.size.height, s.height) + idiomExtraShift(), s.width, s.height));
    }
    sectionTitleLabel_->setTextColor(titleTextColor());
    sectionTitleLabel_->setAlpha(showTitle ? 1 : 0);

    // Placed last, since its x depends on the final width of the title or logotype. With a label
    // 82 wide on a phone, x is 8 + 82 + 6 = 96; an arrow 10 wide ends at 106, leaving 8 free in a
    // width of 114.
    if (downArrowImageView_) {
        const Size s = downArrowImageView_->frame().size;
        float x = kContentHorizontalInset;
        if (showTitle)
            x = kContentLeftInset + sectionTitleLabel_->frame().size.width + titleToDownArrowMargin();
        else if (showLogotype)
            x = kContentLeftInset + logotypeImageView_->frame().size.width + titleToDownArrowMargin();
        downArrowImageView_->setFrame(
            Rect(x, roundedCentre(b.size.height, s.height) + idiomExtraShift(), s.width, s.height));
    }
}

void TSGridTitleButton::tryShowHint()
{
    // Follows the arrow's own condition, so a disabled or untitled button asks for no hint.
    if (shouldShowDownArrow())
        TSHinting::tryShowHintWithTag(this, QStringLiteral("gridViewTitleButton"));
}

QString TSGridTitleButton::accessibilityHint() const
{
    if (!shouldShowDownArrow())
        return QString();
    return TSStringManager::defaultManager()->locStringForKey(
        QStringLiteral("ACCESSIBILITY_GRID_TITLE_BUTTON_HINT"));
}

/*
 * Draws and lays out one row of a section list: picture, title with suffix, an optional second
 * line, and the controls at the right edge. Setters store state and request a layout;
 * layoutSubviews then asks the small should/show methods what to display, creates the views it
 * needs on first use, and hides them again when a later section has no use for them. During a pass
 * a left edge and a right reserve are passed along step by step, and the title gets the width
 * between them, so the controls must be placed before the text is sized. A tap on the add button
 * follows the section and plays a fading confirmation, and while that runs addedLabel_ stops the
 * layout from bringing the button back.
 */
#include "guide/TSSectionTableViewCell.h"

#include "guide/TSUnreadCountView.h"

#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {

// The constructor registers its handler under this action and layoutAddButton gives the same
// action to the button, so both must keep using this one constant.
constexpr platform::ControlAction kSectionCellAddButtonTapped { "addSectionButtonTapped:" };
constexpr float kSectionCellAddButtonRightInset = 13;
// Space kept between the text and the leftmost edge of the add button or the unread count; it is
// part of the right reserve, not of the control's own position.
constexpr float kSectionCellReserveGap = 12;
constexpr float kSectionCellUnreadRightInset = 32;
constexpr float kSectionCellSuffixGap = 6;
constexpr float kSectionCellVerifiedGap = 8;
// Separates the pieces of the second line, which run service icon, sponsored badge, summary.
constexpr float kSectionCellSecondLineGap = 4;

// A key that is absent from the section's info yields an invalid QVariant, whose toBool() is
// false, so flags are off unless set.
bool sectionCellInfoFlag(const TSSection& section, const char* key)
{
    return section.sectionInfo().value(QString::fromLatin1(key)).toBool();
}

// Moves a view and keeps its size, which lets the layout fix widths first and positions
// afterwards.
void sectionCellPlace(platform::View& view, float x, float y)
{
    platform::Rect frame = view.frame();
    frame.origin = platform::Point(x, y);
    view.setFrame(frame);
}

// A one-line label fits its text within its current width; a reused row's label starts from nothing
// so that a longer title than the last one gets its room.
void sectionCellFitLabel(platform::Label& label)
{
    platform::Rect frame = label.frame();
    frame.size = platform::Size();
    label.setFrame(frame);
    label.sizeToFit();
}

// Negative widths become zero: when the title has used up the row, a remaining width of -6 for the
// suffix ends as 0 instead of an invalid frame.
void sectionCellSetWidth(platform::View& view, float width)
{
    platform::Rect frame = view.frame();
    frame.size.width = std::max(0.0f, width);
    view.setFrame(frame);
}

} // namespace

TSSectionTableViewCell::TSSectionTableViewCell(const QString& reuseIdentifier)
    : TSContentTableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    handle(kSectionCellAddButtonTapped, [this](platform::Control*) { addSectionButtonTapped(); });
}

TSSectionTableViewCell::~TSSectionTableViewCell() = default;

// Compares pointers, not contents: a change made inside the same section object requests no layout
// here. A row given another object is redrawn even if both describe the same section.
void TSSectionTableViewCell::setSection(const std::shared_ptr<TSSection>& section)
{
    if (section == section_)
        return;
    section_ = section;
    setNeedsLayout();
}

// Takes effect in the next layout pass, where it turns the title to the secondary colour and
// withholds the add button.
void TSSectionTableViewCell::setDisabled(bool disabled)
{
    if (disabled == disabled_)
        return;
    disabled_ = disabled;
    setNeedsLayout();
}

void TSSectionTableViewCell::setShowUnreadCount(bool show)
{
    if (show == showUnreadCount_)
        return;
    showUnreadCount_ = show;
    setNeedsLayout();
}

void TSSectionTableViewCell::setInvertHighlightTextColor(bool invert)
{
    if (invert == invertHighlightTextColor_)
        return;
    invertHighlightTextColor_ = invert;
    setNeedsLayout();
}

// --- Hooks ---------------------------------------------------------------------------------------------

float TSSectionTableViewCell::defaultTitleFontSize()
{
    // Text sizes 0 and 1 give 16, and sizes from 2 up give 20.
    return TSPreferences::sharedInstance()->textSize() < 2 ? 16 : 20;
}

std::shared_ptr<platform::Font> TSSectionTableViewCell::defaultMetadataTitleFont()
{
    return defaultFontOfSize(defaultTitleFontSize(), 1);
}

std::shared_ptr<platform::Font> TSSectionTableViewCell::titleFont() const
{
    return defaultFontOfSize(titleFontSize(), titleFontWeight());
}

std::shared_ptr<platform::Font> TSSectionTableViewCell::subtitleFont() const
{
    // Follows the title's size at a fixed distance: a title of 16 gives a summary of 12, and one
    // of 20 gives 16.
    return defaultFontOfSize(titleFontSize() - 4, 1);
}

QString TSSectionTableViewCell::title() const
{
    if (!section_)
        return QString();
    // The name meant for rows wins; the general display name steps in when that one is empty.
    return section_->rowDisplayName().isEmpty() ? section_->displayName() : section_->rowDisplayName();
}

QString TSSectionTableViewCell::subtitle() const
{
    return section_ ? section_->summary() : QString();
}

QString TSSectionTableViewCell::suffix() const
{
    return section_ ? section_->displayNameSuffix() : QString();
}

std::uint32_t TSSectionTableViewCell::unreadCount() const
{
    // The section's count is signed, so it is clamped before the conversion: -3 becomes 0, where a
    // bare cast to unsigned would give a huge number.
    return section_ ? std::uint32_t(std::max<std::int64_t>(0, section_->unreadCount())) : 0;
}

// The profile test comes first, so a section that is both a profile and a magazine gets the person
// icon. Other sections get null.
std::shared_ptr<platform::Image> TSSectionTableViewCell::sectionTypeImage() const
{
    if (section_ && section_->isProfile())
        return ts_imageNamed(QStringLiteral("content-guide-person-icon.png"));
    if (section_ && section_->isMagazine())
        return ts_imageNamed(QStringLiteral("content-guide-magazine-icon.png"));
    return nullptr;
}

// Looks up a bundled picture named in the section's info. Both the decision to show a picture and
// the choice of which to show call this, so the two agree.
std::shared_ptr<platform::Image> TSSectionTableViewCell::sectionImageFromDisk() const
{
    if (!section_)
        return nullptr;
    const QString name = section_->sectionInfo().value(QStringLiteral("drawerIconFilename")).toString();
    return name.isEmpty() ? nullptr : ts_imageNamed(name);
}

std::shared_ptr<TSRemoteImage> TSSectionTableViewCell::serviceRemoteImage() const
{
    if (!section_ || section_->serviceName().isEmpty())
        return nullptr;
    const auto manager = TSServiceManager::defaultManager();
    const auto service = manager ? manager->service(section_->serviceName()) : nullptr;
    // The cast gives null for an icon that is not a remote image, and shouldShowServiceImage then
    // treats the service as having no icon.
    return service ? std::dynamic_pointer_cast<TSRemoteImage>(service->serviceIconForSize(16)) : nullptr;
}

// First searches the current user's shown sections by isEqual, so a different object for the same
// section still matches. With no user loaded or no match, a profile of the app's own service
// counts as a favourite if the current user follows it.
bool TSSectionTableViewCell::isFavorite() const
{
    if (!section_)
        return false;
    const auto user = TSUser::currentUserIfLoaded();
    if (user)
        for (const auto& shown : user->tocSections())
            if (shown && shown->isEqual(*section_))
                return true;
    return section_->isProfile() && section_->serviceName() == QLatin1String("tessary")
        && section_->isTessaryProfileFollowedByCurrentUser();
}

// While no user is loaded this is false, so a row for an account is not recognised as one until
// then.
bool TSSectionTableViewCell::isAccount() const
{
    const auto user = TSUser::currentUserIfLoaded();
    return section_ && user && user->accountWithName(section_->identifier());
}

bool TSSectionTableViewCell::isExpansionRow() const
{
    return section_
        && section_->sectionInfo().value(QStringLiteral("type")).toString() == QLatin1String("expand");
}

bool TSSectionTableViewCell::isSectionImageFavicon() const
{
    return section_ && sectionCellInfoFlag(*section_, "isFavicon");
}

// Decides whether the picture takes up room, and the title's left edge depends on it. A remote
// image with an empty identifier counts as no image. Profiles pass even without a picture because
// the layout has a fallback author image for them. Display mode 2 and the hiding flag override all
// of that.
bool TSSectionTableViewCell::shouldShowSectionImageView() const
{
    if (!section_ || displayMode_ == 2 || sectionCellInfoFlag(*section_, "imageURLHiddenInList"))
        return false;
    const auto image = section_->sectionImage();
    const auto remote = std::dynamic_pointer_cast<TSRemoteImage>(image);
    const bool hasImage = remote ? !remote->uniqueIdentifier().isEmpty() : image != nullptr;
    return hasImage || sectionImageFromDisk() || section_->isProfile();
}

bool TSSectionTableViewCell::showVerified() const
{
    return displayMode_ == 0 && section_ && sectionCellInfoFlag(*section_, "verified");
}

bool TSSectionTableViewCell::shouldShowSponsoredBadge() const
{
    return displayMode_ == 0 && section_ && section_->isSponsored();
}

// Tests the wish set through setShowUnreadCount together with the row's state: a count of zero or
// a row being edited shows nothing, whatever the setter said.
bool TSSectionTableViewCell::showUnreadCount() const
{
    return !isEditing() && showUnreadCount_ && unreadCount() != 0;
}

// On phones the largest text setting tested here, 2, drops the summary; on other devices the text
// size does not matter.
bool TSSectionTableViewCell::shouldShowSubtitle() const
{
    return !subtitle().isEmpty() && displayMode_ == 0
        && !(TSIsPhoneIdiom() && TSPreferences::sharedInstance()->textSize() == 2);
}

// Stricter than the summary's rule: on phones a text size of 1 already hides the icon, while the
// summary stays until 2.
bool TSSectionTableViewCell::shouldShowServiceImage() const
{
    return showServiceImage_ && displayMode_ == 0 && serviceRemoteImage()
        && !(TSIsPhoneIdiom() && TSPreferences::sharedInstance()->textSize() != 0);
}

// Cheap state tests come first, then the lookups in the user's data. Sections the user already
// has, expansion rows and the cover stories feed offer nothing to add, so they get no button.
bool TSSectionTableViewCell::shouldShowAddSectionButton() const
{
    if (!showAddSectionButton_ || !section_ || disabled_ || isEditing())
        return false;
    if (isFavorite() || isAccount() || isExpansionRow())
        return false;
    return section_->identifier() != TSPreferences::sharedInstance()->coverStoriesFeedIdentifier();
}

// Disabled is tested before the display style, so a disabled row uses the secondary colour in
// style 1 too.
platform::Color TSSectionTableViewCell::titleLabelTextColor() const
{
    if (disabled_)
        return TSColorPalette::secondaryTextColor();
    return displayStyle_ == 1 ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
}

platform::Color TSSectionTableViewCell::subtitleLabelTextColor() const
{
    return displayStyle_ == 1 ? TSColorPalette::veryLightTextColor() : TSColorPalette::secondaryTextColor();
}

float TSSectionTableViewCell::roundedToPixelGrid(float value) const
{
    return TSRoundToPixelGrid(value);
}

// The square sits at the left margin and is centred in height. Only the offset is rounded, so the
// side keeps its exact length.
platform::Rect TSSectionTableViewCell::cellFullImageFrame() const
{
    const platform::Rect bounds = contentView()->bounds();
    return platform::Rect(bounds.origin.x + sectionHorizontalMargin(),
        bounds.origin.y + roundedToPixelGrid((bounds.size.height - kFullImageSide) / 2), kFullImageSide,
        kFullImageSide);
}

// Centres the smaller icon inside the full picture's square rather than in the row, so a favicon
// shares its centre with the larger pictures of neighbouring rows.
platform::Rect TSSectionTableViewCell::cellIconImageFrame() const
{
    const platform::Rect full = cellFullImageFrame();
    return platform::Rect(full.origin.x + roundedToPixelGrid((full.size.width - kIconImageSide) / 2),
        full.origin.y + roundedToPixelGrid((full.size.height - kIconImageSide) / 2), kIconImageSide,
        kIconImageSide);
}

// In display style 1 both insets are zero and the divider spans the row's full width; other styles
// keep the base class's inset.
float TSSectionTableViewCell::dividerLineLeftInset() const
{
    return displayStyle_ == 1 ? 0 : TSContentTableViewCell::dividerLineLeftInset();
}

float TSSectionTableViewCell::dividerLineRightInset() const
{
    return displayStyle_ == 1 ? 0 : TSContentTableViewCell::dividerLineRightInset();
}

platform::Color TSSectionTableViewCell::topDividerLineColor() const
{
    return displayStyle_ == 1 ? TSColorPalette::darkTableSecondaryBackgroundColor()
                              : TSContentTableViewCell::topDividerLineColor();
}

platform::Color TSSectionTableViewCell::bottomDividerLineColor() const
{
    return displayStyle_ == 1 ? TSColorPalette::darkTableSecondaryBackgroundColor()
                              : TSContentTableViewCell::bottomDividerLineColor();
}

// --- State ---------------------------------------------------------------------------------------------

void TSSectionTableViewCell::reportSelectedOrHighlightedState()
{
    setNeedsLayout();
    // The message goes out only while the cell is in a window. It carries the combined state, so a
    // row that is already selected still reports true when its highlight ends.
    if (window())
        ts_onResponderChain(this, kTSSectionTableViewCellDidChangeSelectedOrHighlightedState, this,
            isHighlightedOrSelected());
}

void TSSectionTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    // The comparison must precede the base call, which is what changes the state. Afterwards the
    // old value would be gone and no change could be detected.
    const bool changed = highlighted != isHighlighted();
    TSContentTableViewCell::setHighlighted(highlighted, animated);
    if (changed)
        reportSelectedOrHighlightedState();
}

void TSSectionTableViewCell::setSelected(bool selected, bool animated)
{
    // Same order as for highlighting: compare first, let the base class apply the value, then
    // report, so that receivers read the new state.
    const bool changed = selected != isSelected();
    TSContentTableViewCell::setSelected(selected, animated);
    if (changed)
        reportSelectedOrHighlightedState();
}

// An opaque label would cover the highlight behind it as a coloured box, so touched rows get clear
// labels. Otherwise the labels take the row's own background colour.
std::optional<platform::Color> TSSectionTableViewCell::labelBackgroundColor() const
{
    if (useClearBackgroundColorForLabels_ || isHighlightedOrSelected())
        return platform::Color::clear();
    return backgroundColor();
}

// --- Layout --------------------------------------------------------------------------------------------

void TSSectionTableViewCell::layoutAddButton(float& rightReserve)
{
    // The decision is made once per pass. A row that has never needed the button does not create
    // one, and a row that has one keeps it for later sections.
    const bool shown = shouldShowAddSectionButton();
    if (shown && !addSectionButton_) {
        addSectionButton_ = std::make_shared<TSButton>();
        addSectionButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kSectionCellAddButtonTapped, platform::ControlEventTouchUpInside);
        addSectionButton_->setHitOutset(kAddButtonHitOutset);
        contentView()->addSubview(addSectionButton_);
    }
    if (!addSectionButton_)
        return;
    if (shown) {
        // The mask image is rendered over the row's background colour when the row is opaque, and
        // without a background when the labels are clear. It is therefore rebuilt on each pass
        // that shows the button, as highlighting changes the answer.
        const bool clear = useClearBackgroundColorForLabels_ || isHighlightedOrSelected();
        addSectionButton_->setBackgroundImage(
            imageWithMaskImageNamed(QStringLiteral("icon-subscribe-mask.png"), TSColorPalette::buttonColor(),
                std::nullopt, clear ? std::nullopt : std::optional(backgroundColor())),
            platform::ControlStateNormal);
        addSectionButton_->setBackgroundImage(
            imageWithMaskImageNamed(
                QStringLiteral("icon-subscribe-mask.png"), TSColorPalette::buttonHighlightedColor()),
            platform::ControlStateHighlighted);
        // The size comes from the image just set, so this has to follow setBackgroundImage and
        // precede the reading of the frame.
        addSectionButton_->sizeToFit();
        const platform::Rect content = contentView()->bounds();
        const platform::Size size = addSectionButton_->frame().size;
        addSectionButton_->setFrame(
            platform::Rect(content.maxX() - kSectionCellAddButtonRightInset - size.width,
                content.origin.y + roundedToPixelGrid((content.size.height - size.height) / 2), size.width,
                size.height));
        // The reserve is measured from the right edge of the content. With a content width of 320
        // and a button 30 wide, the button starts at 320 - 13 - 30 = 277 and the reserve is 320 -
        // 277 + 12 = 55.
        rightReserve = isEditing()
            ? 0
            : content.size.width - addSectionButton_->frame().minX() + kSectionCellReserveGap;
        // The spoken label contains the title, so it must be renewed whenever a reused row shows
        // another section.
        addSectionButton_->setAccessibilityLabel(platform::format(
            TSLocString(QStringLiteral("ADD_SECTION_TO_YOUR_TESSARY_BUTTON_LABEL_FORMAT")), { title() }));
    }
    // A confirmation that plays keeps the button out of sight until it has finished.
    if (!addedLabel_)
        addSectionButton_->setAlpha(shown ? 1 : 0);
    addSectionButton_->setHidden(!shown);
    addSectionButton_->setHighlighted(false);
}

void TSSectionTableViewCell::layoutSubviews()
{
    // The base class goes first so that the content bounds read next already include whatever it
    // arranged.
    TSContentTableViewCell::layoutSubviews();
    const platform::Rect content = contentView()->bounds();
    const bool touched = isHighlightedOrSelected();
    const std::optional<platform::Color> labelBackground = labelBackgroundColor();
    float left = sectionHorizontalMargin();
    // This margin stands when neither the add button nor the unread count is shown; either of them
    // replaces it with its own reserve.
    float rightReserve = kSectionHorizontalMargin;

    // 1. The section's picture.
    const bool showImage = shouldShowSectionImageView();
    if (showImage) {
        if (!sectionImageView_) {
            sectionImageView_ = TSImageView::create();
            sectionImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            sectionImageView_->setClipsToBounds(true);
            sectionImageView_->setDelegate(std::dynamic_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
            contentView()->addSubview(sectionImageView_);
        }
        const platform::Rect full = cellFullImageFrame();
        platform::Rect frame = isSectionImageFavicon() ? cellIconImageFrame() : full;
        // Text starts after the full square even when the favicon frame is smaller, so titles line
        // up from row to row.
        left = full.maxX();
        const float iconWidth
            = float(section_->sectionInfo().value(QStringLiteral("drawerIconWidth")).toDouble());
        // A missing width converts to 0 and leaves the frame alone. A given width moves the text
        // as well: a frame at x 15 with a width of 40 puts the left edge at 55, before the margin
        // is added.
        if (iconWidth > 0.1f) {
            frame.size.width = iconWidth;
            left = frame.maxX();
        }
        sectionImageView_->setFrame(frame);
        std::shared_ptr<platform::Object> image = section_->sectionImage();
        // A stored reference names no picture the image view can load: the row draws as one without.
        if (image && !std::dynamic_pointer_cast<TSRemoteImage>(image)
            && std::dynamic_pointer_cast<TSImageReference>(image))
            image = nullptr;
        if (!image)
            image = sectionImageFromDisk();
        // Last choice in the chain of section image, bundled picture and author placeholder; it
        // applies to profiles only.
        if (!image && section_->isProfile())
            image = TSAuthor::fallbackAuthorImage();
        sectionImageView_->setImage(image);
        // Half the height rounds a square picture to a circle, 33 giving a radius of 16. Other
        // sections set 0 explicitly, because a reused view may still carry a profile's radius.
        sectionImageView_->layer()->setCornerRadius(
            section_->isProfile() ? std::floor(frame.size.height / 2) : 0);
        left += contentHorizontalMargin();
    }
    if (sectionImageView_)
        sectionImageView_->setHidden(!showImage);

    // 2. The add button.
    layoutAddButton(rightReserve);

    // 3. The unread count.
    const bool showCount = showUnreadCount();
    if (showCount && !unreadCountView_) {
        unreadCountView_ = std::make_shared<TSUnreadCountView>(displayStyle_);
        unreadCountView_->setAlpha(0);
        // The cell owns the count view and the view owns this callback, so a strong capture would
        // form a cycle that keeps both alive. The weak one does nothing once the cell is gone.
        unreadCountView_->needsRelayout = [weak = weakFrom(this)] {
            if (const auto cell = weak.lock())
                cell->setNeedsLayout();
        };
        contentView()->addSubview(unreadCountView_);
    }
    if (unreadCountView_) {
        if (showCount) {
            unreadCountView_->setSection(section_);
            // The limit is set before the count, and both before sizeToFit, because the measured
            // width determines the position and the reserve.
            unreadCountView_->setMaxUnreadCount(
                std::uint32_t(TSPreferences::sharedInstance()->googleReaderMaxDisplayedUnreadCount()));
            unreadCountView_->setUnreadCount(unreadCount());
            unreadCountView_->sizeToFit();
            const platform::Size size = unreadCountView_->frame().size;
            const float x = bounds().maxX() - size.width - kSectionCellUnreadRightInset;
            unreadCountView_->setFrame(platform::Rect(
                x, roundedToPixelGrid((bounds().size.height - size.height) / 2), size.width, size.height));
            // Replaces the reserve instead of adding to it. With cell and content 320 wide and a
            // count 24 wide, x is 320 - 24 - 32 = 264 and the reserve becomes 320 - 264 + 12 = 68.
            rightReserve = isEditing() ? 0 : content.size.width - x + kSectionCellReserveGap;
        }
        unreadCountView_->setAlpha(showCount ? 1 : 0);
    }

    // 4. and 5. Title and suffix.
    if (!titleLabel_) {
        titleLabel_ = platform::Label::create();
        contentView()->addSubview(titleLabel_);
        suffixLabel_ = platform::Label::create();
        contentView()->addSubview(suffixLabel_);
    }
    std::optional<platform::Color> highlightedText;
    // Without inversion the optional stays empty and no highlighted colour is set. With it, style
    // 1, whose title is normally white, switches to the ordinary text colour, and the other styles
    // switch to white.
    if (invertHighlightTextColor_)
        highlightedText = displayStyle_ == 1 ? TSColorPalette::textColor() : TSColorPalette::whiteTextColor();
    const platform::Color clear = platform::Color::clear();
    titleLabel_->setTextColor(titleLabelTextColor());
    titleLabel_->setHighlightedTextColor(highlightedText);
    titleLabel_->setHighlighted(touched);
    titleLabel_->setBackgroundColor(labelBackground.value_or(clear));
    titleLabel_->setFont(titleFont());
    titleLabel_->setText(title());
    // Fitting measures the current font and text, so both must be set by now. The width found here
    // is the wish that step 11 may cut down.
    sectionCellFitLabel(*titleLabel_);
    suffixLabel_->setFont(metadataTitleFont());
    suffixLabel_->setTextColor(
        displayStyle_ == 1 ? TSColorPalette::veryLightTextColor() : TSColorPalette::secondaryTextColor());
    suffixLabel_->setHighlightedTextColor(highlightedText);
    suffixLabel_->setHighlighted(touched);
    suffixLabel_->setBackgroundColor(titleLabel_->backgroundColor());
    suffixLabel_->setText(suffix());
    sectionCellFitLabel(*suffixLabel_);
    suffixLabel_->setHidden(!shouldShowSuffix() || suffix().isEmpty());

    // 6. The verified mark.
    const bool verified = showVerified();
    if (verified) {
        if (!verifiedImageView_) {
            verifiedImageView_ = TSImageView::create(platform::Rect(0, 0, kVerifiedSide, kVerifiedSide));
            verifiedImageView_->setShowsBackgroundView(false);
            verifiedImageView_->setShowsLoadingSpinny(false);
            contentView()->addSubview(verifiedImageView_);
        }
        // A service can supply its own mark by URL. Without a manager, a service or a URL, the
        // bundled mark is used.
        const auto manager = TSServiceManager::defaultManager();
        const auto service = manager ? manager->service(section_->serviceName()) : nullptr;
        if (service && !service->verifiedImageURLString().isEmpty())
            verifiedImageView_->setImage(
                TSRemoteImage::remoteImageIconForURLString(service->verifiedImageURLString()));
        else
            verifiedImageView_->setImage(ts_imageNamed(QStringLiteral("twitter-verified-small.png")));
    }
    if (verifiedImageView_)
        verifiedImageView_->setHidden(!verified);

    // 7. The section type's icon.
    const bool showType = shouldShowSectionTypeImage();
    if (showType) {
        if (!sectionTypeImageView_) {
            sectionTypeImageView_ = platform::ImageView::create();
            // This icon is a child of the cell, not of the content view, so its frame is worked
            // out from the cell's bounds.
            addSubview(sectionTypeImageView_);
        }
        sectionTypeImageView_->setImage(sectionTypeImage());
        sectionTypeImageView_->sizeToFit();
        const platform::Size size = sectionTypeImageView_->frame().size;
        sectionTypeImageView_->setFrame(platform::Rect(bounds().size.width - rightReserve - size.width,
            roundedToPixelGrid((bounds().size.height - size.height) / 2), size.width, size.height));
        // Unlike the controls before it, the icon adds to the reserve. With a width of 320, a
        // reserve of 55 and an icon 12 wide, it stands at 253 and the reserve grows to 67.
        rightReserve += size.width;
    }
    if (sectionTypeImageView_)
        sectionTypeImageView_->setHidden(!showType);

    // 8. The sponsored badge.
    const bool sponsored = shouldShowSponsoredBadge();
    // The badge's text and colours do not depend on the section, so they are set and measured
    // once, at creation.
    if (sponsored && !sponsoredBadgeButton_) {
        sponsoredBadgeButton_ = std::make_shared<TSBadgeButton>();
        sponsoredBadgeButton_->setUserInteractionEnabled(false);
        sponsoredBadgeButton_->setBackgroundColor(platform::Color::white(0.84f));
        sponsoredBadgeButton_->setTitleColor(platform::Color::white(0.5f), platform::ControlStateNormal);
        sponsoredBadgeButton_->setTitle(TSLocString(QStringLiteral("SPONSORED_TITLE")));
        sponsoredBadgeButton_->sizeToFit();
        contentView()->addSubview(sponsoredBadgeButton_);
    }
    if (sponsoredBadgeButton_)
        sponsoredBadgeButton_->setHidden(!sponsored);

    // 9. The summary.
    const bool showSubtitle = shouldShowSubtitle();
    if (showSubtitle) {
        if (!subtitleLabel_) {
            subtitleLabel_ = platform::Label::create();
            contentView()->addSubview(subtitleLabel_);
        }
        // These properties are set again on each pass that shows the summary, since text size,
        // style and section may have changed since the last one.
        subtitleLabel_->setFont(subtitleFont());
        subtitleLabel_->setTextColor(subtitleLabelTextColor());
        subtitleLabel_->setHighlightedTextColor(highlightedText);
        subtitleLabel_->setHighlighted(touched);
        subtitleLabel_->setBackgroundColor(titleLabel_->backgroundColor());
        subtitleLabel_->setText(subtitle());
        sectionCellFitLabel(*subtitleLabel_);
    }
    if (subtitleLabel_)
        subtitleLabel_->setHidden(!showSubtitle);

    // 10. The service's small icon.
    const bool showService = shouldShowServiceImage();
    if (showService) {
        if (!serviceImageView_) {
            serviceImageView_
                = TSImageView::create(platform::Rect(0, 0, kServiceImageSide, kServiceImageSide));
            serviceImageView_->setUserInteractionEnabled(false);
            serviceImageView_->setShowsLoadingSpinny(false);
            addSubview(serviceImageView_);
        }
        serviceImageView_->setBackgroundColor(backgroundColor());
        serviceImageView_->setImage(serviceRemoteImage());
    }
    if (serviceImageView_)
        serviceImageView_->setHidden(!showService);

    // 11. Across: the title takes what the controls at the right leave.
    float available = content.size.width - left - rightReserve;
    if (verified)
        available -= kVerifiedSide + kSectionCellVerifiedGap;
    sectionCellSetWidth(*titleLabel_, std::min(titleLabel_->frame().width(), available));
    const float suffixX = left + titleLabel_->frame().width() + kSectionCellSuffixGap;
    // The suffix gets what the title leaves. Of 205, a title of 150 leaves 205 - 156 = 49, the gap
    // of 6 included; a title that fills all 205 leaves -6, which becomes zero.
    sectionCellSetWidth(*suffixLabel_, std::min(suffixLabel_->frame().width(), available - (suffixX - left)));
    float x = left;
    if (showService) {
        // Only x is final here. The zero is a placeholder, and step 12 reads x back from the frame
        // when it sets the height, so the two steps must stay in this order.
        sectionCellPlace(*serviceImageView_, x, 0);
        x += kServiceImageSide + kSectionCellSecondLineGap;
    }
    if (sponsored) {
        sectionCellPlace(*sponsoredBadgeButton_, x, 0);
        x += sponsoredBadgeButton_->frame().width() + kSectionCellSecondLineGap;
    }
    // The summary starts after the icon and badge, so its limit counts from x rather than from the
    // title's left edge.
    if (showSubtitle)
        sectionCellSetWidth(*subtitleLabel_,
            std::min(subtitleLabel_->frame().width(), content.size.width - x - rightReserve));

    // 12. Down: title and second line as one block, centred.
    float second = 0;
    // One piece stands for the second line's height, chosen in the order summary, icon, badge.
    // With none of them it stays 0 and the title is centred alone.
    if (showSubtitle)
        second = subtitleLabel_->frame().height();
    else if (showService)
        second = kServiceImageSide;
    else if (sponsored)
        second = sponsoredBadgeButton_->frame().height();
    const float titleHeight = titleLabel_->frame().height();
    // For a content height of 60, a title of 20 and a summary of 16, the block starts at (60 - 20
    // - 16) / 2 - 1 = 11, and the second line begins at 31.
    const float titleY
        = content.origin.y + roundedToPixelGrid((content.size.height - titleHeight - second) / 2) - 1;
    const float titleBottom = titleY + titleHeight;
    sectionCellPlace(*titleLabel_, left, titleY);
    sectionCellPlace(*suffixLabel_, suffixX, titleY);
    // The mark follows the suffix and is centred on the title's height. After an empty suffix of
    // zero width it stands 6 + 8 = 14 to the right of the title.
    if (verified)
        sectionCellPlace(*verifiedImageView_,
            suffixX + suffixLabel_->frame().width() + kSectionCellVerifiedGap,
            titleY + roundedToPixelGrid((titleHeight - kVerifiedSide) / 2));
    if (showSubtitle)
        sectionCellPlace(*subtitleLabel_, x, titleBottom);
    if (sponsored)
        sectionCellPlace(*sponsoredBadgeButton_, sponsoredBadgeButton_->frame().minX(), titleBottom);
    if (showService) {
        // The icon lives in the cell, the text in the content view.
        const platform::Point origin = contentView()->frame().origin;
        float y = titleBottom;
        // Beside a summary the icon is centred on that line. Without one it aligns with the bottom
        // of the section picture, and with no picture either it sits directly under the title.
        if (showSubtitle)
            y = titleBottom + roundedToPixelGrid((subtitleLabel_->frame().height() - kServiceImageSide) / 2);
        else if (showImage)
            y = sectionImageView_->frame().maxY() - kServiceImageSide;
        // Positions so far are in the content view's coordinates, so its origin is added to both
        // axes; otherwise the icon would drift whenever the content view is shifted within the
        // cell.
        sectionCellPlace(*serviceImageView_, origin.x + serviceImageView_->frame().minX(), origin.y + y);
    }
    layoutRightReserve_ = rightReserve;
}

// --- Adding --------------------------------------------------------------------------------------------

void TSSectionTableViewCell::addSectionButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    // The button can be tapped before a layout has hidden it, so the favourite test is repeated
    // here to keep a section from being added twice.
    if (!section_ || isFavorite())
        return;
    // Holds the cell for the rest of the method, in case following the section sets off changes
    // that release the row.
    auto self = sharedFrom(this);
    if (const auto user = TSUser::currentUserIfLoaded())
        user->followSectionOnServerOrAddToTOC(section_);
    playAddedAnimation();
}

void TSSectionTableViewCell::playAddedAnimation()
{
    // The confirmation is positioned from the button's frame, so without a button there is nothing
    // to play.
    if (!addSectionButton_)
        return;
    // A new run discards the views of one still playing, so two confirmations never overlap.
    if (addedLabel_)
        addedLabel_->removeFromSuperview();
    if (addedCheckmarkView_)
        addedCheckmarkView_->removeFromSuperview();
    addedCheckmarkView_
        = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("nano-checkmark-black.png")));
    addedLabel_ = platform::Label::create();
    addedLabel_->setFont(defaultFontOfSize(12, 1));
    addedLabel_->setTextColor(
        displayStyle_ == 1 ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
    addedLabel_->setBackgroundColor(platform::Color::clear());
    addedLabel_->setText(TSLocString(QStringLiteral("ADD_SECTION_TO_TOC_ADDED_LABEL")));
    addedLabel_->sizeToFit();
    // Both views start invisible, as they join the row while the button is still fading out.
    addedCheckmarkView_->setAlpha(0);
    addedLabel_->setAlpha(0);
    contentView()->addSubview(addedCheckmarkView_);
    contentView()->addSubview(addedLabel_);
    const platform::Rect content = contentView()->bounds();
    const platform::Rect button = addSectionButton_->frame();
    const platform::Size labelSize = addedLabel_->frame().size;
    const platform::Size markSize = addedCheckmarkView_->frame().size;
    // The label ends 2 before the right edge and the mark is centred above it. With a content
    // width of 320, a label of 40 and a mark of 12, the label starts at 278 and the mark at 278 +
    // 14 = 292.
    const float labelX = content.maxX() - 2 - labelSize.width;
    const float markX = labelX + std::floor((labelSize.width - markSize.width) / 2);
    // With the button's middle at 22 and a mark 10 high, the mark starts at 22 - 5 - 4 = 13 and
    // the label follows directly below at 23.
    const float markY = button.midY() - markSize.height / 2 - 4;
    addedCheckmarkView_->setFrame(platform::Rect(markX, markY, markSize.width, markSize.height));
    addedLabel_->setFrame(platform::Rect(labelX, markY + markSize.height, labelSize.width, labelSize.height));

    const auto weak = std::weak_ptr<TSSectionTableViewCell>(
        std::static_pointer_cast<TSSectionTableViewCell>(sharedFrom(this)));
    // The animation blocks hold these two views by value, so a run keeps working on its own pair
    // even after the fields point to a newer one. The cell itself is held weakly and may go away
    // meanwhile.
    const auto mark = addedCheckmarkView_;
    const auto label = addedLabel_;
    const platform::ViewAnimationOptions allow = platform::ViewAnimationOptionAllowUserInteraction;
    // Three animations are chained through their completion blocks: the button fades out, mark and
    // label fade in, then both fade away after the hold delay. The completion flag is ignored, so
    // the chain continues even if a step was interrupted.
    platform::View::animate(
        kAddedFadeOutDuration, 0, allow | platform::ViewAnimationOptionCurveEaseOut,
        [button = addSectionButton_] { button->setAlpha(0); },
        [weak, mark, label, allow](bool) {
            platform::View::animate(
                kAddedFadeInDuration, 0, allow | platform::ViewAnimationOptionCurveEaseIn,
                [mark, label] {
                    mark->setAlpha(1);
                    label->setAlpha(1);
                },
                [weak, mark, label, allow](bool) {
                    platform::View::animate(
                        kAddedFadeAwayDuration, kAddedHoldDelay,
                        allow | platform::ViewAnimationOptionCurveLinear,
                        [mark, label] {
                            mark->setAlpha(0);
                            label->setAlpha(0);
                        },
                        [weak, mark, label](bool) {
                            mark->removeFromSuperview();
                            label->removeFromSuperview();
                            const auto cell = weak.lock();
                            // Only the run whose label is still current may clear the fields; an
                            // older run ending late would otherwise drop the views of the newer
                            // one.
                            if (cell && cell->addedLabel_ == label) {
                                cell->addedLabel_.reset();
                                cell->addedCheckmarkView_.reset();
                                // The first animation left the button at alpha 0, and
                                // layoutAddButton does not touch alpha while addedLabel_ is set.
                                // With the label cleared, this pass restores the alpha that suits
                                // the section's present state.
                                cell->setNeedsLayout();
                            }
                        });
                });
        });
}

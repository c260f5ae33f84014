/*
 * Lays out one table row for a section: an optional header strip on top and, below it, a selection
 * band, icon, name, count bubble and separator. The setters store their value and ask for a
 * layout, and layoutSubviews then works everything out afresh from the current state. Subviews are
 * made when first needed and afterwards hidden, not removed, so a cell can change section freely.
 * Changes of highlight or selection also go up the responder chain.
 */
#include "guide/TSAddMoreMasterTableViewCell.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSUnreadCountBubbleLabel.h"

#include "foundation/Trampolines.h"
#include "platform/base/Responder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

// Kept free at the left of everything but the selection band; contentBounds() takes it off, so
// frames built on that mustn't add it again.
constexpr float kMasterCellLeftInset = 10;
// Further indent of icon, name and divider, counted from the left edge that contentBounds() gives.
constexpr float kMasterCellTextInset = 4;
constexpr float kMasterCellRightInset = 16;

// A key the section lacks comes back as an empty string, which the callers take to mean "no icon".
QString masterCellInfoString(const TSSection& section, const char* key)
{
    return section.sectionInfo().value(QString::fromLatin1(key)).toString();
}

} // namespace

TSAddMoreMasterTableViewCell::TSAddMoreMasterTableViewCell(const QString& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    // The table's own selection look is off because layoutSelectionBand() draws one.
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

TSAddMoreMasterTableViewCell::~TSAddMoreMasterTableViewCell() = default;

void TSAddMoreMasterTableViewCell::setSection(const std::shared_ptr<TSSection>& section)
{
    // Compares pointers, so passing the same section again after its contents changed asks for no
    // layout.
    if (section == section_)
        return;
    section_ = section;
    setNeedsLayout();
}

void TSAddMoreMasterTableViewCell::setShowSeparatorLine(bool show)
{
    if (show == showSeparatorLine_)
        return;
    showSeparatorLine_ = show;
    setNeedsLayout();
}

// The row's area without header and left inset, in contentView coordinates. A 320 x 64 cell with a
// header 20 high gives x 10, y 20, width 310, height 44: the right edge stays at 320. Sizes stop
// at zero for a cell smaller than its insets.
platform::Rect TSAddMoreMasterTableViewCell::contentBounds() const
{
    platform::Rect bounds = contentView()->bounds();
    if (shouldShowHeader()) {
        bounds.origin.y += headerHeight();
        bounds.size.height = std::max(0.0f, bounds.size.height - headerHeight());
    }
    bounds.origin.x += kMasterCellLeftInset;
    bounds.size.width = std::max(0.0f, bounds.size.width - kMasterCellLeftInset);
    return bounds;
}

// Call after the base class has stored the new state, since the flags are read back here. Both are
// merged into one value, so a cell that stays selected while its highlight ends reports true
// again.
void TSAddMoreMasterTableViewCell::reportSelectedOrHighlightedState()
{
    setNeedsLayout();
    ts_onResponderChain(
        this, kTSAddMoreMasterCellDidChangeSelectedOrHighlightedState, this, isSelected() || isHighlighted());
}

void TSAddMoreMasterTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    // Must be read before the base call, which overwrites the old state.
    const bool changed = highlighted != isHighlighted();
    TableViewCell::setHighlighted(highlighted, animated);
    if (changed)
        reportSelectedOrHighlightedState();
}

void TSAddMoreMasterTableViewCell::setSelected(bool selected, bool animated)
{
    // Read ahead of the base call for the same reason as in setHighlighted(); here, though, a cell
    // without a superview is laid out again without reporting.
    const bool changed = selected != isSelected();
    TableViewCell::setSelected(selected, animated);
    // A change made in code to a cell outside a table tells nobody.
    if (changed && superview())
        reportSelectedOrHighlightedState();
    else if (changed)
        setNeedsLayout();
}

void TSAddMoreMasterTableViewCell::layoutSubviews()
{
    // Comes first because the steps below measure from contentView's bounds.
    TableViewCell::layoutSubviews();
    const bool highlight = isHighlighted() || isSelected();
    // The order matters from the icon on: layoutName() starts the name after the icon's frame, and
    // layoutCountBubble() needs the name label to exist and then narrows it.
    layoutHeader(highlight);
    layoutSelectionBand();
    layoutIcon(highlight);
    layoutName(highlight);
    layoutCountBubble(highlight);
    layoutSeparator(highlight);
}

void TSAddMoreMasterTableViewCell::layoutHeader(bool highlight)
{
    if (!shouldShowHeader()) {
        if (headerView_)
            headerView_->setHidden(true);
        return;
    }
    const auto& content = contentView();
    const platform::Rect bounds = content->bounds();
    if (!headerView_) {
        headerView_ = platform::View::create();
        content->addSubview(headerView_);
        headerSeparatorView_ = platform::View::create();
        headerSeparatorView_->setBackgroundColor(TSColorPalette::addMoreDividerColor());
        headerView_->addSubview(headerSeparatorView_);
        headerLabel_ = platform::Label::create();
        headerLabel_->setFont(defaultFontOfSize(13, 2));
        headerLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        headerView_->addSubview(headerLabel_);
    }
    headerView_->setHidden(false);
    // Set at every layout, not just on creation, so the header follows a later change of the
    // cell's background.
    headerView_->setBackgroundColor(backgroundColor());
    headerView_->setFrame(platform::Rect(bounds.origin.x + kMasterCellLeftInset, bounds.origin.y,
        std::max(0.0f, bounds.size.width - kMasterCellLeftInset), headerHeight()));
    const float hairline = TSHairlineThickness();
    const float width = std::max(0.0f, bounds.size.width - kMasterCellTextInset);
    headerSeparatorView_->setFrame(
        platform::Rect(kMasterCellTextInset, headerHeight() - hairline, width, hairline));
    // The header's divider disappears while the row is highlighted or selected, as the bottom
    // separator does.
    headerSeparatorView_->setHidden(highlight);
    headerLabel_->setText(ts_uppercaseString(headerText_));
    headerLabel_->setBackgroundColor(headerView_->backgroundColor());
    sizeToFitInWidth(headerLabel_.get(), width);
    // Read after the fitting above, as the label's height decides its position: with a header 24
    // high, a hairline of 0.5 and a label 15 high, y is 23.5 - 6 - 15 = 2.5.
    const platform::Size size = headerLabel_->frame().size;
    headerLabel_->setFrame(platform::Rect(kMasterCellTextInset,
        headerSeparatorView_->frame().origin.y - 6 - size.height, size.width, size.height));
}

void TSAddMoreMasterTableViewCell::layoutSelectionBand()
{
    if (!selectionView_) {
        selectionView_ = platform::View::create();
        // Index 0 puts the band beneath the subviews already there, whichever of them were made
        // first.
        contentView()->insertSubview(selectionView_, 0);
    }
    // Highlight wins over selection when both are set.
    selectionView_->setBackgroundColor(
        isHighlighted() ? TSColorPalette::ribbonHighlightedColor() : TSColorPalette::ribbonColor());
    // Widened back over the left inset, so the band spans the full row (x 0, width 320 in the
    // example above) but stays below the header.
    platform::Rect band = contentBounds();
    band.origin.x -= kMasterCellLeftInset;
    band.size.width += kMasterCellLeftInset;
    selectionView_->setFrame(band);
    selectionView_->setHidden(!(isSelected() || isHighlighted()));
}

void TSAddMoreMasterTableViewCell::layoutIcon(bool highlight)
{
    // A non-empty name also proves that section_ is set, which the later lookup in this method
    // relies on.
    const QString icon = section_ ? masterCellInfoString(*section_, "drawerIconFilename") : QString();
    if (icon.isEmpty()) {
        if (categoryImageView_)
            categoryImageView_->setHidden(true);
        return;
    }
    if (!categoryImageView_) {
        categoryImageView_ = platform::ImageView::create();
        categoryImageView_->setAutoresizingMask(
            platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
        contentView()->addSubview(categoryImageView_);
    }
    categoryImageView_->setHidden(false);
    categoryImageView_->setImage(ts_imageNamed(icon));
    const auto image = categoryImageView_->image();
    const platform::Size size = image ? image->size() : platform::Size();
    const platform::Rect content = contentBounds();
    // Centred in the area below the header: an icon 24 high in 44 points sits 10 down. Rounding to
    // the pixel grid keeps an odd difference from blurring it.
    categoryImageView_->setFrame(platform::Rect(content.origin.x + kMasterCellTextInset,
        content.origin.y + TSRoundToPixelGrid((content.size.height - size.height) / 2), size.width,
        size.height));
    // The image view has one highlighted image for two looks, so the file is picked again at each
    // layout: one for a row being pressed, another for a selected row.
    const char* selectedKey
        = isHighlighted() ? "drawerIconSelecteddownFilename" : "drawerIconSelectedFilename";
    const QString selectedIcon = masterCellInfoString(*section_, selectedKey);
    // A null image clears the one a previous section may have left.
    categoryImageView_->setHighlightedImage(selectedIcon.isEmpty() ? nullptr : ts_imageNamed(selectedIcon));
    categoryImageView_->setHighlighted(highlight);
}

void TSAddMoreMasterTableViewCell::layoutName(bool highlight)
{
    if (!categoryLabel_) {
        categoryLabel_ = platform::Label::create();
        categoryLabel_->setTextColor(TSColorPalette::textColor());
        categoryLabel_->setHighlightedTextColor(TSColorPalette::whiteTextColor());
        categoryLabel_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        categoryLabel_->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);
        categoryLabel_->setFont(defaultFontOfSize(16, 1));
        contentView()->addSubview(categoryLabel_);
    }
    categoryLabel_->setText(section_ ? section_->displayName() : QString());
    // Back to two whole lines at every layout: a row that lost its bubble shows its name again.
    categoryLabel_->setNumberOfLines(2);
    categoryLabel_->setAdjustsFontSizeToFitWidth(false);
    // Transparent while highlighted, or the label would paint over the selection band.
    categoryLabel_->setBackgroundColor(highlight ? platform::Color::clear() : backgroundColor());
    categoryLabel_->setHighlighted(highlight);
    // The icon's edge is in contentView coordinates, so the content origin is taken off first. An
    // icon from 14 to 38 gives 38 - 10 + 6 = 34 and the name starts at x 44. The hidden test
    // matters because the image view of an earlier section stays around with its old frame.
    const float offset = categoryImageView_ && !categoryImageView_->isHidden()
        ? categoryImageView_->frame().maxX() - contentBounds().origin.x + 6
        : kMasterCellTextInset;
    const platform::Rect content = contentBounds();
    // The width leaves the right inset free: 310 - (34 + 16) = 260, so the name ends at 304 in a
    // row 320 wide.
    categoryLabel_->setFrame(platform::Rect(content.origin.x + offset, content.origin.y,
        std::max(0.0f, content.size.width - (offset + kMasterCellRightInset)), content.size.height));
}

void TSAddMoreMasterTableViewCell::layoutCountBubble(bool highlight)
{
    // Stays zero without a delegate or section, which hides the bubble. The delegate is asked at
    // every layout, even with the count switched off.
    std::uint32_t count = 0;
    if (auto delegate = delegate_.lock(); delegate && section_)
        count = delegate->subsectionCountForSection(*this, section_);
    // Leaving here keeps the full width that layoutName() has just given the name.
    if (count == 0 || !showSubsectionCount_) {
        if (subsectionCountLabel_)
            subsectionCountLabel_->setHidden(true);
        return;
    }
    if (!subsectionCountLabel_) {
        subsectionCountLabel_ = std::make_shared<TSUnreadCountBubbleLabel>(platform::Rect());
        contentView()->addSubview(subsectionCountLabel_);
    }
    subsectionCountLabel_->setHidden(false);
    subsectionCountLabel_->setUnreadCount(count);
    // Clamped before the cast, since a negative preference would otherwise wrap round to a huge
    // unsigned limit.
    subsectionCountLabel_->setMaxUnreadCount(
        std::uint32_t(std::max(0, TSPreferences::sharedInstance()->googleReaderMaxDisplayedUnreadCount())));
    // Needs the count and its limit set first, as they determine the text being measured.
    subsectionCountLabel_->sizeToFit();
    centerVerticallyWith(subsectionCountLabel_.get(), categoryLabel_.get());
    const platform::Rect content = contentBounds();
    platform::Rect bubble = subsectionCountLabel_->frame();
    // A bubble 24 wide in the 320 row starts at 320 - 16 - 24 - 1 = 279.
    bubble.origin.x = content.maxX() - kMasterCellRightInset - bubble.size.width - 1;
    subsectionCountLabel_->setFrame(bubble);
    platform::Rect name = categoryLabel_->frame();
    // A name too long for one line beside the bubble becomes one line that may shrink, and the
    // bubble goes to the row's right edge.
    const float oneLine = ts_integralSizeWithFont(categoryLabel_->text(), categoryLabel_->font()).width;
    // With the name at 44 there are 279 - 44 - 2 = 233 points for one line. A longer name moves
    // the bubble to 320 - 24 = 296, which gives the name 250.
    if (oneLine > bubble.origin.x - name.origin.x - 2) {
        bubble.origin.x = contentView()->bounds().maxX() - bubble.size.width;
        subsectionCountLabel_->setFrame(bubble);
        categoryLabel_->setNumberOfLines(1);
        categoryLabel_->setAdjustsFontSizeToFitWidth(true);
        categoryLabel_->setMinimumFontSize(12);
    }
    // Applies to both cases, using whichever bubble position was settled on, so name and bubble
    // keep two points apart.
    name.size.width = std::max(0.0f, bubble.origin.x - name.origin.x - 2);
    categoryLabel_->setFrame(name);
    subsectionCountLabel_->setHighlighted(highlight);
}

void TSAddMoreMasterTableViewCell::layoutSeparator(bool highlight)
{
    if (!showSeparatorLine_ || highlight) {
        if (separatorView_)
            separatorView_->setHidden(true);
        return;
    }
    if (!separatorView_) {
        separatorView_ = platform::View::create();
        separatorView_->setBackgroundColor(TSColorPalette::addMoreDividerColor());
        contentView()->addSubview(separatorView_);
    }
    separatorView_->setHidden(false);
    const platform::Rect content = contentBounds();
    const float hairline = TSHairlineThickness();
    // Drawn inside the row's bottom edge, from the text indent to the right edge: x 14 and width
    // 306 in the 320 row.
    separatorView_->setFrame(platform::Rect(content.origin.x + kMasterCellTextInset,
        content.maxY() - hairline, std::max(0.0f, content.size.width - kMasterCellTextInset), hairline));
}

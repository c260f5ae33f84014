/*
 * Fills and lays out one list row from a section: the picture at the left, a name over a detail
 * line beside it, and a hairline at the foot. The setters store their value and ask for a layout;
 * layoutSubviews then reads the section afresh and sets the picture, the texts and the frames
 * together. A row without a section is laid out with empty texts and no picture.
 */
#include "social/TSSocialPersonTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "platform/ui/Label.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>

using platform::Rect;

namespace {

// A magazine shows its author's display name, or nothing when it has no author. Other sections
// show the username, "reader" as "@reader", and fall back to the summary when the author or the
// username is missing.
QString personDetailText(const TSSection& section)
{
    if (section.isMagazine()) {
        const auto author = section.author();
        return author ? author->displayName() : QString();
    }
    const auto author = section.author();
    const QString username = author ? author->username() : QString();
    return username.isEmpty() ? section.summary() : QStringLiteral("@") + username;
}

} // namespace

TSSocialPersonTableViewCell::TSSocialPersonTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
    , avatarView_(std::make_shared<TSAvatarView>())
    , nameLabel_(std::make_shared<platform::Label>())
    , detailLabel_(std::make_shared<platform::Label>())
    , divider_(platform::View::create())
{
    nameLabel_->setFont(socialFont(textFontSize(), 2));
    nameLabel_->setTextColor(TSColorPalette::textColor());
    nameLabel_->setBackgroundColor(platform::Color::clear());
    detailLabel_->setFont(socialFont(textFontSize() - 2, 1));
    detailLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    detailLabel_->setBackgroundColor(platform::Color::clear());
    divider_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
    for (const std::shared_ptr<platform::View>& part :
        { std::static_pointer_cast<platform::View>(avatarView_),
            std::static_pointer_cast<platform::View>(nameLabel_),
            std::static_pointer_cast<platform::View>(detailLabel_), divider_ })
        contentView()->addSubview(part);
}

TSSocialPersonTableViewCell::~TSSocialPersonTableViewCell() = default;

void TSSocialPersonTableViewCell::setSection(const std::shared_ptr<TSSection>& section)
{
    section_ = section;
    setNeedsLayout();
}

void TSSocialPersonTableViewCell::setShowBottomDividerLine(bool show)
{
    showBottomDividerLine_ = show;
    setNeedsLayout();
}

// Neither argument counts: 40 + 2 * 10 gives 60 for any section, null included, at any width.
float TSSocialPersonTableViewCell::heightForSection(const std::shared_ptr<TSSection>&, float)
{
    return kAvatarSize + 2 * kMargin;
}

void TSSocialPersonTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    avatarView_->setImage(section_ ? section_->sectionImage() : nullptr);
    // A 60-high row puts the avatar at 10; in a row lower than the avatar the offset stops at 0.
    avatarView_->setFrame(
        Rect(kMargin, std::max(0.0f, (b.size.height - kAvatarSize) / 2), kAvatarSize, kAvatarSize));
    const float x = avatarView_->frame().maxX() + 12;
    const float width = std::max(0.0f, b.maxX() - kMargin - x);
    nameLabel_->setText(section_ ? section_->displayName() : QString());
    detailLabel_->setText(section_ ? personDetailText(*section_) : QString());
    // Fitting is for the heights alone: the frames set below replace the fitted widths with the
    // room left in the row.
    nameLabel_->sizeToFit();
    detailLabel_->sizeToFit();
    const float both = nameLabel_->frame().size.height + detailLabel_->frame().size.height;
    // The two lines are centred as one block on the avatar: with the avatar at 10 and lines of 20
    // and 16, the block starts at 12.
    const float top = TSRoundToPixelGrid(avatarView_->frame().origin.y + (kAvatarSize - both) / 2);
    nameLabel_->setFrame(Rect(x, top, width, nameLabel_->frame().size.height));
    detailLabel_->setFrame(Rect(x, nameLabel_->frame().maxY(), width, detailLabel_->frame().size.height));
    divider_->setFrame(Rect(x, b.maxY() - TSHairlineThickness(), b.maxX() - x, TSHairlineThickness()));
    divider_->setHidden(!showBottomDividerLine_);
}

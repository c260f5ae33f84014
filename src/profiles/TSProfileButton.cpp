/*
 * Places an avatar beside a name and an optional count line, and measures itself with the same
 * constants that layoutSubviews uses, so the two have to change together. The factory fills the
 * picture, the name and the accessibility label from a section link, while the count comes
 * separately through setMagazineCount. Whether the count label's text is empty decides if that
 * line shows and where the name sits.
 */
#include "profiles/TSProfileButton.h"

#include "profiles/TSProfileTexts.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSImageReference.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

constexpr float kProfileButtonTextGap = 8;
constexpr float kProfileButtonNameHeight = 20;
constexpr float kProfileButtonCountHeight = 16;

// Rounded up so that a fractional width does not cut the text short. A label with no font or no
// text counts as 0, which lets the other line alone set the button's width.
float profileButtonTextWidth(const platform::Label& label)
{
    return label.font() && !label.text().isEmpty()
        ? std::ceil(platform::sizeWithFont(label.text(), *label.font()).width)
        : 0.0f;
}

} // namespace

std::shared_ptr<TSProfileButton> TSProfileButton::profileButtonWithSectionLink(
    const std::shared_ptr<TSSectionLink>& link)
{
    auto button = std::make_shared<TSProfileButton>();
    button->sectionLink_ = link;
    button->setContext(link);
    // A null link still makes a button, with a null picture.
    button->avatarView_->setImage(link ? link->sectionImage() : nullptr);
    button->nameLabel_->setText(TSProfileTexts::nameOf(link));
    button->setAccessibilityLabel(TSProfileTexts::nameOf(link));
    return button;
}

TSProfileButton::TSProfileButton()
    : TSButton(Rect())
    , avatarView_(std::make_shared<TSAvatarView>())
    , nameLabel_(std::make_shared<platform::Label>())
    , countLabel_(std::make_shared<platform::Label>())
{
    nameLabel_->setFont(defaultFontOfSize(16, 2));
    nameLabel_->setTextColor(TSColorPalette::textColor());
    countLabel_->setFont(defaultFontOfSize(13, 1));
    countLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    // The parts are the button's: a touch on any of them taps it.
    for (const std::shared_ptr<platform::View>& part :
        { std::static_pointer_cast<platform::View>(avatarView_),
            std::static_pointer_cast<platform::View>(nameLabel_),
            std::static_pointer_cast<platform::View>(countLabel_) }) {
        part->setUserInteractionEnabled(false);
        part->setBackgroundColor(platform::Color::clear());
        addSubview(part);
    }
}

TSProfileButton::~TSProfileButton() = default;

void TSProfileButton::setMagazineCount(std::uint32_t count)
{
    magazineCount_ = count;
    countLabel_->setText(magazineCountText());
    // This asks for layout but leaves the frame as it is; a caller that wants room for a longer
    // count line has to size the button again.
    setNeedsLayout();
}

QString TSProfileButton::magazineCountText() const
{
    // The empty text is what makes layoutSubviews hide the line and centre the name.
    if (magazineCount_ == 0)
        return QString();
    if (magazineCount_ == 1)
        return TSLocString(QStringLiteral("PROFILE_MAGAZINE_COUNT_ONE"));
    return platform::format(TSLocString(QStringLiteral("PROFILE_MAGAZINE_COUNT_FORMAT")), magazineCount_);
}

platform::Size TSProfileButton::sizeThatFits(platform::Size size) const
{
    // With a name 80 wide and a count 95 wide the button wants 2 * 4 + 36 + 8 + 95 = 147 by 2 * 4
    // + 36 = 44; offered a width of 120 it takes 120 and the same height.
    const float text = std::max(profileButtonTextWidth(*nameLabel_), profileButtonTextWidth(*countLabel_));
    const float width = 2 * kContentInset + kAvatarSize + kProfileButtonTextGap + text;
    return platform::Size(std::min(width, size.width), 2 * kContentInset + kAvatarSize);
}

void TSProfileButton::sizeToFitInWidth(float width)
{
    const platform::Size size = sizeThatFits(platform::Size(width, 10000));
    setFrame(Rect(frame().origin, size));
}

void TSProfileButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const Rect c = bounds().insetBy(kContentInset, kContentInset);
    avatarView_->setFrame(Rect(c.origin.x, c.origin.y, kAvatarSize, kAvatarSize));
    const float x = avatarView_->frame().maxX() + kProfileButtonTextGap;
    // In a button too narrow for its avatar the labels get width 0 and not a negative one.
    const float width = std::max(0.0f, c.maxX() - x);
    const bool count = !countLabel_->text().isEmpty();
    // Centres the lines against the avatar: with a count the name starts at 4 + (36 - 20 - 16) / 2
    // = 4, without one at 4 + (36 - 20) / 2 = 12.
    const float top
        = c.origin.y + (kAvatarSize - kProfileButtonNameHeight - (count ? kProfileButtonCountHeight : 0)) / 2;
    nameLabel_->setFrame(Rect(x, std::floor(top), width, kProfileButtonNameHeight));
    countLabel_->setFrame(Rect(x, nameLabel_->frame().maxY(), width, kProfileButtonCountHeight));
    countLabel_->setHidden(!count);
}

/*
 * Shows one person in a list row and foretells how tall that row must be. heightForProfileSection
 * and layoutSubviews go through the same width and line height helpers, so the height given to the
 * table fits what is later laid out; a change to one must be made in the other. The setters store
 * their value and ask for a layout, which reads the texts and the picture from the link. The
 * follow button is made when first needed and then stays with the reused cell.
 */
#include "profiles/TSProfileTableViewCell.h"

#include "profiles/TSProfileTexts.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSImageReference.h"
#include "model/TSSectionLink.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

constexpr float kProfileRowNameSize = 15;
constexpr float kProfileRowDetailSize = 13;
constexpr float kProfileRowFollowGap = 10;

std::shared_ptr<const platform::Font> profileRowNameFont()
{
    return defaultFontOfSize(kProfileRowNameSize, 2);
}

std::shared_ptr<const platform::Font> profileRowDetailFont()
{
    return defaultFontOfSize(kProfileRowDetailSize, 1);
}

// In a row 320 wide the text gets 320 - 24 - 44 - 12 = 240. Beside a follow button it loses the
// button's largest width and the gap as well, so the wrapping does not depend on the button's
// current title. Very narrow rows give 0, not a negative width.
float profileRowTextWidth(float maxWidth, bool followable)
{
    float width = maxWidth - 2 * TSProfileTableViewCell::kMargin - TSProfileTableViewCell::kAvatarSize
        - TSProfileTableViewCell::kTextLeftMargin;
    if (followable)
        width -= TSFollowButton::maxSize().width + kProfileRowFollowGap;
    return std::max(0.0f, width);
}

float profileRowLineHeight(
    const std::shared_ptr<const platform::Font>& font, const QString& text, float width)
{
    // Zero stands for "no line": it adds nothing to the height, and the layout hides a label that
    // gets it.
    if (!font || text.isEmpty())
        return 0;
    // The height limit of 10000 leaves the text practically unbounded, and rounding up keeps a
    // fraction of a point from cutting the last line.
    return std::ceil(
        platform::sizeWithFont(text, *font, platform::Size(width, 10000), platform::LineBreakMode::WordWrap)
            .height);
}

} // namespace

TSProfileTableViewCell::TSProfileTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
    , avatarView_(std::make_shared<TSAvatarView>())
    , nameLabel_(std::make_shared<platform::Label>())
    , usernameLabel_(std::make_shared<platform::Label>())
    , bioLabel_(std::make_shared<platform::Label>())
    , divider_(platform::View::create())
{
    nameLabel_->setFont(profileRowNameFont());
    nameLabel_->setTextColor(TSColorPalette::textColor());
    usernameLabel_->setFont(profileRowDetailFont());
    usernameLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    bioLabel_->setFont(profileRowDetailFont());
    bioLabel_->setTextColor(TSColorPalette::textColor());
    // The bio may run over as many lines as it needs, since its whole text is measured for the
    // row's height.
    bioLabel_->setNumberOfLines(0);
    bioLabel_->setLineBreakMode(platform::LineBreakMode::WordWrap);
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ })
        label->setBackgroundColor(platform::Color::clear());
    divider_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
    contentView()->addSubview(avatarView_);
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ })
        contentView()->addSubview(label);
    contentView()->addSubview(divider_);
}

TSProfileTableViewCell::~TSProfileTableViewCell() = default;

void TSProfileTableViewCell::setProfileSection(const std::shared_ptr<TSSectionLink>& link)
{
    profileSection_ = link;
    if (TSFollowButton::canShowFollowButtonForSection(link) && !followButton_) {
        followButton_ = std::make_shared<TSFollowButton>();
        // The delegate needs a shared pointer to this cell, which does not exist yet during
        // construction. That is why the button is made here, and why the cell must be owned by a
        // shared pointer before a followable person is set.
        followButton_->setDelegate(
            std::static_pointer_cast<TSFollowButtonDelegate>(std::static_pointer_cast<TSProfileTableViewCell>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        contentView()->addSubview(followButton_);
    }
    if (followButton_) {
        // A reused cell may pass from a followable person to one who is not. The button is then
        // hidden, not removed, and the layout takes the hidden flag as the sign that the text may
        // have the full width.
        followButton_->setHidden(!TSFollowButton::canShowFollowButtonForSection(link));
        followButton_->setSection(link);
    }
    setNeedsLayout();
}

void TSProfileTableViewCell::setShowBottomDividerLine(bool show)
{
    showBottomDividerLine_ = show;
    setNeedsLayout();
}

// This affects the layout alone. Whoever asks heightForProfileSection for the row's height has to
// pass the same choice, or the height will not match the contents.
void TSProfileTableViewCell::setForceHideBio(bool hide)
{
    forceHideBio_ = hide;
    setNeedsLayout();
}

float TSProfileTableViewCell::heightForProfileSection(
    const std::shared_ptr<TSSectionLink>& link, float maxWidth, bool forceHideBio)
{
    const float width = profileRowTextWidth(maxWidth, TSFollowButton::canShowFollowButtonForSection(link));
    float text = profileRowLineHeight(profileRowNameFont(), TSProfileTexts::nameOf(link), width)
        + profileRowLineHeight(profileRowDetailFont(), TSProfileTexts::usernameOf(link), width);
    if (!forceHideBio)
        text += profileRowLineHeight(profileRowDetailFont(), TSProfileTexts::bioOf(link), width);
    // A name of 18 and a user name of 16 make 34, so the picture's 44 counts and the row is 68
    // high. A bio of 32 brings the text to 66 and the row to 90.
    return std::max(text, kAvatarSize) + 2 * kMargin;
}

void TSProfileTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    const bool followable = followButton_ && !followButton_->isHidden();
    avatarView_->setImage(profileSection_ ? profileSection_->sectionImage() : nullptr);
    avatarView_->setFrame(Rect(kMargin, kMargin, kAvatarSize, kAvatarSize));
    const float x = avatarView_->frame().maxX() + kTextLeftMargin;
    const float width = profileRowTextWidth(b.size.width, followable);
    float y = kMargin;
    // Fills one label and moves y down by its height, so the calls below must come in reading
    // order. An empty text leaves y where it was and closes the gap.
    const auto place = [&](platform::Label& label, const QString& text) {
        label.setText(text);
        const float height = profileRowLineHeight(label.font(), text, width);
        label.setHidden(height == 0);
        label.setFrame(Rect(x, y, width, height));
        y += height;
    };
    place(*nameLabel_, TSProfileTexts::nameOf(profileSection_));
    place(*usernameLabel_, TSProfileTexts::usernameOf(profileSection_));
    place(*bioLabel_, forceHideBio_ ? QString() : TSProfileTexts::bioOf(profileSection_));
    // Text shorter than the picture sits level with its middle.
    const float textHeight = y - kMargin;
    if (textHeight < kAvatarSize) {
        // Text 34 high beside the picture of 44 moves down by 5. Taller text stays at the top
        // margin.
        const float shift = TSRoundToPixelGrid((kAvatarSize - textHeight) / 2);
        for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
            Rect frame = label->frame();
            frame.origin.y += shift;
            label->setFrame(frame);
        }
    }
    if (followable) {
        // The button is centred on the picture and not on the row, so a long bio does not pull it
        // down. One 30 high gets its top at 12 + 7 = 19.
        const platform::Size size = followButton_->sizeThatFits(b.size);
        followButton_->setFrame(Rect(b.maxX() - kMargin - size.width,
            TSRoundToPixelGrid(kMargin + (kAvatarSize - size.height) / 2), size.width, size.height));
    }
    // The line starts at the text's left edge, 12 + 44 + 12 = 68, and runs to the right edge of
    // the row.
    divider_->setFrame(Rect(x, b.maxY() - TSHairlineThickness(), b.maxX() - x, TSHairlineThickness()));
    divider_->setHidden(!showBottomDividerLine_);
}

void TSProfileTableViewCell::followButtonNeedsRelayout(TSFollowButton&)
{
    // A layout is enough: the text already leaves room for the largest button, so a new title
    // changes neither the wrapping nor the row's height.
    setNeedsLayout();
}

/*
 * Lays out and colours one settings row from its style number and two optional font names. The
 * setters store a value and ask for a layout, so the look is worked out later, in layoutSubviews.
 * That pass asks internalCustomStyle which look applies and takes fonts and colours from the small
 * const methods here. For look 2 the base class places the labels; for the others this code moves
 * title and detail itself once the base has run.
 */
#include "settings/TSSettingsTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <cmath>

TSSettingsTableViewCell::TSSettingsTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    // Set at construction because the layout for look 2 sets the title's font but not its colour.
    textLabel()->setTextColor(TSColorPalette::textColor());
}

TSSettingsTableViewCell::~TSSettingsTableViewCell() = default;

void TSSettingsTableViewCell::setCustomStyle(std::int32_t style)
{
    if (customStyle_ == style)
        return;
    customStyle_ = style;
    setNeedsLayout();
}

std::int32_t TSSettingsTableViewCell::internalCustomStyle() const
{
    // Every system this program reports runs the modern look, where the settings look keeps the
    // platform's rows and only brings its fonts.
    return customStyle_ == 1 ? 2 : customStyle_;
}

void TSSettingsTableViewCell::setPosition(std::uint32_t position)
{
    if (position_ == position)
        return;
    position_ = position;
    setNeedsLayout();
}

void TSSettingsTableViewCell::setCustomTitleFontName(const QString& name)
{
    customTitleFontName_ = name;
    setNeedsLayout();
}

void TSSettingsTableViewCell::setCustomValueFontName(const QString& name)
{
    customValueFontName_ = name;
    setNeedsLayout();
}

// In points: 16 on a phone, 18 on other devices.
float TSSettingsTableViewCell::titleFontSize() const
{
    return platform::DeviceInfo::current()->isPhone() ? 16 : 18;
}

// A subtitle is 16 on every device, so off the phone it sits smaller under an 18 point title; in
// the other styles value and title match.
float TSSettingsTableViewCell::valueFontSize() const
{
    return style() == platform::TableViewCellStyle::Subtitle ? 16 : titleFontSize();
}

// Style 0 knows two weights: 2 and above is bold, below that regular. Styles 1 and 2 pass the
// weight on, with size first in that call. An unknown style gives null.
std::shared_ptr<const platform::Font> TSSettingsTableViewCell::customFontWithWeight(
    int weight, float size) const
{
    switch (internalCustomStyle()) {
    case 0:
        return weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
    case 1:
    case 2:
        return defaultFontOfSize(size, weight);
    default:
        return nullptr;
    }
}

// A name that yields no font falls through to weight 1 at the same size, so a bad name does not
// leave the title without a font.
std::shared_ptr<const platform::Font> TSSettingsTableViewCell::customTitleFont() const
{
    if (!customTitleFontName_.isEmpty())
        if (auto font = platform::Font::withName(customTitleFontName_, titleFontSize()))
            return font;
    return customFontWithWeight(1, titleFontSize());
}

std::shared_ptr<const platform::Font> TSSettingsTableViewCell::customValueFont() const
{
    if (!customValueFontName_.isEmpty())
        if (auto font = platform::Font::withName(customValueFontName_, valueFontSize()))
            return font;
    return customFontWithWeight(1, valueFontSize());
}

std::optional<platform::Color> TSSettingsTableViewCell::customBackgroundColor() const
{
    switch (internalCustomStyle()) {
    case 0:
    case 2:
        return platform::Color::clear();
    case 1:
        return TSColorPalette::settingsTableViewCellBackgroundColor();
    default:
        return std::nullopt;
    }
}

// Clear while highlighted or selected lets what lies behind the labels show through. A style
// without a colour of its own also ends up clear.
platform::Color TSSettingsTableViewCell::cellColor() const
{
    if (isHighlighted() || isSelected())
        return platform::Color::clear();
    return customBackgroundColor().value_or(platform::Color::clear());
}

void TSSettingsTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    // Compared before the base call takes the new state. The layout is needed because cellColor
    // depends on that state and is applied in layoutSubviews.
    const bool changed = highlighted != isHighlighted();
    platform::TableViewCell::setHighlighted(highlighted, animated);
    if (changed)
        setNeedsLayout();
}

void TSSettingsTableViewCell::setSelected(bool selected, bool animated)
{
    const bool changed = selected != isSelected();
    platform::TableViewCell::setSelected(selected, animated);
    if (changed)
        setNeedsLayout();
}

// On a scale 2 screen 10.3 becomes 20.6, rounds to 21 and gives 10.5; on a scale 1 screen it gives
// 10.
float TSSettingsTableViewCell::roundedOffset(float offset)
{
    if (platform::DeviceInfo::current()->screenScale() > 1.5f)
        return std::round(offset * 2) / 2;
    return std::round(offset);
}

float TSSettingsTableViewCell::centredY(float height) const
{
    return roundedOffset((contentView()->bounds().height() - height) / 2);
}

void TSSettingsTableViewCell::layoutSubviews()
{
    const auto& title = textLabel();
    const bool subtitle = style() == platform::TableViewCellStyle::Subtitle;
    if (internalCustomStyle() == 2) {
        // The fonts go in before the base layout here, so the base class places the labels with
        // the fonts they will show.
        title->setFont(customTitleFont());
        if (const auto& detail = detailTextLabel())
            detail->setFont(customValueFont());
        platform::TableViewCell::layoutSubviews();
        if (subtitle && detailTextLabel())
            detailTextLabel()->setTextColor(TSColorPalette::secondaryTextColor());
        // An empty title takes no room from the controls beside it.
        title->setHidden(title->text().isEmpty());
        return;
    }
    platform::TableViewCell::layoutSubviews();
    if (internalCustomStyle() == 1) {
        const platform::Color colour = cellColor();
        setBackgroundColor(colour);
        title->setBackgroundColor(colour);
        title->setFont(customTitleFont());
        title->setTextColor(accessoryType() == platform::TableViewCellAccessoryType::Checkmark
                ? TSColorPalette::tableViewCellCheckmarkColor()
                : TSColorPalette::textColor());
        if (const auto& detail = detailTextLabel()) {
            detail->setBackgroundColor(colour);
            detail->setFont(customValueFont());
            if (subtitle)
                detail->setTextColor(TSColorPalette::secondaryTextColor());
        }
    }
    title->setHidden(title->text().isEmpty());
    if (!title->text().isEmpty()) {
        // Sized first, because centredY needs the label's final height.
        title->sizeToFit();
        platform::Rect frame = title->frame();
        frame.origin = { 10, centredY(frame.height()) };
        title->setFrame(frame);
        title->setBackgroundColor(cellColor());
        contentView()->bringSubviewToFront(title.get());
    }
    const auto& detail = detailTextLabel();
    if (detail && !detail->text().isEmpty()) {
        platform::Rect frame = detail->frame();
        if (subtitle) {
            // Title and subtitle are centred as one block: with a content height of 44, a title of
            // 20 and a detail of 16, the title starts at 4 and the detail at 24.
            platform::Rect titleFrame = title->frame();
            titleFrame.origin.y = roundedOffset(
                (contentView()->bounds().height() - titleFrame.height() - frame.height()) / 2);
            title->setFrame(titleFrame);
            frame.origin = { titleFrame.minX(), titleFrame.maxY() };
        } else {
            // Beside the title the detail keeps the x the base layout gave it and shares the
            // title's vertical middle.
            frame.origin.y = title->frame().midY() - frame.height() / 2;
        }
        detail->setFrame(frame);
    }
}

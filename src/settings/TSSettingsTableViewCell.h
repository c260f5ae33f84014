#pragma once

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSCustomNavTableViewController.h"

namespace platform {
class Font;
}

// Every row of the settings screens and their pickers: it applies the settings fonts (by device and
// weight) to the standard labels, places the title, and gives its subclasses the row colour
// (cellColor) for their own subviews so the rows stay opaque while not selected.
//
// customStyle 0 is the platform's plain look, 1 the settings look; on the systems this program runs
// on, a customStyle of 1 reads as 2 (internalCustomStyle): the platform's row look with the settings
// fonts. The settings table sets the style before it fills the row.
class TSSettingsTableViewCell : public platform::TableViewCell, public TSGroupPositionedCell {
public:
    explicit TSSettingsTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSSettingsTableViewCell() override;

    std::int32_t customStyle() const { return customStyle_; }
    void setCustomStyle(std::int32_t style);
    std::int32_t internalCustomStyle() const;
    bool shouldUseCustomViews() const { return internalCustomStyle() == 1; }
    platform::TableViewCellStyle cellStyle() const { return style(); }

    std::uint32_t position() const { return position_; }
    void setPosition(std::uint32_t position) override;

    const QString& customTitleFontName() const { return customTitleFontName_; }
    void setCustomTitleFontName(const QString& name);
    const QString& customValueFontName() const { return customValueFontName_; }
    void setCustomValueFontName(const QString& name);
    std::shared_ptr<const platform::Font> customTitleFont() const;
    std::shared_ptr<const platform::Font> customValueFont() const;
    std::shared_ptr<const platform::Font> customFontWithWeight(int weight, float size) const;
    float titleFontSize() const;
    float valueFontSize() const;

    // Clear while the row shows as highlighted or selected, else the row's own colour.
    platform::Color cellColor() const;
    std::optional<platform::Color> customBackgroundColor() const;

    // What the row stands for: the settings table keeps the row's item here, so a control's callback
    // knows its row without an index path.
    const platform::Value& context() const { return context_; }
    void setContext(platform::Value context) { context_ = std::move(context); }

    void setHighlighted(bool highlighted, bool animated) override;
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

    // Rounds a vertical offset the way rows centre their content: to half points on screens whose
    // scale exceeds 1.5, to whole points otherwise.
    static float roundedOffset(float offset);
    // The y that centres a view of the height in the content view.
    float centredY(float height) const;

private:
    std::int32_t customStyle_ = 0;
    std::uint32_t position_ = 0;
    QString customTitleFontName_;
    QString customValueFontName_;
    platform::Value context_;
};

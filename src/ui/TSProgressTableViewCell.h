/*
 * Declares a loading row whose state goes in through setters and becomes visible only when
 * layoutSubviews runs.
 */
#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableViewCell.h"

// A table row that shows loading progress or a message: a spinner and a line of text, on a light
// (background style 0) or dark background, optionally centred.
class TSProgressTableViewCell : public platform::TableViewCell {
public:
    explicit TSProgressTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());

    bool showSpinny() const { return showSpinny_; }
    void setShowSpinny(bool show);
    bool isHorizontallyCentered() const { return centred_; }
    void setHorizontallyCentered(bool centred);
    const QString& progressText() const { return progressText_; }
    void setProgressText(const QString& text);
    std::int32_t backgroundStyle() const { return backgroundStyle_; }
    void setBackgroundStyle(std::int32_t style);
    // The font is applied to the label during a layout that has text to show.
    void setProgressFont(std::shared_ptr<const platform::Font> font) { progressFont_ = std::move(font); }
    // Null until a layout has run with the spinner switched on; the cell keeps ownership.
    platform::ActivityIndicatorView* spinny() const { return spinny_.get(); }
    // Null until a layout has run with non-empty text. Layout sets its text, font and colours
    // again whenever there is text, so direct changes to those do not last.
    platform::Label* progressLabel() const { return progressLabel_.get(); }

    void setBackgroundColor(const platform::Color& color) override;
    void layoutSubviews() override;

private:
    bool showSpinny_ = false;
    bool centred_ = false;
    QString progressText_;
    // Zero is light, and any other value is dark.
    std::int32_t backgroundStyle_ = 0;
    std::shared_ptr<const platform::Font> progressFont_;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::shared_ptr<platform::Label> progressLabel_;
};

#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TextView.h"

namespace platform {
class Label;
}

// The platform's text view with a placeholder: a grey label at the visible top-left while the view
// holds no text. Its owner can also freeze the animated offset changes made while typing.
class TSTextView : public platform::TextView {
public:
    explicit TSTextView(const platform::Rect& frame = platform::Rect());
    ~TSTextView() override;

    const QString& placeholderText() const { return placeholderText_; }
    void setPlaceholderText(const QString& text);
    // The 18-point regular default font unless set.
    std::shared_ptr<const platform::Font> placeholderTextFont();
    void setPlaceholderTextFont(std::shared_ptr<const platform::Font> font)
    {
        placeholderTextFont_ = std::move(font);
    }
    platform::Point placeholderTextInset() const { return placeholderTextInset_; }
    void setPlaceholderTextInset(platform::Point inset) { placeholderTextInset_ = inset; }
    std::optional<platform::Color> placeholderBackgroundColor() const { return placeholderBackgroundColor_; }
    void setPlaceholderBackgroundColor(std::optional<platform::Color> color);
    bool contentOffsetUpdatesDisabled() const { return contentOffsetUpdatesDisabled_; }
    void setContentOffsetUpdatesDisabled(bool disabled) { contentOffsetUpdatesDisabled_ = disabled; }
    platform::Label* placeholderLabel() const { return placeholderLabel_.get(); }

    void setText(const QString& text) override;
    using platform::TextView::setContentOffset;
    void setContentOffset(platform::Point offset, bool animated) override;
    void layoutSubviews() override;

private:
    QString placeholderText_;
    std::shared_ptr<const platform::Font> placeholderTextFont_;
    platform::Point placeholderTextInset_ { 2, 0 };
    std::optional<platform::Color> placeholderBackgroundColor_;
    bool contentOffsetUpdatesDisabled_ = false;
    std::shared_ptr<platform::Label> placeholderLabel_;
    platform::ObservationToken textChangedToken_;
};

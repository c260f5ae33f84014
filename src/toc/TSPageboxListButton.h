/*
 * Declares a row that holds its settings as values and optional colours, and its picture and lines
 * as views made on demand during layout. The owner sets the values first; the view getters show
 * what the last layout produced.
 */
#pragma once

#include "ui/TSButton.h"

#include <memory>
#include <optional>

class TSImageView;
class TSSection;

// One row of a list-style pagebox: the section's name, an optional small picture, and divider lines
// above and below. Its background follows the pressed state. Main thread only.
class TSPageboxListButton : public TSButton {
public:
    // Width and height of the picture; the title's left inset during layout has to stay larger
    // than this.
    static constexpr float kImageSide = 24;

    explicit TSPageboxListButton(const platform::Rect& frame = platform::Rect());
    ~TSPageboxListButton() override;

    const std::shared_ptr<TSSection>& section() const { return section_; }
    // A different section also becomes the title.
    void setSection(const std::shared_ptr<TSSection>& section);
    bool shouldShowImage() const { return shouldShowImage_; }
    void setShouldShowImage(bool on);
    bool hideBottomDivider() const { return hideBottomDivider_; }
    void setHideBottomDivider(bool on);
    std::optional<platform::Color> dividerColor() const { return dividerColor_; }
    // Stores the colour without asking for layout, as the two background setters below do, so it
    // shows at the next layout pass.
    void setDividerColor(const platform::Color& color) { dividerColor_ = color; }
    std::optional<platform::Color> unhighlightedBackgroundColor() const
    {
        return unhighlightedBackgroundColor_;
    }
    void setUnhighlightedBackgroundColor(const platform::Color& color)
    {
        unhighlightedBackgroundColor_ = color;
    }
    std::optional<platform::Color> highlightedBackgroundColor() const { return highlightedBackgroundColor_; }
    void setHighlightedBackgroundColor(const platform::Color& color) { highlightedBackgroundColor_ = color; }

    // Null before the first layout, and again after a layout that has no picture to show.
    const std::shared_ptr<TSImageView>& remoteImageView() const { return remoteImageView_; }
    const std::shared_ptr<platform::View>& topLineView() const { return topLineView_; }
    const std::shared_ptr<platform::View>& bottomLineView() const { return bottomLineView_; }

    // A changed colour also colours the title label.
    void setBackgroundColor(const platform::Color& color) override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSSection> section_;
    bool shouldShowImage_ = false;
    bool hideBottomDivider_ = false;
    // While unset, layout draws the dividers in a light grey, white 0.8.
    std::optional<platform::Color> dividerColor_;
    // While unset, layout does not touch the background of an unpressed row.
    std::optional<platform::Color> unhighlightedBackgroundColor_;
    std::optional<platform::Color> highlightedBackgroundColor_;
    std::shared_ptr<TSImageView> remoteImageView_;
    // Made by the first layout and kept from then on, like the bottom line.
    std::shared_ptr<platform::View> topLineView_;
    std::shared_ptr<platform::View> bottomLineView_;
};

#pragma once

#include "ui/TSButton.h"

#include <memory>

// The "more" button of a pagebox: its title with an arrow on the right, tinted like the title.
class TSPageBoxMoreButton : public TSButton {
public:
    static constexpr float kImageGap = 6;

    explicit TSPageBoxMoreButton(const platform::Rect& frame = platform::Rect());
    static std::shared_ptr<TSPageBoxMoreButton> moreButton();

    // The title colour of a state; a changed colour also tints that state's arrow.
    void setMoreTitleColor(const platform::Color& color, platform::ControlStates state);
    // A changed colour also colours the title label.
    void setBackgroundColor(const platform::Color& color) override;
    platform::Size sizeThatFits(platform::Size size) const override;
};

#pragma once

#include "platform/ui/Button.h"
#include "ui/TSNanoTabBarItem.h"

#include <cstdint>
#include <memory>

// One tab of a phone tab bar: a button whose icon is its item's mask image painted in the colours
// of the bar's style, for the normal, highlighted, selected and selected-and-highlighted states.
// Style 0 is the dark bar (a white icon, on red when selected); any other style is the light bar
// (grey and blue icons on the page colour).
class TSNanoTabBarItemView : public platform::Button {
public:
    TSNanoTabBarItemView(std::shared_ptr<TSNanoTabBarItem> item, std::uint32_t style);
    ~TSNanoTabBarItemView() override;
    QString className() const override { return QStringLiteral("TSNanoTabBarItemView"); }

    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    const std::shared_ptr<TSNanoTabBarItem>& tabBarItem() const { return tabBarItem_; }
    void updateAppearance();

    // The colours of a style: the bar's background, and each state's icon.
    static platform::Color backgroundColorForStyle(std::uint32_t style);

private:
    std::shared_ptr<TSNanoTabBarItem> tabBarItem_;
    std::uint32_t style_ = 0;
};

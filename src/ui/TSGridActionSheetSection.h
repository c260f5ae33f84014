#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Color.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class View;
}

// One button of a grid action sheet section.
class TSGridActionSheetButtonItem : public platform::Object {
public:
    QString title;
    std::optional<platform::Color> titleTint;
    // What the icon shows: any image kind the image button accepts (a platform image in list rows).
    std::shared_ptr<platform::Object> image;
    bool dismissActionSheetWhenTapped = true;
    std::function<void()> tapBlock;
    QString accessibilityLabel;
};

enum TSGridActionSheetSectionStyle : std::uint32_t {
    TSGridActionSheetSectionStyleFixedGrid = 0,
    TSGridActionSheetSectionStyleList = 1,
    TSGridActionSheetSectionStyleCustom = 2,
};

// One section of a grid action sheet: a grid of icon buttons, a list of rows or a custom view.
class TSGridActionSheetSection : public platform::Object {
public:
    QString identifier;
    QString title;
    std::uint32_t style = TSGridActionSheetSectionStyleFixedGrid;
    bool hideLabels = false;
    bool hideDividerLine = false;
    std::shared_ptr<platform::View> customView;

    bool shouldHideLabels() const { return hideLabels; }
    std::uint32_t buttonsPerRow() const { return buttonsPerRow_; }
    // A grid needs at least two columns; fewer is refused (the count stays as it was).
    void setButtonsPerRow(std::uint32_t count);

    // A snapshot: items added later are not in it.
    std::vector<std::shared_ptr<TSGridActionSheetButtonItem>> buttonItems() const { return items_; }

    void addButton(
        const QString& title, std::shared_ptr<platform::Object> image, std::function<void()> tapBlock);
    void addButton(const QString& title, std::shared_ptr<platform::Object> image,
        std::optional<platform::Color> tint, std::function<void()> tapBlock);
    void addButton(const QString& title, const QString& accessibilityLabel,
        std::shared_ptr<platform::Object> image, std::function<void()> tapBlock);
    void addButton(const QString& title, const QString& accessibilityLabel,
        std::shared_ptr<platform::Object> image, std::optional<platform::Color> tint,
        std::function<void()> tapBlock);
    void addButton(const QString& title, const QString& accessibilityLabel,
        std::shared_ptr<platform::Object> image, std::optional<platform::Color> tint,
        bool dismissActionSheetWhenTapped, std::function<void()> tapBlock);

private:
    std::uint32_t buttonsPerRow_ = 4;
    std::vector<std::shared_ptr<TSGridActionSheetButtonItem>> items_;
};

/*
 * Fills a grid action sheet section with its items. The shorter addButton overloads supply
 * defaults (no accessibility label, no tint, dismiss on tap) and end in the longest one, which
 * alone creates an item and appends it. Items therefore stand in the order of the calls.
 */
#include "ui/TSGridActionSheetSection.h"

#include "platform/base/Logger.h"

void TSGridActionSheetSection::setButtonsPerRow(std::uint32_t count)
{
    // The return is needed as well as the assertion, in case the assertion does not stop the
    // program. A count of 1 on a new section leaves the default of 4 in place.
    if (count < 2) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("A grid action sheet section needs at least 2 buttons per row, not %1")
                .arg(count));
        return;
    }
    buttonsPerRow_ = count;
}

void TSGridActionSheetSection::addButton(
    const QString& title, std::shared_ptr<platform::Object> image, std::function<void()> tapBlock)
{
    addButton(title, QString(), std::move(image), std::nullopt, true, std::move(tapBlock));
}

void TSGridActionSheetSection::addButton(const QString& title, std::shared_ptr<platform::Object> image,
    std::optional<platform::Color> tint, std::function<void()> tapBlock)
{
    addButton(title, QString(), std::move(image), tint, true, std::move(tapBlock));
}

void TSGridActionSheetSection::addButton(const QString& title, const QString& accessibilityLabel,
    std::shared_ptr<platform::Object> image, std::function<void()> tapBlock)
{
    addButton(title, accessibilityLabel, std::move(image), std::nullopt, true, std::move(tapBlock));
}

void TSGridActionSheetSection::addButton(const QString& title, const QString& accessibilityLabel,
    std::shared_ptr<platform::Object> image, std::optional<platform::Color> tint,
    std::function<void()> tapBlock)
{
    addButton(title, accessibilityLabel, std::move(image), tint, true, std::move(tapBlock));
}

// There is no check for duplicates: adding the same title twice gives two separate items.
void TSGridActionSheetSection::addButton(const QString& title, const QString& accessibilityLabel,
    std::shared_ptr<platform::Object> image, std::optional<platform::Color> tint,
    bool dismissActionSheetWhenTapped, std::function<void()> tapBlock)
{
    auto item = std::make_shared<TSGridActionSheetButtonItem>();
    item->title = title;
    item->titleTint = tint;
    item->image = std::move(image);
    // The block may be empty, so whoever runs it has to test it first.
    item->tapBlock = std::move(tapBlock);
    item->dismissActionSheetWhenTapped = dismissActionSheetWhenTapped;
    item->accessibilityLabel = accessibilityLabel;
    items_.push_back(std::move(item));
}

/*
 * Shows the titles of a settings dictionary as rows and tracks which one is chosen as a row index.
 * The dictionary is the source for rows, fonts and footer and is read again at each request, while
 * selectedIndex_ is the state that updateCell turns into a check mark. A tap changes the index,
 * refreshes the visible cells and then informs the delegate, which is held weakly.
 */
#include "settings/TSMultiValueViewController.h"

#include "settings/TSSettingsSchema.h"
#include "settings/TSSettingsTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "platform/ui/Label.h"

using platform::Value;

TSMultiValueViewController::TSMultiValueViewController() = default;

TSMultiValueViewController::~TSMultiValueViewController() = default;

void TSMultiValueViewController::initWithDictionary(const Value& dictionary)
{
    setDictionary(dictionary);
    setTitle(TSSettingsLocalizedString(dictionary, QStringLiteral("titleKey"), QStringLiteral("title")));
}

void TSMultiValueViewController::setDictionary(const Value& dictionary)
{
    // An equal dictionary causes no reload, but an invalid one is not skipped even if the current
    // one is invalid too. The chosen row is not reset here, so setSelectedValue belongs after this
    // call: it searches the new "values".
    if (dictionary_ == dictionary && dictionary_.isValid())
        return;
    dictionary_ = dictionary;
    if (tableView())
        tableView()->reloadData();
}

QStringList TSMultiValueViewController::titles() const
{
    return TSSettingsMultiValueTitles(dictionary_);
}

QString TSMultiValueViewController::key() const
{
    return TSSettingsString(dictionary_, QStringLiteral("key"));
}

Value TSMultiValueViewController::values() const
{
    return dictionary_.value(QStringLiteral("values"));
}

void TSMultiValueViewController::setSelectedValue(const Value& value)
{
    // Kept in a local because elements may refer into it for the rest of the method.
    const Value list = values();
    const auto& elements = list.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (value.isValid() && elements[i] == value) {
            selectedIndex_ = static_cast<std::uint32_t>(i);
            return;
        }
    }
    if (!value.isNumber())
        return;
    // With the values 0, 15 and 30, the number 15 checks row 1, not row 15. This second pass
    // compares as doubles, in case the exact comparison tells kinds of number apart.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].isNumber() && elements[i].toDouble() == value.toDouble()) {
            selectedIndex_ = static_cast<std::uint32_t>(i);
            return;
        }
    }
    // Without a "values" list the number is the row itself: 2 checks row 2. A number past the last
    // title leaves no row checked.
    selectedIndex_ = value.toUInt32();
}

std::int32_t TSMultiValueViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return static_cast<std::int32_t>(titles().size());
}

std::shared_ptr<platform::TableViewCell> TSMultiValueViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default"));
    if (!cell) {
        auto settingsCell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("default"));
        settingsCell->setCustomStyle(0);
        cell = settingsCell;
    }
    updateCell(*cell, indexPath);
    return cell;
}

void TSMultiValueViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    const QStringList list = titles();
    const std::int32_t row = indexPath.row();
    cell.textLabel()->setText(row >= 0 && row < list.size() ? list[row] : QString());
    // The colour, mark and font below are set for both outcomes, because a reused cell still
    // carries those of its former row.
    const bool selected = row >= 0 && std::uint32_t(row) == selectedIndex_;
    cell.textLabel()->setTextColor(
        selected ? TSColorPalette::tableViewCellCheckmarkColor() : platform::Color::white(0));
    cell.setAccessoryType(selected ? platform::TableViewCellAccessoryType::Checkmark
                                   : platform::TableViewCellAccessoryType::None);
    if (auto* settingsCell = dynamic_cast<TSSettingsTableViewCell*>(&cell)) {
        const Value fonts = dictionary_.value(QStringLiteral("valueFonts"));
        const Value font = row >= 0 ? fonts.at(std::size_t(row)) : Value();
        settingsCell->setCustomTitleFontName(font.isString() ? font.toString() : QString());
    }
    cell.setNeedsLayout();
}

QString TSMultiValueViewController::titleForFooterInSection(platform::TableView&, std::int32_t)
{
    if (!dictionary_.contains(QStringLiteral("footerKey")) && !dictionary_.contains(QStringLiteral("footer")))
        return QString();
    return TSSettingsLocalizedString(dictionary_, QStringLiteral("footerKey"), QStringLiteral("footer"));
}

void TSMultiValueViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // Set before the cells are refreshed, as updateCell compares rows with it. The visible cells
    // are all redone so that the old mark goes too; rows off screen get theirs from
    // cellForRowAtIndexPath.
    selectedIndex_ = static_cast<std::uint32_t>(indexPath.row());
    for (const auto& cell : tableView.visibleCells())
        updateCell(*cell, tableView.indexPathForCell(cell.get()));
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Told last, when the index and the cells already agree, and also when the chosen row is
    // tapped again.
    if (const auto d = delegate())
        d->multiValueViewControllerDidSelectValue(*this, values().at(indexPath.row()), selectedIndex_);
}

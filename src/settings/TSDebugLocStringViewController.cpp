#include "settings/TSDebugLocStringViewController.h"

#include "settings/TSTextFieldCell.h"

#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <algorithm>

void TSDebugLocStringViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    const auto bundle = platform::Bundle::mainBundle();
    strings_ = bundle ? bundle->stringTable(QStringLiteral("Localizable"), QStringLiteral("en"))
                      : platform::Value();
    sortedKeys_.clear();
    for (const auto& [key, value] : strings_.entries())
        sortedKeys_ << key;
    std::sort(sortedKeys_.begin(), sortedKeys_.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    tableView()->reloadData();
    reloadCustomHeaderAndFooterViews();
}

std::int32_t TSDebugLocStringViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return static_cast<std::int32_t>(sortedKeys_.size());
}

std::int32_t TSDebugLocStringViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return 1;
}

QString TSDebugLocStringViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    return section >= 0 && section < sortedKeys_.size() ? sortedKeys_.at(section) : QString();
}

std::shared_ptr<platform::TableViewCell> TSDebugLocStringViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSTextFieldCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default")));
    if (!cell) {
        cell = std::make_shared<TSTextFieldCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("default"));
        cell->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSDebugLocStringViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
    }
    const QString& key = sortedKeys_.at(indexPath.section());
    cell->setContext(platform::Value(key));
    cell->textField()->setPlaceholder(strings_.value(key).toString());
    cell->textField()->setText(TSStringManager::defaultManager()->debugLocStringForKey(key));
    return cell;
}

QStringList TSDebugLocStringViewController::sectionIndexTitlesForTableView(platform::TableView&)
{
    QStringList titles;
    for (const QString& key : sortedKeys_) {
        const QString first = key.left(1);
        if (titles.isEmpty() || titles.last() != first)
            titles << first;
    }
    return titles;
}

std::int32_t TSDebugLocStringViewController::sectionForSectionIndexTitle(
    platform::TableView&, const QString& title, std::int32_t)
{
    for (qsizetype i = 0; i < sortedKeys_.size(); ++i)
        if (sortedKeys_.at(i).startsWith(title))
            return static_cast<std::int32_t>(i);
    return 0;
}

void TSDebugLocStringViewController::textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn)
{
    const QString key = cell.context().toString();
    if (!key.isEmpty())
        TSStringManager::defaultManager()->setDebugLocString(cell.textField()->text(), key);
    if (didReturn && tableView())
        TSTextFieldCell::startEditingNextTextFieldCellAfter(*tableView(), cell);
}

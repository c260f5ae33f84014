/*
 * Creates pages identified by an item and a page index, and lets them be compared, hashed and
 * described by those two values. Equality and hash must keep using the same fields, or equal pages
 * could get different hashes.
 */
#include "layout/TSSelectedItemPage.h"

#include <functional>

std::shared_ptr<TSSelectedItemPage> TSSelectedItemPage::pageWithSelectedItem(
    std::shared_ptr<TSItem> item, std::int32_t selectedItemPageIndex)
{
    auto page = std::make_shared<TSSelectedItemPage>();
    page->selectedItem_ = std::move(item);
    page->selectedItemPageIndex_ = selectedItemPageIndex;
    return page;
}

QString TSSelectedItemPage::description() const
{
    return TSPage::description() + QStringLiteral(" selectedItem = ")
        + (selectedItem_ ? selectedItem_->description() : QStringLiteral("(null)"))
        + QStringLiteral(" selectedItemPageIndex = %1").arg(selectedItemPageIndex_);
}

bool TSSelectedItemPage::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* page = dynamic_cast<const TSSelectedItemPage*>(&other);
    // TSItemsEqual accepts nulls, so two pages without an item are equal at the same index.
    return page && TSItemsEqual(selectedItem_, page->selectedItem_)
        && selectedItemPageIndex_ == page->selectedItemPageIndex_;
}

std::size_t TSSelectedItemPage::hash() const
{
    // Changing the item or index through the setters changes this value.
    return (selectedItem_ ? selectedItem_->hash() : 0) ^ std::hash<std::int32_t>()(selectedItemPageIndex_);
}

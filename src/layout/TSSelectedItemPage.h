#pragma once

#include "layout/TSPage.h"

#include <cstdint>

// One detail page of a selected item: 0 for the first; a paged web magazine spans several.
// Pages of equal items at the same index are equal.
class TSSelectedItemPage : public TSPage {
public:
    static std::shared_ptr<TSSelectedItemPage> pageWithSelectedItem(
        std::shared_ptr<TSItem> item, std::int32_t selectedItemPageIndex);

    QString className() const override { return QStringLiteral("TSSelectedItemPage"); }
    QString description() const override;
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    const std::shared_ptr<TSItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::shared_ptr<TSItem> item) { selectedItem_ = std::move(item); }
    std::int32_t selectedItemPageIndex() const { return selectedItemPageIndex_; }
    void setSelectedItemPageIndex(std::int32_t index) { selectedItemPageIndex_ = index; }

private:
    std::shared_ptr<TSItem> selectedItem_;
    std::int32_t selectedItemPageIndex_ = 0;
};

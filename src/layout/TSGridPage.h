#pragma once

#include "layout/TSGridLayout.h"
#include "layout/TSPage.h"

// A page of items with the layout object that frames their views (null for a page that could not
// be composed; such a page has no items and is never kept).
class TSGridPage : public TSPage {
public:
    // A new page of the class asked for, with the items and the layout.
    template <typename T = TSGridPage>
    static std::shared_ptr<T> pageWithItems(TSItemList items, std::shared_ptr<TSGridLayout> layout)
    {
        auto page = std::make_shared<T>();
        page->setItems(std::move(items));
        page->setLayout(std::move(layout));
        return page;
    }

    QString className() const override { return QStringLiteral("TSGridPage"); }
    QString description() const override
    {
        return TSPage::description() + QStringLiteral(" layout = ")
            + (layout_ ? layout_->description() : QStringLiteral("(null)"));
    }

    const std::shared_ptr<TSGridLayout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<TSGridLayout> layout) { layout_ = std::move(layout); }

private:
    std::shared_ptr<TSGridLayout> layout_;
};

/*
 * Adds one shared item to the base page and appends that item's description to the page's own; the
 * item may be null, from the factory or the setter, and the text then shows "(null)" in its place.
 */
#pragma once

#include "layout/TSPage.h"

// A page that shows one web item's detail.
class TSWebItemPage : public TSPage {
public:
    static std::shared_ptr<TSWebItemPage> pageWithWebItem(std::shared_ptr<TSItem> webItem)
    {
        auto page = std::make_shared<TSWebItemPage>();
        page->webItem_ = std::move(webItem);
        return page;
    }
    QString className() const override { return QStringLiteral("TSWebItemPage"); }
    QString description() const override
    {
        return TSPage::description() + QStringLiteral(" webItem = ")
            + (webItem_ ? webItem_->description() : QStringLiteral("(null)")) + QStringLiteral(";");
    }
    const std::shared_ptr<TSItem>& webItem() const { return webItem_; }
    void setWebItem(std::shared_ptr<TSItem> item) { webItem_ = std::move(item); }

private:
    std::shared_ptr<TSItem> webItem_;
};

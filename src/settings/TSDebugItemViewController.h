#pragma once

#include "settings/TSDebugTextViewController.h"

class TSItem;

// An item's dictionary as indented JSON, titled with the item's title.
class TSDebugItemViewController : public TSDebugTextViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugItemViewController"); }
    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item) { item_ = std::move(item); }
    void viewDidLoad() override;

private:
    std::shared_ptr<TSItem> item_;
};

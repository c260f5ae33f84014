#pragma once

#include "layout/TSPage.h"

#include <memory>

// The partner meter's page shown before the next item; the ads layer makes and reads it.
class TSMeterInterstitialPage : public TSPage {
public:
    static std::shared_ptr<TSMeterInterstitialPage> pageWithNextItem(std::shared_ptr<TSItem> item)
    {
        auto page = std::make_shared<TSMeterInterstitialPage>();
        page->setNextItem(std::move(item));
        return page;
    }

    QString className() const override { return QStringLiteral("TSMeterInterstitialPage"); }
    const std::shared_ptr<TSItem>& nextItem() const { return nextItem_; }
    void setNextItem(std::shared_ptr<TSItem> item) { nextItem_ = std::move(item); }

private:
    std::shared_ptr<TSItem> nextItem_;
};

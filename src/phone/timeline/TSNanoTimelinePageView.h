#pragma once

#include "layout/TSPage.h"
#include "ui/TSView.h"

#include <memory>

// The base of every timeline page view: one page model, shown for the view's whole life.
class TSNanoTimelinePageView : public TSView {
public:
    TSNanoTimelinePageView();
    ~TSNanoTimelinePageView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelinePageView"); }

    const std::shared_ptr<TSPage>& page() const { return page_; }
    virtual void setPage(std::shared_ptr<TSPage> page) { page_ = std::move(page); }
    // The page's items (none without a page).
    const TSItemList& items() const;

private:
    std::shared_ptr<TSPage> page_;
};

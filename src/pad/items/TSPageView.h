#pragma once

#include "ui/TSView.h"

#include <memory>

class TSPage;

// The base of every view that shows one page of a section (the grid page view, the ad and meter
// pages): it holds the page model it shows. Main thread.
class TSPageView : public TSView {
public:
    explicit TSPageView(const platform::Rect& frame = platform::Rect());
    ~TSPageView() override;

    const std::shared_ptr<TSPage>& page() const { return page_; }
    virtual void setPage(const std::shared_ptr<TSPage>& page) { page_ = page; }

private:
    std::shared_ptr<TSPage> page_;
};

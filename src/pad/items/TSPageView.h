#pragma once

#include "ui/TSView.h"

#include <memory>

class TSPage;

// The view of one page of a section, as the flip engine turns it: it holds the page it shows.
class TSPageView : public TSView {
public:
    using TSView::TSView;

    const std::shared_ptr<TSPage>& page() const { return page_; }
    virtual void setPage(const std::shared_ptr<TSPage>& page) { page_ = page; }

private:
    std::shared_ptr<TSPage> page_;
};

#pragma once

#include "pad/items/TSItemView.h"

#include <memory>

class TSWebItem;
class TSWebItemWebView;

// A web page or HTML fragment of a feed on a tablet page, in a non-scrolling web view that fills the
// content frame. It starts loading the moment it is given a different item. Cannot be selected into
// full-page detail and has no flip button of its own. Main thread.
class TSWebItemView : public TSItemView {
public:
    explicit TSWebItemView(const platform::Rect& frame = platform::Rect());
    ~TSWebItemView() override;

    // Makes the factory build this view for web items.
    static void registerItemViewClass();

    std::shared_ptr<TSWebItem> webItem() const;
    void setItem(const std::shared_ptr<TSItem>& item) override;
    // Made on first use, scrolling off.
    const std::shared_ptr<TSWebItemWebView>& webItemWebView();

    bool canSelect() const override { return false; }
    bool shouldShowCuratorButton() const override { return false; }
    void layoutSubviews() override;

private:
    std::shared_ptr<TSWebItemWebView> webItemWebView_;
};

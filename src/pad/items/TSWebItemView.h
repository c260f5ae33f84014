#pragma once

#include "pad/items/TSItemView.h"

#include <memory>

class TSWebItem;

namespace platform {
class WebView;
}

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
    const std::shared_ptr<platform::WebView>& webItemWebView();

    bool canSelect() const override { return false; }
    bool shouldShowCuratorButton() const override { return false; }
    void layoutSubviews() override;

    // The item's HTML against its base when it has HTML, else its page. Only web addresses load:
    // a base or page of another scheme (a local file, say) would give feed content the reach of the
    // application's own files, so the HTML then loads without a base and a page not at all.
    static void preloadContentWithItem(platform::WebView& webView, const TSWebItem& item);
    // Clear and see-through for an item that asks for it, else the superview's colour, opaque.
    static void updateAppearanceForItem(platform::WebView& webView, const TSWebItem& item);

private:
    std::shared_ptr<platform::WebView> webItemWebView_;
};

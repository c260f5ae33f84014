#pragma once

#include "platform/base/URL.h"
#include "platform/ui/WebView.h"

#include <memory>
#include <optional>

class TSWebItem;

// The web view of a web item inside a section's page, on both forms: it does not scroll, and it
// shows the page the server made for the item, loaded ahead of display. Only web addresses load: a
// base or page of another scheme (a local file, say) would give feed content the reach of the
// reader's own files, so such HTML loads against a blank page and such a page not at all. Main
// thread.
class TSWebItemWebView : public platform::WebView {
public:
    explicit TSWebItemWebView(const platform::Rect& frame = platform::Rect());
    ~TSWebItemWebView() override;
    static std::shared_ptr<TSWebItemWebView> create(const platform::Rect& frame = platform::Rect());

    // The item's HTML against its base address when it has HTML, else its web page; nothing when it
    // has neither. Answers the address of the load asked for.
    std::optional<platform::URL> preloadContentWithItem(const TSWebItem& item);
    // Clear and see-through for an item that asks for it, else the superview's colour, opaque.
    void updateAppearanceForItem(const TSWebItem& item);

    // http and https only.
    static bool isWebAddress(const platform::URL& url);
};

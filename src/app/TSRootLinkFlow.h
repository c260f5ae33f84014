#pragma once

#include "platform/base/Object.h"
#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class View;
}
class TSFeed;
class TSItem;
class TSPopoverController;
class TSRootFlowHost;
class TSSectionLink;
class TSService;

// Links in the application's texts and the popover slot: taps and long presses on links, the menu
// of a section link, the in-app web view (which takes only web addresses), and opening an item or
// its author in the service's own application. Main thread.
class TSRootLinkFlow : public platform::Object {
public:
    explicit TSRootLinkFlow(TSRootFlowHost& host);
    QString className() const override { return QStringLiteral("TSRootLinkFlow"); }

    // Our own links open their section or go to the URL handling; other links are the device
    // root's to open in its web view.
    void attributedLabelTappedURL(const platform::URL& url, const std::shared_ptr<platform::View>& label);
    void attributedLabelLongPressedURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& label);
    void showPopoverForSectionLink(const std::shared_ptr<TSSectionLink>& link, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView);

    // The in-app web view shows http and https addresses only; our own links go to the URL
    // handling as coming from inside, and every other scheme is refused. Answers whether the URL
    // was taken.
    static bool displayWebViewWithURL(TSRootFlowHost& host, const platform::URL& url);
    static bool displayWebViewWithURLString(TSRootFlowHost& host, const QString& urlString);
    static bool isWebURL(const platform::URL& url);
    static bool hasTessaryScheme(const platform::URL& url);

    // The add-section link of a web page: handed to the URL handling as from inside, which adds the
    // section its address names. Only a page we loaded ourselves (a leafbook or RSS text of the
    // service) may add without asking; for any other page the reader is asked first.
    void addSectionFromWebContent(const platform::URL& url, bool fromOwnDocument);

    // The slot empties when its own popover has closed; other popovers leave it alone.
    void popoverControllerDidDismissPopover(const std::shared_ptr<TSPopoverController>& popover);

    // The service application's address for the item, as the item sheet names it: the service of the
    // author item the item shows. Invalid when there is none or deep links are off. The action list
    // tests exactly this URL, and openItemInThirdPartyApp opens it.
    static platform::URL thirdPartyAppURLForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    static std::shared_ptr<TSService> thirdPartyAppServiceForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    static bool canOpenItemInThirdPartyApp(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    static bool openItemInThirdPartyApp(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    static bool openAuthorOfItemInThirdPartyApp(const std::shared_ptr<TSItem>& item);

private:
    TSRootFlowHost& host_;
};

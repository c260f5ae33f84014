/*
 * Sends an outside address where the allow list's verdict says: to the application, up the
 * responder chain, or nowhere. The item-view entry point passes its view twice, as the sender and
 * as the item view named in the message.
 */
#include "TSNanoOutsideLinks.h"

#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineItemView.h"

#include "foundation/Trampolines.h"
#include "notifications/TSLinkAllowList.h"
#include "platform/ui/Application.h"

bool TSNanoOpenOutsideLink(TSNanoTimelineItemView& from, const platform::URL& url, const QString& what)
{
    return TSNanoOpenOutsideLinkFromView(from, &from, url, what);
}

bool TSNanoOpenOutsideLinkFromView(
    platform::View& from, TSNanoTimelineItemView* itemView, const platform::URL& url, const QString& what)
{
    switch (TSLinkAllowList::targetOfOutsideLink(url, what)) {
    case TSLinkAllowList::OutsideLinkTarget::OwnScreen:
        return platform::Application::shared().openURL(url);
    case TSLinkAllowList::OutsideLinkTarget::WebPage:
        // True here means the address was accepted and the message sent; it does not say whether a
        // responder answered.
        ts_onResponderChain(&from, kTSTimelineItemViewDidNavigateToURL, itemView, url);
        return true;
    case TSLinkAllowList::OutsideLinkTarget::Refused:
        break;
    }
    return false;
}

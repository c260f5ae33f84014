// TSPadRootViewController: the common root's flow hooks. The page chrome and the cover hear of the
// composers and alerts shown over them; a muted author's item closes.
#include "TSPadFullscreenWeb.h"
#include "TSPadItemActionSheet.h"
#include "TSPadRootItemActions.h"
#include "TSPadRootViewController.h"

void TSPadRootViewController::willShowMailComposeViewForItem(const ItemPtr& /*item*/)
{
    // The full-screen web is asked for afresh on each call and may be absent, in which case the
    // notice is simply dropped. The item isn't passed on.
    if (fullscreenWeb())
        fullscreenWeb()->willShowMailComposeViewForItem();
}

void TSPadRootViewController::didHideMailComposeView()
{
    // Tested again rather than remembered from the showing half, since the web may have come or
    // gone while the composer was up.
    if (fullscreenWeb())
        fullscreenWeb()->didHideMailComposeView();
}

void TSPadRootViewController::willShowMessageComposeViewForItem(const ItemPtr& /*item*/)
{
    if (fullscreenWeb())
        fullscreenWeb()->willShowMessageComposeViewForItem();
}

void TSPadRootViewController::didHideMessageComposeView()
{
    if (fullscreenWeb())
        fullscreenWeb()->didHideMessageComposeView();
}

void TSPadRootViewController::mailComposeControllerDidFinishWithResult(std::int32_t result)
{
    // The result code passes through as a plain integer; nothing here interprets it.
    if (fullscreenWeb())
        fullscreenWeb()->mailComposeControllerDidFinishWithResult(result);
}

void TSPadRootViewController::messageComposeViewControllerDidFinishWithResult(std::int32_t result)
{
    if (fullscreenWeb())
        fullscreenWeb()->messageComposeViewControllerDidFinishWithResult(result);
}

void TSPadRootViewController::willShowMarkAsInappropriateAlertViewForItem(const ItemPtr& item)
{
    // Unlike the composer notices, this goes to the item action sheet and carries the item, in
    // both the showing and the hiding half.
    if (itemActionSheet())
        itemActionSheet()->willShowMarkAsInappropriateAlertViewForItem(item);
}

void TSPadRootViewController::didHideMarkAsInappropriateAlertViewForItem(const ItemPtr& item)
{
    if (itemActionSheet())
        itemActionSheet()->didHideMarkAsInappropriateAlertViewForItem(item);
}

void TSPadRootViewController::didMuteAuthorOfItem(const ItemPtr& item, const SectionPtr& /*section*/)
{
    // Only the item is handed on; the section is ignored.
    if (itemActions())
        itemActions()->didMuteAuthorOfItem(item);
}

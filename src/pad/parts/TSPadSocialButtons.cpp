/*
 * Connects the social layer's buttons to three places that know nothing of it: the social cards'
 * button bar, the item views' makers and the page's popover contents. Each is handed functions or
 * an object to call later, so no button is built at install time.
 */
#include "pad/parts/TSPadSocialButtons.h"

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSSocialCardView.h"
#include "pad/parts/TSSocialGridPopoverContents.h"
#include "social/TSCuratorButton.h"
#include "social/TSSocialButtonRowAdapter.h"
#include "social/TSSocialButtonView.h"

namespace {

void installInSocialCards()
{
    // The bar is a pair of functions, one that builds the row and one that gives its width. Both
    // use TSSocialButtonView with the same item and feed, so the measured width belongs to the row
    // that is built.
    TSSocialCardView::setButtonBar({
        [](const std::shared_ptr<TSItem>& item,
            const std::shared_ptr<TSFeed>& feed) -> std::shared_ptr<platform::View> {
            auto row = std::make_shared<TSSocialButtonView>();
            row->setItem(item);
            row->setFeed(feed);
            return row;
        },
        [](const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) {
            return TSSocialButtonView::widthForItem(item, feed);
        },
    });
}

void installInItemViews(bool on)
{
    using Makers = TSItemViewCollaborators::Makers;
    if (!on) {
        // Only these two slots are emptied, through their member pointers; the other makers keep
        // their values.
        TSItemViewCollaborators::setMaker(&Makers::socialButtonRow, nullptr);
        TSItemViewCollaborators::setMaker(&Makers::curatorButton, nullptr);
        return;
    }
    TSItemViewCollaborators::setMaker(&Makers::socialButtonRow,
        [] { return std::shared_ptr<TSItemSocialButtonRow>(TSSocialButtonRowAdapter::create()); });
    TSItemViewCollaborators::setMaker(&Makers::curatorButton,
        [] { return std::shared_ptr<TSItemCuratorButton>(std::make_shared<TSCuratorButton>()); });
}

} // namespace

void TSPadSocialButtons::install()
{
    installInSocialCards();
    installInItemViews(true);
    TSSocialGridPopoverContents::install(true);
}

void TSPadSocialButtons::uninstall()
{
    TSSocialCardView::setButtonBar({});
    installInItemViews(false);
    TSSocialGridPopoverContents::install(false);
}

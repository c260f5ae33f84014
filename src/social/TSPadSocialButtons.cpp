/*
 * Plugs the social button row and the curator button into two class-wide registries, so social
 * cards and item views build them through callbacks set here. Cards get a row builder and a width
 * function for an item and feed; item views get factories without arguments. Uninstalling empties
 * the same slots.
 */
#include "social/TSPadSocialButtons.h"

#include "pad/items/TSItemViewCollaborators.h"
#include "pad/items/TSSocialCardView.h"
#include "social/TSCuratorButton.h"
#include "social/TSSocialButtonRowAdapter.h"
#include "social/TSSocialButtonView.h"

namespace {

void installInSocialCards()
{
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
    // Starts from the makers already registered, since setMakers takes the whole set; a fresh one
    // would wipe any other maker set elsewhere.
    auto makers = TSItemViewCollaborators::makers();
    makers.socialButtonRow = nullptr;
    makers.curatorButton = nullptr;
    if (on) {
        makers.socialButtonRow
            = [] { return std::shared_ptr<TSItemSocialButtonRow>(TSSocialButtonRowAdapter::create()); };
        makers.curatorButton
            = [] { return std::shared_ptr<TSItemCuratorButton>(std::make_shared<TSCuratorButton>()); };
    }
    TSItemViewCollaborators::setMakers(std::move(makers));
}

} // namespace

void TSPadSocialButtons::install()
{
    installInSocialCards();
    installInItemViews(true);
}

void TSPadSocialButtons::uninstall()
{
    TSSocialCardView::setButtonBar({});
    installInItemViews(false);
}

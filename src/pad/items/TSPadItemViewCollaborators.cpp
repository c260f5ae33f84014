#include "pad/items/TSPadItemViewCollaborators.h"

#include "pad/items/TSCircledNumberAdapter.h"
#include "pad/items/TSImageScrollerAdapter.h"
#include "pad/items/TSItemViewCollaborators.h"
#include "pad/items/TSSocialCardAdapter.h"
#include "pad/items/TSTitleBlockAdapter.h"

void TSPadItemViewCollaborators::install()
{
    TSItemViewCollaborators::Makers makers;
    makers.titleBlock = [] { return std::shared_ptr<TSItemTitleBlock>(TSTitleBlockAdapter::create()); };
    makers.socialCard = [](const platform::Rect& frame) {
        return std::shared_ptr<TSItemSocialCard>(TSSocialCardAdapter::create(frame));
    };
    makers.circledNumber
        = [] { return std::shared_ptr<TSItemCircledNumber>(TSCircledNumberAdapter::create()); };
    makers.imageScroller = [](const platform::Rect& frame) {
        return std::shared_ptr<TSItemImageScroller>(TSImageScrollerAdapter::create(frame));
    };
    TSItemViewCollaborators::setMakers(std::move(makers));
}

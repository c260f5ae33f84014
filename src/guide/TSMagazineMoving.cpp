/*
 * Hands out magazine movers through a maker installed at run time, so code that needs one does not
 * depend on the class that implements it.
 */
#include "guide/TSMagazineMoving.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSMagazineMovingMakerSlot = TSMagazineMoving::Maker;
}

TSMagazineMoving::~TSMagazineMoving() = default;

std::shared_ptr<TSMagazineMoving> TSMagazineMoving::make()
{
    const auto maker = platform::installedSlot<TSMagazineMovingMakerSlot>().get();
    return maker ? maker() : nullptr;
}

void TSMagazineMoving::setMaker(Maker maker)
{
    platform::installedSlot<TSMagazineMovingMakerSlot>().set(std::move(maker));
}

/*
 * Answers a tile's section identifier from whatever section the concrete tile supplies.
 */
#include "pad/root/TSPadRootTOCTile.h"

#include "model/TSSection.h"

TSPadRootTOCTile::~TSPadRootTOCTile() = default;

QString TSPadRootTOCTile::sectionIdentifier() const
{
    const auto shown = section();
    return shown ? shown->identifier() : QString();
}

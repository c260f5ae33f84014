/*
 * Holds one shared set of row makers, created empty on first use; setMakers replaces the whole set
 * at once.
 */
#include "social/TSMagazineRows.h"

namespace {

TSMagazineRows::Makers& installedMagazineRows()
{
    static TSMagazineRows::Makers makers;
    return makers;
}

} // namespace

const TSMagazineRows::Makers& TSMagazineRows::makers()
{
    return installedMagazineRows();
}

void TSMagazineRows::setMakers(Makers makers)
{
    installedMagazineRows() = std::move(makers);
}

/*
 * Keeps one shared set of view makers, built on first use, which callers read or replace as a
 * whole under a main-thread assertion.
 */
#include "pad/items/TSItemViewCollaborators.h"

#include "platform/base/ThreadCheck.h"

namespace {

TSItemViewCollaborators::Makers& installedMakers()
{
    static TSItemViewCollaborators::Makers makers;
    return makers;
}

} // namespace

const TSItemViewCollaborators::Makers& TSItemViewCollaborators::makers()
{
    TS_ASSERT_MAIN_THREAD();
    return installedMakers();
}

void TSItemViewCollaborators::setMakers(Makers makers)
{
    TS_ASSERT_MAIN_THREAD();
    installedMakers() = std::move(makers);
}

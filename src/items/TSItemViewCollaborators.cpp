/*
 * Holds the one set of makers in a function-local static, built on first use. Reading, filling and
 * resetting all go through it, so each of them is checked for the main thread.
 */
#include "items/TSItemViewCollaborators.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

TSItemViewCollaborators::Makers& TSItemViewCollaborators::installedMakers()
{
    TS_ASSERT_MAIN_THREAD();
    static Makers makers;
    return makers;
}

const TSItemViewCollaborators::Makers& TSItemViewCollaborators::makers()
{
    return installedMakers();
}

void TSItemViewCollaborators::reportSlotAlreadySet()
{
    TS_ASSERTION_FAILURE(
        QStringLiteral("An item view's collaborator maker is installed twice; the first one stays"));
}

void TSItemViewCollaborators::resetMakersForTesting(Makers makers)
{
    installedMakers() = std::move(makers);
}

/*
 * Keeps one process-wide set of maker functions for the pieces the attribution views place, and
 * builds those pieces through it on request. Every call looks the set up afresh, and an empty
 * maker yields null or a default size rather than a call on an empty function.
 */
#include "TSNanoAttributionParts.h"

#include "TSNanoFollowButton.h"
#include "TSNanoMiniSocialButtons.h"

#include "model/TSSection.h"
#include "platform/base/ThreadCheck.h"
#include "user/TSUser.h"

namespace {

// Being local to the function, the set is constructed on first use, so installing makers does not
// depend on the order of static initialisation.
TSNanoAttributionParts::Makers& nanoAttributionInstalledMakers()
{
    static TSNanoAttributionParts::Makers makers;
    return makers;
}

} // namespace

const TSNanoAttributionParts::Makers& TSNanoAttributionParts::makers()
{
    return nanoAttributionInstalledMakers();
}

void TSNanoAttributionParts::setMakers(Makers makers)
{
    TS_ASSERT_MAIN_THREAD();
    nanoAttributionInstalledMakers() = std::move(makers);
}

std::shared_ptr<TSNanoMiniSocialButtons> TSNanoAttributionParts::makeMiniSocialButtons()
{
    const auto& maker = makers().miniSocialButtons;
    return maker ? maker() : nullptr;
}

std::shared_ptr<TSNanoFollowButton> TSNanoAttributionParts::makeFollowButton()
{
    const auto& maker = makers().followButton;
    return maker ? maker() : nullptr;
}

bool TSNanoAttributionParts::canFollowSection(const std::shared_ptr<TSSection>& section)
{
    return section && section->canAddToTessary() && !TSUser::isTessaryProfileSectionForCurrentUser(section);
}

bool TSNanoAttributionParts::canShowFollowButtonForSection(const std::shared_ptr<TSSection>& section)
{
    return makers().followButton && canFollowSection(section);
}

platform::Size TSNanoAttributionParts::followButtonMaxSize()
{
    const auto& maker = makers().followButtonMaxSize;
    return maker ? maker() : platform::Size();
}

#include "TSNanoAttributionParts.h"

#include "TSNanoFollowButton.h"
#include "TSNanoMiniSocialButtons.h"

#include "platform/base/ThreadCheck.h"

namespace {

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

bool TSNanoAttributionParts::canShowFollowButtonForSection(const std::shared_ptr<TSSectionLink>& section)
{
    // Without a follow button nothing can be followed from here.
    const auto& rule = makers().canShowFollowButtonForSection;
    return section && makers().followButton && rule && rule(section);
}

platform::Size TSNanoAttributionParts::followButtonMaxSize()
{
    const auto& maker = makers().followButtonMaxSize;
    return maker ? maker() : platform::Size();
}

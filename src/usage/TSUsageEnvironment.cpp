/*
 * Answers the usage events' questions from the user, service, section and reachability objects.
 * Callers go through current(), which prefers an installed environment and otherwise falls back to
 * one shared system environment. The system answers keep no copies: each call asks the underlying
 * object again, and where that object is missing it returns an empty or neutral value, so an event
 * can be built before a user is loaded.
 */
#include "usage/TSUsageEnvironment.h"

#include "model/TSSection.h"
#include "net/TSReachability.h"
#include "net/TSSectionManager.h"
#include "platform/base/InstalledSlot.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

namespace {
platform::InstalledSlot<std::shared_ptr<TSUsageEnvironment>> installed;
} // namespace

TSUsageEnvironment::~TSUsageEnvironment() = default;

std::shared_ptr<TSUsageEnvironment> TSUsageEnvironment::current()
{
    if (auto environment = installed.get())
        return environment;
    // Made on first need and then kept, so clearing an installed environment leads back to the
    // same object.
    static const auto system = std::make_shared<TSUsageSystemEnvironment>();
    return system;
}

void TSUsageEnvironment::setCurrent(std::shared_ptr<TSUsageEnvironment> environment)
{
    installed.set(std::move(environment));
}

std::uint32_t TSUsageSystemEnvironment::userId() const
{
    const auto user = TSUser::currentUserIfLoaded();
    // 0 stands for no loaded user.
    return user ? user->userId() : 0;
}

QStringList TSUsageSystemEnvironment::runningTestsUsageIdentifiers() const
{
    const auto user = TSUser::currentUserIfLoaded();
    if (!user)
        return {};
    // No loaded user and a user without a test list look the same to the caller: an empty list.
    return user->runningTestsUsageIdentifiers().value_or(QStringList());
}

QStringList TSUsageSystemEnvironment::tocSectionIdentifiers() const
{
    QStringList identifiers;
    if (const auto user = TSUser::currentUserIfLoaded())
        for (const auto& section : user->tocSections())
            if (section)
                identifiers.append(section->identifier());
    return identifiers;
}

std::uint32_t TSUsageSystemEnvironment::totalMagazineCount() const
{
    const auto user = TSUser::currentUserIfLoaded();
    return user ? static_cast<std::uint32_t>(user->totalMagazineCount()) : 0;
}

QStringList TSUsageSystemEnvironment::presentThirdPartyServiceIdentifiers() const
{
    QStringList identifiers;
    const auto manager = TSServiceManager::defaultManager();
    if (!manager)
        return identifiers;
    // Walks the services in the manager's order, which the result keeps.
    for (const auto& service : manager->allServices())
        if (service
            && TSServiceManager::isDefaultOrAdditionalAppInstalledOnDeviceOrLoggedInNatively(*service))
            identifiers.append(service->identifier());
    return identifiers;
}

QString TSUsageSystemEnvironment::contentGuideEditionLocale() const
{
    const auto manager = TSSectionManager::defaultManager();
    // Without a manager the text is null, not merely empty; the settings snapshot tests for null
    // to leave the edition out.
    return manager ? manager->selectedContentGuideEditionLocale() : QString();
}

std::int32_t TSUsageSystemEnvironment::reachabilityStatus() const
{
    const auto reachability = TSReachability::reachabilityForInternetConnection();
    // -1 lies outside the known statuses 0 to 2 and so reads as unknown; 0 would claim that there
    // is no connection.
    return reachability ? reachability->currentReachabilityStatus() : -1;
}

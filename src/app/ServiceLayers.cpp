#include "ServiceLayers.h"

#include "foundation/TSPreferences.h"
#include "model/TSItemFactory.h"
#include "model/TSModelArchiving.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "net/TSSectionManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageLogger.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

void installServiceLayers()
{
    const auto bundle = platform::Bundle::mainBundle();
    const QString bundleIdentifier = bundle ? bundle->bundleIdentifier() : QString();
    if (!bundleIdentifier.isEmpty())
        platform::UserDefaults::setStandardDomainName(bundleIdentifier);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();

    TSRegisterItemClasses();
    TSRegisterModelArchiveClasses();
    TSHTTPRequest::registerCodingClass();
    TSJSONRequest::registerCodingClass();

    // Sections register with the live-section registry as they are made: it comes first.
    TSSectionManager::installSharedInstances();
    TSServiceManager::defaultManager();
    TSUser::installAtStartup();
    // The usage logger answers the lower layers' usage calls from here on; making it begins the
    // first usage session.
    TSUsageLogger::sharedLogger();
}

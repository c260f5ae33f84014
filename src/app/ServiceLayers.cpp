#include "ServiceLayers.h"

#include "foundation/TSPreferences.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSCurrentUser.h"
#include "model/TSItemFactory.h"
#include "model/TSLiveSectionRegistry.h"
#include "model/TSModelArchiving.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "net/TSSectionCache.h"
#include "net/TSSectionManager.h"
#include "net/TSServiceQueryContext.h"
#include "platform/base/Bundle.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageLogger.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"
#include "user/TSUserServiceQueryContext.h"

// Every implementation that a lower layer calls through an interface of its own is installed here,
// in the order the layers need them. Nothing else installs one at start-up.
void installServiceLayers()
{
    // Settings come first: every layer reads them.
    const auto bundle = platform::Bundle::mainBundle();
    const QString bundleIdentifier = bundle ? bundle->bundleIdentifier() : QString();
    if (!bundleIdentifier.isEmpty())
        platform::UserDefaults::setStandardDomainName(bundleIdentifier);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();

    // The classes that feeds, archives and queued requests may name.
    TSRegisterItemClasses();
    TSRegisterModelArchiveClasses();
    TSHTTPRequest::registerCodingClass();
    TSJSONRequest::registerCodingClass();
    TSUser::registerArchiveClasses();
    TSSocialRequest::registerCodingClass();

    // The request layer, for the model. Sections register with the live-section registry as they are
    // made: it comes before anything that makes a section.
    TSLiveSectionRegistry::setShared(TSSectionCache::defaultManager());
    TSSectionManaging::setShared(TSSectionManager::defaultManager());
    TSConfigUpdater::setContentGuideEditionProvider(&TSSectionManager::chosenEditionForConfigUpdater);

    // The user layer, for the model and the request layer.
    TSServiceCatalogue::setShared(TSServiceManager::defaultManager());
    TSServiceQueryContext::setShared(std::make_shared<TSUserServiceQueryContext>());
    TSCurrentUser::setLoader(&TSUser::loadCurrentUserForModel);
    TSServiceManager::setCurrentUserAccountsProvider(&TSUser::currentUserAccounts);
    TSUser::saveAtTermination();
    // The user's follows of sections' authors go through the user's social controller.
    TSSocialController::installAsFollowRequestSender();

    // The usage layer, for every layer below it: making the logger begins the first usage session.
    TSUsageLogger::sharedLogger();

    // The text engine, for the records' attributed texts, in the faces shipped with us.
    ts_loadCustomFonts();
    TSAttributedText::installAsModelFactory();
}

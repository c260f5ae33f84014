// The configuration files the reader downloads from its service (config.json, services.json,
// hints.json, contentGuide.json, dynamicStrings.json, popularSearches.json), handed to their readers
// as the configuration updater hands over a download: saved where the reader looks, then announced.
// The readers then answer from what they took in; nothing in a file is trusted.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "foundation/DataUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSServiceCatalogue.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"
#include "notifications/TSHintManager.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"

namespace {

struct ConfigFile {
    QString path;
    QString notification;
};

std::vector<ConfigFile> configFiles()
{
    const auto paths = TSConfigUpdater::filePaths();
    return {
        { TSPreferences::configFilePath(), kTSConfigJSONDidUpdateNotification },
        { paths.services, kTSServicesJSONDidUpdateNotification },
        { paths.hints, kTSHintsJSONDidUpdateNotification },
        { paths.contentGuide, kTSSectionsJSONDidUpdateNotification },
        { paths.dynamicStrings, kTSDynamicStringsJSONDidUpdateNotification },
        { paths.popularSearches, kTSPopularSearchesJSONDidUpdateNotification },
    };
}

// What the readers answer from the files; each answer is read, none is checked.
void readAnswers()
{
    const auto preferences = TSPreferences::sharedInstance();
    preferences->host();
    preferences->feedTemplateHTMLURLString();
    TSPreferences::allPushNotificationSettingKeys();
    TSStringManager::defaultManager()->locStringForKey(QStringLiteral("OK_BUTTON"));
    if (const auto catalogue = TSServiceCatalogue::shared())
        catalogue->serviceWithId(QStringLiteral("twitter"));
    if (const auto sections = TSSectionManager::defaultManager()) {
        sections->popularSearches();
        sections->availableSectionGroupsWithSubheads();
        sections->allAvailableNonsocialSections();
        sections->contentGuideEditions();
    }
    if (const auto hints = TSHintManager::sharedHintManager())
        for (const auto& hint : hints->allHints())
            hints->isHintDue(*hint);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::installReaderLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const std::vector<ConfigFile> files = configFiles();
    const ConfigFile& file = files[data[0] % files.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The updater announces only a file that is JSON, with what it read of it.
    platform::ErrorPtr error;
    const platform::Value object = ts_objectFromJSONWithError(bytes, &error);
    if (!object.isValid() || error)
        return 0;
    if (!platform::writeFileAtomically(file.path, bytes))
        return 0;
    platform::Value::Dictionary info;
    info.set(QStringLiteral("jsonObject"), object);
    platform::NotificationCenter::defaultCenter().post(file.notification, {}, std::move(info).build());
    fuzzsupport::drainMainThread();
    readAnswers();
    return 0;
}

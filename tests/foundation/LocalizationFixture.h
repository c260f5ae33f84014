#pragma once

#include "foundation/BundleUtility.h"
#include "foundation/LocaleUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace foundationtest {

// Everything the string manager and the date service read, pinned for one test: the device's locale,
// languages and time zone, the settings they look at, and (on request) a resources folder of the
// test's own. Fresh manager and date service before and after.
class LocalizationEnvironment {
public:
    LocalizationEnvironment()
    {
        previousResources_ = qgetenv("TESSARY_RESOURCES");
        device_ = std::make_shared<platform::DeviceInfo>();
        setDevice(QStringLiteral("en_US"), { QStringLiteral("en") });
        device_->setTimeZoneName(QStringLiteral("UTC"));
        clearDefaults();
        QFile::remove(TSStringManager::dynamicStringsFilePath());
        resetShared();
    }
    ~LocalizationEnvironment()
    {
        qputenv("TESSARY_RESOURCES", previousResources_);
        platform::Bundle::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        clearDefaults();
        QFile::remove(TSStringManager::dynamicStringsFilePath());
        resetShared();
    }
    LocalizationEnvironment(const LocalizationEnvironment&) = delete;
    LocalizationEnvironment& operator=(const LocalizationEnvironment&) = delete;

    void setDevice(const QString& locale, const QStringList& languages)
    {
        device_->setLocaleIdentifier(locale);
        device_->setPreferredLanguages(languages);
        platform::DeviceInfo::setCurrentForTesting(device_);
        platform::Bundle::setPreferredLanguages(languages);
        ts_resetPreferredLanguagesForTesting();
    }
    platform::DeviceInfo& device() { return *device_; }

    // Makes the main bundle a folder of the test's own; files are written relative to it.
    void useOwnResources()
    {
        qputenv("TESSARY_RESOURCES", resourcesPath().toUtf8());
        writeResource(QStringLiteral("Info.plist"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>CFBundleIdentifier</key><string>org.tessary.test</string></dict></plist>");
        platform::Bundle::resetForTesting();
        platform::Bundle::setPreferredLanguages(device_->preferredLanguages());
    }
    void writeResource(const QString& relative, const QByteArray& contents)
    {
        ASSERT_TRUE(platform::writeFileAtomically(
            QDir::cleanPath(resourcesPath() + QLatin1Char('/') + relative), contents));
    }
    // A folder "resources" inside the test's own temporary folder, so that files written next to it
    // ("../outside.lproj") stay inside the latter.
    QString resourcesPath() const { return root_.path() + QStringLiteral("/resources"); }

    static void setDefault(const QString& key, const platform::Value& value)
    {
        platform::UserDefaults::standard()->setObject(key, value);
    }
    // Writes a setting and tells everyone, as the settings screens do.
    static void changeSetting(const QString& key, const platform::Value& value)
    {
        auto store = platform::UserDefaults::standard();
        const platform::Value old = store->objectForKey(key);
        setDefault(key, value);
        TSPreferences::sharedInstance()->userDidChangeSettingKey(key, old, value);
    }

private:
    static void clearDefaults()
    {
        auto store = platform::UserDefaults::standard();
        for (const char* key : { "DebugShowLocalizationKeys", "DebugUsePseudolocalization",
                 "DebugOverrideLanguage", "DisableSpecialCaseBrazilianPortugueseHandling",
                 "forceBundledDynamicStrings", "DebugOverrideLocale", "ChinaVariantOverride" })
            store->removeObjectForKey(QString::fromLatin1(key));
    }
    static void resetShared()
    {
        TSStringManager::resetDefaultManagerForTesting();
        TSDateFormatter::resetSharedDateFormatterForTesting();
        TSSetLocalizedStringLookup(nullptr);
        TSSetBundleLanguageSources(nullptr, nullptr);
    }

    QByteArray previousResources_;
    std::shared_ptr<platform::DeviceInfo> device_;
    QTemporaryDir root_;
};

} // namespace foundationtest

/*
 * Gives preference tests a fixture that wipes stored settings before and after each test and
 * installs a device description the test can alter.
 */
#pragma once

#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

// A fresh install for every test: empty standard and group stores, no config.json in Documents, a
// new registry, a tablet unless the test says otherwise, and the log recorded.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetStores();
        device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(device);
        log.emplace();
    }
    void TearDown() override
    {
        // The recorder ends before the stores are cleared, so it covers the test body and not the
        // clean-up.
        log.reset();
        forgetStores();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    static void forgetStores()
    {
        // The file paths are asked of the stores before these are reset, and the files go
        // afterwards, so that a store opened next finds nothing on disk.
        TSPreferences::resetSharedInstanceForTesting();
        const QString standard = platform::UserDefaults::standard()->filePath();
        const QString group = platform::UserDefaults::suite(tessaryAppGroupIdentifier())->filePath();
        platform::UserDefaults::resetSharedStoresForTesting();
        resetSharedUserDefaultsForTesting();
        QFile::remove(standard);
        QFile::remove(group);
        QFile::remove(TSPreferences::configFilePath());
    }
    // The fixture shares this device object with DeviceInfo, so changing the idiom here takes
    // effect without installing it again.
    void usePhone() { device->setIdiom(platform::UserInterfaceIdiom::Phone); }
    static std::shared_ptr<platform::UserDefaults> store() { return platform::UserDefaults::standard(); }
    static std::shared_ptr<TSPreferences> prefs() { return TSPreferences::sharedInstance(); }

    std::shared_ptr<platform::DeviceInfo> device;
    // Optional so that recording starts in SetUp, after the stores are cleared, and not when the
    // fixture is constructed.
    std::optional<testsupport::ExpectAssertions> log;
};

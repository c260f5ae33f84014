#pragma once

#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/LogSink.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

// Every log line, for tests that check what was reported.
class RecordedLog : public platform::LogSink {
public:
    void write(std::uint32_t flag, const QString& message, const char*, int, const char*) override
    {
        std::lock_guard lock(mutex_);
        lines_.push_back({ flag, message });
    }
    bool contains(std::uint32_t flag, const QString& text) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& [f, line] : lines_) {
            if (f == flag && line.contains(text))
                return true;
        }
        return false;
    }
    std::size_t count(std::uint32_t flag) const
    {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        for (const auto& entry : lines_)
            n += entry.first == flag;
        return n;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint32_t, QString>> lines_;
};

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
        log = std::make_shared<RecordedLog>();
        platform::Logger::addSink(log);
    }
    void TearDown() override
    {
        platform::Logger::removeSink(log);
        forgetStores();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
    }
    static void forgetStores()
    {
        TSPreferences::resetSharedInstanceForTesting();
        const QString standard = platform::UserDefaults::standard()->filePath();
        const QString group = platform::UserDefaults::suite(tessaryAppGroupIdentifier())->filePath();
        platform::UserDefaults::resetSharedStoresForTesting();
        resetSharedUserDefaultsForTesting();
        QFile::remove(standard);
        QFile::remove(group);
        QFile::remove(TSPreferences::configFilePath());
    }
    void usePhone() { device->setIdiom(platform::UserInterfaceIdiom::Phone); }
    static std::shared_ptr<platform::UserDefaults> store() { return platform::UserDefaults::standard(); }
    static std::shared_ptr<TSPreferences> prefs() { return TSPreferences::sharedInstance(); }

    std::shared_ptr<platform::DeviceInfo> device;
    std::shared_ptr<RecordedLog> log;
};

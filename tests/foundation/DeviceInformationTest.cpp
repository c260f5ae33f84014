#include "foundation/ApplicationUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/SharedUserDefaults.h"
#include "foundation/StringFormatting.h"
#include "foundation/SystemInformation.h"
#include "foundation/TSPrivateIdentifierFile.h"
#include "foundation/TSUUIDHandler.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>
#include <vector>

using platform::DeviceInfo;
using platform::Value;

namespace {

// Statistics pinned to known numbers.
class PinnedDevice : public DeviceInfo {
public:
    std::uint64_t pageSize() const override { return page; }
    std::uint64_t residentMemory() const override { return resident; }
    std::uint64_t privateResidentMemory() const override { return 2048; }
    std::uint64_t freeMemory() const override { return 3000000000ull; }
    std::uint64_t usedMemory() const override { return 99; }

    std::uint64_t page = 4096;
    std::uint64_t resident = 1500000;
};

class InstalledDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = std::make_shared<PinnedDevice>();
        DeviceInfo::setCurrentForTesting(device);
    }
    void TearDown() override { DeviceInfo::setCurrentForTesting(nullptr); }

    std::shared_ptr<PinnedDevice> device;
};

// Runs the function on several threads released together, and returns what each got.
std::vector<QString> onManyThreads(const std::function<QString()>& function)
{
    constexpr int kThreads = 8;
    std::vector<QString> results(kThreads);
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            results[static_cast<std::size_t>(i)] = function();
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    return results;
}

mode_t permissionsOf(const QString& path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

} // namespace

TEST(SystemInformation, MemoryClassThresholds)
{
    const std::pair<std::uint64_t, std::uint32_t> cases[] = {
        { 0, 1 },
        { 268435456ull, 1 }, // 256 MiB
        { (257ull << 20) + (1ull << 20) - 1, 1 }, // 257 MiB and change: whole MiB count
        { 258ull << 20, 2 },
        { 535822336ull, 2 }, // 511 MiB
        { 513ull << 20, 2 },
        { 514ull << 20, 3 },
        { 1073741824ull, 3 },
    };
    for (const auto& [bytes, memoryClass] : cases)
        EXPECT_EQ(TSMemoryClassForPhysicalMemory(bytes), memoryClass) << bytes;
}

TEST_F(InstalledDevice, MemoryStatisticsAndTheirTexts)
{
    device->setPhysicalMemory(512ull << 20);
    EXPECT_EQ(TSDeviceMemoryClass(), 2u);

    const Value plain = TSMemoryStatistics(false);
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_FALSE(plain.contains(QStringLiteral("RPRVT")));
    EXPECT_EQ(plain[QStringLiteral("RSIZE")], Value(1500000.0));
    EXPECT_EQ(plain[QStringLiteral("System")], Value(99.0));
    EXPECT_EQ(TSMemoryStatistics(true).size(), 4u);
    EXPECT_EQ(TSMemoryStatistics(true)[QStringLiteral("RPRVT")].toUInt64(), 2048u);

    const Value texts = TSFormattedMemoryStatistics(true);
    EXPECT_EQ(texts[QStringLiteral("RSIZE")].toString(), QStringLiteral("1.5 MB"));
    EXPECT_EQ(texts[QStringLiteral("Free")].toString(), QStringLiteral("3.0 GB"));
    EXPECT_EQ(texts[QStringLiteral("RPRVT")].toString(), QStringLiteral("2 KB"));

    // Unreadable process statistics leave the three out together.
    device->resident = 0;
    EXPECT_EQ(TSMemoryStatistics(false).size(), 0u);
    EXPECT_EQ(TSMemoryStatistics(true).size(), 1u);
}

TEST(SystemInformation, ProcessStatisticsFromTheSystem)
{
    EXPECT_GE(TSThreadCount(), 1);
    EXPECT_GE(TSCPUUsage(), 0.0);
    const Value statistics = TSMemoryStatistics(true);
    EXPECT_GT(statistics[QStringLiteral("RSIZE")].toDouble(), 0.0);
    EXPECT_GT(statistics[QStringLiteral("RPRVT")].toUInt64(), 0u);
}

TEST(InstallationIdentifier, MadeOnceInAPrivateFile)
{
    TSUUIDHandler::resetForTesting();
    const std::vector<QString> ids = onManyThreads([] { return TSUUIDHandler::UUID(); });
    const QString id = ids.front();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    for (const QString& other : ids)
        EXPECT_EQ(other, id);
    EXPECT_EQ(TSUUIDHandler::UUID(), id);
    EXPECT_NE(TSUUIDHandler::generateUUID(), id);
    EXPECT_EQ(TSUUIDHandler::generateUUID().size(), 36);

    // Kept where only the owner can read it, and read back as a later launch would.
    const TSPrivateIdentifierFile file(QStringLiteral("test-identifier"));
    file.remove();
    const QString kept = file.identifier();
    EXPECT_EQ(permissionsOf(file.path()), mode_t(0600));
    EXPECT_EQ(permissionsOf(QFileInfo(file.path()).absolutePath()), mode_t(0700));
    EXPECT_EQ(TSPrivateIdentifierFile(QStringLiteral("test-identifier")).identifier(), kept);
    // A damaged file is replaced by a new identifier rather than handed out.
    QFile damaged(file.path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not an identifier");
    damaged.close();
    const QString replaced = file.identifier();
    EXPECT_EQ(replaced.size(), 36);
    EXPECT_NE(replaced, kept);
    EXPECT_EQ(permissionsOf(file.path()), mode_t(0600));

    const QString vendor = TSIdentifierForVendor();
    EXPECT_EQ(vendor.size(), 36);
    EXPECT_NE(vendor, id);
}

TEST(DeviceIdentifier, HashOfTheVendorIdentifierMadeOnceAndKept)
{
    auto store = platform::UserDefaults::standard();
    store->removeObjectForKey(kTSDeviceUDIDHash);
    store->removeObjectForKey(kTSMigratingUDID);
    ts_resetDeviceIdentifierForTesting();
    int copies = 0;
    TSSetSharedDefaultsCopier([&copies] { ++copies; });

    // First use from many threads at once: one identifier, stored once.
    const std::vector<QString> ids = onManyThreads([] { return hashedUniqueIdentifier(); });
    const QString id = ids.front();
    for (const QString& other : ids)
        EXPECT_EQ(other, id);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(id, hashSHA1(TSIdentifierForVendor()));
    EXPECT_EQ(store->stringForKey(kTSDeviceUDIDHash), id);
    EXPECT_TRUE(store->boolForKey(kTSMigratingUDID));
    EXPECT_EQ(copies, 1);

    // As after a relaunch: the stored value, without setting the migration flag again.
    store->removeObjectForKey(kTSMigratingUDID);
    ts_resetDeviceIdentifierForTesting();
    EXPECT_EQ(hashedUniqueIdentifier(), id);
    EXPECT_FALSE(store->boolForKey(kTSMigratingUDID));

    resetHashedUniqueIdentifier();
    EXPECT_FALSE(store->objectForKey(kTSDeviceUDIDHash).isValid());
    EXPECT_EQ(copies, 2);
    // The vendor identifier stays, so the identifier made again is the same, flagged again.
    EXPECT_EQ(hashedUniqueIdentifier(), id);
    EXPECT_TRUE(store->boolForKey(kTSMigratingUDID));

    // By default the identifier reaches the app group's store, and leaves it again on a reset.
    TSSetSharedDefaultsCopier(nullptr);
    const auto group = sharedUserDefaults();
    ASSERT_TRUE(group);
    resetHashedUniqueIdentifier();
    EXPECT_FALSE(group->objectForKey(kTSDeviceUDIDHash).isValid());
    EXPECT_EQ(hashedUniqueIdentifier(), id);
    EXPECT_EQ(group->stringForKey(kTSDeviceUDIDHash), id);

    // Someone told of the store's change while the identifier is being stored may ask for it.
    resetHashedUniqueIdentifier();
    QString seenByObserver;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kUserDefaultsDidChangeNotification, {},
        [&](const platform::Notification&) { seenByObserver = hashedUniqueIdentifier(); });
    EXPECT_EQ(hashedUniqueIdentifier(), id);
    EXPECT_EQ(seenByObserver, id);
}

TEST_F(InstalledDevice, ModelFormAndSystemVersion)
{
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setMachineIdentifier(QStringLiteral("iPad2,5"));
    EXPECT_EQ(idiomString(), QStringLiteral("iphone"));
    EXPECT_FALSE(ts_isMiniPad());
    device->setIdiom(platform::UserInterfaceIdiom::Pad);
    EXPECT_EQ(idiomString(), QStringLiteral("ipad"));
    EXPECT_TRUE(ts_isMiniPad());
    device->setMachineIdentifier(QStringLiteral("iPad2,8"));
    EXPECT_FALSE(ts_isMiniPad());
    EXPECT_EQ(ts_deviceVersion(), QStringLiteral("iPad2,8"));
    device->setModel(QStringLiteral("TessaryPad Simulator"));
    EXPECT_EQ(prettyLocalizedModel(), QStringLiteral("TessaryPad"));

    struct Case {
        const char* system;
        const char* asked;
        bool atLeast;
    };
    const Case cases[] = {
        { "7.0", "7.0", true },
        { "6.1.3", "7.0", false },
        { "7.0.4", "7.0", true },
        { "10.0", "9.0", true },
        { "8.0", "8.0.1", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        device->setSystemVersion(QString::fromLatin1(c.system));
        EXPECT_EQ(ts_systemVersionIsAtLeast(QString::fromLatin1(c.asked)), c.atLeast)
            << c.system << " " << c.asked;
    }
    device->setSystemVersion(QStringLiteral("8.0"));
    EXPECT_TRUE(ts_systemVersionIs6_0OrGreater() && ts_systemVersionIs7_0OrGreater()
        && ts_systemVersionIs8_0OrGreater());
}

TEST(ApplicationInformation, VariantBuildFactsAndNetworkActivity)
{
    auto store = platform::UserDefaults::standard();
    store->removeObjectForKey(kTSChinaVariantOverride);
    EXPECT_EQ(appVariant(), QStringLiteral("main"));
    EXPECT_TRUE(isDefaultAppVariant());
    EXPECT_FALSE(appVariantIsChina());
    store->setBool(kTSChinaVariantOverride, true);
    EXPECT_EQ(appVariant(), QStringLiteral("china"));
    EXPECT_FALSE(isDefaultAppVariant());
    EXPECT_TRUE(appVariantIsChina());
    store->removeObjectForKey(kTSChinaVariantOverride);

    EXPECT_FALSE(versionString().isEmpty());
    EXPECT_FALSE(bundleIdentifier().isEmpty());
    EXPECT_FALSE(gitCommitHash().isEmpty());
    EXPECT_TRUE(isAppStore());
    EXPECT_FALSE(isExternalTesting());

    TSPopNetworkActivity();
    EXPECT_EQ(TSNetworkActivityCount(), 0);
    TSPushNetworkActivity();
    TSPushNetworkActivity();
    TSPopNetworkActivity();
    EXPECT_TRUE(TSNetworkActivityIndicatorVisible());
    TSPopNetworkActivity();
    TSPopNetworkActivity();
    EXPECT_EQ(TSNetworkActivityCount(), 0);
    EXPECT_FALSE(TSNetworkActivityIndicatorVisible());
}

TEST(DeviceAddresses, IPv4OfANamedInterface)
{
    EXPECT_EQ(ipAddressForInterfaceNamed(QStringLiteral("lo")), QStringLiteral("127.0.0.1"));
    const QString none = ipAddressForInterfaceNamed(QStringLiteral("no-such-interface"));
    EXPECT_FALSE(none.isNull());
    EXPECT_TRUE(none.isEmpty());
}

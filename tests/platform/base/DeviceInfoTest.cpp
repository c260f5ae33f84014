/*
 * Checks DeviceInfo in two ways: with chosen facts on an installed test device, and against the
 * real machine. The current device is static state, so the tests that install one pass null at the
 * end to take it away again. Real readings differ from machine to machine and are held to bounds
 * and to relations among themselves, while locale and language parsing is static and is checked
 * with exact strings.
 */
#include "platform/base/DeviceInfo.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <thread>
#include <time.h>
#include <vector>

using platform::DeviceInfo;
using platform::UserInterfaceIdiom;

namespace {

// A device whose statistics a test chooses.
class PinnedDevice : public DeviceInfo {
public:
    // Overriding the readings shows that callers of current() reach the installed object through
    // virtual calls.
    std::uint64_t residentMemory() const override { return 123456; }
    std::int32_t threadCount() const override { return 7; }
};

} // namespace

TEST(DeviceInfo, TestsReplaceTheCurrentDevice)
{
    auto phone = std::make_shared<PinnedDevice>();
    phone->setIdiom(UserInterfaceIdiom::Phone);
    phone->setScreenScale(2);
    phone->setSystemVersion("6.1.3");
    DeviceInfo::setCurrentForTesting(phone);
    auto current = DeviceInfo::current();
    EXPECT_EQ(current, phone);
    EXPECT_TRUE(current->isPhone());
    EXPECT_EQ(static_cast<int>(current->idiom()), 0);
    // Only the idiom was set, so the screen size, model and machine identifier below must follow
    // from it.
    EXPECT_EQ(current->screenSize(), QSizeF(320, 568));
    EXPECT_EQ(current->screenScale(), 2.0f);
    EXPECT_EQ(current->model(), "TessaryPhone");
    EXPECT_EQ(current->machineIdentifier(), "TessaryPhone1,1");
    EXPECT_EQ(current->systemVersion(), "6.1.3");
    EXPECT_EQ(current->residentMemory(), 123456u);
    EXPECT_EQ(current->threadCount(), 7);

    // Explicit facts win over the ones the idiom implies.
    phone->setMachineIdentifier("TessaryPad2,5");
    // The setters run after current() was read and still show through it, because both pointers
    // share one object.
    phone->setScreenSize(QSizeF(375, 667));
    EXPECT_EQ(current->machineIdentifier(), "TessaryPad2,5");
    EXPECT_EQ(current->screenSize(), QSizeF(375, 667));

    // Null removes the installed device; left in place, it would answer in later tests too.
    DeviceInfo::setCurrentForTesting(nullptr);
    EXPECT_NE(DeviceInfo::current(), phone);
}

// Every thread sees each newly installed device at its next read, also a thread that read the one
// before (readers keep what they read between installations).
TEST(DeviceInfo, EachThreadReadsTheLatestInstalledDevice)
{
    auto first = std::make_shared<DeviceInfo>();
    auto second = std::make_shared<DeviceInfo>();
    DeviceInfo::setCurrentForTesting(first);
    std::shared_ptr<DeviceInfo> before, after;
    // Joining at once makes the value safe to read below and ends this read before the reader
    // thread starts.
    std::thread([&] { before = DeviceInfo::current(); }).join();
    std::thread reader([&] {
        EXPECT_EQ(DeviceInfo::current(), first);
        // The new device is installed from a third thread, after the reader has already read the
        // first one. A reader that kept its old pointer without noticing the change would return
        // "first" on the next line.
        std::thread([&] { DeviceInfo::setCurrentForTesting(second); }).join();
        after = DeviceInfo::current();
    });
    reader.join();
    EXPECT_EQ(before, first);
    EXPECT_EQ(after, second);
    EXPECT_EQ(DeviceInfo::current(), second);
    DeviceInfo::setCurrentForTesting(nullptr);
    EXPECT_NE(DeviceInfo::current(), second);
    EXPECT_NE(DeviceInfo::current(), first);
}

TEST(DeviceInfo, RealValuesAreSane)
{
    const DeviceInfo device;
    // This environment variable can change the idiom, so the tablet defaults are checked only when
    // it is unset or empty.
    if (qEnvironmentVariableIsEmpty("TESSARY_IDIOM")) {
        EXPECT_EQ(device.idiom(), UserInterfaceIdiom::Pad);
        EXPECT_EQ(device.screenSize(), QSizeF(768, 1024));
        EXPECT_EQ(device.model(), "TessaryPad");
    }
    EXPECT_TRUE(device.screenScale() == 1.0f || device.screenScale() == 2.0f);
    // Compares the major number alone: "8.4" gives 8.
    EXPECT_GE(device.systemVersion().section('.', 0, 0).toInt(), 8);
    // The shift makes 64 MiB, or 67108864 bytes.
    EXPECT_GT(device.physicalMemory(), 64ull << 20);
    EXPECT_GE(device.processorCount(), 1);
    EXPECT_FALSE(device.preferredLanguages().isEmpty());
    // Two or three small letters, then an optional region of capitals or digits, such as "en_US"
    // or "es_419".
    EXPECT_TRUE(QRegularExpression("^[a-z]{2,3}(_[A-Z0-9]+)?$").match(device.localeIdentifier()).hasMatch())
        << device.localeIdentifier().toStdString();
    EXPECT_FALSE(device.timeZoneName().isEmpty());
    // The identifier is optional, so a machine without one passes. When present it has the length
    // of a UUID in text form, 32 hex digits and 4 hyphens, and a second DeviceInfo must report the
    // same one.
    if (auto vendor = device.identifierForVendor()) {
        EXPECT_EQ(vendor->size(), 36);
        EXPECT_EQ(*vendor, vendor->toUpper());
        EXPECT_EQ(vendor, DeviceInfo().identifierForVendor()); // stable
    }

    const std::uint64_t resident = device.residentMemory();
    EXPECT_GT(resident, 1ull << 20);
    EXPECT_LT(resident, device.physicalMemory());
    EXPECT_GT(device.privateResidentMemory(), 0u);
    EXPECT_LE(device.privateResidentMemory(), resident);
    EXPECT_GT(device.freeMemory(), 0u);
    EXPECT_GT(device.usedMemory(), 0u);
    EXPECT_LT(device.freeMemory(), device.physicalMemory());
    EXPECT_LT(device.usedMemory(), device.physicalMemory());
    EXPECT_GT(device.pageSize(), 0u);
    // The second call follows with almost no time in between, and even then the result must be a
    // number that is not negative.
    EXPECT_GE(device.cpuUsage(), 0.0);
    EXPECT_GE(device.cpuUsage(), 0.0);

    // Threads are counted as they come and go.
    const int before = device.threadCount();
    EXPECT_GE(before, 1);
    std::vector<std::jthread> threads;
    std::atomic<bool> stop { false };
    std::atomic<int> started { 0 };
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&] {
            ++started;
            while (!stop.load())
                std::this_thread::yield();
        });
    // Counting may start only when all three threads are running, or the count could miss one that
    // was still starting.
    while (started.load() < 3)
        std::this_thread::yield();
    // At least: the runtime may start threads of its own meanwhile.
    EXPECT_GE(device.threadCount(), before + 3);
    // The loops end only on this flag, and each jthread joins when the vector is destroyed, so it
    // must be set before the test returns.
    stop = true;
}

TEST(DeviceInfo, LocaleAndLanguagesFromTheEnvironment)
{
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
        const char* locale;
        QStringList languages;
    };
    // A filled first column wins over the second, which gives "de_DE" over "fr_FR", and the parts
    // after the dot or the at sign are cut off. "C", "POSIX", empty text and text that is no
    // locale give "en_US". Languages are written in the short form: "pt_BR" becomes "pt" and
    // "zh_TW" becomes "zh-Hant". In "en_GB:en_US:en" the last two both become "en", which is
    // listed once.
    const Case cases[] = {
        { "", "", "", "en_US", { "en" } },
        { "", "C.UTF-8", "", "en_US", { "en" } },
        { "", "POSIX", "", "en_US", { "en" } },
        { "", "pt_BR.UTF-8", "", "pt_BR", { "pt" } },
        { "", "pt_PT.UTF-8", "", "pt_PT", { "pt-PT" } },
        { "de_DE.UTF-8@euro", "fr_FR.UTF-8", "", "de_DE", { "de" } },
        { "", "zh_TW.UTF-8", "zh_TW:zh_CN:en", "zh_TW", { "zh-Hant", "zh-Hans", "en" } },
        { "", "en_GB.UTF-8", "en_GB:en_US:en", "en_GB", { "en-GB", "en" } },
        { "", "../../etc/passwd", "", "en_US", { "en" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " / " + c.language);
        // The locale is worked out first because the language list falls back on it when the third
        // column is empty.
        const QString locale = DeviceInfo::localeIdentifierFromEnvironment(c.lcAll, c.lang);
        EXPECT_EQ(locale, c.locale);
        EXPECT_EQ(DeviceInfo::preferredLanguagesFromEnvironment(c.language, locale), c.languages);
    }
}

TEST(DeviceInfo, CpuUsageReflectsWork)
{
    const DeviceInfo device;
    // The value is dropped; the call is made so that a reading exists from before the work.
    device.cpuUsage();
    // Spend processor time (not wall time, which a busy machine would stretch) worth several ticks.
    auto cpuNow = [] {
        timespec t {};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    // Volatile keeps the compiler from removing the loop, whose result is not used.
    volatile double sink = 0;
    // Fifty milliseconds of processor time, which is five ticks at 100 ticks a second.
    const double until = cpuNow() + 0.05;
    while (cpuNow() < until)
        sink = sink + 1.0;
    EXPECT_GT(device.cpuUsage(), 0.0);
}

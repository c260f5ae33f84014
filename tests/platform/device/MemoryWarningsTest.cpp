// Memory warnings: the manual trigger, and the pressure monitor on the virtual clock.
#include "platform/device/MemoryWarnings.h"

#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace platform;

namespace {

class MemoryWarningsTest : public testsupport::VirtualClockTest {
protected:
    // The base class is set up first. The handler captures this fixture, while the shared object
    // it is given to outlives it.
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        MemoryWarnings::shared().setHandler([this] { ++warnings; });
        pressure = dir.path() + QStringLiteral("/memory");
    }
    void TearDown() override
    {
        // Done before the base class is torn down, so the shared object does not carry a handler
        // or a running monitor into the next test.
        MemoryWarnings::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Writes the layout of Linux's memory pressure file, replacing the previous contents. Only the
    // ten-second average of the "some" line varies.
    void setPressure(const char* avg10)
    {
        QFile file(pressure);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("some avg10=") + avg10 + " avg60=0.00 avg300=0.00 total=12\n"
            + "full avg10=0.00 avg60=0.00 avg300=0.00 total=3\n");
    }

    QTemporaryDir dir;
    QString pressure;
    int warnings = 0;
};

TEST_F(MemoryWarningsTest, TriggerReachesTheHandler)
{
    EXPECT_TRUE(MemoryWarnings::shared().trigger());
    EXPECT_EQ(warnings, 1);
    MemoryWarnings::shared().setHandler(nullptr);
    // The return value tells whether a handler was there to be called. The count goes up either
    // way, hence 2.
    EXPECT_FALSE(MemoryWarnings::shared().trigger());
    EXPECT_EQ(MemoryWarnings::shared().triggerCount(), 2u);
}

TEST_F(MemoryWarningsTest, ReadsTheTenSecondStall)
{
    // The "full" line holds the larger number, yet only the "some" line is read.
    EXPECT_DOUBLE_EQ(MemoryWarnings::someAverage10("some avg10=12.50 avg60=1.00\nfull avg10=99.00\n"), 12.5);
    // A negative value means there is no reading; a real average is never below zero.
    EXPECT_LT(MemoryWarnings::someAverage10("full avg10=99.00\n"), 0);
    EXPECT_LT(MemoryWarnings::someAverage10("some avg10=abc\n"), 0);
    EXPECT_LT(MemoryWarnings::someAverage10(""), 0);
}

TEST_F(MemoryWarningsTest, MonitorWarnsOncePerEpisode)
{
    setPressure("2.00");
    // Looks at the file every 5 seconds, warns from a threshold of 10, then keeps quiet for 60
    // seconds.
    MemoryWarnings::shared().startMonitoring(pressure, 5, 10, 60);
    advance(5);
    EXPECT_EQ(warnings, 0) << "below the threshold";
    setPressure("35.10");
    advance(5);
    EXPECT_EQ(warnings, 1);
    // The warning came at second 10, so the quiet period lasts until second 70; this step reaches
    // only second 60, the next one second 75.
    advance(50);
    EXPECT_EQ(warnings, 1) << "quiet for a minute after a warning";
    advance(15);
    EXPECT_EQ(warnings, 2) << "still under pressure after the quiet period";
    MemoryWarnings::shared().stopMonitoring();
    // Twice the quiet period with the pressure still high: a monitor left running would warn
    // again.
    advance(120);
    EXPECT_EQ(warnings, 2);
}

TEST_F(MemoryWarningsTest, MonitorWithoutTheFileStaysQuiet)
{
    MemoryWarnings::shared().startMonitoring(dir.path() + QStringLiteral("/absent"), 1);
    advance(10);
    EXPECT_EQ(warnings, 0);
}

} // namespace

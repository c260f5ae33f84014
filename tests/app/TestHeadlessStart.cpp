#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(HeadlessStart, DrawsTheFirstScreenToAPNGThatIsNotBlank)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString png = home.filePath("first.png");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSARY_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("TESSARY_NO_FILE_LOG"); // set by the tests of this program that launch in-process
    process.setProcessEnvironment(environment);
    process.start(TESSARY_APP_PATH, { "--headless", "--phone", "--scale", "2", "--output", png });
    ASSERT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    // The configuration downloads start and are still on the way when the picture is written: the
    // program ends them in order, so nothing asserts as the process winds down.
    EXPECT_FALSE(errors.contains("Assertion failure")) << errors.toStdString();

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(750, 1334)); // the phone's 375×667 screen at twice its points
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 2u); // a background and drawn text, not one flat fill
    // A log file was started under the cache folder.
    EXPECT_TRUE(QFile::exists(home.filePath("Library/Caches/Logs/tessary.log")));
}

// The tablet's root holds the cover, which schedules an update of its stories whenever it leaves its
// window: the screens must go while the main loop still takes such work.
TEST(HeadlessStart, TheTabletEndsWithNoWorkAskedOfAGoneLoop)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSARY_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(TESSARY_APP_PATH, { "--headless", "--tablet", "--output", home.filePath("first.png") });
    ASSERT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("without a run loop")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Assertion failure")) << errors.toStdString();
}

TEST(HeadlessStart, RefusesAnUnknownOption)
{
    QProcess process;
    process.start(TESSARY_APP_PATH, { "--no-such-option" });
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
}

} // namespace

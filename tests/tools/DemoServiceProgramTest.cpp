/*
 * Runs the demo service as a process of its own and judges it from outside, by its first output
 * line, an HTTP answer and its exit code. The client can be built only after that line is read,
 * because it carries the port.
 */
#include <httplib.h>

#include <QtCore/QProcess>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

// The program as a person starts it: it prints the address it listens on, serves there, and
// ends cleanly when told to stop.
TEST(DemoServiceProgram, PrintsItsAddressServesAndStopsOnRequest)
{
    QProcess program;
    // Port 0 lets the system pick a free port, so the test doesn't depend on a fixed one.
    program.start(QStringLiteral(TESSARY_DEMO_SERVICE_EXE),
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet") });
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForReadyRead(20000)) << program.readAllStandardError().toStdString();
    const QUrl url(QString::fromUtf8(program.readLine()).trimmed());
    EXPECT_EQ(url.scheme(), QStringLiteral("http"));
    EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
    ASSERT_GT(url.port(), 0);

    httplib::Client client("127.0.0.1", url.port());
    const auto response = client.Get("/v1/users/updateFeed/1?sections=auth/tessary/coverstories&limit=3");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_NE(response->body.find("\"sectionID\":\"auth/tessary/coverstories\""), std::string::npos);

    // terminate() asks the program to end, so exit code 0 means that it handled the request
    // itself.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(DemoServiceProgram, RefusesAPortThatIsNotOne)
{
    QProcess program;
    program.start(
        QStringLiteral(TESSARY_DEMO_SERVICE_EXE), { QStringLiteral("--port"), QStringLiteral("http") });
    ASSERT_TRUE(program.waitForFinished(20000));
    // Code 2 sets a refused argument apart from a clean stop.
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("port"));
}

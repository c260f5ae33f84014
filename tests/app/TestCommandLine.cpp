/*
 * Feeds argument lists to the command line parser and checks the action, form, scale, output path,
 * URLs and service origin that come back. Two of the tests are tables run through one loop, with
 * the input put in the failure trace. A refused list must give the Error action together with a
 * message that is not empty.
 */
#include "app/TSCommandLine.h"

#include <gtest/gtest.h>

namespace {

// One argument list and what parsing must give. For Error rows the loop compares the action and
// asks for a message, so the other fields of those rows are not looked at.
struct Case {
    QStringList arguments;
    TSCommandLine::Action action;
    TSCommandLine::Form form;
    int scale;
    bool headless;
    QString output;
};

TEST(CommandLine, ParsesEachOptionAndRefusesWhatItDoesNotKnow)
{
    using A = TSCommandLine::Action;
    using F = TSCommandLine::Form;
    // Headless without --output falls back to this path. Without --headless the path stays empty,
    // and --output alone is an error.
    const QString png = TSCommandLine::defaultOutputPath();
    const Case cases[] = {
        { {}, A::Run, F::Default, 0, false, {} },
        { { "--tablet" }, A::Run, F::Tablet, 0, false, {} },
        { { "--phone", "--scale", "2" }, A::Run, F::Phone, 2, false, {} },
        { { "--headless" }, A::Run, F::Default, 0, true, png },
        { { "--headless", "--output", "/tmp/x.png", "--scale", "1" }, A::Run, F::Default, 1, true,
            "/tmp/x.png" },
        { { "--phone", "--help" }, A::Help, F::Phone, 0, false, {} },
        { { "--version" }, A::Version, F::Default, 0, false, {} },
        { { "--scale" }, A::Error, F::Default, 0, false, {} },
        { { "--scale", "3" }, A::Error, F::Default, 0, false, {} },
        { { "--tablet", "--phone" }, A::Error, F::Tablet, 0, false, {} },
        { { "--output", "a.png" }, A::Error, F::Default, 0, false, {} },
        { { "--frobnicate" }, A::Error, F::Default, 0, false, {} },
        { { "stray" }, A::Error, F::Default, 0, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const TSCommandLine line = TSCommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // A refused list may have been read in part, as with --tablet --phone, so its remaining
        // fields are left out.
        if (c.action == A::Error) {
            EXPECT_FALSE(line.error.isEmpty());
            continue;
        }
        EXPECT_EQ(line.form, c.form);
        EXPECT_EQ(line.scale, c.scale);
        EXPECT_EQ(line.headless, c.headless);
        EXPECT_EQ(line.outputPath, c.output);
    }
}

TEST(CommandLine, KeepsURLsToOpenAfterLaunch)
{
    // The address is kept for later and does not make the line an error, while a bare word such as
    // stray is refused in the table above.
    const TSCommandLine line = TSCommandLine::parse({ "tessary://showSection/abc", "--phone" });
    EXPECT_EQ(line.action, TSCommandLine::Action::Run);
    EXPECT_EQ(line.urls, QStringList { "tessary://showSection/abc" });
}

TEST(CommandLine, TakesAServiceOnlyOverHTTPSOrOnThisMachine)
{
    struct ServiceCase {
        QString url;
        QString origin; // empty: refused
    } cases[] = {
        { "http://127.0.0.1:8123", "http://127.0.0.1:8123" },
        { "http://127.0.0.1:8123/", "http://127.0.0.1:8123" },
        { "http://localhost:9000", "http://localhost:9000" },
        { "http://[::1]:9000", "http://[::1]:9000" },
        { "HTTPS://news.example.com", "https://news.example.com" },
        { "http://news.example.com", {} },
        { "http://10.0.0.5:80", {} },
        { "http://127.0.0.1.example.com", {} },
        { "ftp://127.0.0.1", {} },
        { "http://user:pw@127.0.0.1:1", {} },
        { "https://news.example.com/v1?x=1", {} },
        { "127.0.0.1:8123", {} },
        { "", {} },
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const TSCommandLine line = TSCommandLine::parse({ "--service", c.url });
        if (c.origin.isEmpty()) {
            EXPECT_EQ(line.action, TSCommandLine::Action::Error);
            EXPECT_FALSE(line.error.isEmpty());
        } else {
            EXPECT_EQ(line.action, TSCommandLine::Action::Run) << line.error.toStdString();
            EXPECT_EQ(line.serviceOrigin(), c.origin);
        }
    }
    // Here the value is missing altogether, unlike the empty value in the last row of the table.
    EXPECT_EQ(TSCommandLine::parse({ "--service" }).action, TSCommandLine::Action::Error);
}

} // namespace

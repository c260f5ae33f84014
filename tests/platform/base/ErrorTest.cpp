/*
 * Checks the texts and facts an Error reports: the default description for a domain and code, the
 * values that user info overrides, and the line meant for logs. Each error is made by
 * Error::create or fromErrno and then read through its accessors. Input of the wrong type must
 * lead back to the defaults, and a file path must not reach the texts in full.
 */
#include "platform/base/Error.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Error, DefaultDescriptionsByDomainAndCode)
{
    struct Case {
        QString domain;
        std::int64_t code;
        QString description;
    };
    // Some codes appear both by constant and by number, so a constant with a wrong value would
    // show up as a wrong text. An unknown code is not an error: the generic text names the domain
    // and the code.
    const Case cases[] = {
        { NSURLErrorDomain, NSURLErrorNotConnectedToInternet,
            "The Internet connection appears to be offline." },
        { NSURLErrorDomain, -1009, "The Internet connection appears to be offline." },
        { NSURLErrorDomain, NSURLErrorTimedOut, "The request timed out." },
        { NSURLErrorDomain, -1001, "The request timed out." },
        { NSURLErrorDomain, NSURLErrorCannotFindHost,
            "A server with the specified hostname could not be found." },
        { NSURLErrorDomain, NSURLErrorCannotConnectToHost, "Could not connect to the server." },
        { NSURLErrorDomain, NSURLErrorNetworkConnectionLost, "The network connection was lost." },
        { NSURLErrorDomain, NSURLErrorCancelled, "cancelled" },
        { NSCocoaErrorDomain, NSFileReadNoSuchFileError,
            "The file couldn\u2019t be opened because it doesn\u2019t exist." },
        { NSCocoaErrorDomain, NSCoderReadCorruptError,
            "The data couldn\u2019t be read because it isn\u2019t in the correct format." },
        // A code the domain has no text for, and a domain of our own, get the generic text.
        { NSURLErrorDomain, -4242,
            "The operation couldn\u2019t be completed. (NSURLErrorDomain error -4242.)" },
        { "TSErrorDomain", 42, "The operation couldn\u2019t be completed. (TSErrorDomain error 42.)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.domain.toStdString());
        const auto error = Error::create(c.domain, c.code);
        EXPECT_EQ(error->domain(), c.domain);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_EQ(error->localizedDescription(), c.description) << c.domain.toStdString() << " " << c.code;
    }
    // Callers may compare with the plain numbers, so the constants must keep the values the
    // platform gives them.
    EXPECT_EQ(NSURLErrorCancelled, -999);
    EXPECT_EQ(NSURLErrorCannotFindHost, -1003);
    EXPECT_EQ(NSURLErrorCannotConnectToHost, -1004);
    EXPECT_EQ(NSURLErrorNetworkConnectionLost, -1005);
    EXPECT_EQ(NSURLErrorBadServerResponse, -1011);
}

TEST(Error, UserInfoOverridesAndCarriesTheRest)
{
    // Holds three keys that accessors read and one, "errorcode", that has no accessor and must
    // come through unchanged.
    const Value info = Value::Dictionary {
        { NSLocalizedDescriptionKey, "The page you were looking for doesn't exist." },
        { NSLocalizedFailureReasonErrorKey, "Try again later" },
        { NSURLErrorFailingURLStringErrorKey, "https://example.com/x" },
        { "errorcode", 1100 },
    }.build();
    const auto underlying = Error::create(NSURLErrorDomain, NSURLErrorTimedOut);
    const auto error = Error::create("TSErrorDomain", 42, info, underlying);
    EXPECT_EQ(error->localizedDescription(), "The page you were looking for doesn't exist.");
    EXPECT_EQ(error->localizedFailureReason(), "Try again later");
    EXPECT_EQ(error->failingURLString(), "https://example.com/x");
    EXPECT_EQ(error->userInfo()["errorcode"].toInt64(), 1100);
    ASSERT_TRUE(error->underlyingError());
    // The underlying error keeps its own domain and code, apart from those of the error that wraps
    // it.
    EXPECT_TRUE(error->underlyingError()->matches(NSURLErrorDomain, -1001));
    // The code is right but the domain is not; matches() needs both.
    EXPECT_FALSE(error->matches(NSURLErrorDomain, 42));

    // A description that is not a string falls back to the default; a non-dictionary user info
    // becomes an empty dictionary.
    const auto odd = Error::create(
        NSURLErrorDomain, -1009, Value::Dictionary { { NSLocalizedDescriptionKey, 5 } }.build());
    // The number 5 under the description key is ignored and the text for -1009 is used.
    EXPECT_EQ(odd->localizedDescription(), "The Internet connection appears to be offline.");
    const auto bare = Error::create(NSURLErrorDomain, -1001, Value("not a dictionary"));
    EXPECT_TRUE(bare->userInfo().isDictionary());
    // With the user info replaced by an empty dictionary there is no URL to find, and the result
    // is null, not empty text.
    EXPECT_TRUE(bare->failingURLString().isNull());
}

TEST(Error, FileErrorsNameOnlyTheFileAndLogLineLeavesUserInfoOut)
{
    const auto error = Error::create(NSCocoaErrorDomain, NSFileReadNoSuchFileError,
        Value::Dictionary { { NSFilePathErrorKey, "/home/someone/secret/config.json" } }.build());
    // Only the last part of the path appears, which keeps the user's folder names out of a message
    // shown on screen.
    EXPECT_EQ(error->localizedDescription(),
        "The file \u201Cconfig.json\u201D couldn\u2019t be opened because there is no such file.");
    // This is the line for logs, where the path from user info must not appear either.
    EXPECT_FALSE(error->description().contains("secret"));
    // A plain string as third argument becomes the description, unlike the string wrapped in a
    // Value above, which was dropped as user info of the wrong type.
    EXPECT_EQ(Error::create(NSURLErrorDomain, -1009, "offline")->description(),
        "Error Domain=NSURLErrorDomain Code=-1009 \"offline\"");
    // Error number 2 is ENOENT, and the system's own text for it follows the generic sentence.
    EXPECT_EQ(Error::fromErrno(2)->localizedDescription(),
        "The operation couldn\u2019t be completed. No such file or directory");
}

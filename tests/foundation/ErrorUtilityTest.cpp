/*
 * Checks how server replies become errors, how errors are classified and how they are written to
 * the log. The first test feeds JSON replies through errorFromTessaryServerResponseDictionary and
 * compares domain, code, texts and user info with a table. The others build errors directly, to
 * show that classification depends on the domain as well as the code, and that the log line hides
 * a sensitive query value.
 */
#include "foundation/ErrorUtility.h"

#include "foundation/DataUtility.h"

#include <gtest/gtest.h>

using platform::URL;
using platform::Value;

namespace {

// Parses through the program's own JSON helper, so the replies reach the code under test as the
// Values that helper makes. Each caller must check that the result is a dictionary.
Value reply(const char* json)
{
    return ts_objectFromJSON(QByteArray(json));
}

} // namespace

TEST(ErrorUtility, ServerReplyForms)
{
    const URL url(QStringLiteral("https://api.example.com/v1/feed"));
    // A code other than 200 makes an error even beside "success":true, as the 500 row shows, and a
    // false success makes one without any code, which then reads as 0. Codes may be strings: "404"
    // gives 404, while "x" gives 0. The description comes from "message" or "errormessage", the
    // failure reason from "displaymessage", where the number 12 becomes the text "12".
    const struct {
        const char* json;
        bool isError;
        std::int64_t code;
        const char* description; // nullptr: none of our own
        const char* reason;
    } cases[] = {
        { R"({"success":true})", false, 0, nullptr, nullptr },
        { R"({"success":true,"code":200})", false, 0, nullptr, nullptr },
        { R"({"items":[]})", false, 0, nullptr, nullptr },
        { R"({"code":200,"message":"fine"})", false, 0, nullptr, nullptr },
        { R"({"code":null})", false, 0, nullptr, nullptr },
        { R"({"code":403,"message":"Forbidden"})", true, 403, "Forbidden", nullptr },
        { R"({"code":"404","message":null})", true, 404, nullptr, nullptr },
        { R"({"success":true,"code":500,"message":"Down"})", true, 500, "Down", nullptr },
        { R"({"success":false})", true, 0, nullptr, nullptr },
        { R"({"success":"false","errorcode":7})", true, 7, nullptr, nullptr },
        { R"({"success":0,"errorcode":1100,"errormessage":"Bad token","displaymessage":"Please sign in again"})",
            true, 1100, "Bad token", "Please sign in again" },
        { R"({"success":false,"errorcode":"x","errormessage":null,"displaymessage":12})", true, 0, nullptr,
            "12" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Value r = reply(c.json);
        ASSERT_TRUE(r.isDictionary()) << c.json;
        const platform::ErrorPtr error = errorFromTessaryServerResponseDictionary(r, url);
        // Compares presence only, so rows without an error end at the continue below and the later
        // checks can use the pointer.
        ASSERT_EQ(error != nullptr, c.isError) << c.json;
        if (!error)
            continue;
        EXPECT_EQ(error->domain(), TSErrorDomain) << c.json;
        EXPECT_EQ(error->code(), c.code) << c.json;
        const Value info = error->userInfo();
        // A message that is missing or JSON null must leave the key out altogether, not store an
        // empty text under it.
        if (c.description)
            EXPECT_EQ(
                info.value(platform::NSLocalizedDescriptionKey).toString(), QString::fromUtf8(c.description))
                << c.json;
        else
            EXPECT_FALSE(info.contains(platform::NSLocalizedDescriptionKey)) << c.json;
        if (c.reason)
            EXPECT_EQ(error->localizedFailureReason(), QString::fromUtf8(c.reason)) << c.json;
        else
            EXPECT_TRUE(error->localizedFailureReason().isNull()) << c.json;
        // The whole reply is kept under one key, in addition to its members being copied to the
        // top level.
        EXPECT_EQ(info.value(kTSErrorJSONDictionaryKey), r) << c.json;
        EXPECT_EQ(error->failingURLString(), url.absoluteString()) << c.json;
        // Every member of the reply travels in the user info.
        for (const auto& [key, value] : r.entries())
            EXPECT_TRUE(info.contains(key)) << c.json << " " << key.toStdString();
    }
}

TEST(ErrorUtility, MadeErrorsAndTests)
{
    const auto page = pageNotFoundErrorForURL(URL(QStringLiteral("http://h.example/x")));
    EXPECT_EQ(page->code(), 42);
    EXPECT_EQ(page->localizedDescription(), QStringLiteral("The page you were looking for doesn't exist."));
    // A null description and an empty URL add no entries, so the user info stays empty.
    const auto bare = errorWithCode(5, QString(), URL());
    EXPECT_TRUE(bare->userInfo().isEmpty());

    const auto offline = platform::Error::create(platform::NSURLErrorDomain, -1009, QString());
    const auto timeout = platform::Error::create(platform::NSURLErrorDomain, -1001, QString());
    // Has the offline code in another domain. It must not count as offline, which shows that the
    // number alone does not decide.
    const auto elsewhere = platform::Error::create(TSErrorDomain, -1009, QString());
    const auto teapot = platform::Error::create(TSHTTPRequestErrorDomain, 418, QString());
    EXPECT_TRUE(isOfflineError(offline));
    EXPECT_FALSE(isTimeoutError(offline));
    EXPECT_TRUE(isTimeoutError(timeout));
    EXPECT_FALSE(isOfflineError(elsewhere));
    EXPECT_FALSE(isTimeoutError(elsewhere));
    EXPECT_TRUE(isTessaryServiceUnderConstructionError(teapot));
    EXPECT_FALSE(isTessaryServiceUnderConstructionError(offline));
    // A null error is accepted and simply is not offline, so callers need no check of their own.
    EXPECT_FALSE(isOfflineError(nullptr));
}

TEST(ErrorUtility, LogLineRedactsTheFailingURL)
{
    // Only the value of udid is replaced in the log line; the path and x=1 stay readable.
    const auto withURL = errorWithCode(
        3, QStringLiteral("Failed"), URL(QStringLiteral("https://h.example/a?udid=secret&x=1")));
    EXPECT_EQ(
        logFriendlyErrorMessageInClass(withURL, QStringLiteral("TSFeedLoader"), QStringLiteral("load:")),
        QStringLiteral("Error in [TSFeedLoader load:] - Failed https://h.example/a?udid=REDACTED&x=1"));
    // Without a URL the line ends right after the description, with no trailing space.
    const auto without = errorWithCode(3, QStringLiteral("Failed"), URL());
    EXPECT_EQ(logFriendlyErrorMessageInClass(without, QStringLiteral("C"), QStringLiteral("m")),
        QStringLiteral("Error in [C m] - Failed"));
    EXPECT_TRUE(logFriendlyErrorMessageInClass(nullptr, QStringLiteral("C"), QStringLiteral("m")).isNull());
}

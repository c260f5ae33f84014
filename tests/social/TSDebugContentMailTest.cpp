// The internal tools' mail of serialized content keeps no secret: tokens, passwords and the like are
// redacted in the content, the user's description and the settings, whatever their nesting.
#include "support/SocialTestSupport.h"

#include "platform/base/JSON.h"
#include "user/TSDebugContentMail.h"

using namespace socialtest;

namespace {

// A missing file gives a placeholder that contains no secret, so a check that a secret is absent
// would pass on it. Pair such checks with one for text that must be present, as the tests do with
// "Story" and "staging".
QString attachment(const platform::MailMessage& message, const QString& name)
{
    for (const auto& file : message.attachments)
        if (file.fileName == name)
            return QString::fromUtf8(file.data);
    return QStringLiteral("(missing)");
}

class TSDebugContentMailTest : public SocialTest {
protected:
    // The standard defaults outlive a single test, so the keys written here are removed to keep
    // them out of later tests, even when an assertion has ended the test early.
    void TearDown() override
    {
        for (const char* key : { "OAuthToken", "DebugServer" })
            platform::UserDefaults::standard()->removeObjectForKey(QString::fromLatin1(key));
        SocialTest::TearDown();
    }
};

TEST_F(TSDebugContentMailTest, SecretsAreRedactedInTheContentTheSettingsAndText)
{
    // One secret and one ordinary setting: leaving out every setting would hide the token but fail
    // the check for "staging".
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("OAuthToken"), platform::Value(QStringLiteral("tok-123")));
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("DebugServer"), platform::Value(QStringLiteral("staging")));
    // The secrets sit at different depths. "s-9" is stored under the harmless key "id", so it only
    // disappears if the whole value of "session" is redacted, not just plain strings under telling
    // names.
    const auto message = TSDebugContentMail::messageWithSerializedContentData(
        R"({"items": [{"title": "Story", "session": {"id": "s-9"}, "nested": {"password": "hunter2"}}]})");
    EXPECT_TRUE(message.body.contains(QStringLiteral("Serialized Content from Tessary")));
    ASSERT_EQ(message.attachments.size(), 3u);
    const QString content = attachment(message, QStringLiteral("offlinecontent.json"));
    EXPECT_TRUE(content.contains(QStringLiteral("Story")));
    EXPECT_FALSE(content.contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(content.contains(QStringLiteral("s-9")));
    const QString settings = attachment(message, QStringLiteral("userDefaults.txt"));
    EXPECT_TRUE(settings.contains(QStringLiteral("staging")));
    EXPECT_FALSE(settings.contains(QStringLiteral("tok-123")));

    struct Case {
        const char* text;
        const char* gone;
    };
    // Each text has a trap for a redaction that stops early: a space inside a quoted password, the
    // word Bearer before the real token, an escaped quote in the key's value. In the encoded link,
    // %3D stands for the equals sign, so the name and value must be recognised without a literal
    // one.
    for (const Case& row :
        { Case { "authToken = abc123; name = Ann", "abc123" }, Case { R"({"password": "p w"})", "p w" },
            Case { "cookie: sid=42&x", "sid=42" }, Case { "tenaciousUUID=4C46-99", "4C46-99" },
            Case { "Authorization: Bearer eyJhbGci.x", "eyJhbGci" },
            Case { "next=%2Fhome%3Foauth_token%3Dq9z7", "q9z7" },
            Case { R"({"apiKey": "a\"b-c"})", "b-c" } }) {
        const QString redacted = TSDebugContentMail::redactedText(QString::fromUtf8(row.text));
        EXPECT_FALSE(redacted.contains(QString::fromUtf8(row.gone)))
            << row.text << " -> " << redacted.toStdString();
        // Without this check, returning an empty string would pass the one above.
        EXPECT_TRUE(redacted.contains(TSDebugContentMail::kRedacted)) << row.text;
    }
    // Text without a secret must come back unchanged, which guards against redacting too much.
    EXPECT_EQ(TSDebugContentMail::redactedText(QStringLiteral("name = Ann")), QStringLiteral("name = Ann"));
}

} // namespace

/*
 * Checks how TSHTTPRequest builds addresses, form bodies and the list of services that need a new
 * login, without beginning a request. The fixture installs a FakeContext with fixed identity
 * values as the shared query context and clears the settings the tests write, before and after
 * each test. A test then sets overrides in the user defaults, builds an address, and compares the
 * query's names in order or its raw values. The defaults, the shared context and the
 * internal-testing switch outlive a single test, so each change to them has to be undone in
 * TearDown.
 */
#include "net/TSHTTPRequest.h"
#include "net/TSServiceQueryContext.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"

#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"

#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Fixed values let the expected queries be written as literals: user id 42 shows up as "userid=42"
// and as the last part of "v1/social/follow/42". The two string members stay null until a test
// assigns them.
class FakeContext : public TSServiceQueryContext {
public:
    QString tenaciousUUID() const override { return QStringLiteral("TUUID-1"); }
    std::uint32_t userId() const override { return 42; }
    QString currentInputLanguage() const override { return inputLanguage; }
    QString selectedContentGuideEditionLocale() const override { return edition; }
    QString inputLanguage;
    QString edition;
};

// The query's names in order, and its raw (still encoded) values by name.
QStringList queryKeys(const platform::URL& url)
{
    // split keeps empty parts, so a trailing "&" would show up as an empty last name, and an
    // address without a query gives one empty name instead of an empty list. Repeated names are
    // kept too.
    QStringList keys;
    for (const QString& item : url.query().split(QLatin1Char('&')))
        keys << item.section(QLatin1Char('='), 0, 0);
    return keys;
}

// The first match wins: for "lang=de&locale=x&lang=pt" the key "lang" gives "de". Only the first
// "=" separates name and value, and a key that does not occur gives a null string.
QString rawValue(const platform::URL& url, const QString& key)
{
    for (const QString& item : url.query().split(QLatin1Char('&')))
        if (item.section(QLatin1Char('='), 0, 0) == key)
            return item.section(QLatin1Char('='), 1);
    return QString();
}

// A key that a test writes must also be listed here, because a leftover setting would change the
// queries built by later tests.
const QStringList kSettingKeys { "DebugOverrideLanguage", "DebugOverrideLocale", "DebugShowLocalizationKeys",
    "migratingUDID", "ChinaVariantOverride", "HelpURLString", "TermsOfUseURLString", "PrivacyPolicyURLString",
    "Host", "Scheme" };

} // namespace

class ServiceURLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = std::make_shared<FakeContext>();
        TSServiceQueryContext::setShared(context);
        // Clearing here as well as in TearDown keeps settings that were present before the test
        // from altering the expected queries.
        clearSettings();
    }
    void TearDown() override
    {
        clearSettings();
        // This switch is not among the cleared keys, so it has to be turned off by its own call.
        TSPreferences::sharedInstance()->setInternalTesting(false);
        TSServiceQueryContext::setShared(nullptr);
    }
    void clearSettings()
    {
        for (const QString& key : kSettingKeys)
            defaults()->removeObjectForKey(key);
    }
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }

    // Points to the same object that setShared received, so a test can still change the input
    // language or edition after SetUp.
    std::shared_ptr<FakeContext> context;
};

// Switches on the optional entries so that the whole order can be compared at once: fourteen
// common names, then the caller's "limit", then "ids" twice, because an array value becomes one
// parameter per element.
TEST_F(ServiceURLTest, CommonQueryComesInItsOrderBeforeTheCallersParameters)
{
    context->inputLanguage = QStringLiteral("fr");
    context->edition = QStringLiteral("de_DE");
    defaults()->setBool(QStringLiteral("DebugShowLocalizationKeys"), true);
    defaults()->setBool(QStringLiteral("migratingUDID"), true);
    defaults()->setBool(QStringLiteral("ChinaVariantOverride"), true);
    TSPreferences::sharedInstance()->setInternalTesting(true);

    const platform::URL url = TSHTTPRequest::urlWithString(QStringLiteral("https://api.example.com/v1/x"),
        Value::Dictionary { { "limit", 5 }, { "ids", Value::Array { "a", "b" }.build() } }.build());
    EXPECT_EQ(queryKeys(url),
        QStringList({ "udid", "tuuid", "userid", "ver", "device", "model", "lang", "inputlang", "locale",
            "locale_cg", "locDebug", "variant", "bramblet", "z", "limit", "ids", "ids" }));
    EXPECT_EQ(rawValue(url, "udid"), hashedUniqueIdentifier());
    EXPECT_EQ(rawValue(url, "tuuid"), QStringLiteral("TUUID-1"));
    EXPECT_EQ(rawValue(url, "userid"), QStringLiteral("42"));
    EXPECT_EQ(rawValue(url, "inputlang"), QStringLiteral("fr"));
    EXPECT_EQ(rawValue(url, "variant"), QStringLiteral("china"));
    EXPECT_TRUE(url.absoluteString().startsWith(QStringLiteral("https://api.example.com/v1/x?udid=")));
}

// Passing false as the third argument leaves out "udid", "tuuid" and "userid", so the query starts
// at "ver". With no caller parameters "locale" must be the last name; a dangling "&" would make
// the last name empty.
TEST_F(ServiceURLTest, PagesCarryNoIdentityAndAnEmptyParameterListEndsTheQuery)
{
    const platform::URL url
        = TSHTTPRequest::urlWithString(QStringLiteral("https://h.example/help"), {}, false);
    EXPECT_TRUE(url.query().startsWith(QStringLiteral("ver=")));
    EXPECT_EQ(queryKeys(url).last(), QStringLiteral("locale"));
    EXPECT_TRUE(url.isValid());
}

// Covers the three ways an address can arrive: with parameters, where "&" is needed; ending in a
// bare "?", where nothing is needed; and without a query, where "?" is added.
TEST_F(ServiceURLTest, ExistingQueryIsContinuedWithAnAmpersand)
{
    struct Case {
        QString given;
        QString prefix;
    };
    for (const Case& c : { Case { "https://h.example/p?a=1", "https://h.example/p?a=1&ver=" },
             Case { "https://h.example/p?", "https://h.example/p?ver=" },
             Case { "https://h.example/p", "https://h.example/p?ver=" } }) {
        const platform::URL url = TSHTTPRequest::urlWithString(c.given, {}, false);
        EXPECT_TRUE(url.absoluteString().startsWith(c.prefix)) << url.absoluteString().toStdString();
        // A second "?" would be legal inside a query and leave the address valid, so it is looked
        // for explicitly.
        EXPECT_EQ(url.query().count(QLatin1Char('?')), 0);
    }
}

// Language and locale are encoded: one holding "&" or "=" adds no parameters of its own to a request.
TEST_F(ServiceURLTest, LanguageAndLocaleValuesAreEncoded)
{
    // Left unencoded, this value would split into "lang=en" and "userid=1" and give seven names
    // where six are expected.
    defaults()->setObject(QStringLiteral("DebugOverrideLanguage"), Value("en&userid=1"));
    const platform::URL url = TSHTTPRequest::urlWithString(QStringLiteral("https://h.example/p"),
        Value::Dictionary { { "inputlang", "x y&z" }, { "locale", "a#b=c" } }.build(), false);
    EXPECT_EQ(queryKeys(url), QStringList({ "ver", "device", "model", "lang", "inputlang", "locale" }));
    const auto decoded = queryDictionary(url);
    EXPECT_EQ(decoded.build().value("lang").toString(), QStringLiteral("en&userid=1"));
    EXPECT_EQ(decoded.build().value("inputlang").toString(), QStringLiteral("x y&z"));
    EXPECT_EQ(decoded.build().value("locale").toString(), QStringLiteral("a#b=c"));
    // An unencoded "#" in the locale would start a fragment and cut the query short at "a".
    EXPECT_TRUE(url.fragment().isNull());
}

// A caller's "lang", "locale" and "inputlang" take the places of the computed values in the common
// part and are not appended a second time.
TEST_F(ServiceURLTest, CallersLanguageIsConsumedUnlessAnOverrideWins)
{
    const Value params
        = Value::Dictionary { { "lang", "pt" }, { "locale", "pt_BR" }, { "inputlang", "es" } }.build();
    platform::URL url = TSHTTPRequest::urlWithString(QStringLiteral("https://h.example/p"), params, false);
    EXPECT_EQ(queryKeys(url), QStringList({ "ver", "device", "model", "lang", "inputlang", "locale" }));
    EXPECT_EQ(rawValue(url, "lang"), QStringLiteral("pt"));
    EXPECT_EQ(rawValue(url, "locale"), QStringLiteral("pt_BR"));
    EXPECT_EQ(rawValue(url, "inputlang"), QStringLiteral("es"));

    // With the override set, "de" fills the common "lang", so the caller's "pt" is not used up
    // there and is appended as an ordinary parameter. "locale" and "inputlang" are still taken
    // from the caller.
    defaults()->setObject(QStringLiteral("DebugOverrideLanguage"), Value("de"));
    url = TSHTTPRequest::urlWithString(QStringLiteral("https://h.example/p"), params, false);
    EXPECT_EQ(
        queryKeys(url), QStringList({ "ver", "device", "model", "lang", "inputlang", "locale", "lang" }));
    // rawValue returns the first of the two "lang" entries; the check on the query's end covers
    // the second.
    EXPECT_EQ(rawValue(url, "lang"), QStringLiteral("de"));
    EXPECT_TRUE(url.query().endsWith(QStringLiteral("&lang=pt")));
}

TEST_F(ServiceURLTest, StandardRequestsUseTheAPIHost)
{
    // Host may include a port. Together with Scheme it forms the start of the address, to which
    // the method name is joined as the path.
    defaults()->setObject(QStringLiteral("Host"), Value("127.0.0.1:8080"));
    defaults()->setObject(QStringLiteral("Scheme"), Value("http"));
    const QString method = TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/follow"));
    EXPECT_EQ(method, QStringLiteral("v1/social/follow/42"));

    auto get = TSHTTPRequest::requestWithMethodName(
        method, Value::Dictionary { { "service", "tessary" } }.build());
    EXPECT_TRUE(get->url().absoluteString().startsWith(
        QStringLiteral("http://127.0.0.1:8080/v1/social/follow/42?udid=")));
    EXPECT_TRUE(get->url().query().endsWith(QStringLiteral("&service=tessary")));
    EXPECT_EQ(get->httpMethod(), QStringLiteral("GET"));
    EXPECT_EQ(get->cachePolicy(), 1u);
    EXPECT_EQ(get->contentType(), QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));

    // A POST carries its parameters in the form body, not in the query. Values are
    // percent-encoded: "a&b c" becomes "a%26b%20c", with the space as %20 and not "+".
    auto post = TSHTTPRequest::requestWithMethodNamePostParameters<TSHTTPRequest>(
        QStringLiteral("v1/social/reply"), Value::Dictionary { { "text", "a&b c" }, { "oid", "7" } }.build());
    EXPECT_EQ(post->httpMethod(), QStringLiteral("POST"));
    EXPECT_EQ(post->postBodyData(), QByteArray("text=a%26b%20c&oid=7"));
    EXPECT_FALSE(post->url().query().contains(QStringLiteral("text=")));
}

TEST_F(ServiceURLTest, PageURLsAreRecognisedWhateverTheirQuery)
{
    // The configured address has no query, so the first check passes only if the query is ignored
    // in the comparison, while the second shows that the path still counts.
    defaults()->setObject(QStringLiteral("TermsOfUseURLString"), Value("https://h.example/terms"));
    EXPECT_TRUE(
        TSHTTPRequest::isTermsOfUseURL(platform::URL(QStringLiteral("https://h.example/terms?x=1&y=2"))));
    EXPECT_FALSE(TSHTTPRequest::isTermsOfUseURL(platform::URL(QStringLiteral("https://h.example/privacy"))));
    // SetUp removed the help setting, and without it the address is invalid.
    EXPECT_FALSE(TSHTTPRequest::helpURL().isValid()) << "no help page configured";
}

TEST(ServiceAnswers, SectionLinkBodyAndReloginServices)
{
    auto person = std::make_shared<TSSection>();
    person->setIdentifier(QStringLiteral("tessary/user/9"));
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(QStringLiteral("author-9"));
    // The section has its own identifier, yet the entry is expected to carry the author's,
    // "author-9", with type "user". The section without an author is expected as type "section".
    person->setAuthor(author);
    auto topic = std::make_shared<TSSection>();
    topic->setIdentifier(QStringLiteral("topic/news"));

    // The entries keep the order of the list passed in, not the order of the ranges: the link at 5
    // comes before the one at 0.
    const QString body = TSHTTPRequest::bodyFromSectionLinksForRanges(
        { { platform::Range(5, 7), person }, { platform::Range(0, 3), topic } });
    const QStringList entries = body.split(QLatin1Char('&'));
    ASSERT_EQ(entries.size(), 2);
    // mid(5) skips the characters in front of the encoded JSON, which has to be decoded before it
    // is parsed.
    const Value first = ts_objectFromJSON(urlDecodedString(entries[0].mid(5)));
    EXPECT_EQ(first.value("type").toString(), QStringLiteral("user"));
    EXPECT_EQ(first.value("id").toString(), QStringLiteral("author-9"));
    EXPECT_EQ(first.value("textLoc"), Value(Value::Array { 5, 7 }.build()));
    EXPECT_EQ(ts_objectFromJSON(urlDecodedString(entries[1].mid(5))).value("type").toString(),
        QStringLiteral("section"));
    EXPECT_TRUE(TSHTTPRequest::bodyFromSectionLinksForRanges({}).isNull());

    TSHTTPRequest request;
    // "twitter" asks for a new login both at the top level and among the target responses but must
    // be listed once. "tumblr" answered "ok" and is left out, though it still counts among the
    // three target responses.
    request.setResult(ts_objectFromJSON(QByteArray(R"({"action":"relogin","service":"twitter",
        "targetResponses":{"twitter":{"action":"relogin","service":"twitter"},
        "facebook":{"action":"relogin","service":"facebook"},"tumblr":{"action":"ok","service":"tumblr"}}})")));
    QStringList services = request.reloginServiceIdentifiers();
    // Sorted so that the comparison does not depend on the order in which the services are
    // returned.
    services.sort();
    EXPECT_EQ(services, QStringList({ "facebook", "twitter" }));
    EXPECT_EQ(request.targetResponsesDictionary().size(), 3u);
}

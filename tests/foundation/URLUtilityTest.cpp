/*
 * Checks parsing, building and rebuilding of query strings, the splitting of hosts into suffix and
 * registrable part, redaction for logs, image file tests and cookie clearing. Most tests walk a
 * table of addresses with the expected text and name the current address in a trace, so a failing
 * row can be told from its neighbours. The cookie test works on the storage of its fixture and
 * clears it step by step, so each step depends on what the one before left.
 */
#include "foundation/URLUtility.h"

#include "support/CookieStorageFixture.h"

#include "platform/base/Paths.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using platform::URL;
using platform::Value;

TEST(URLUtility, SafeURLWithString)
{
    EXPECT_FALSE(safeURLWithString(QString()).isValid());
    EXPECT_FALSE(safeURLWithString(QStringLiteral("")).isValid());
    // A space is not allowed in a host, so the result is an invalid URL.
    EXPECT_FALSE(safeURLWithString(QStringLiteral("http://a b")).isValid());
    EXPECT_EQ(
        safeURLWithString(QStringLiteral("https://example.com/x")).host(), QStringLiteral("example.com"));
}

TEST(URLUtility, QueryParsing)
{
    struct Case {
        const char* url;
        // The complete expected dictionary. Each key appears once, so a repeated key is listed
        // with the value that wins.
        std::vector<std::pair<const char*, const char*>> pairs;
    };
    // For "a=1&b=2&a=3" the last a wins. A plus sign stays a plus and does not become a space.
    // "%C3" is the first byte of a two-byte UTF-8 character without its second, so that pair is
    // dropped, while an empty key with a value is kept.
    const Case cases[] = {
        { "http://h/p", {} },
        { "http://h/p?", {} },
        { "http://h/?a=1&b=2&a=3", { { "a", "3" }, { "b", "2" } } },
        // A value may itself hold "=" (base64 padding, nested queries); parts without one are skipped.
        { "http://h/?a&b=1=2&c=", { { "b", "1=2" }, { "c", "" } } },
        { "http://h/?sig=YWJj==&next=%2Fx%3Fy%3D1", { { "sig", "YWJj==" }, { "next", "/x?y=1" } } },
        { "http://h/?x=%E2%82%AC", { { "x", "€" } } },
        { "http://h/?q=a+b", { { "q", "a+b" } } },
        { "http://h/?=v&bad=%C3&ok=1", { { "", "v" }, { "ok", "1" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Value dict = queryDictionary(URL(QString::fromUtf8(c.url))).build();
        // The size is compared first because the loop below looks up expected keys and would not
        // notice an extra one.
        ASSERT_EQ(dict.size(), c.pairs.size()) << c.url;
        for (const auto& [key, value] : c.pairs)
            EXPECT_EQ(dict.value(QString::fromUtf8(key)).toString(), QString::fromUtf8(value))
                << c.url << " " << key;
    }
}

TEST(URLUtility, QueryBuilding)
{
    // An array repeats its key once per element, and an empty array adds nothing, so "none" does
    // not appear. True is written as 1. Reserved characters and spaces are percent-encoded, so "&"
    // inside a value becomes %26 and cannot start a new pair. The pairs keep the order given here.
    const Value params = Value::Dictionary {
        { "tags", Value::Array { Value("a"), Value("b c") }.build() },
        { "q", Value("x & y=z/é") },
        { "n", Value(5) },
        { "flag", Value(true) },
        { "none", Value::Array {}.build() },
    }.build();
    EXPECT_EQ(urlQueryParameterStringForParameterDictionary(params),
        QStringLiteral("tags=a&tags=b%20c&q=x%20%26%20y%3Dz%2F%C3%A9&n=5&flag=1"));
    EXPECT_EQ(
        urlQueryParameterStringForParameterDictionary(Value::Dictionary {}.build()), QStringLiteral(""));

    QString s = QStringLiteral("http://h/?a=1");
    // Nothing to append leaves the string as it is, without a trailing "&".
    appendURLQueryParametersFromDictionary(s, Value::Dictionary {}.build());
    EXPECT_EQ(s, QStringLiteral("http://h/?a=1"));
    // The string already has a query, so the new pair is joined with "&" and not "?".
    appendURLQueryParametersFromDictionary(s, Value::Dictionary { { "b", Value(2) } }.build());
    EXPECT_EQ(s, QStringLiteral("http://h/?a=1&b=2"));
}

TEST(URLUtility, RebuildingKeepsPortAndQuery)
{
    const Value add = Value::Dictionary { { "page", Value(2) } }.build();
    // The fragment and the user name and password are dropped; the port, the escaped path and the
    // existing query are carried over unchanged. Without new parameters, an address that had no
    // query gains a bare "?", while one with "a=1" stays the same.
    const struct {
        const char* url;
        Value params;
        const char* expected;
    } cases[] = {
        { "https://cdn.example.com:8443/img/a.jpg?Expires=1&Signature=abc#frag", add,
            "https://cdn.example.com:8443/img/a.jpg?Expires=1&Signature=abc&page=2" },
        { "http://example.com/feed", add, "http://example.com/feed?page=2" },
        { "http://example.com/feed", Value::Dictionary {}.build(), "http://example.com/feed?" },
        { "http://example.com/feed?a=1", Value::Dictionary {}.build(), "http://example.com/feed?a=1" },
        { "http://user:pw@[::1]:8080/a%20b?x=1", add, "http://[::1]:8080/a%20b?x=1&page=2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const URL rebuilt = URLWithURL(URL(QString::fromUtf8(c.url)), c.params);
        EXPECT_EQ(rebuilt.absoluteString(), QString::fromUtf8(c.expected)) << c.url;
    }
    // An invalid URL stays invalid, even with parameters to add.
    EXPECT_FALSE(URLWithURL(URL(), add).isValid());
}

TEST(URLUtility, HostsAndSuffixes)
{
    const struct {
        const char* url;
        const char* suffix; // nullptr: none
        const char* registrable;
    } cases[] = {
        { "http://news.example.co.uk/", "co.uk", "example.co.uk" },
        { "http://www.news.example.co.uk/", "co.uk", "example.co.uk" },
        { "http://example.co.uk/", "co.uk", "example.co.uk" },
        { "http://www.parliament.uk/", "uk", "parliament.uk" },
        { "http://api.example.com/", "com", "example.com" },
        { "http://shop.example.au/", "example.au", "shop.example.au" },
        { "http://localhost/", nullptr, "localhost" },
        { "http://printer.local/", nullptr, "printer.local" },
        { "http://API.EXAMPLE.COM/", nullptr, "API.EXAMPLE.COM" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const URL url(QString::fromUtf8(c.url));
        // QString treats null and empty as equal, so a missing suffix has to be tested with isNull
        // to tell the two apart.
        if (c.suffix)
            EXPECT_EQ(hostTopLevelDomainOrNil(url), QString::fromUtf8(c.suffix)) << c.url;
        else
            EXPECT_TRUE(hostTopLevelDomainOrNil(url).isNull()) << c.url;
        EXPECT_EQ(hostWithoutSubdomain(url), QString::fromUtf8(c.registrable)) << c.url;
    }
    EXPECT_EQ(hostWithoutDubDubDubPrefix(URL(QStringLiteral("http://www.example.com/"))),
        QStringLiteral("example.com"));
}

TEST(URLUtility, HostWithPortAndComparison)
{
    // A port is left out when it is the default of its own scheme: 443 disappears for https but
    // stays for http.
    const std::pair<const char*, const char*> ports[] = {
        { "https://h.example:443/", "h.example" },
        { "http://h.example:443/", "h.example:443" },
        { "http://h.example:80/", "h.example" },
        { "http://h.example:8080/", "h.example:8080" },
        { "ftp://h.example/", "h.example" },
    };
    for (const auto& [url, text] : ports)
        EXPECT_EQ(ts_hostWithPort(URL(QString::fromUtf8(url))), QString::fromUtf8(text)) << url;

    const URL a(QStringLiteral("http://h.example/p?x=1#f"));
    // The other address differs in its query and also lacks the fragment, so both are ignored. The
    // next two show that the letter case of the host and the port still count.
    EXPECT_TRUE(ts_isEqualToURLIgnoringQueryString(a, URL(QStringLiteral("http://h.example/p?y=2"))));
    EXPECT_FALSE(ts_isEqualToURLIgnoringQueryString(a, URL(QStringLiteral("http://H.example/p"))));
    EXPECT_FALSE(ts_isEqualToURLIgnoringQueryString(a, URL(QStringLiteral("http://h.example:81/p"))));
}

TEST(URLUtility, LoggingSafeURLAndPrettyQuery)
{
    const URL url(QStringLiteral("https://h.example/api?udid=abc&lang=en&password=pw"));
    // Only the values of udid and password are replaced; names, order and the harmless lang value
    // remain.
    EXPECT_EQ(ts_loggingSafeURL(url).absoluteString(),
        QStringLiteral("https://h.example/api?udid=REDACTED&lang=en&password=REDACTED"));
    const QString pretty = prettyPrintedQuery(url);
    EXPECT_TRUE(pretty.contains(QStringLiteral("REDACTED")));
    EXPECT_FALSE(pretty.contains(QStringLiteral("abc")));
}

TEST(URLUtility, ImageFiles)
{
    // The extension is compared without regard to letter case.
    EXPECT_TRUE(hasValidImageFileExtension(URL(QStringLiteral("file:///tmp/A.JPG"))));
    EXPECT_FALSE(hasValidImageFileExtension(URL(QStringLiteral("file:///tmp/a.webp"))));
    EXPECT_TRUE(isImageFileURL(URL::fileURL(QStringLiteral("/tmp/x.png"))));
    // The extension alone is not enough: the address must also be a file URL.
    EXPECT_FALSE(isImageFileURL(URL(QStringLiteral("http://h.example/x.png"))));

    const QString path = platform::Paths::tmp() + QStringLiteral("/backup-test.bin");
    QFile file(path);
    // Creates an empty file, so that the first call below has a real target.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file system of the test folder may not take extended attributes; the call must not claim
    // success for a missing file either way.
    (void)excludeFromICloudBackup(URL::fileURL(path));
    EXPECT_FALSE(excludeFromICloudBackup(URL::fileURL(path + QStringLiteral(".missing"))));
    EXPECT_FALSE(excludeFromICloudBackup(URL(QStringLiteral("http://h.example/x"))));
}

namespace {

using Cookies = testsupport::CookieStorageFixture;

} // namespace

TEST_F(Cookies, ClearingADomainTakesItsSubdomainsOnly)
{
    // Covers the domain with and without a leading dot, a subdomain, mixed case, and names that
    // merely end in the same letters.
    for (const auto& c :
        { cookie("exact", "example.com"), cookie("dotted", ".example.com"), cookie("sub", "news.example.com"),
            cookie("lookalike", "badexample.com"), cookie("lookalikeDotted", ".badexample.com"),
            cookie("other", "example.org"), cookie("upper", "NEWS.Example.com") })
        storage->setCookie(c);
    clearCookiesForDomain(storage, QStringLiteral(""));
    // A blank domain must match nothing; all seven cookies are still there.
    EXPECT_EQ(names().size(), 7);
    clearCookiesForDomain(storage, QStringLiteral("example.com"));
    // "badexample.com" ends in "example.com" but not after a dot, so it survives. The mixed-case
    // cookie is gone, so matching ignores case.
    EXPECT_EQ(names(), QStringList({ "lookalike", "lookalikeDotted", "other" }));
    // A service's sign-in domain written as an address means its host.
    clearCookiesForDomain(storage, QStringLiteral(" https://badexample.com/login "));
    // The surrounding spaces, scheme and path were stripped to leave the host, which takes both
    // look-alike cookies.
    EXPECT_EQ(names(), QStringList({ "other" }));
    deleteAllCookies(storage);
    EXPECT_TRUE(names().isEmpty());
}

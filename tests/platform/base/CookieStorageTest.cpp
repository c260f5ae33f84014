/*
 * Fills a CookieStorage and checks which cookies a URL receives, judged by domain, path, secure
 * flag and expiry. The storage, the cookie maker and the clock that advance() moves come from the
 * shared fixture. The domain rule is also tried alone, through the static domainMatches, with
 * pairs of cookie domain and host.
 */
#include "platform/base/CookieStorage.h"

#include "support/CookieStorageFixture.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>

using platform::URL;

namespace {

using CookieStorageTest = testsupport::CookieStorageFixture;

} // namespace

TEST_F(CookieStorageTest, MatchesDomainPathSecurityAndExpiry)
{
    auto expiring = cookie("expiring", ".example.com");
    // Sixty seconds from now, so the step of 61 seconds at the end passes the expiry.
    expiring.expiresDate = platform::Date::now().addingTimeInterval(60);
    storage->setCookie(cookie("host", "example.com"));
    storage->setCookie(cookie("wide", ".example.com", "/"));
    storage->setCookie(cookie("deep", ".example.com", "/api"));
    storage->setCookie(cookie("secure", ".example.com", "/", true));
    storage->setCookie(expiring);
    // The domain differs from the first cookie's only in case, so this one replaces it and keeps
    // its place at the front of the list.
    auto replaced = cookie("host", "EXAMPLE.com");
    replaced.value = QStringLiteral("new");
    storage->setCookie(replaced);

    const auto namesFor = [&](const char* url) {
        QStringList out;
        for (const auto& c : storage->cookiesForURL(URL(QString::fromLatin1(url))))
            out << c.name;
        return out;
    };
    // The secure cookie stays out because the scheme is http, and "deep" because "/" is not below
    // "/api". Names come in the order the cookies were first set.
    EXPECT_EQ(namesFor("http://example.com/"), QStringList({ "host", "wide", "expiring" }));
    EXPECT_EQ(
        namesFor("https://www.example.com/api/v1"), QStringList({ "wide", "deep", "secure", "expiring" }));
    // "/apis" begins with the letters of "/api" but is another path segment, so "deep" must not
    // match.
    EXPECT_EQ(namesFor("http://www.example.com/apis"), QStringList({ "wide", "expiring" }));
    EXPECT_EQ(namesFor("http://badexample.com/"), QStringList());
    EXPECT_EQ(storage->cookies().front().value, QStringLiteral("new"));

    advance(61);
    EXPECT_FALSE(names().contains(QStringLiteral("expiring")));
}

TEST_F(CookieStorageTest, DomainMatching)
{
    // A leading dot opens the cookie to the domain and its subdomains at any depth. The match must
    // fall on a dot boundary, which keeps "badexample.com" out, and an empty domain matches no
    // host.
    const struct {
        const char* domain;
        const char* host;
        bool matches;
    } cases[] = {
        { "example.com", "example.com", true },
        { "example.com", "www.example.com", false }, // host-only
        { ".example.com", "example.com", true },
        { ".example.com", "a.b.example.com", true },
        { ".example.com", "badexample.com", false },
        { ".Example.COM", "news.example.com", true },
        { "", "example.com", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.domain);
        EXPECT_EQ(platform::CookieStorage::domainMatches(
                      QString::fromLatin1(c.domain), QString::fromLatin1(c.host)),
            c.matches)
            << c.domain << " " << c.host;
    }
}

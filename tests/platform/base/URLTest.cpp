#include "platform/base/URL.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include <atomic>
#include <thread>

using platform::URL;
using platform::URLCharacterSet;

namespace {

QString urlU(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A part as the test table writes it: nullptr for absent.
QString part(const char* p)
{
    return p ? urlU(p) : QString();
}

} // namespace

TEST(URL, PartsOfOddInputs)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* user;
        const char* password;
        const char* host;
        int port; // -1: none
        const char* path;
        const char* query;
        const char* fragment;
    };
    const Case cases[] = {
        { "http://example.com/a/b.html?x=1&y=2#top", "http", nullptr, nullptr, "example.com", -1, "/a/b.html",
            "x=1&y=2", "top" },
        { "HTTPS://User:p%40ss@Example.COM:8443/A%20B/", "HTTPS", "User", "p@ss", "Example.COM", 8443, "/A B",
            nullptr, nullptr },
        { "http://", "http", nullptr, nullptr, "", -1, "", nullptr, nullptr },
        { "http://h:/p", "http", nullptr, nullptr, "h", -1, "/p", nullptr, nullptr }, // empty port
        { "http://h:0080", "http", nullptr, nullptr, "h", 80, "", nullptr, nullptr },
        { "http://h/?", "http", nullptr, nullptr, "h", -1, "/", "", nullptr },
        { "http://h/#", "http", nullptr, nullptr, "h", -1, "/", nullptr, "" },
        { "#frag", nullptr, nullptr, nullptr, nullptr, -1, "", nullptr, "frag" },
        { "?q=1", nullptr, nullptr, nullptr, nullptr, -1, "", "q=1", nullptr },
        { "example.com/path", nullptr, nullptr, nullptr, nullptr, -1, "example.com/path", nullptr, nullptr },
        { "//cdn.example.com/i.png", nullptr, nullptr, nullptr, "cdn.example.com", -1, "/i.png", nullptr,
            nullptr },
        { "http://[::1]:8080/x", "http", nullptr, nullptr, "::1", 8080, "/x", nullptr, nullptr },
        { "http://[2001:db8::7]/", "http", nullptr, nullptr, "2001:db8::7", -1, "/", nullptr, nullptr },
        { "http://u@h", "http", "u", nullptr, "h", -1, "", nullptr, nullptr },
        { "http://:pw@h", "http", "", "pw", "h", -1, "", nullptr, nullptr },
        { "mailto:someone@example.com", "mailto", nullptr, nullptr, nullptr, -1, "someone@example.com",
            nullptr, nullptr },
        { "tessary://showSection/x?a=b", "tessary", nullptr, nullptr, "showSection", -1, "/x", "a=b",
            nullptr },
        { "file:///tmp/a%20b.txt", "file", nullptr, nullptr, "", -1, "/tmp/a b.txt", nullptr, nullptr },
        { "http://h/a?b?c/d#e?f/g", "http", nullptr, nullptr, "h", -1, "/a", "b?c/d", "e?f/g" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const URL url(urlU(c.text));
        ASSERT_TRUE(url.isValid()) << c.text;
        EXPECT_EQ(url.absoluteString(), urlU(c.text)) << "the text is kept exactly";
        EXPECT_EQ(url.scheme(), part(c.scheme)) << c.text;
        EXPECT_EQ(url.scheme().isNull(), c.scheme == nullptr) << c.text;
        EXPECT_EQ(url.user(), part(c.user)) << c.text;
        EXPECT_EQ(url.password(), part(c.password)) << c.text;
        EXPECT_EQ(url.host(), part(c.host)) << c.text;
        EXPECT_EQ(url.host().isNull(), c.host == nullptr) << c.text;
        EXPECT_EQ(url.port().value_or(-1), c.port) << c.text;
        EXPECT_EQ(url.path(), part(c.path)) << c.text;
        EXPECT_EQ(url.query(), part(c.query)) << c.text;
        EXPECT_EQ(url.query().isNull(), c.query == nullptr) << c.text;
        EXPECT_EQ(url.fragment(), part(c.fragment)) << c.text;
        EXPECT_EQ(url.fragment().isNull(), c.fragment == nullptr) << c.text;
    }
}

TEST(URL, InvalidTextsGiveInvalidURLs)
{
    const char* invalid[] = {
        "",
        "http://exa mple.com/",
        "http://example.com/a b",
        "http://exämple.com/",
        "http://example.com/é",
        "http://h:65536/",
        "http://h:99999999999999999999/",
        "http://h:8o/",
        "http://a@b@h/",
        "http://h/%zz",
        "http://h/%4",
        "http://h/a#b#c",
        "http://[::1/",
        "http://[nonsense]/",
        "http://[1.2.3.4]/",
        "http://[::1]x/",
        "http://h/<script>",
        "http://h/a|b",
        "1http:x:y",
        "http://h/\"q\"",
        "http://h/\\",
    };
    for (const char* text : invalid) {
        const URL url(urlU(text));
        EXPECT_FALSE(url.isValid()) << text;
        EXPECT_TRUE(url.absoluteString().isNull()) << text;
        EXPECT_TRUE(url.host().isNull()) << text;
        EXPECT_FALSE(url.port().has_value()) << text;
        EXPECT_TRUE(url.pathComponents().isEmpty()) << text;
    }
    EXPECT_FALSE(URL().isValid());
    EXPECT_FALSE(URL().toQUrl().isValid());
}

TEST(URL, PathComponentsAndExtension)
{
    struct Case {
        const char* text;
        std::vector<const char*> components;
        const char* last;
        const char* extension;
    };
    const Case cases[] = {
        { "http://h/a/b%20c/photo.JPG", { "/", "a", "b c", "photo.JPG" }, "photo.JPG", "JPG" },
        { "http://h/dir/", { "/", "dir" }, "dir", "" },
        { "http://h//x//y", { "/", "x", "y" }, "y", "" },
        { "http://h/archive.tar.gz?v=1", { "/", "archive.tar.gz" }, "archive.tar.gz", "gz" },
        { "http://h/.profile", { "/", ".profile" }, ".profile", "" },
        { "http://h/", { "/" }, "/", "" },
        { "http://h", {}, "", "" },
        { "a/b.c", { "a", "b.c" }, "b.c", "c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const URL url(urlU(c.text));
        QStringList expected;
        for (const char* p : c.components)
            expected << urlU(p);
        EXPECT_EQ(url.pathComponents(), expected) << c.text;
        EXPECT_EQ(url.lastPathComponent(), urlU(c.last)) << c.text;
        EXPECT_EQ(url.pathExtension(), urlU(c.extension)) << c.text;
    }
    // A path whose escapes are not UTF-8 cannot be decoded; the raw path still reads.
    const URL latin1(urlU("http://h/caf%E9"));
    ASSERT_TRUE(latin1.isValid());
    EXPECT_TRUE(latin1.path().isNull());
    EXPECT_EQ(latin1.rawPath(), "/caf%E9");
}

TEST(URL, RelativeResolution)
{
    // The examples of RFC 3986 §5.4.
    const URL base(urlU("http://a/b/c/d;p?q"));
    const std::pair<const char*, const char*> cases[] = {
        { "g:h", "g:h" },
        { "g", "http://a/b/c/g" },
        { "./g", "http://a/b/c/g" },
        { "g/", "http://a/b/c/g/" },
        { "/g", "http://a/g" },
        { "//g", "http://g" },
        { "?y", "http://a/b/c/d;p?y" },
        { "g?y", "http://a/b/c/g?y" },
        { "#s", "http://a/b/c/d;p?q#s" },
        { "g#s", "http://a/b/c/g#s" },
        { "g?y#s", "http://a/b/c/g?y#s" },
        { ";x", "http://a/b/c/;x" },
        { "g;x", "http://a/b/c/g;x" },
        { "", "http://a/b/c/d;p?q" },
        { ".", "http://a/b/c/" },
        { "./", "http://a/b/c/" },
        { "..", "http://a/b/" },
        { "../", "http://a/b/" },
        { "../g", "http://a/b/g" },
        { "../..", "http://a/" },
        { "../../g", "http://a/g" },
        { "../../../g", "http://a/g" },
        { "../../../../g", "http://a/g" },
        { "/./g", "http://a/g" },
        { "/../g", "http://a/g" },
        { "g.", "http://a/b/c/g." },
        { ".g", "http://a/b/c/.g" },
        { "g..", "http://a/b/c/g.." },
        { "..g", "http://a/b/c/..g" },
        { "./../g", "http://a/b/g" },
        { "./g/.", "http://a/b/c/g/" },
        { "g/./h", "http://a/b/c/g/h" },
        { "g/../h", "http://a/b/c/h" },
        { "g;x=1/./y", "http://a/b/c/g;x=1/y" },
        { "g;x=1/../y", "http://a/b/c/y" },
        { "g?y/./x", "http://a/b/c/g?y/./x" },
        { "g#s/../x", "http://a/b/c/g#s/../x" },
        { "http:g", "http:g" },
    };
    for (const auto& [reference, expected] : cases) {
        const URL resolved(urlU(reference), base);
        ASSERT_TRUE(resolved.isValid()) << reference;
        EXPECT_EQ(resolved.absoluteString(), urlU(expected)) << reference;
        EXPECT_EQ(resolved.relativeString(), urlU(reference));
        EXPECT_EQ(resolved.baseURL(), base);
    }
    EXPECT_EQ(URL(urlU("x"), URL(urlU("http://h"))).absoluteString(), "http://h/x");
    EXPECT_FALSE(URL(urlU("a b"), base).isValid());
    // Without an absolute base the reference stands alone.
    const URL alone(urlU("g/h"), URL(urlU("relative/only")));
    EXPECT_EQ(alone.absoluteString(), "g/h");
    EXPECT_FALSE(alone.baseURL().isValid());
}

TEST(URL, FileURLs)
{
    const URL file = URL::fileURL(urlU("/tmp/a b/ü#1%.txt"));
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(file.absoluteString(), "file:///tmp/a%20b/%C3%BC%231%25.txt");
    EXPECT_TRUE(file.isFileURL());
    EXPECT_EQ(file.path(), urlU("/tmp/a b/ü#1%.txt"));
    EXPECT_EQ(file.pathExtension(), "txt");
    EXPECT_EQ(URL::fileURL(urlU("/tmp/d"), true).absoluteString(), "file:///tmp/d/");
    EXPECT_EQ(URL::fileURL(urlU("rel.txt")).path(), QDir::currentPath() + urlU("/rel.txt"));
    EXPECT_FALSE(URL::fileURL(QString()).isValid());
    EXPECT_TRUE(URL(urlU("FILE:///x")).isFileURL());
    EXPECT_FALSE(URL(urlU("http://h/x.png")).isFileURL());
    EXPECT_EQ(file.toQUrl().toLocalFile(), urlU("/tmp/a b/ü#1%.txt"));
    EXPECT_EQ(URL::fromQUrl(QUrl::fromLocalFile(urlU("/tmp/a b"))).path(), "/tmp/a b");
}

TEST(URL, PercentCodingRoundTrips)
{
    struct Case {
        const char* text;
        URLCharacterSet set;
        const char* encoded;
    };
    const URLCharacterSet keepPercent = URLCharacterSet::unreserved().adding(u"%");
    const Case cases[] = {
        { "a b&c=d/e'f+é~", URLCharacterSet::unreserved(), "a%20b%26c%3Dd%2Fe%27f%2B%C3%A9~" },
        { "100%", keepPercent, "100%" },
        { "100%", URLCharacterSet::unreserved(), "100%25" },
        { "a/b c;d", URLCharacterSet::path(), "a/b%20c;d" },
        { "a/b", URLCharacterSet::pathSegment(), "a%2Fb" },
        { "q=1&r=2 ?", URLCharacterSet::query(), "q=1&r=2%20?" },
        { "q=1&r+2", URLCharacterSet::queryItem(), "q%3D1%26r%2B2" },
        { "😀\"<>\\^`{|}", URLCharacterSet::query(), "%F0%9F%98%80%22%3C%3E%5C%5E%60%7B%7C%7D" },
        { "", URLCharacterSet::unreserved(), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString encoded = platform::percentEncoded(urlU(c.text), c.set);
        EXPECT_EQ(encoded, urlU(c.encoded)) << c.text;
        if (!c.set.contains(u'%')) {
            EXPECT_EQ(platform::percentDecoded(encoded), urlU(c.text)) << c.text;
        }
    }

    struct Decode {
        const char* text;
        const char* decoded; // nullptr: fails
    };
    const Decode decodes[] = {
        { "a+b%20c", "a+b c" }, { "%E2%82%AC", "€" }, { "%e2%82%ac", "€" }, { "é%21", "é!" }, { "", "" },
        { "100%", nullptr }, { "%2", nullptr }, { "%zz", nullptr }, { "%%41", nullptr },
        { "%FF", nullptr }, // not UTF-8
        { "%C0%AF", nullptr }, // an overlong '/'
        { "%ED%A0%80", nullptr }, // an encoded surrogate
        { "%E2%82", nullptr }, // cut short
    };
    for (const auto& d : decodes) {
        const QString out = platform::percentDecoded(urlU(d.text));
        EXPECT_EQ(out.isNull(), d.decoded == nullptr) << d.text;
        if (d.decoded) {
            EXPECT_EQ(out, urlU(d.decoded)) << d.text;
        }
    }
    EXPECT_TRUE(platform::percentDecoded(QString(QChar(0xD800))).isNull()); // half a character
    EXPECT_FALSE(platform::percentDecoded(QString()).isNull());
}

TEST(URL, CopiesShareAndCompareByText)
{
    const URL a(urlU("http://h/p?q"));
    const URL b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.query(), "q");
    EXPECT_NE(URL(urlU("http://H/p?q")), a); // hosts as written
    EXPECT_EQ(a.resourceSpecifier(), "//h/p?q");
    EXPECT_EQ(a.toQUrl().host(), "h");
}

TEST(URL, FirstUseFromManyThreadsAtOnce)
{
    // The parse happens on first use; copies made before it share it, whichever thread gets there first.
    for (int round = 0; round < 50; ++round) {
        const URL shared(urlU("https://user@news.example.com:8443/a/b.png?x=1#f"));
        std::atomic<int> wrong { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([copy = shared, &wrong] {
                if (copy.host() != urlU("news.example.com") || copy.port() != 8443
                    || copy.pathExtension() != urlU("png"))
                    ++wrong;
            });
        }
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(wrong.load(), 0);
    }
}

/*
 * Checks how a value put into an HTML page is escaped for the place where it lands. Marks in
 * sample pages show which context each position gets, and one string full of markup characters is
 * then escaped for several contexts to see which characters may remain. The last case covers which
 * strings count as web addresses.
 */
#include "model/TSHTMLEscaping.h"

#include <gtest/gtest.h>

namespace {

std::vector<TSHTMLContext> contextsOfMarks(const QString& html)
{
    std::vector<qsizetype> locations;
    // Searching from i + 1 steps past the mark just found, and indexOf gives -1 after the last
    // one; "a@b@" yields 1 and 3.
    for (qsizetype i = html.indexOf(u'@'); i >= 0; i = html.indexOf(u'@', i + 1))
        locations.push_back(i);
    return TSHTMLContextsAtLocations(html, locations);
}

TEST(HTMLEscapingTest, ContextsFollowTheMarkup)
{
    using C = TSHTMLContext;
    const QString page = QStringLiteral(
        "<html lang=\"@\"><title>@</title><!-- @ --><body class='@ x>y' data-x=@>"
        "<p>@ a > b</p><script>var s = '@'; if (a<b) {}</script><style>p:after{content:'@'}</style>"
        "<SCRIPT type=\"t\">'@'</SCRIPT >@<a href=@>@</a></body></html>");
    // One entry for each mark, left to right. The ">" inside the quoted class value does not end
    // the tag, so data-x is still an attribute; "a<b" in the script opens no tag; and "</SCRIPT >"
    // closes its block despite the capitals and the space.
    const std::vector<C> expected { C::Attribute, C::Text, C::Comment, C::Attribute, C::UnquotedAttribute,
        C::Text, C::Script, C::Style, C::Script, C::Text, C::UnquotedAttribute, C::Text };
    EXPECT_EQ(contextsOfMarks(page), expected);
}

TEST(HTMLEscapingTest, AValueRightAfterABareOpeningBracketIsInsideATag)
{
    using C = TSHTMLContext;
    // "<" + "zx" would make the value a tag of its own: it is escaped as the inside of one.
    const std::vector<C> expected { C::UnquotedAttribute, C::UnquotedAttribute, C::Text, C::Text };
    // A bracket followed by a space, or written as "&lt;", opens no tag, so the last two marks are
    // text.
    EXPECT_EQ(contextsOfMarks(QStringLiteral("<p>a <@ b </@ c < @ d&lt;@")), expected);
    const QString escaped
        = TSHTMLEscapedForContext(QStringLiteral("zx onerror=alert(1)>"), C::UnquotedAttribute);
    for (const char16_t c : { u'>', u' ', u'=' })
        EXPECT_FALSE(escaped.contains(QChar(c))) << escaped.toStdString();
}

TEST(HTMLEscapingTest, EachContextNeutralisesWhatWouldBreakOut)
{
    const QString hostile = QStringLiteral("\"'><script>alert(1)</script>&x=`y` z");

    const QString text = TSHTMLEscapedForContext(hostile, TSHTMLContext::Text);
    EXPECT_FALSE(text.contains(u'<'));
    EXPECT_FALSE(text.contains(u'"'));
    EXPECT_FALSE(text.contains(u'\''));
    EXPECT_TRUE(text.contains(QStringLiteral("&amp;x")));

    const QString attribute = TSHTMLEscapedForContext(hostile, TSHTMLContext::Attribute);
    for (const char16_t c : { u'<', u'>', u'"', u'\'' })
        EXPECT_FALSE(attribute.contains(QChar(c))) << attribute.toStdString();
    // With no quotes around the value a space would end it, so spaces, "=" and backticks must go
    // as well.
    const QString unquoted = TSHTMLEscapedForContext(hostile, TSHTMLContext::UnquotedAttribute);
    for (const char16_t c : { u'<', u'>', u'"', u'\'', u'`', u'=', u' ' })
        EXPECT_FALSE(unquoted.contains(QChar(c))) << unquoted.toStdString();

    // The slash matters because "</script>" ends the block even inside a string literal.
    const QString script = TSHTMLEscapedForContext(hostile, TSHTMLContext::Script);
    for (const char16_t c : { u'<', u'>', u'"', u'\'', u'`', u'/', u'&', u'=' })
        EXPECT_FALSE(script.contains(QChar(c))) << script.toStdString();
    EXPECT_TRUE(script.startsWith(QStringLiteral("\\u0022\\u0027\\u003E")));
    // A backslash left as it is could start an escape of its own, and a raw line break would end a
    // quoted string literal.
    EXPECT_EQ(TSHTMLEscapedForContext(QStringLiteral("a\\b\n"), TSHTMLContext::Script),
        QStringLiteral("a\\u005Cb\\u000A"));

    const QString style = TSHTMLEscapedForContext(hostile, TSHTMLContext::Style);
    for (const char16_t c : { u'<', u'>', u'"', u'\'', u'(', u')', u';' })
        EXPECT_FALSE(style.contains(QChar(c))) << style.toStdString();

    EXPECT_EQ(TSHTMLEscapedForContext(QStringLiteral("Plain words"), TSHTMLContext::Script),
        QStringLiteral("Plain words"));
    EXPECT_TRUE(TSHTMLEscapedForContext(QString(), TSHTMLContext::Text).isNull());
}

TEST(HTMLEscapingTest, OnlyWebAddressesAreLinkable)
{
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        { "https://example.com/a?b=c", true },
        { "HTTP://example.com", true },
        { "javascript:alert(1)", false },
        { "data:text/html,<b>x</b>", false },
        { "file:///etc/passwd", false },
        { "//example.com/x", false },
        { "www.example.com", false },
        { "https://", false },
        { "https://exa mple.com", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TSIsWebURLString(QString::fromUtf8(c.url)), c.web) << c.url;
    }
}

} // namespace

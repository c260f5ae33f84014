/*
 * Checks the way from HTML source to text and links, and the rule for which links may be followed.
 * The table of cases feeds one parameterised test, which compares the plain text and then the
 * linked pieces in order. Further tests cover colours, the link rule on its own, and the factory
 * through which TSAttributedString calls end up building TSAttributedText. That factory is shared
 * state: it has to be installed before those calls and is cleared afterwards.
 */
#include "TextTestSupport.h"

#include "layout/text/LinkSchemes.h"
#include "model/TSAttributedString.h"
#include "platform/base/URL.h"

using namespace texttest;

namespace {

struct HTMLCase {
    // Becomes part of the test's name, so it has to be unique in the table and may not contain
    // spaces.
    const char* name;
    const char* html;
    const char* text;
    // The linked characters and their targets, in order of position.
    std::vector<std::pair<const char*, const char*>> links;
};

class HTMLTextTest : public ::testing::TestWithParam<HTMLCase> { };

TEST_P(HTMLTextTest, ReadsTextAndLinks)
{
    const HTMLCase& c = GetParam();
    const auto string = TSAttributedText::attributedStringWithHTMLText(QString::fromUtf8(c.html));
    EXPECT_EQ(string->string(), QString::fromUtf8(c.text));
    std::vector<std::pair<QString, QString>> links;
    for (const auto& [range, url] : string->urlsForRanges()) {
        // mid() cuts a range that runs past the end down to the characters there are, so an
        // overlong link could still compare equal. The check has to come first.
        ASSERT_LE(range.first + range.second, string->length()) << "a link inside the text";
        links.emplace_back(string->string().mid(range.first, range.second), url);
    }
    std::vector<std::pair<QString, QString>> expected;
    for (const auto& [text, url] : c.links)
        expected.emplace_back(QString::fromUtf8(text), QString::fromUtf8(url));
    EXPECT_EQ(links, expected);
}

// Entities are decoded before anchors are read. An escaped ampersand in an address therefore
// reaches the target as a plain one, but an escaped less-than sign inside an anchor's text becomes
// a bare one and the anchor stays text. In NestedAnchorsDoNotOverlap the outer anchor spans units
// 0 to 7; the inner links take 2, 6 and 7, so the outer one keeps 0 to 1 and 3 to 5. A refused
// inner anchor takes nothing, so the outer link stays in one piece.
INSTANTIATE_TEST_SUITE_P(Markup, HTMLTextTest,
    ::testing::Values(
        HTMLCase { "LineBreaks", "one<br>two<BR/>three<br />four", "one\ntwo\nthree\nfour", {} },
        HTMLCase { "WhiteSpaceRuns", "a  \n\t b\n\nc", "a b c", {} },
        HTMLCase { "TagsVanishTextStays", "<p>Some <b>bold</b> and <i>it</i></p>", "Some bold and it", {} },
        HTMLCase { "Anchor", "Read <a href=\"https://x.example/a\">this</a> now", "Read this now",
            { { "this", "https://x.example/a" } } },
        HTMLCase { "AnchorWithOtherAttributes",
            "<a class=\"k\" href=\"http://x.example\" target=\"_blank\">x</a> and <a "
            "href=\"mailto:me@x.example\">me</a>",
            "x and me", { { "x", "http://x.example" }, { "me", "mailto:me@x.example" } } },
        HTMLCase { "EmptyHrefIsPlainText", "<a href=\"\">plain</a>", "plain", {} },
        HTMLCase { "EntitiesBeforeAnchors", "1 &lt; 2 &amp; <a href=\"https://x.example/?a=1&amp;b=2\">q</a>",
            "1 < 2 & q", { { "q", "https://x.example/?a=1&b=2" } } },
        HTMLCase { "EscapedLessThanInsideAnchorStaysMarkup", "<a href=\"https://x.example\">a &lt; b</a>",
            "<a href=\"https://x.example\">a < b</a>", {} },
        HTMLCase { "UnknownTagsStartingWithAStayText", "<abbr>NASA</abbr> <aside>x</aside>",
            "<abbr>NASA</abbr> <aside>x</aside>", {} },
        HTMLCase { "NestedAnchorsKeepRangesInsideTheText",
            "<a href=\"https://outer.example\"><a href=\"https://inner.example\">in</a></a> end", "in end",
            // Both anchors link the same characters: the inner one keeps them.
            { { "in", "https://inner.example" } } },
        // The inner link wins and the outer one is cut around it: no two link ranges overlap.
        HTMLCase { "NestedAnchorsDoNotOverlap",
            "<a href=\"https://o.example\">a <a href=\"https://i.example\">b</a> c <a "
            "href=\"https://j.example\">d</a><a href=\"https://k.example\">e</a></a> f",
            "a b c de f",
            { { "a ", "https://o.example" }, { "b", "https://i.example" }, { " c ", "https://o.example" },
                { "d", "https://j.example" }, { "e", "https://k.example" } } },
        HTMLCase { "RefusedInnerAnchorLeavesTheOuterWhole",
            "<a href=\"https://o.example\">a <a href=\"javascript:x()\">b</a> c</a>", "a b c",
            { { "a b c", "https://o.example" } } },
        HTMLCase { "UnclosedAnchorIsText", "<a href=\"https://x.example\">open",
            "<a href=\"https://x.example\">open", {} },
        HTMLCase { "MalformedTags", "<<b>>a</ <a href=\"x", ">a</ <a href=\"x", {} },
        HTMLCase { "ScriptSchemesBecomePlainText",
            "<a href=\"javascript:alert(1)\">js</a> <a href=\"file:///etc/passwd\">f</a> "
            "<a href=\"data:text/html,x\">d</a> <a href=\"tessary://resetUser\">r</a> "
            "<a href=\"https://ok.example\">ok</a>",
            "js f d r ok", { { "ok", "https://ok.example" } } },
        // Without a tag in the source, anchors are not read at all: the decoded markup is plain text.
        HTMLCase { "EscapedAnchorAloneStaysText", "&lt;a href=\"javascript:x()\"&gt;click&lt;/a&gt;",
            "<a href=\"javascript:x()\">click</a>", {} },
        HTMLCase { "EscapedScriptAnchorBesideATagIsRefused",
            "<b>&lt;a href=\"javascript:x()\"&gt;click&lt;/a&gt;</b>", "click", {} },
        HTMLCase { "ShowSectionLinksStay",
            "<a href=\"tessary://showSection/tessary%2Fx?sectionLinkJSON=%7B%7D\">s</a>", "s",
            { { "s", "tessary://showSection/tessary%2Fx?sectionLinkJSON=%7B%7D" } } }),
    [](const ::testing::TestParamInfo<HTMLCase>& info) { return std::string(info.param.name); });

TEST(HTMLTextColours, TextAndLinkColoursAndUnderline)
{
    const auto string = TSAttributedText::attributedStringWithHTMLText(
        QStringLiteral("a <a href=\"https://x.example\">b</a>"), platform::Color::rgb(0.2f, 0.2f, 0.2f),
        platform::Color::rgb(0, 0, 1), true);
    EXPECT_EQ(string->storage().attributesAt(0).color, platform::Color::rgb(0.2f, 0.2f, 0.2f));
    // The linked letter is at 2, after "a ". The link colour replaces the text colour there, and
    // the underline asked for applies to the link alone.
    EXPECT_EQ(string->storage().attributesAt(2).color, platform::Color::rgb(0, 0, 1));
    EXPECT_EQ(string->storage().attributesAt(2).underlineStyle, 1);
    EXPECT_EQ(string->storage().attributesAt(0).underlineStyle, 0);
}

TEST(LinkSchemes, OnlyWebMailAndTheProgramsOwnLabelLinksMayBeFollowed)
{
    // Letter case in the scheme does not matter, but nothing is trimmed or repaired: a leading
    // space, a tab inside the scheme or a missing // leads to refusal. The program's own link
    // names must match as a whole, so showHelpX fails although showHelp passes, and showCommentary
    // also needs something after its slash. Paths with .. steps are refused, since they could turn
    // a permitted name into another action.
    const std::vector<std::pair<const char*, bool>> cases {
        { "https://a.example/x", true },
        { "HTTP://a.example", true },
        { "mailto:someone@a.example", true },
        { "tessary://showSection/abc?sectionLinkJSON=%7B%7D", true },
        { "tessary://showContributors", true },
        { "tessary://showAuthorPopover", true },
        { "tessary://showLikes", true },
        { "tessary://showFlips", true },
        { "tessary://showHelp", true },
        { "tessary://showCommentary/flip%2F12", true },
        { "tessary://showContributors/../resetUser", false },
        { "tessary://showLikes/../resetUser", false },
        { "tessary://showCommentary/", false },
        { "tessary://showCommentary/a/../../resetUser", false },
        { "tessary://showHelpX", false },
        { "javascript:alert(1)", false },
        { "JavaScript:alert(1)", false },
        { " javascript:alert(1)", false },
        { "java\tscript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "data:text/html;base64,AAAA", false },
        { "tessary://resetUser", false },
        { "tessary://showSectionX/a", false },
        { "http:evil", false },
        { "/relative/path", false },
        { "", false },
    };
    // The second check is an implication: it demands a valid URL for allowed addresses and passes
    // for refused ones whatever they contain.
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(ts_isAllowedLinkURL(QString::fromUtf8(url)), allowed) << url;
        // The label hands followed links on as URLs: every allowed one must make one.
        EXPECT_TRUE(!allowed || platform::URL(QString::fromUtf8(url)).isValid()) << url;
    }
}

TEST(ModelFactory, RecordsBuildTheirTextsThroughTheEngine)
{
    // Must precede the calls below, which go through TSAttributedString and get their strings from
    // the installed factory.
    TSAttributedText::install();
    const auto html = TSAttributedString::attributedStringWithHTMLText(
        QStringLiteral("x<br>y"), platform::Color::rgb(0, 0, 0), platform::Color::rgb(0, 0, 1));
    ASSERT_TRUE(html);
    EXPECT_EQ(html->text(), "x\ny");
    const auto linked = TSAttributedString::attributedStringWithText(QStringLiteral("see it"),
        TSURLsForRanges { { { 4, 2 }, QStringLiteral("https://x.example") } }, platform::Color::rgb(0, 0, 0),
        platform::Color::rgb(0, 0, 1));
    // The cast shows which class the factory built, and gives access to urlAtLocation. The link
    // has location 4 and length 2, so location 5 is its last unit and the end of the range is
    // covered too.
    const auto* engine = dynamic_cast<const TSAttributedText*>(linked.get());
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->urlAtLocation(5), "https://x.example");
    // The factory is set through a static function and would outlast this test, so an empty one
    // takes its place.
    TSAttributedString::setFactory({});
}

} // namespace

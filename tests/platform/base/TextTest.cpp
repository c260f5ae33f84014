/*
 * Checks the regular expression class and the text helpers against small tables of patterns, texts
 * and expected results. Test literals are UTF-8 and pass through textU, while the ranges and
 * lengths expected back count UTF-16 units, so emoji, flags and combining accents show up any
 * confusion between units and characters. The expression tests go from matching and captures to
 * replacement, splitting, invalid patterns, a time limit and use from several threads. The text
 * tests cover case mapping by locale, comparison without case, and cutting a string without
 * splitting a character.
 */
#include "platform/base/Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::Range;
using platform::RegexMatch;
using platform::RegularExpression;

namespace {

// Decodes explicitly as UTF-8, so a literal such as an emoji becomes the two UTF-16 units that the
// ranges below count.
QString textU(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(RegularExpression, IcuSyntaxAndOptions)
{
    struct Case {
        const char* pattern;
        RegularExpression::Options options;
        const char* text;
        std::size_t matches;
    };
    // Set difference splits "ab&cd ef" into ab, cd and ef, as & is taken out of the non-space set.
    // With whitespace and comments allowed, "a b # comment" is the pattern ab, so it finds the
    // first word of "ab a b" and not the spaced letters.
    const Case cases[] = {
        { "\\p{Ideographic}", 0, "ab漢字c", 2 }, { "[[:punct:]]", 0, "a,b.c!", 3 },
        { "[[\\S]-[&]]+", 0, "ab&cd ef", 3 }, // set difference
        { "(?i)abc", 0, "ABC abc", 2 }, { "abc", RegularExpression::CaseInsensitive, "ABC aBc", 2 },
        { "x\\z", 0, "x\nx", 1 }, { "^b", 0, "a\nb", 0 },
        { "^b", RegularExpression::AnchorsMatchLines, "a\nb", 1 }, { "a.b", 0, "a\nb", 0 },
        { "a.b", RegularExpression::DotMatchesLineSeparators, "a\nb", 1 },
        { "a. b", RegularExpression::IgnoreMetacharacters, "a. b axb", 1 },
        { "a b # comment", RegularExpression::AllowCommentsAndWhitespace, "ab a b", 1 },
        { "a*", 0, "baa", 3 }, // empty matches advance: "", "aa", ""
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const RegularExpression re(textU(c.pattern), c.options);
        // An invalid pattern would also report zero matches, which two kinds of row could mistake
        // for a result; stopping here shows the error message instead.
        ASSERT_TRUE(re.isValid()) << c.pattern << ": " << re.errorMessage().toStdString();
        EXPECT_EQ(re.numberOfMatches(textU(c.text)), c.matches) << c.pattern;
    }
}

TEST(RegularExpression, CaptureRangesCountUtf16Units)
{
    // Units: the emoji takes 0 and 1, "ab" 2 and 3, "12" 4 and 5, the space 6, "c3" 7 and 8.
    const QString text = textU("😀ab12 c3");
    // The text has no x, so the third group exists in the pattern but takes part in neither match.
    const RegularExpression re(textU("([a-z]+)(\\d+)|(x)"));
    ASSERT_EQ(re.numberOfCaptureGroups(), 3u);
    const auto all = re.matches(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].range(), Range(2, 4)); // the emoji is two units
    EXPECT_EQ(all[0].rangeAt(1), Range(2, 2));
    EXPECT_EQ(all[0].rangeAt(2), Range(4, 2));
    EXPECT_TRUE(all[0].rangeAt(3).isNotFound()); // did not take part
    EXPECT_TRUE(all[0].captured(text, 3).isNull());
    // A group number past the last one, 9 of 3, answers not found just like a group that stayed
    // out of the match.
    EXPECT_TRUE(all[0].rangeAt(9).isNotFound());
    EXPECT_EQ(all[1].captured(text, 1), "c");
    EXPECT_EQ(re.rangeOfFirstMatch(textU("nothing here!")), Range::notFound());

    // A search inside a range sees only that range, and ^ anchors at its start.
    const RegularExpression anchored(textU("^\\d"));
    // Range(1, 3) of "a1b2" is "1b2", which starts with a digit; the whole text starts with a
    // letter.
    EXPECT_EQ(anchored.numberOfMatches(textU("a1b2"), Range(1, 3)), 1u);
    EXPECT_EQ(anchored.numberOfMatches(textU("a1b2"), Range(0, 4)), 0u);
    EXPECT_EQ(anchored.numberOfMatches(textU("a1"), Range(1, 5)), 0u); // does not fit: nothing
    EXPECT_TRUE(RegularExpression(textU(".+@.+\\..+")).matchesEntirely(textU("a@b.co")));
    // The dot stops at a newline, so the match would end before "\nx" and not cover the whole
    // text.
    EXPECT_FALSE(RegularExpression(textU(".+@.+\\..+")).matchesEntirely(textU("a@b.co\nx")));
}

TEST(RegularExpression, InvalidPatternsAreInertNotFatal)
{
    // Each operation on an invalid expression has a neutral result: no matches, the text
    // unchanged, or the text as one single piece. The subject contains a parenthesis, so treating
    // the broken pattern "(" as literal text would be noticed.
    for (const char* p : { "(", "[a-", "a{2,1}", "\\", "(?<name", "*a", "\\p{NoSuchProperty}" }) {
        const RegularExpression re(textU(p));
        EXPECT_FALSE(re.isValid()) << p;
        EXPECT_FALSE(re.errorMessage().isEmpty()) << p;
        EXPECT_EQ(re.numberOfMatches(textU("a(b")), 0u);
        EXPECT_FALSE(re.firstMatch(textU("a(b")).has_value());
        EXPECT_EQ(re.replacingMatches(textU("a(b"), textU("x")), "a(b");
        EXPECT_EQ(re.split(textU("a(b")), std::vector<QString> { textU("a(b") });
    }
    // A default-constructed expression has no pattern and counts as invalid too.
    const RegularExpression none;
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.numberOfMatches(textU("x")), 0u);
}

TEST(RegularExpression, TemplateReplacement)
{
    struct Case {
        const char* pattern;
        RegularExpression::Options options;
        const char* text;
        const char* templ;
        const char* expected;
    };
    // The value is matched lazily, so it ends at the first separator, plain or percent-encoded
    // once or twice, or at the end of the text. Groups 1 to 3 keep the name, the equals sign and
    // the separator, and only the value between them is replaced. The name may be the tail of a
    // longer one, as in myuuid.
    const char* redact = "(uuid|tuuid|udid|password)(=|%3D|%253D).*?(&|%26|%2526|\\z)";
    // With one group, $10 reads as group 1 followed by a literal 0. A backslash makes the dollar
    // after it literal, and a dollar with no digit stands for itself. The pattern x* matches
    // emptily before a, before b and at the end, which gives "-a-b-".
    const Case cases[] = {
        { redact, RegularExpression::CaseInsensitive, "http://h/p?udid=abc&lang=en", "$1$2REDACTED$3",
            "http://h/p?udid=REDACTED&lang=en" },
        { redact, RegularExpression::CaseInsensitive, "x?PASSWORD%3Ds3cret%26a=1&myuuid=z", "$1$2REDACTED$3",
            "x?PASSWORD%3DREDACTED%26a=1&myuuid=REDACTED" },
        { "(a)(b)", 0, "ab", "$2$1", "ba" },
        { "(a)", 0, "a", "$10", "a0" }, // only as many digits as name a group
        { "(a)", 0, "a", "[$9]", "[]" }, // no such group: nothing
        { "(a)", 0, "a", "\\$1 costs $", "$1 costs $" },
        { "(a)", 0, "a", "\\\\$1", "\\a" },
        { "(a)|(b)", 0, "b", "<$1>", "<>" }, // a group that did not take part
        { "\\s+", 0, "a  b\t\nc", " ", "a b c" },
        { "x*", 0, "ab", "-", "-a-b-" },
        { "é", 0, "😀é😀", "e", "😀e😀" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const RegularExpression re(textU(c.pattern), c.options);
        EXPECT_EQ(re.replacingMatches(textU(c.text), textU(c.templ)), textU(c.expected))
            << c.pattern << " / " << c.templ;
    }
    const RegularExpression digits(textU("\\d"));
    // Range(1, 3) covers "a2b": the digits outside it are not replaced, yet they stay in the
    // result.
    EXPECT_EQ(digits.replacingMatches(textU("1a2b3"), Range(1, 3), textU("#")), "1a#b3");
    // Both the dollar and the backslash have a meaning in a template; once escaped they must come
    // out as typed.
    const QString tricky = textU("$1\\x");
    EXPECT_EQ(digits.replacingMatches(textU("a1"), RegularExpression::escapedTemplate(tricky)),
        textU("a") + tricky);
    // Includes a space and a #, which the option used below would skip as whitespace and comment
    // if the escaping left them bare.
    const QString literal = textU("a.b*c(d)[e]\\f$ #");
    const RegularExpression escaped(
        RegularExpression::escapedPattern(literal), RegularExpression::AllowCommentsAndWhitespace);
    EXPECT_EQ(escaped.rangeOfFirstMatch(textU("xx") + literal), Range(2, literal.size()));
}

TEST(RegularExpression, CallbackReplacementMayReuseTheExpression)
{
    const RegularExpression word(textU("\\w+"));
    const QString out = word.replacingMatches(textU("ab cd"), [&](const RegexMatch& m, const QString& text) {
        // Searching again with the same expression on the same thread must not disturb the caller.
        return QString::number(word.numberOfMatches(m.captured(text) + textU(" x y")));
    });
    // The callback counts the words of "ab x y" and then of "cd x y", three each; the space
    // between the matches is copied through.
    EXPECT_EQ(out, "3 3");

    int outer = 0;
    word.enumerateMatches(textU("a b c"), [&](const RegexMatch&, bool&) {
        ++outer;
        EXPECT_EQ(word.numberOfMatches(textU("p q")), 2u);
    });
    // Three outer matches, although the inner search ran to its end during each of them: the two
    // searches do not share a position.
    EXPECT_EQ(outer, 3);
}

TEST(RegularExpression, Split)
{
    // A max of 0 means no limit. Otherwise it counts pieces, not cuts: with 2, "a,b,c" is cut once
    // and the last piece keeps "b,c".
    struct Case {
        const char* pattern;
        const char* text;
        std::size_t max;
        std::vector<const char*> pieces;
    };
    // Neighbouring separators and separators at the ends give empty pieces, and an empty text
    // gives one empty piece. The lookbehind matches emptily after each emoji, so it cuts between
    // them without consuming anything.
    const Case cases[] = {
        { ",\\s*", "a, b,,c", 0, { "a", "b", "", "c" } },
        { ",", ",a,", 0, { "", "a", "" } },
        { ",", "a,b,c", 2, { "a", "b,c" } },
        { ",", "", 0, { "" } },
        { "\\b", "ab cd", 0, { "ab", " ", "cd" } }, // empty matches at the ends add nothing
        { "(?<=\\p{Extended_Pictographic})", "😀😀", 0, { "😀", "😀" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<QString> expected;
        for (const char* p : c.pieces)
            expected.push_back(textU(p));
        EXPECT_EQ(RegularExpression(textU(c.pattern)).split(textU(c.text), c.max), expected)
            << c.pattern << " on " << c.text;
    }
}

TEST(RegularExpression, RunawayBacktrackingStopsAtTheTimeLimit)
{
    // Nested quantifiers on a near-miss take exponential time; the limit ends the search instead.
    const RegularExpression runaway(textU("(a+)+$"), RegularExpression::NoOptions, 20);
    const QString text = QString(40, u'a') + textU("!");
    // Running into the limit looks like finding nothing: a count of zero, no full match and an
    // unchanged text.
    EXPECT_EQ(runaway.numberOfMatches(text), 0u);
    EXPECT_FALSE(runaway.matchesEntirely(text));
    EXPECT_EQ(runaway.replacingMatches(text, textU("x")), text);
    // The same expression still works on ordinary text.
    EXPECT_EQ(runaway.numberOfMatches(textU("aaa")), 1u);
}

TEST(RegularExpression, SharedAcrossThreads)
{
    const RegularExpression re(textU("(\\d+)-(\\w+)"));
    // The workers only add to this counter; the one check on it runs on the test's thread after
    // they have been joined.
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run. Thread 3 searches "3-x 21-yy" and expects 21 as the first group of the second
        // match.
        threads.emplace_back([&, t] {
            const QString text = QString::number(t) + textU("-x ") + QString::number(t * 7) + textU("-yy");
            for (int i = 0; i < 500; ++i) {
                const auto all = re.matches(text);
                if (all.size() != 2 || all[1].captured(text, 1) != QString::number(t * 7))
                    ++failures;
            }
        });
    }
    // Joining comes before the locals that the threads refer to go away; destroying a thread that
    // is still joinable would end the program.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(Text, LocaleCaseMapping)
{
    struct Case {
        const char* text;
        const char* locale;
        const char* upper;
        const char* lower;
        const char* capitalized;
    };
    // Turkish pairs i with İ and ı with I, whether the locale is written tr, tr_TR or tr-TR.
    // Uppercasing may lengthen the text, as ß becomes SS. Capitalizing also lowers the rest of a
    // word, and an apostrophe does not start a new one: "wORLD don't" gives "World Don't".
    const Case cases[] = {
        { "istanbul Izmir", "tr", "İSTANBUL IZMİR", "istanbul ızmir", "İstanbul Izmir" },
        { "istanbul Izmir", "en", "ISTANBUL IZMIR", "istanbul izmir", "Istanbul Izmir" },
        { "istanbul Izmir", "tr_TR", "İSTANBUL IZMİR", "istanbul ızmir", "İstanbul Izmir" },
        { "istanbul Izmir", "tr-TR", "İSTANBUL IZMİR", "istanbul ızmir", "İstanbul Izmir" },
        { "straße", "", "STRASSE", "straße", "Straße" },
        { "hello wORLD don't", "en_US", "HELLO WORLD DON'T", "hello world don't", "Hello World Don't" },
        { "", "tr", "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::uppercased(textU(c.text), textU(c.locale)), textU(c.upper))
            << c.text << " " << c.locale;
        EXPECT_EQ(platform::lowercased(textU(c.text), textU(c.locale)), textU(c.lower))
            << c.text << " " << c.locale;
        EXPECT_EQ(platform::capitalized(textU(c.text), textU(c.locale)), textU(c.capitalized))
            << c.text << " " << c.locale;
    }
    EXPECT_EQ(
        platform::lowercased(textU("ΟΔΟΣ ΣΟΦΟΣ"), textU("el")), textU("οδο\u03c2 σοφο\u03c2")); // final sigma
    // Equality holds between texts of different length, since ß folds to ss.
    EXPECT_TRUE(platform::equalsCaseInsensitive(textU("Straße"), textU("STRASSE")));
    EXPECT_TRUE(platform::equalsCaseInsensitive(textU("ÉTÉ"), textU("été")));
    // Only the sign is checked. Comparing raw units would put "apple" after "Banana", as a
    // lowercase a has a higher code than an uppercase B.
    EXPECT_LT(platform::compareCaseInsensitive(textU("apple"), textU("Banana")), 0);
    EXPECT_GT(platform::compareCaseInsensitive(textU("b"), textU("A")), 0);
}

TEST(Text, TruncationKeepsCharactersWhole)
{
    const QString emoji = textU("a😀b"); // a, surrogate pair, b
    // For the same limit, units is what truncated returns and composed what
    // truncatedToComposedCharacters returns.
    struct Case {
        qsizetype max;
        const char* units;
        const char* composed;
    };
    // Seven units: x at 0, the flag at 1 to 4, e at 5 and its accent at 6.
    const QString flags = textU("x🇫🇷e\u0301"); // a flag is two pairs; é is e + combining acute
    // Both functions keep surrogate pairs whole, so a limit of 2 leaves just x. At 3 the plain cut
    // keeps the first half of the flag, and at 6 the e without its accent; the composed cut drops
    // the broken character altogether.
    const Case cases[]
        = { { 0, "", "" }, { 1, "x", "x" }, { 2, "x", "x" }, { 3, "x🇫", "x" }, { 5, "x🇫🇷", "x🇫🇷" },
              { 6, "x🇫🇷e", "x🇫🇷" }, { 7, "x🇫🇷e\u0301", "x🇫🇷e\u0301" }, { 99, "x🇫🇷e\u0301", "x🇫🇷e\u0301" } };
    ASSERT_EQ(flags.size(), 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(platform::truncated(flags, c.max), textU(c.units)) << c.max;
        EXPECT_EQ(platform::truncatedToComposedCharacters(flags, c.max), textU(c.composed)) << c.max;
    }
    EXPECT_EQ(platform::truncated(emoji, 2), "a");
    EXPECT_EQ(platform::truncated(emoji, 3), textU("a😀"));
    // Cutting to nothing gives an empty string, not a null one, and a negative limit acts like 0.
    EXPECT_FALSE(platform::truncated(emoji, 0).isNull());
    EXPECT_EQ(platform::truncated(emoji, -4), "");

    EXPECT_EQ(platform::rangeOfComposedCharacterSequence(flags, 0), Range(0, 1));
    // Unit 3 lies inside the flag, so the answer is the flag's whole range, 1 to 4.
    EXPECT_EQ(platform::rangeOfComposedCharacterSequence(flags, 3), Range(1, 4));
    EXPECT_EQ(platform::rangeOfComposedCharacterSequence(flags, 6), Range(5, 2));
    // Index 7 is the length of the text, one past its last unit.
    EXPECT_TRUE(platform::rangeOfComposedCharacterSequence(flags, 7).isNotFound());
    // Units 2 to 5 start within the flag and end on the e, so both ends are widened: back to 1 and
    // on to the accent at 6.
    EXPECT_EQ(platform::rangeOfComposedCharacterSequences(flags, Range(2, 4)), Range(1, 6));
    // An empty range moves back to the start of the character it falls in and stays empty.
    EXPECT_EQ(platform::rangeOfComposedCharacterSequences(flags, Range(2, 0)), Range(1, 0));
    EXPECT_TRUE(platform::rangeOfComposedCharacterSequences(flags, Range(6, 5)).isNotFound());
}

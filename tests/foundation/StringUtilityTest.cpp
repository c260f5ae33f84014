/*
 * Pins the string helpers to exact output: tables of input and expected text are run through them,
 * with single checks for the odd rules. Literals mostly pass through u(), so both sides of a
 * comparison are decoded from UTF-8 in the same way. The tests share no fixture and can run in any
 * order; the one piece of global state changed here is the default QLocale, which the case-mapping
 * test puts back. The last test holds a rule that cuts across the helpers: a null string in gives
 * a null string out, or "no" from the yes-or-no questions.
 */
#include "foundation/StringUtility.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Both texts are UTF-8 and end at the first zero byte, so a row cannot hold an embedded NUL.
struct Case {
    const char* input;
    const char* expected;
};

// An empty literal gives an empty string that is not null. QString's == counts null and empty as
// equal, so tests that care about the difference write QString() for null and ask isNull() about
// the result.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Decoding is a single pass from left to right. In "&#38;lt;" the reference 38 yields "&", and the
// "lt;" after it is copied as plain text, giving "&lt;" and not "<". Text that only looks like a
// reference is kept letter for letter.
TEST(StringUtility, UnescapesNamedEntitiesAndNumericReferences)
{
    // Kept as written are names outside the known set (&copy;), names in the wrong case (&AMP;),
    // and numbers that are no usable character: zero, the control character 1, the surrogate D800
    // and anything past 10FFFF. The reference 146 is 0x92, which Windows-1252 shows as the right
    // single quote, the same character that 8217 names directly.
    const Case cases[] = {
        { "&lt;b&gt;", "<b>" },
        { "&amp;amp;", "&amp;" }, // decoded once, never rescanned
        { "&#38;lt;", "&lt;" },
        { "&nbsp;x&quot;&apos;&laquo;&raquo;", " x\"'«»" },
        { "Tom&#39;s", "Tom's" },
        { "Tom&#x27;s &#X27;", "Tom's '" },
        { "&#8217;&#x1F600;", "’😀" },
        { "&#146;", "’" }, // the C1 range as browsers read it
        { "&copy; &AMP; &#0; &#xD800; &#x110000; &#1;", "&copy; &AMP; &#0; &#xD800; &#x110000; &#1;" },
        { "a & b; &#; &#x;", "a & b; &#; &#x;" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(stringByUnescapingHTMLEntities(u(c.input)), u(c.expected)) << c.input;
    }

    // A numeric reference alone is enough to start decoding.
    EXPECT_EQ(stringByUnescapingHTMLEntities(QStringLiteral("it&#39;s")), QStringLiteral("it's"));
    QString inPlace = QStringLiteral("&lt;&#60;");
    // This variant rewrites its argument instead of returning a copy. The named and the numeric
    // form of "<" sit side by side to show that both are decoded in one call.
    unescapeHTMLEntities(inPlace);
    EXPECT_EQ(inPlace, QStringLiteral("<<"));
}

TEST(StringUtility, EscapesTheSevenCharactersOnly)
{
    // The ampersands that the escaping itself writes must not be escaped again: "<" becomes
    // "&lt;", never "&amp;lt;".
    EXPECT_EQ(stringByEscapingHTMLEntities(u("<a & \"b\"> 'c' «d»")),
        u("&lt;a &amp; &quot;b&quot;&gt; &apos;c&apos; &laquo;d&raquo;"));
    // Escaping and then unescaping must give back all seven characters, so the two tables have to
    // change together.
    EXPECT_EQ(stringByUnescapingHTMLEntities(stringByEscapingHTMLEntities(u("<&>'\"«»"))), u("<&>'\"«»"));
}

TEST(StringUtility, StripsHTMLToOneLinePerBreak)
{
    // In the first row the newline, the <BR> and the blank after it end as one space, while the
    // <br/> before "Two" gives a line break. The last row shows that outer blanks shrink to one
    // space but are not trimmed off, and that entities are decoded as well.
    const Case cases[] = {
        { "<p>One<br/>Two\n<BR> Three &amp; four</p>", "One\nTwo Three & four" },
        { "a<br>b<br />c", "a\nb\nc" },
        { "  <b>bold</b>\t\tand   <i>it&#39;s</i>  ", " bold and it's " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(stringByUnreliablyStrippingHTML(u(c.input)), u(c.expected)) << c.input;
    }
}

// The length counts UTF-16 units and includes the ellipsis: at 6, "Hello world" keeps five letters
// plus "…". Without the ellipsis the first six units are "Hello ", whose trailing blank is then
// dropped.
TEST(StringUtility, TruncatesWithinTheLength)
{
    struct T {
        const char* input;
        std::uint32_t length;
        bool ellipsize;
        const char* expected;
    };
    // A text exactly as long as the limit (11) is returned whole, with no ellipsis. The emoji
    // takes two units, so a cut at 2 would fall between them and moves back to 1. In the last row
    // the four units "  pa" lose their leading blanks too.
    const T cases[] = {
        { "Hello world", 6, true, "Hello…" },
        { "Hello world", 6, false, "Hello" }, // the blank at the cut is trimmed
        { "Hello world", 20, true, "Hello world" },
        { "Hello world", 11, true, "Hello world" },
        { "Hello world", 1, true, "…" },
        { "Hello world", 0, false, "" },
        { "a😀b", 2, false, "a" }, // never half a surrogate pair
        { "  padded  ", 4, false, "pa" },
    };
    for (const T& c : cases) {
        SCOPED_TRACE(c.input);
        const QString result = stringTruncatedToLength(u(c.input), c.length, c.ellipsize);
        EXPECT_EQ(result, u(c.expected)) << c.input << " " << c.length;
        // The limit binds only when the input is longer than it. For inputs that fit, the 100
        // extra units make this check idle, and the exact comparison above does the work.
        EXPECT_LE(
            result.size(), static_cast<qsizetype>(c.length) + (u(c.input).size() <= c.length ? 100 : 0));
    }
}

TEST(StringUtility, TrimsCoalescesAndJoinsWhiteSpace)
{
    EXPECT_EQ(stringByTrimmingWhitespace(u(" \t a b \n")), u("a b"));
    // Trimming blanks away entirely leaves an empty string that is not null, so a null result
    // still means a null input.
    EXPECT_FALSE(stringByTrimmingWhitespace(u("   ")).isNull());
    EXPECT_EQ(stringByCoalescingInnerSpaces(u("a\tb\nc")), u("a\tb\nc")); // no two blanks: untouched
    // Two blanks in a row switch the rewriting on for the whole text, so the single tab before "c"
    // turns into a space as well.
    EXPECT_EQ(stringByCoalescingInnerSpaces(u("a  b\tc")), u("a b c"));
    EXPECT_EQ(stringByRemovingAllWhitespace(u(" a b\u00A0c\n")), u("abc"));
    EXPECT_EQ(stringByAppendingSpaceIfNecessary(u("a")), u("a "));
    // No space is added after a text that already ends in white space, nor to an empty one.
    EXPECT_EQ(stringByAppendingSpaceIfNecessary(u("a\n")), u("a\n"));
    EXPECT_EQ(stringByAppendingSpaceIfNecessary(u("")), u(""));
    // A space goes in between and another after the appended text, leaving the result ready for
    // the next piece.
    EXPECT_EQ(stringByAppendingStringWithSpacingIfNecessary(u("a"), u("b")), u("a b "));
    // The separator stands between copies only: three copies, two separators.
    EXPECT_EQ(stringByRepeatingWithCount(u("ab"), 3, u("-")), u("ab-ab-ab"));
    EXPECT_EQ(stringByRepeatingWithCount(u("ab"), 3, u("")), u("ababab"));
    EXPECT_EQ(stringByRepeatingWithCount(u("ab"), 0, u("-")), u(""));
    // A null prefix is written out as "(null)", whereas a null receiver gives null, as the last
    // test checks.
    EXPECT_EQ(ts_stringByPrependingString(u("x"), QString()), u("(null)x"));
    EXPECT_EQ(hostWithoutDubDubDubPrefix(u("www.example.com")), u("example.com"));
    EXPECT_EQ(hostWithoutDubDubDubPrefix(u("WWW.example.com")), u("WWW.example.com"));
    // A null replacement acts as an empty one and deletes the matches.
    EXPECT_EQ(ts_safeStringByReplacingOccurrencesOfString(u("a-b-c"), u("-"), QString()), u("abc"));
}

TEST(StringUtility, ComparesAndSearches)
{
    // The two spellings have 6 and 7 letters, so comparing lengths first, or letter against
    // letter, would wrongly tell them apart.
    EXPECT_TRUE(isEqualToStringCaseInsensitive(u("Straße"), u("STRASSE")));
    EXPECT_TRUE(hasPrefixCaseInsensitive(u("HelloWorld"), u("hello")));
    // An empty needle matches nothing here. QString's own startsWith() and contains() answer true
    // for it, so they cannot replace these helpers directly.
    EXPECT_FALSE(hasPrefixCaseInsensitive(u("Hello"), u("")));
    EXPECT_FALSE(containsSubstring(u("Hello"), u("")));
    EXPECT_FALSE(containsSubstring(u("Hello"), u("hell")));
    EXPECT_TRUE(containsSubstringCaseInsensitive(u("Hello"), u("hELL")));
    // Location 2, length 2: "ca" starts at the third letter.
    EXPECT_EQ(safeRangeOfString(u("abcabc"), u("ca")), platform::Range(2, 2));
    EXPECT_TRUE(safeRangeOfString(u("abc"), QString()).isNotFound());
    EXPECT_TRUE(safeRangeOfString(u("abc"), u("x")).isNotFound());
}

TEST(StringUtility, CaseMappingFollowsTheCurrentLocale)
{
    // A default-constructed QLocale copies the current default. EXPECT failures do not leave the
    // test, so the restoring line at the end is still reached after one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("tr_TR")));
    // Turkish pairs dotted i with İ and dotless ı with I, which shows whether the mapping really
    // asks the current locale.
    EXPECT_EQ(ts_uppercaseString(u("i")), u("İ"));
    EXPECT_EQ(ts_lowercaseString(u("I")), u("ı"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(ts_uppercaseString(u("i")), u("I"));
    EXPECT_EQ(ts_capitalizedString(u("hello wORLD")), u("Hello World"));
    QLocale::setDefault(saved);
}

TEST(StringUtility, PercentEncodesOneQueryComponent)
{
    // Letters, digits and "-_.~" pass through, and so does the percent sign. Other characters
    // become their UTF-8 bytes in uppercase hex: "é" is the two bytes C3 A9.
    const Case encode[] = {
        { " ", "%20" },
        { "&", "%26" },
        { "=", "%3D" },
        { "/", "%2F" },
        { "'", "%27" },
        { "é", "%C3%A9" },
        { "%", "%" },
        { "a-_.~Z9", "a-_.~Z9" },
        { "+?#[]@!$()*,;:\"<>", "%2B%3F%23%5B%5D%40%21%24%28%29%2A%2C%3B%3A%22%3C%3E" },
    };
    for (const Case& c : encode)
        EXPECT_EQ(urlEncodedString(u(c.input)), u(c.expected)) << c.input;

    // A plus sign stays a plus: this is percent decoding, not form decoding.
    EXPECT_EQ(urlDecodedString(u("a+b%20c%C3%A9")), u("a+b cé"));
    // Null reports text that cannot be decoded: an escape cut short, digits that are not hex, or
    // bytes that are not UTF-8. C3 opens a two-byte sequence whose second byte never comes.
    EXPECT_TRUE(urlDecodedString(u("50%")).isNull());
    EXPECT_TRUE(urlDecodedString(u("%zz")).isNull());
    EXPECT_TRUE(urlDecodedString(u("%C3")).isNull()); // not UTF-8
    EXPECT_EQ(urlDecodedString(urlEncodedString(u("ä ö/ü?"))), u("ä ö/ü?"));
}

TEST(StringUtility, RedactsSecretsFromURLsAndLogLines)
{
    // Only the value is replaced; the name and the separators stay, so the line remains readable.
    // Encoded separators count at one or two levels: in "password%3Dp%40ss%26y" the value runs
    // over %40 and stops at %26. A JSON value runs past an escaped quote to the real closing one.
    // The name must match up to its equals sign, so "sid" is caught but "side" is not.
    const Case cases[] = {
        { "https://h/p?udid=abc&lang=en", "https://h/p?udid=REDACTED&lang=en" },
        { "a?myuuid=1&tuuid=2", "a?myuuid=REDACTED&tuuid=REDACTED" },
        { "u=x%26password%3Dp%40ss%26y=1", "u=x%26password%3DREDACTED%26y=1" },
        { "u=x%2526Password%253Dp%2526y", "u=x%2526Password%253DREDACTED%2526y" },
        { "https://h/cb#access_token=abc.def&expires_in=3600",
            "https://h/cb#access_token=REDACTED&expires_in=3600" },
        { "oauth_token=t1&oauth_token_secret=s1&oauth_verifier=v",
            "oauth_token=REDACTED&oauth_token_secret=REDACTED&oauth_verifier=v" },
        { "refresh_token=r&client_secret=c&passwd=p&api_key=k",
            "refresh_token=REDACTED&client_secret=REDACTED&passwd=REDACTED&api_key=REDACTED" },
        { "Cookie: sessionid=abc; theme=dark; JSESSIONID=x",
            "Cookie: sessionid=REDACTED; theme=dark; JSESSIONID=REDACTED" },
        { "Set-Cookie: sid=42; Path=/", "Set-Cookie: sid=REDACTED; Path=/" },
        { "udid=abc\nnext line", "udid=REDACTED\nnext line" },
        { "Authorization: Bearer eyJ0.abc-def_g=", "Authorization: Bearer REDACTED" },
        { "{\"password\":\"hun\\\"ter2\",\"name\":\"x\"}", "{\"password\":\"REDACTED\",\"name\":\"x\"}" },
        { "mailto:jane.doe+news@example.co.uk said hi", "mailto:REDACTED said hi" },
        { "?to=jane%40example.com&x=1", "?to=REDACTED&x=1" },
        { "?email=jane@example.com&x=1", "?email=REDACTED&x=1" },
        // Nothing secret: left alone.
        { "https://h/p?lang=en&page=2&author=bob&side=left",
            "https://h/p?lang=en&page=2&author=bob&side=left" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ts_stringByRedactingSensitiveURLParameters(u(c.input)), u(c.expected)) << c.input;
    }

    // A long log line (an encoded blob) must not exhaust the matcher before the address after it.
    const QString blob(300000, u'A');
    // Each of the 300,000 letters could begin an address, so a pattern that scans ahead from every
    // one would take about 45 billion steps. The blob must also come back unchanged.
    EXPECT_EQ(ts_stringByRedactingSensitiveURLParameters(blob + QStringLiteral(" from jane@example.com")),
        blob + QStringLiteral(" from REDACTED"));
}

TEST(StringUtility, ValidatesEmailAddressesLoosely)
{
    // Loose, but with two firm points: an ending of ".con" is refused although its shape would
    // pass, and the pattern must cover the whole text, since a valid first line followed by
    // another is refused.
    const std::pair<const char*, bool> cases[] = {
        { "a@b.co", true },
        { "first.last@example.com", true },
        { "a@b.con", false },
        { "a@bcom", false },
        { "", false },
        { "@b.co", false },
        { "a@b.co\nx", false },
    };
    for (const auto& [input, valid] : cases)
        EXPECT_EQ(ts_isValidEmailAddress(u(input)), valid) << input;
}

TEST(StringUtility, PseudoLocalizesLettersAndKeepsFormatDirectives)
{
    // Directives such as "%1$@" and "%2$.2f" are copied untouched, because the text is still to be
    // used as a format. In "50% off" the percent sign is followed by a blank and starts no
    // directive, so "off" is changed like other letters.
    const Case cases[] = {
        { "Hi %@", "[!--ḨÎ %@--!]" },
        { "%ld items", "[!--%ld ÎŦḜM̧Ś--!]" },
        { "%1$@ of %2$.2f%%", "[!--%1$@ ØḞ %2$.2f%%--!]" },
        { "éß1", "[!--Éß1--!]" }, // other letters are only uppercased
        { "", "[!----!]" },
        { "50% off", "[!--50% ØḞḞ--!]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ts_pseudoLocalizedString(u(c.input)), u(c.expected)) << c.input;
    }
}

TEST(StringUtility, EscapesForJavaScriptAndReadsData)
{
    EXPECT_EQ(ts_unicodeEscapedString(u("a\\é€")), u("a\\\\\\351\\u20ac"));
    EXPECT_EQ(stringWithData(QByteArray("caf\xC3\xA9"), QStringConverter::Utf8), u("café"));
    EXPECT_TRUE(stringWithData(QByteArray("caf\xC3"), QStringConverter::Utf8).isNull());
    // Empty data decodes to an empty string that is not null, which keeps null free to mean that
    // decoding failed.
    const QString empty = stringWithData(QByteArray(), QStringConverter::Utf8);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

TEST(StringUtility, ReadsTruthLikeThePlatform)
{
    // The rows fit one rule: skip blanks, a sign and leading zeros, then look at the next
    // character. "007" comes down to 7 and is true; "-0" has nothing left and is false.
    const std::pair<const char*, bool> cases[] = {
        { "true", true },
        { "Yes", true },
        { "Y", true },
        { "1", true },
        { "007", true },
        { "  +9", true },
        { "false", false },
        { "no", false },
        { "0", false },
        { "00", false },
        { "", false },
        { "-0", false },
    };
    for (const auto& [input, truth] : cases)
        EXPECT_EQ(stringBoolValue(u(input)), truth) << input;
}

TEST(StringUtility, NilReceiverYieldsNil)
{
    const QString nil;
    // Helpers that take more than the string are wrapped in lambdas with fixed extra arguments, so
    // one loop can call them all. A new helper that follows the null rule belongs in this list.
    const std::function<QString(const QString&)> returningStrings[] = {
        stringByTrimmingWhitespace,
        stringByCoalescingInnerSpaces,
        stringByRemovingAllWhitespace,
        stringByAppendingSpaceIfNecessary,
        stringByReplacingSpacesWithNonBreakingSpaces,
        hostWithoutDubDubDubPrefix,
        ts_lowercaseString,
        ts_uppercaseString,
        ts_capitalizedString,
        urlEncodedString,
        urlDecodedString,
        ts_unicodeEscapedString,
        ts_stringByRedactingSensitiveURLParameters,
        stringByEscapingHTMLEntities,
        stringByUnescapingHTMLEntities,
        stringByUnreliablyStrippingHTML,
        ts_pseudoLocalizedString,
        [](const QString& s) {
            return stringByAppendingStringWithSpacingIfNecessary(s, QStringLiteral("x"));
        },
        [](const QString& s) { return ts_stringByAppendingSpaceAndString(s, QStringLiteral("x")); },
        [](const QString& s) { return ts_stringByPrependingString(s, QStringLiteral("x")); },
        [](const QString& s) { return stringByRepeatingWithCount(s, 2, QStringLiteral("-")); },
        [](const QString& s) { return stringTruncatedToLength(s, 0, true); },
        [](const QString& s) {
            return ts_safeStringByReplacingOccurrencesOfString(s, QStringLiteral("a"), QStringLiteral("b"));
        },
    };
    // The functions carry no name at run time, so a failure reports the zero-based place in the
    // array.
    for (std::size_t i = 0; i < std::size(returningStrings); ++i)
        EXPECT_TRUE(returningStrings[i](nil).isNull()) << "function " << i;

    // Two null strings are not equal here, unlike with QString's ==.
    EXPECT_FALSE(isEqualToStringCaseInsensitive(nil, nil));
    EXPECT_FALSE(hasPrefixCaseInsensitive(nil, QStringLiteral("a")));
    EXPECT_FALSE(containsSubstringCaseInsensitive(nil, QStringLiteral("a")));
    EXPECT_FALSE(ts_isValidEmailAddress(nil));
    EXPECT_TRUE(safeRangeOfString(nil, QStringLiteral("a")).isNotFound());
}

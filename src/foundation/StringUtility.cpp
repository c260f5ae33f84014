/*
 * Compares, trims, joins, truncates, re-encodes and redacts text, and converts HTML entities in
 * both directions. The code keeps null and empty apart: a null input mostly comes back as null or
 * false, and emptyString replaces a null result where the input was not null. Regular expressions
 * are function-local statics, built on first use and shared by later calls. Entity decoding runs
 * from unescapeHTMLEntities through entityPattern to entityReplacement, which picks
 * numericReference or namedEntity; a null answer from these means that the source text stays. The
 * ts_ case conversions pass the current locale's name, while the case-insensitive searches pass
 * none.
 */
#include "foundation/StringUtility.h"

#include "platform/base/Text.h"
#include "platform/base/URL.h"

#include <QtCore/QLocale>
#include <QtCore/QStringDecoder>

#include <array>
#include <utility>

using platform::RegexMatch;
using platform::RegularExpression;

namespace {

// A non-null empty string: results must not read as nil when they are merely empty.
QString emptyString()
{
    return QString(QLatin1String(""));
}

const RegularExpression& whitespaceRuns()
{
    static const RegularExpression re(QStringLiteral("\\s+"));
    return re;
}

QString currentLocaleName()
{
    // Read anew on each call, so a later change of the default locale takes effect.
    return QLocale().name();
}

} // namespace

// --- comparisons and searches --------------------------------------------------------------------

bool isEqualToStringCaseInsensitive(const QString& string, const QString& other)
{
    // Two null strings do not count as equal either.
    if (string.isNull() || other.isNull())
        return false;
    return platform::equalsCaseInsensitive(string, other);
}

bool hasPrefixCaseInsensitive(const QString& string, const QString& prefix)
{
    // Qt finds an empty prefix in every string; here an empty prefix matches nothing. The
    // substring searches below keep the same rule.
    if (string.isNull() || prefix.isEmpty())
        return false;
    return platform::lowercased(string).startsWith(platform::lowercased(prefix));
}

bool containsSubstring(const QString& string, const QString& substring)
{
    if (string.isNull() || substring.isEmpty())
        return false;
    return string.contains(substring);
}

// Upper-casing turns ß into SS and lower-casing then gives ss, so "strasse" is found in "Straße".
bool containsSubstringCaseInsensitive(const QString& string, const QString& substring)
{
    if (string.isNull() || substring.isEmpty())
        return false;
    // Folding both sides handles the characters whose case forms differ in length (ß, ﬁ).
    return platform::lowercased(platform::uppercased(string))
        .contains(platform::lowercased(platform::uppercased(substring)));
}

platform::Range safeRangeOfString(const QString& string, const QString& substring)
{
    if (string.isNull() || substring.isEmpty())
        return platform::Range::notFound();
    // Position and length count UTF-16 units, not whole characters.
    const qsizetype index = string.indexOf(substring);
    return index < 0 ? platform::Range::notFound() : platform::Range(index, substring.size());
}

// Skips white space, one sign and leading zeros, then decides on the next character alone: " +007"
// stops at 7 and is true, "no" stops at n and is false.
bool stringBoolValue(const QString& string)
{
    qsizetype i = 0;
    const qsizetype n = string.size();
    while (i < n && string[i].isSpace())
        ++i;
    if (i < n && (string[i] == u'+' || string[i] == u'-'))
        ++i;
    while (i < n && string[i] == u'0')
        ++i;
    // Nothing left means an empty text or one such as "-0", which is false.
    if (i >= n)
        return false;
    const char16_t c = string[i].unicode();
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

// --- white space and joining ---------------------------------------------------------------------

QString stringByTrimmingWhitespace(const QString& string)
{
    if (string.isNull())
        return QString();
    QString trimmed = string.trimmed();
    // A text of white space alone must give an empty result, not a null one.
    return trimmed.isNull() ? emptyString() : trimmed;
}

QString stringByCoalescingInnerSpaces(const QString& string)
{
    // Only a run of two spaces starts the rewrite; every feed title passes here, and a plain loop
    // finds the pair several times faster than a general text search.
    const char16_t* units = reinterpret_cast<const char16_t*>(string.constData());
    bool pair = false;
    // Starting at 1 lets each unit be compared with the one before it; texts of fewer than two
    // units skip the loop.
    for (qsizetype i = 1, n = string.size(); i < n && !pair; ++i)
        pair = units[i] == u' ' && units[i - 1] == u' ';
    // Only two adjacent U+0020 count, so "a\tb" comes back unchanged. Once a pair is found, every
    // white-space run is rewritten: "a  b\tc" becomes "a b c".
    if (!pair)
        return string;
    return whitespaceRuns().replacingMatches(string, QStringLiteral(" "));
}

QString stringByRemovingAllWhitespace(const QString& string)
{
    if (string.isNull())
        return QString();
    QString result = whitespaceRuns().replacingMatches(string, QString());
    return result.isNull() ? emptyString() : result;
}

QString stringByAppendingSpaceIfNecessary(const QString& string)
{
    // An empty string gets no space, so joining onto one does not begin with a blank.
    if (string.isEmpty() || string.back().isSpace())
        return string;
    return string + u' ';
}

QString stringByAppendingStringWithSpacingIfNecessary(const QString& string, const QString& other)
{
    if (string.isNull())
        return QString();
    // The joined text also ends in a space, ready for the next piece: "a" and "b" give "a b ".
    return stringByAppendingSpaceIfNecessary(stringByAppendingSpaceIfNecessary(string) + other);
}

QString ts_stringByAppendingSpaceAndString(const QString& string, const QString& other)
{
    if (string.isNull())
        return QString();
    // The space is added even when string already ends in one, and a null other is written out as
    // "(null)".
    return string + u' ' + (other.isNull() ? QStringLiteral("(null)") : other);
}

QString ts_stringByPrependingString(const QString& string, const QString& prefix)
{
    if (string.isNull())
        return QString();
    return (prefix.isNull() ? QStringLiteral("(null)") : prefix) + string;
}

QString stringByReplacingSpacesWithNonBreakingSpaces(const QString& string)
{
    if (string.isNull())
        return QString();
    QString result = string;
    return result.replace(u' ', QChar(0x00A0));
}

QString stringByRepeatingWithCount(const QString& string, std::uint32_t count, const QString& separator)
{
    if (string.isNull())
        return QString();
    // Starts non-null, so that a count of 0 gives an empty string.
    QString result = emptyString();
    for (std::uint32_t i = 0; i < count; ++i) {
        // The separator goes between copies only: "a" three times with "-" gives "a-a-a".
        if (i > 0 && !separator.isEmpty())
            result += separator;
        result += string;
    }
    return result;
}

QString hostWithoutDubDubDubPrefix(const QString& string)
{
    if (string.startsWith(QLatin1String("www.")))
        return string.mid(4);
    return string;
}

// --- replacing, truncating, case -----------------------------------------------------------------

QString ts_safeStringByReplacingOccurrencesOfString(
    const QString& string, const QString& target, const QString& replacement)
{
    // An empty target has to stop here: Qt would match it at every position and insert the
    // replacement between all characters.
    if (string.isNull() || target.isEmpty())
        return string;
    QString result = string;
    result.replace(target, replacement.isNull() ? QString() : replacement);
    return result.isNull() ? emptyString() : result;
}

QString stringTruncatedToLength(const QString& string, std::uint32_t length, bool ellipsize)
{
    if (string.isNull())
        return QString();
    if (static_cast<std::size_t>(string.size()) <= length)
        return string;
    // Must come before the subtraction below: length is unsigned, and 0 - 1 would wrap to a huge
    // value.
    if (length == 0)
        return emptyString();
    // One unit is held back for the ellipsis, so the result stays within length.
    const qsizetype keep = static_cast<qsizetype>(ellipsize ? length - 1 : length);
    // Trimming after the cut keeps a space from standing before the ellipsis: "abc def" cut to 5
    // keeps "abc " and ends as "abc…". The result can thus be shorter than length.
    QString result = stringByTrimmingWhitespace(platform::truncated(string, keep));
    if (ellipsize)
        result += QChar(0x2026);
    return result;
}

QString ts_lowercaseString(const QString& string)
{
    if (string.isNull())
        return QString();
    return platform::lowercased(string, currentLocaleName());
}

QString ts_uppercaseString(const QString& string)
{
    if (string.isNull())
        return QString();
    return platform::uppercased(string, currentLocaleName());
}

QString ts_capitalizedString(const QString& string)
{
    if (string.isNull())
        return QString();
    return platform::capitalized(string, currentLocaleName());
}

QString stringWithData(const QByteArray& data, QStringConverter::Encoding encoding)
{
    // Stateless makes an incomplete sequence at the end of the data an error, instead of holding
    // it back for a next call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString result = decoder.decode(data);
    // Ask only after decode's result has been turned into a QString: the conversion happens there,
    // and the error flag is set by it.
    if (decoder.hasError())
        return QString();
    return result.isNull() ? emptyString() : result;
}

// --- encoding for URLs and logs ------------------------------------------------------------------

QString urlEncodedString(const QString& string)
{
    if (string.isNull())
        return QString();
    // "%" counts as allowed, so a text that is already encoded is not encoded twice: "%20" stays
    // and does not become "%2520".
    static const platform::URLCharacterSet allowed = platform::URLCharacterSet::unreserved().adding(u"%");
    QString result = platform::percentEncoded(string, allowed);
    return result.isNull() ? emptyString() : result;
}

QString urlDecodedString(const QString& string)
{
    if (string.isNull())
        return QString();
    QString result = platform::percentDecoded(string);
    // Only an empty input is lifted to an empty result; a null answer for any other text is passed
    // on, so callers must expect null here.
    if (result.isNull() && string.isEmpty())
        return emptyString();
    return result;
}

QString ts_unicodeEscapedString(const QString& string)
{
    if (string.isNull())
        return QString();
    QString result = emptyString();
    result.reserve(string.size());
    for (const QChar ch : string) {
        const char16_t c = ch.unicode();
        // Doubled so that a backslash in the text cannot be mistaken for the start of an escape.
        if (c == u'\\') {
            result += QLatin1String("\\\\");
        } else if (c < 0x80) {
            result += ch;
        } else if (c <= 0xFF) {
            result += u'\\';
            // Three octal digits: é is 233, written \351.
            result += QString::number(c, 8).rightJustified(3, u'0');
        } else {
            result += QLatin1String("\\u");
            result += QString::number(c, 16).rightJustified(4, u'0');
        }
    }
    return result;
}

QString ts_stringByRedactingSensitiveURLParameters(const QString& string)
{
    if (string.isNull())
        return QString();
    // Parameter names are matched anywhere in a name ("access_token", "myuuid", "JSESSIONID"), so a
    // new kind of token is caught without a change here. The value runs to the next ampersand
    // (plain or escaped once or twice) or to anything that cannot be part of a query value.
    static const QString names = QStringLiteral("(?:uuid|udid|passw(?:or)?d|pwd|token|secret|sess|(?<![a-z])"
                                                "sid(?![a-z])|cookie|email|api_?key|auth_?code|signature)"
                                                "[a-z0-9_\\-]*");
    // arg fills the lowest-numbered marker, %1, and leaves %3D, %253D, %26 and %2526 as literal
    // text; a second arg call would take the %3. The groups inside names do not capture, so $1 is
    // the name and $2 the equals sign. A capturing group added to names would shift the numbers
    // here and in the JSON pattern.
    static const RegularExpression parameter(
        QStringLiteral("(%1)(=|%3D|%253D).*?(?=&|%26|%2526|[;#\\s\"'<>,]|\\z)").arg(names),
        RegularExpression::CaseInsensitive);
    // The same names as JSON members, as request and response bodies show them in logs.
    static const RegularExpression jsonMember(
        QStringLiteral("(\"[a-z0-9_\\-]*%1\"\\s*:\\s*\")(?:[^\"\\\\]|\\\\.)*(\")").arg(names),
        RegularExpression::CaseInsensitive);
    static const RegularExpression bearer(
        QStringLiteral("\\b(bearer|oauth)(\\s+)[a-z0-9._~+/\\-]+=*"), RegularExpression::CaseInsensitive);
    // An address is tried only where a run of address characters starts: trying every position
    // inside a long run (an encoded blob in a log) would take quadratic time.
    static const RegularExpression email(QStringLiteral("(?<![a-z0-9._%+\\-])[a-z0-9._%+\\-]+(?:@|%40|%2540)["
                                                        "a-z0-9\\-]+(?:\\.[a-z0-9\\-]+)*\\.[a-z]{2,}"),
        RegularExpression::CaseInsensitive);

    // The delimiter is only looked at, not consumed, so it survives: "token=abc&x=1" becomes
    // "token=REDACTED&x=1". The part of a name before the keyword lies outside the match and stays
    // as it is.
    QString result = parameter.replacingMatches(string, QStringLiteral("$1$2REDACTED"));
    // $1 runs up to the value's opening quote and $2 is its closing quote. The value pattern steps
    // over escaped characters, so \" inside a value does not end it early.
    result = jsonMember.replacingMatches(result, QStringLiteral("$1REDACTED$2"));
    // The scheme word and its spacing are kept, so a log still shows which kind of authorization
    // was sent.
    result = bearer.replacingMatches(result, QStringLiteral("$1$2REDACTED"));
    result = email.replacingMatches(result, QStringLiteral("REDACTED"));
    return result.isNull() ? emptyString() : result;
}

// --- HTML -----------------------------------------------------------------------------------------

namespace {

const RegularExpression& entityPattern()
{
    // Named entities, decimal and hexadecimal references.
    static const RegularExpression re(QStringLiteral("&(?:\\w+|#[0-9]{1,8}|#[xX][0-9a-fA-F]{1,8});"));
    // At most eight digits are accepted, so the largest reference, FFFFFFFF in hexadecimal, still
    // fits the 32-bit number that numericReference parses.
    return re;
}

QString namedEntity(QStringView name)
{
    static const std::array<std::pair<const char16_t*, char16_t>, 8> table { {
        { u"nbsp", u' ' },
        { u"gt", u'>' },
        { u"lt", u'<' },
        { u"amp", u'&' },
        { u"apos", u'\'' },
        { u"quot", u'"' },
        { u"laquo", u'\u00AB' },
        { u"raquo", u'\u00BB' },
    } };
    for (const auto& [entity, character] : table) {
        // Names match exactly, case included: "&AMP;" is not in the table and stays as written.
        if (name == QStringView(entity))
            return QString(QChar(character));
    }
    return QString();
}

// The character a numeric reference stands for, as browsers read it: the C1 range is taken as
// Windows-1252 (feeds write &#146; for a right quote), and references to nothing (zero, surrogate
// halves, beyond Unicode, control characters) are left as they are.
QString numericReference(QStringView digits, bool hex)
{
    bool ok = false;
    const char32_t code = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    if (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r')
        return QString();
    if (code >= 0x80 && code <= 0x9F) {
        static const std::array<char16_t, 32> windows1252 { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
            0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
            0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
        // The index is the distance from 0x80: 146 is 0x92, entry 18, which holds U+2019. A 0
        // entry marks a code without a character and gives null.
        const char16_t mapped = windows1252[code - 0x80];
        return mapped ? QString(QChar(mapped)) : QString();
    }
    // Codes above U+FFFF become a surrogate pair, so the result may hold two units.
    return QString::fromUcs4(&code, 1);
}

QString entityReplacement(QStringView entity)
{
    // Drops the "&" and the ";": "&#x27;" leaves "#x27", which is read as hexadecimal 27, an
    // apostrophe.
    const QStringView body = entity.mid(1, entity.size() - 2);
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        return numericReference(body.mid(hex ? 2 : 1), hex);
    }
    return namedEntity(body);
}

} // namespace

void escapeHTMLEntities(QString& string)
{
    QString result;
    result.reserve(string.size());
    // One pass into a separate string, so the ampersands written here are not escaped again: "<"
    // gives "&lt;", not "&amp;lt;". The characters escaped here all have their way back in
    // namedEntity's table; a no-break space is left alone although "&nbsp;" is decoded.
    for (const QChar ch : string) {
        switch (ch.unicode()) {
        case u'&':
            result += QLatin1String("&amp;");
            break;
        case u'<':
            result += QLatin1String("&lt;");
            break;
        case u'>':
            result += QLatin1String("&gt;");
            break;
        case u'\'':
            result += QLatin1String("&apos;");
            break;
        case u'"':
            result += QLatin1String("&quot;");
            break;
        case 0x00AB:
            result += QLatin1String("&laquo;");
            break;
        case 0x00BB:
            result += QLatin1String("&raquo;");
            break;
        default:
            result += ch;
        }
    }
    // A null string stays null, and an empty one stays empty.
    if (!string.isNull())
        string = result.isNull() ? emptyString() : result;
}

void unescapeHTMLEntities(QString& string)
{
    if (string.isNull())
        return;
    // Matches are found once, before anything is replaced, so a decoded "&" never starts a new entity.
    string = entityPattern().replacingMatches(string, [](const RegexMatch& match, const QString& text) {
        const QStringView entity = QStringView(text).mid(match.range().location, match.range().length);
        const QString replacement = entityReplacement(entity);
        // An unknown name or refused number puts its own text back, so "&foo;" passes through
        // unchanged.
        return replacement.isNull() ? entity.toString() : replacement;
    });
}

QString stringByEscapingHTMLEntities(const QString& string)
{
    if (string.isNull())
        return QString();
    QString result = string;
    escapeHTMLEntities(result);
    return result;
}

QString stringByUnescapingHTMLEntities(const QString& string)
{
    // Every entity starts with "&": most texts have none, and are spared the regular expression.
    if (string.isNull() || !string.contains(QLatin1Char('&'))
        || entityPattern().rangeOfFirstMatch(string).isNotFound())
        return string;
    QString result = string;
    unescapeHTMLEntities(result);
    return result;
}

QString stringByUnreliablyStrippingHTML(const QString& string)
{
    if (string.isNull())
        return QString();
    static const RegularExpression br(QStringLiteral("<br\\W*/?>"));
    static const RegularExpression tag(QStringLiteral("<[^>]+>"));
    QString result = string;
    // The order of these steps matters. Source newlines go first, so that the ones left at the end
    // come from <br> or from entities. <br> is replaced before the general tag pattern, which
    // would delete it too. Entities are decoded last, so "&lt;b&gt;" ends as a visible "<b>" and
    // is not stripped as a tag.
    result.remove(u'\n');
    result = whitespaceRuns().replacingMatches(result, QStringLiteral(" "));
    result = br.replacingMatches(result, QStringLiteral("\n"));
    result = tag.replacingMatches(result, QString());
    unescapeHTMLEntities(result);
    return result.isNull() ? emptyString() : result;
}

void safeAppendString(QString& string, const QString& other)
{
    if (!other.isNull())
        string += other;
}

// --- validation and testing aids -----------------------------------------------------------------

bool ts_isValidEmailAddress(const QString& string)
{
    if (string.isEmpty())
        return false;
    static const RegularExpression re(QStringLiteral(".+@.+\\..+"));
    const auto match = re.firstMatch(string);
    // The pattern has no anchors, so the length test demands that it cover the whole text. A dot
    // does not match a line feed, so an address with one inside fails.
    return match && match->range().length == string.size() && !string.endsWith(QLatin1String(".con"));
}

QString ts_pseudoLocalizedString(const QString& string)
{
    if (string.isNull())
        return QString();
    // Indexed by the letter's distance from A, so the order and the 26 entries must stay. The
    // entries are strings because M and P are each a letter plus a combining mark, two units.
    static const std::array<const char16_t*, 26> accented { u"\u00C5", u"\u1E02", u"\u00C7", u"\u00D0",
        u"\u1E1C", u"\u1E1E", u"\u0122", u"\u1E28", u"\u00CE", u"\u0248", u"\u0136", u"\u0141", u"M\u0327",
        u"\u00D1", u"\u00D8", u"P\u0303", u"\u024A", u"\u0156", u"\u015A", u"\u0166", u"\u00DC", u"\u1E7C",
        u"\u0174", u"\u1E8C", u"\u00DD", u"\u0179" };
    QString converted;
    converted.reserve(string.size() * 2);
    const qsizetype n = string.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = string[i];
        if (ch == u'%') {
            // A format directive is copied whole, flags, position, width and length modifiers
            // included ("%1$@", "%ld", "%.2f"), so the text still formats as the original did.
            converted += ch;
            // For "%1$@" the loop copies "1$" and the line after it copies "@". For "%%" the loop
            // copies nothing and the second "%" is taken as the conversion. A "%" at the very end
            // is copied alone.
            qsizetype j = i + 1;
            while (j < n && QStringLiteral("0123456789$.-+#'hlqjztL").contains(string[j]))
                converted += string[j++];
            if (j < n)
                converted += string[j];
            // Leaves i on the conversion character, and the loop's own increment then steps past
            // it.
            i = j;
            continue;
        }
        if (ch.isLetter()) {
            const QChar upper = ch.toUpper();
            // Only A to Z have a table entry; other letters are just upper-cased, so é becomes É.
            // Surrogate halves are not letters to QChar and are copied unchanged.
            if (upper >= u'A' && upper <= u'Z')
                converted += QString::fromUtf16(accented[upper.unicode() - u'A']);
            else
                converted += upper;
        } else {
            converted += ch;
        }
    }
    // The markers make clipping visible: a label that cuts the text loses one of them.
    return QStringLiteral("[!--") + converted + QStringLiteral("--!]");
}

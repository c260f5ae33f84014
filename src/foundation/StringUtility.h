#pragma once

#include "platform/base/Range.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringConverter>

#include <cstdint>

// Text helpers for titles, captions, search, URLs, logs and HTML snippets.
//
// A null QString is nil: every function given a null receiver returns a null string, NO or 0 (a
// range {NotFound, 0}) without looking at its other arguments. Lengths, indexes and ranges are
// UTF-16 code units. White space means ICU's \s.

// --- comparisons and searches --------------------------------------------------------------------

bool isEqualToStringCaseInsensitive(const QString& string, const QString& other);
// The lowercased receiver begins with the lowercased argument; NO for an empty argument.
bool hasPrefixCaseInsensitive(const QString& string, const QString& prefix);
// NO for an empty or null argument.
bool containsSubstring(const QString& string, const QString& substring);
bool containsSubstringCaseInsensitive(const QString& string, const QString& substring);
// The first occurrence; {NotFound, 0} when absent or when the argument is null or empty.
platform::Range safeRangeOfString(const QString& string, const QString& substring);
// The platform's truth of a text: after leading white space, an optional sign and leading zeros,
// YES exactly when the next character is Y, y, T, t or a digit 1 to 9 ("true", "yes", "007").
bool stringBoolValue(const QString& string);

// --- white space and joining ---------------------------------------------------------------------

QString stringByTrimmingWhitespace(const QString& string);
// Only when the text holds two consecutive blanks: every run of white space becomes one blank.
// Otherwise the text itself, tabs and line feeds included.
QString stringByCoalescingInnerSpaces(const QString& string);
QString stringByRemovingAllWhitespace(const QString& string);
// One blank appended unless the text is empty or already ends in white space.
QString stringByAppendingSpaceIfNecessary(const QString& string);
// The receiver and the argument joined so that words stay apart; ends with a blank unless empty.
QString stringByAppendingStringWithSpacingIfNecessary(const QString& string, const QString& other);
// "<receiver> <argument>".
QString ts_stringByAppendingSpaceAndString(const QString& string, const QString& other);
// "<argument><receiver>"; a null argument is written "(null)".
QString ts_stringByPrependingString(const QString& string, const QString& prefix);
QString stringByReplacingSpacesWithNonBreakingSpaces(const QString& string);
// `count` copies, with the separator between them when it is non-empty; "" for count 0.
QString stringByRepeatingWithCount(const QString& string, std::uint32_t count, const QString& separator);
// Without a leading "www." (case-sensitive).
QString hostWithoutDubDubDubPrefix(const QString& string);

// --- replacing, truncating, case -----------------------------------------------------------------

// Every occurrence of `target` replaced; a null replacement deletes them. An empty target changes
// nothing.
QString ts_safeStringByReplacingOccurrencesOfString(
    const QString& string, const QString& target, const QString& replacement);
// At most `length` units: the text itself when it fits; otherwise cut, trimmed of white space and,
// when asked, ended with "…" (the cut leaves room for it). A cut never splits a surrogate pair.
QString stringTruncatedToLength(const QString& string, std::uint32_t length, bool ellipsize = false);
// Case mapping with the current locale's rules (Turkish dotted i and the like).
QString ts_lowercaseString(const QString& string);
QString ts_uppercaseString(const QString& string);
QString ts_capitalizedString(const QString& string);
// The data decoded; a null string when it is not valid in that encoding.
QString stringWithData(const QByteArray& data, QStringConverter::Encoding encoding);

// --- encoding for URLs and logs ------------------------------------------------------------------

// Safe as one query name or value: everything but letters, digits, - _ . ~ and % is escaped as the
// %XX bytes of its UTF-8 form.
QString urlEncodedString(const QString& string);
// Every %XX escape decoded as UTF-8; "+" stays "+". Null when an escape is malformed or the bytes are
// not UTF-8.
QString urlDecodedString(const QString& string);
// 7-bit ASCII: a backslash as "\\", U+0080 to U+00FF as three octal digits "\351", anything above as
// "\uXXXX" per UTF-16 unit. For strings handed to JavaScript.
QString ts_unicodeEscapedString(const QString& string);
// The text with every secret a URL or log line may carry replaced by REDACTED: the values of
// device identifiers, passwords, access, refresh and OAuth tokens, secrets, session identifiers and
// cookies (after "=", plain or percent-escaped once or twice, up to the next separator), bearer
// tokens, and e-mail addresses wherever they appear.
QString ts_stringByRedactingSensitiveURLParameters(const QString& string);

// --- HTML -----------------------------------------------------------------------------------------

// & < > ' " « » as entities.
QString stringByEscapingHTMLEntities(const QString& string);
// The named entities &nbsp; &gt; &lt; &amp; &apos; &quot; &laquo; &raquo; and numeric references
// (&#39; &#x27;) decoded, each in one pass (so &amp;lt; gives &lt;). Other names and references to
// no character stay as they are. The text itself when it holds no entity.
QString stringByUnescapingHTMLEntities(const QString& string);
// The plain text of a short HTML snippet: line feeds dropped, white space runs made one blank, each
// lower-case br tag a line feed, other tags removed, entities decoded.
QString stringByUnreliablyStrippingHTML(const QString& string);
void escapeHTMLEntities(QString& string);
void unescapeHTMLEntities(QString& string);
// Appends unless the argument is null.
void safeAppendString(QString& string, const QString& other);

// --- validation and testing aids -----------------------------------------------------------------

// Something, "@", something, ".", something, on one line, not ending in ".con".
bool ts_isValidEmailAddress(const QString& string);
// Every letter uppercased and A–Z accented, format directives kept, wrapped in "[!--" and "--!]":
// shows untranslated and clipped texts on screen.
QString ts_pseudoLocalizedString(const QString& string);

#pragma once

#include "platform/base/Range.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// One match of a regular expression: the whole match at index 0, then one range per capture group.
// A group that took no part in the match has the range {NotFound, 0}. Ranges are UTF-16 units of
// the text that was searched.
class RegexMatch {
public:
    RegexMatch() = default;
    explicit RegexMatch(std::vector<Range> ranges)
        : ranges_(std::move(ranges))
    {
    }

    Range range() const { return rangeAt(0); }
    // {NotFound, 0} for an index past the last group.
    Range rangeAt(std::size_t group) const
    {
        return group < ranges_.size() ? ranges_[group] : Range::notFound();
    }
    // Groups plus one.
    std::size_t numberOfRanges() const { return ranges_.size(); }
    // The text of a group; a null string when the group did not take part.
    QString captured(const QString& text, std::size_t group = 0) const;

private:
    std::vector<Range> ranges_;
};

// An ICU regular expression (ICU syntax: \p{…}, [[:punct:]], set operations, (?i), \z, …), compiled
// once. Copies share the compiled pattern, which is immutable, so one expression may be used from any
// thread at once; each thread matches with its own matcher, reused between calls.
//
// A pattern that does not compile gives an invalid expression with ICU's message: every search on it
// finds nothing and every replacement returns the text unchanged.
class RegularExpression {
public:
    enum Option : std::uint32_t {
        NoOptions = 0,
        CaseInsensitive = 1 << 0,
        AllowCommentsAndWhitespace = 1 << 1,
        IgnoreMetacharacters = 1 << 2, // the pattern is literal text
        DotMatchesLineSeparators = 1 << 3,
        AnchorsMatchLines = 1 << 4, // ^ and $ match at line ends ("multiline")
        UseUnixLineSeparators = 1 << 5,
        UseUnicodeWordBoundaries = 1 << 6,
    };
    using Options = std::uint32_t;
    // Called for each match, in order; set `stop` to end the search.
    using MatchVisitor = std::function<void(const RegexMatch& match, bool& stop)>;
    // Gives the replacement text for a match.
    using Replacer = std::function<QString(const RegexMatch& match, const QString& text)>;

    // A search that runs longer than this (ICU's match-engine steps, roughly milliseconds) stops as
    // if nothing more matched, and is logged: patterns may come from configuration the server
    // sends, and a catastrophically backtracking one must not hang the thread.
    static constexpr std::int32_t kDefaultTimeLimit = 5000;

    RegularExpression() = default; // invalid, with no message
    explicit RegularExpression(
        const QString& pattern, Options options = NoOptions, std::int32_t timeLimit = kDefaultTimeLimit);

    bool isValid() const;
    // ICU's reason and position for a pattern that did not compile; empty when valid.
    QString errorMessage() const;
    QString pattern() const;
    Options options() const;
    std::size_t numberOfCaptureGroups() const;

    // Searches run inside `range` of the text (the whole text when omitted); a range that does not
    // fit the text finds nothing. Bounds anchor ^ and $ and are not transparent to look-around, as
    // the platform's defaults are.
    void enumerateMatches(const QString& text, const MatchVisitor& visitor) const;
    void enumerateMatches(const QString& text, Range range, const MatchVisitor& visitor) const;
    std::optional<RegexMatch> firstMatch(const QString& text) const;
    std::optional<RegexMatch> firstMatch(const QString& text, Range range) const;
    // {NotFound, 0} when nothing matches.
    Range rangeOfFirstMatch(const QString& text) const;
    std::vector<RegexMatch> matches(const QString& text) const;
    std::vector<RegexMatch> matches(const QString& text, Range range) const;
    std::size_t numberOfMatches(const QString& text) const;
    std::size_t numberOfMatches(const QString& text, Range range) const;
    // The whole text is one match.
    bool matchesEntirely(const QString& text) const;

    // Every match replaced by the expanded template (see replacementForMatch). Text outside the
    // range is kept.
    QString replacingMatches(const QString& text, const QString& templ) const;
    QString replacingMatches(const QString& text, Range range, const QString& templ) const;
    // Every match replaced by what the callback returns. The callback may use this expression again.
    QString replacingMatches(const QString& text, const Replacer& replacer) const;
    // Template expansion: $0 … $n insert a group (as many digits as still name an existing group; a
    // group that did not take part inserts nothing), a backslash makes the next character literal
    // (\$, \\), a $ not followed by a digit is literal.
    QString replacementForMatch(const RegexMatch& match, const QString& text, const QString& templ) const;

    // The text split at every match, as the platform's "components separated by" with a pattern:
    // empty pieces are kept; an empty match at the very start or end does not add a piece. At most
    // `maxPieces` pieces when it is positive, the last holding the rest.
    std::vector<QString> split(const QString& text, std::size_t maxPieces = 0) const;

    // A pattern that matches `text` literally; a template that inserts `text` literally.
    static QString escapedPattern(const QString& text);
    static QString escapedTemplate(const QString& text);

    struct Compiled; // the shared, immutable compiled form

private:
    std::shared_ptr<const Compiled> compiled_;
};

// --- case ----------------------------------------------------------------------------------------

// Case mapping by a locale identifier ("tr", "en_US", "pt-BR"); an empty identifier maps without
// locale rules. Lengths may change (ß → SS).
QString uppercased(const QString& text, const QString& localeIdentifier = QString());
QString lowercased(const QString& text, const QString& localeIdentifier = QString());
// The first letter of every word in title case, the rest in lower case; words by ICU's word rules.
QString capitalized(const QString& text, const QString& localeIdentifier = QString());
// Full Unicode case folding, locale-free, then code-point order: <0, 0 or >0.
int compareCaseInsensitive(const QString& a, const QString& b);
inline bool equalsCaseInsensitive(const QString& a, const QString& b)
{
    return compareCaseInsensitive(a, b) == 0;
}

// --- characters ----------------------------------------------------------------------------------

// The first `maxLength` UTF-16 units, one fewer when the cut would split a surrogate pair. Never
// longer than `maxLength`; the text itself when it already fits; empty for maxLength <= 0.
QString truncated(const QString& text, qsizetype maxLength);
// The longest prefix of whole user-perceived characters (ICU grapheme clusters: an emoji with its
// modifiers, a letter with its combining marks) not longer than `maxLength` units.
QString truncatedToComposedCharacters(const QString& text, qsizetype maxLength);
// The composed character sequence holding the unit at `index` ({NotFound, 0} outside the text), and
// the smallest run of whole sequences covering `range`.
Range rangeOfComposedCharacterSequence(const QString& text, qsizetype index);
Range rangeOfComposedCharacterSequences(const QString& text, Range range);

} // namespace platform

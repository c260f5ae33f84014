/*
 * Wraps ICU for regular expressions, case mapping and cutting Qt strings at character boundaries.
 * A pattern is compiled once into a shared constant record. A search borrows a matcher from a
 * per-thread cache, points it at the caller's UTF-16 buffer and passes matches to a visitor;
 * first-match, counting, replacing and splitting are all built on that one loop. The character
 * functions share a per-thread break iterator that is given its text anew on each call. ICU
 * lengths are 32-bit, so text size is checked before it is handed over, and failures come back as
 * no match or a simpler result.
 */
#include "platform/base/Text.h"

#include <QtCore/QtGlobal>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace platform {

// The constructor fills this record in and then stores it behind a pointer to const, so copies of
// an expression and several threads can read it without a lock. Nothing may change in it after
// that point.
struct RegularExpression::Compiled {
    QString pattern;
    Options options = NoOptions;
    std::unique_ptr<icu::RegexPattern> icuPattern; // null when the pattern did not compile
    QString error;
    std::size_t groups = 0;
    // Applied only when positive; zero or less leaves a new matcher with ICU's default, which is
    // no limit.
    std::int32_t timeLimit = 0;
};

namespace {

// A read-only ICU view of a QString's UTF-16 buffer: no copy. The QString must outlive it.
icu::UnicodeString aliasOf(const QString& text)
{
    return icu::UnicodeString(
        false, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

// Copies the characters, because the ICU string is usually a local whose buffer ends with the
// calling function.
QString fromUnicodeString(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// ICU takes lengths as int32_t while qsizetype may be 64 bits wide. The casts to int32_t in this
// code rely on this check having passed, otherwise a long text would be cut or get a negative
// length.
bool fitsICU(const QString& text)
{
    return text.size() < INT32_MAX;
}

// The Option bits have their own numbering, so they must be translated one by one and not cast to
// ICU's flags. A new Option has no effect until it gets a line here.
std::uint32_t icuFlags(RegularExpression::Options options)
{
    std::uint32_t flags = 0;
    if (options & RegularExpression::CaseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & RegularExpression::AllowCommentsAndWhitespace)
        flags |= UREGEX_COMMENTS;
    if (options & RegularExpression::IgnoreMetacharacters)
        flags |= UREGEX_LITERAL;
    if (options & RegularExpression::DotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    if (options & RegularExpression::AnchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    if (options & RegularExpression::UseUnixLineSeparators)
        flags |= UREGEX_UNIX_LINES;
    if (options & RegularExpression::UseUnicodeWordBoundaries)
        flags |= UREGEX_UWORD;
    return flags;
}

// Matchers carry per-search state, so each thread keeps its own, a few per thread, most recently
// used last. A matcher is taken out of the cache while a search runs and put back afterwards, so a
// search started from inside another one's callback (same expression, same thread) gets a fresh
// matcher instead of resetting the running one. Entries keep their compiled pattern alive, which
// also keeps the cache key (its address) from being reused.
struct CachedMatcher {
    std::shared_ptr<const RegularExpression::Compiled> owner;
    std::unique_ptr<icu::RegexMatcher> matcher;
};
constexpr std::size_t kMatchersPerThread = 16;
thread_local std::vector<CachedMatcher> tMatchers;

// Borrows a matcher for one search and gives it back on destruction. The constructor takes a
// cached matcher for the same compiled record or makes a new one; if ICU reports an error, get()
// returns null and the caller must treat the search as finding nothing. The lease belongs on the
// stack of the searching thread, since the cache it returns to is thread-local.
class MatcherLease {
public:
    explicit MatcherLease(const std::shared_ptr<const RegularExpression::Compiled>& compiled)
        : owner_(compiled)
    {
        auto it = std::find_if(tMatchers.begin(), tMatchers.end(),
            [&](const CachedMatcher& c) { return c.owner.get() == compiled.get(); });
        if (it != tMatchers.end()) {
            matcher_ = std::move(it->matcher);
            tMatchers.erase(it);
        } else {
            UErrorCode status = U_ZERO_ERROR;
            matcher_.reset(compiled->icuPattern->matcher(status));
            // The limit is set once, when the matcher is made. A cached matcher already carries
            // it, because the limit is part of the compiled record used as the key.
            if (U_SUCCESS(status) && compiled->timeLimit > 0)
                matcher_->setTimeLimit(compiled->timeLimit, status);
            if (U_FAILURE(status))
                matcher_.reset();
        }
    }
    ~MatcherLease()
    {
        if (!matcher_)
            return;
        // Drop the reference to the caller's text before the matcher sits in the cache.
        static const icu::UnicodeString empty;
        matcher_->reset(empty);
        // The front entry is the one returned longest ago, so it makes room. With 16 entries
        // stored, returning another drops the first and appends at the back.
        if (tMatchers.size() >= kMatchersPerThread)
            tMatchers.erase(tMatchers.begin());
        tMatchers.push_back({ std::move(owner_), std::move(matcher_) });
    }
    MatcherLease(const MatcherLease&) = delete;
    MatcherLease& operator=(const MatcherLease&) = delete;

    icu::RegexMatcher* get() const { return matcher_.get(); }

private:
    // Members are destroyed in reverse order, so the matcher goes before this reference, which
    // keeps alive the pattern it points into.
    std::shared_ptr<const RegularExpression::Compiled> owner_;
    std::unique_ptr<icu::RegexMatcher> matcher_;
};

// Copies the positions out of the matcher, since the next find() overwrites them. ICU reports -1
// for a group that took no part: (a)|(b) on "b" gives {0,1}, not found, {0,1}. The slot is still
// filled, so group numbers stay equal to indexes.
RegexMatch currentMatch(icu::RegexMatcher& m, std::size_t groups)
{
    std::vector<Range> ranges;
    ranges.reserve(groups + 1);
    for (std::size_t g = 0; g <= groups; ++g) {
        UErrorCode status = U_ZERO_ERROR;
        const int64_t start = m.start64(static_cast<int32_t>(g), status);
        const int64_t end = m.end64(static_cast<int32_t>(g), status);
        if (U_FAILURE(status) || start < 0)
            ranges.push_back(Range::notFound());
        else
            ranges.emplace_back(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start));
    }
    return RegexMatch(std::move(ranges));
}

bool isASCIIDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// One character-break iterator per thread: creating one loads ICU's rules.
icu::BreakIterator* characterBreaks(const icu::UnicodeString& text)
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator;
    if (!iterator) {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // A failed creation is not remembered, so the next call tries again. Callers fall back to
        // working on plain UTF-16 units.
        if (U_FAILURE(status)) {
            iterator.reset();
            return nullptr;
        }
    }
    // The iterator goes on referring to this text after the return, so the caller must keep the
    // string alive while it uses the iterator. Another call on the same thread points the same
    // iterator elsewhere.
    iterator->setText(text);
    return iterator.get();
}

// The sequence holding unit i (0 <= i < length). ICU moves an offset inside a surrogate pair to the
// pair's start before looking backwards, so the start is found by stepping back from the end.
Range clusterAt(icu::BreakIterator& breaks, int32_t i, int32_t length)
{
    // following() gives the first boundary after i, and previous() then steps to the one before
    // it. For "e", a combining acute and "x" with i = 1, the end is 2 and the start is 0, so the
    // result is {0, 2}.
    int32_t end = breaks.following(i);
    if (end == icu::BreakIterator::DONE)
        end = length;
    int32_t start = breaks.previous();
    if (start == icu::BreakIterator::DONE || start > i)
        start = i;
    return Range(start, end - start);
}

// The root locale has no language rules and is also the fallback for an identifier ICU cannot
// read. The choice changes results: "i" in upper case is "İ" under "tr" but "I" under the root.
icu::Locale localeFor(const QString& identifier)
{
    if (identifier.isEmpty())
        return icu::Locale::getRoot();
    icu::Locale locale(identifier.toUtf8().constData());
    return locale.isBogus() ? icu::Locale::getRoot() : locale;
}

} // namespace

// --- RegexMatch ----------------------------------------------------------------------------------

QString RegexMatch::captured(const QString& text, std::size_t group) const
{
    // The bounds check matters because the caller passes the text again, and a shorter one than
    // was searched must give a null string and not a wrong slice.
    const Range r = rangeAt(group);
    if (r.isNotFound() || !r.isWithin(text.size()))
        return QString();
    return text.mid(r.location, r.length);
}

// --- RegularExpression ---------------------------------------------------------------------------

RegularExpression::RegularExpression(const QString& pattern, Options options, std::int32_t timeLimit)
{
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = pattern;
    compiled->options = options;
    compiled->timeLimit = timeLimit;
    if (!fitsICU(pattern)) {
        compiled->error = QStringLiteral("pattern too long");
    } else {
        UParseError parseError {};
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> icuPattern(
            icu::RegexPattern::compile(aliasOf(pattern), icuFlags(options), parseError, status));
        if (U_FAILURE(status) || !icuPattern) {
            compiled->error = QStringLiteral("%1 at line %2, offset %3")
                                  .arg(QString::fromLatin1(u_errorName(status)))
                                  .arg(parseError.line)
                                  .arg(parseError.offset);
        } else {
            // ICU offers the group count on a matcher, not on the pattern, so a throwaway matcher
            // is made just to ask. If that fails the expression stays valid with a count of 0, and
            // only whole matches are reported.
            UErrorCode groupStatus = U_ZERO_ERROR;
            std::unique_ptr<icu::RegexMatcher> probe(icuPattern->matcher(groupStatus));
            compiled->groups = probe ? static_cast<std::size_t>(probe->groupCount()) : 0;
            compiled->icuPattern = std::move(icuPattern);
        }
    }
    compiled_ = std::move(compiled);
}

bool RegularExpression::isValid() const
{
    // A default-constructed expression has no record at all, so this and the accessors below test
    // the pointer before they read through it.
    return compiled_ && compiled_->icuPattern;
}

QString RegularExpression::errorMessage() const
{
    return compiled_ ? compiled_->error : QString();
}

QString RegularExpression::pattern() const
{
    return compiled_ ? compiled_->pattern : QString();
}

RegularExpression::Options RegularExpression::options() const
{
    return compiled_ ? compiled_->options : NoOptions;
}

std::size_t RegularExpression::numberOfCaptureGroups() const
{
    return compiled_ ? compiled_->groups : 0;
}

void RegularExpression::enumerateMatches(const QString& text, const MatchVisitor& visitor) const
{
    enumerateMatches(text, Range::of(text), visitor);
}

// The loop under every search except matchesEntirely. Invalid expressions, oversized text and
// ranges outside the text return before the visitor is called. The visitor runs while the matcher
// is still on loan, and the match it receives is a temporary, so it must copy what it wants to
// keep.
void RegularExpression::enumerateMatches(const QString& text, Range range, const MatchVisitor& visitor) const
{
    if (!isValid() || !fitsICU(text) || !range.isWithin(text.size()))
        return;
    MatcherLease lease(compiled_);
    icu::RegexMatcher* m = lease.get();
    if (!m)
        return;
    const icu::UnicodeString input = aliasOf(text);
    // The text has to be set before the region, because ICU checks the region's bounds against the
    // current input, and a reset also clears any earlier region.
    m->reset(input);
    UErrorCode status = U_ZERO_ERROR;
    m->region(range.location, range.max(), status);
    if (U_FAILURE(status))
        return;
    bool stop = false;
    while (!stop) {
        status = U_ZERO_ERROR;
        const bool found = m->find(status);
        // Reached for instance when the time limit runs out. Matches already passed to the visitor
        // stand, so a count or a list built on this loop may be partial.
        if (U_FAILURE(status)) {
            qWarning("RegularExpression: search abandoned (%s) for pattern \"%s\"", u_errorName(status),
                qUtf8Printable(compiled_->pattern));
            break;
        }
        if (!found)
            break;
        // The visitor ends the loop by setting `stop`. Empty matches do not trap it, since ICU's
        // find() moves on after one.
        visitor(currentMatch(*m, compiled_->groups), stop);
    }
}

std::optional<RegexMatch> RegularExpression::firstMatch(const QString& text) const
{
    return firstMatch(text, Range::of(text));
}

// Stops the search at the first match, so the rest of the text is not scanned.
std::optional<RegexMatch> RegularExpression::firstMatch(const QString& text, Range range) const
{
    std::optional<RegexMatch> found;
    enumerateMatches(text, range, [&](const RegexMatch& match, bool& stop) {
        found = match;
        stop = true;
    });
    return found;
}

Range RegularExpression::rangeOfFirstMatch(const QString& text) const
{
    const auto match = firstMatch(text);
    return match ? match->range() : Range::notFound();
}

std::vector<RegexMatch> RegularExpression::matches(const QString& text) const
{
    return matches(text, Range::of(text));
}

std::vector<RegexMatch> RegularExpression::matches(const QString& text, Range range) const
{
    std::vector<RegexMatch> all;
    enumerateMatches(text, range, [&](const RegexMatch& match, bool&) { all.push_back(match); });
    return all;
}

std::size_t RegularExpression::numberOfMatches(const QString& text) const
{
    return numberOfMatches(text, Range::of(text));
}

std::size_t RegularExpression::numberOfMatches(const QString& text, Range range) const
{
    std::size_t count = 0;
    enumerateMatches(text, range, [&](const RegexMatch&, bool&) { ++count; });
    return count;
}

// Not the same as checking that the first match spans the text. ICU's matches() keeps backtracking
// until the end is reached: a|ab on "ab" succeeds here, while a search would stop at "a".
bool RegularExpression::matchesEntirely(const QString& text) const
{
    if (!isValid() || !fitsICU(text))
        return false;
    MatcherLease lease(compiled_);
    icu::RegexMatcher* m = lease.get();
    if (!m)
        return false;
    const icu::UnicodeString input = aliasOf(text);
    m->reset(input);
    UErrorCode status = U_ZERO_ERROR;
    const bool whole = m->matches(status);
    if (U_FAILURE(status))
        qWarning("RegularExpression: match abandoned (%s) for pattern \"%s\"", u_errorName(status),
            qUtf8Printable(compiled_->pattern));
    return U_SUCCESS(status) && whole;
}

// Scans the template once from left to right; inserted group text is not scanned again, so a "$1"
// inside a captured group stays as it is. A backslash at the very end has nothing to escape and is
// copied.
QString RegularExpression::replacementForMatch(
    const RegexMatch& match, const QString& text, const QString& templ) const
{
    const std::size_t groups = numberOfCaptureGroups();
    QString out;
    out.reserve(templ.size());
    const qsizetype n = templ.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = templ.at(i);
        if (c == u'\\' && i + 1 < n) {
            out.append(templ.at(i + 1));
            i += 2;
        } else if (c == u'$' && i + 1 < n && isASCIIDigit(templ.at(i + 1))) {
            // The first digit is taken even when no such group exists. With two groups, "$5" is
            // consumed and inserts nothing, while "$01" starts at group 0 and grows to group 1.
            std::size_t group = templ.at(i + 1).unicode() - u'0';
            i += 2;
            // Take further digits only while they still name an existing group ($10 with one group
            // is group 1 followed by a literal 0).
            while (i < n && isASCIIDigit(templ.at(i))) {
                const std::size_t longer = group * 10 + (templ.at(i).unicode() - u'0');
                if (longer > groups)
                    break;
                group = longer;
                ++i;
            }
            if (group <= groups)
                out.append(match.captured(text, group));
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

QString RegularExpression::replacingMatches(const QString& text, const QString& templ) const
{
    return replacingMatches(text, Range::of(text), templ);
}

// Copies the gap before each match, then its replacement, then the tail. With \d+ and "#", "a1b22"
// has matches {1,1} and {3,2} and becomes "a#b#". `last` starts at 0 and not at the range, which
// is how text ahead of the range survives.
QString RegularExpression::replacingMatches(const QString& text, Range range, const QString& templ) const
{
    const auto found = matches(text, range);
    if (found.empty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (const auto& m : found) {
        out.append(QStringView(text).mid(last, m.range().location - last));
        out.append(replacementForMatch(m, text, templ));
        last = m.range().max();
    }
    out.append(QStringView(text).mid(last));
    return out;
}

QString RegularExpression::replacingMatches(const QString& text, const Replacer& replacer) const
{
    // All matches are found before the first callback, so the callback is free to search again.
    const auto found = matches(text);
    if (found.empty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (const auto& m : found) {
        out.append(QStringView(text).mid(last, m.range().location - last));
        out.append(replacer(m, text));
        last = m.range().max();
    }
    out.append(QStringView(text).mid(last));
    return out;
}

// Each match closes the piece that began at `last`, and the tail is added after the loop, so the
// result has at least one piece, even for an empty text or an invalid expression.
std::vector<QString> RegularExpression::split(const QString& text, std::size_t maxPieces) const
{
    std::vector<QString> pieces;
    qsizetype last = 0;
    enumerateMatches(text, [&](const RegexMatch& m, bool& stop) {
        const Range r = m.range();
        if (r.isEmpty() && (r.location == 0 || r.location == text.size()))
            return;
        // One slot is kept for the tail. Splitting "a,b,c" at commas with maxPieces = 2 stores
        // "a", stops at the second comma and ends with "b,c".
        if (maxPieces > 0 && pieces.size() + 1 >= maxPieces) {
            stop = true;
            return;
        }
        pieces.push_back(text.mid(last, r.location - last));
        last = r.max();
    });
    pieces.push_back(text.mid(last));
    return pieces;
}

// Puts a backslash before each ASCII character that is not a letter or digit. Letters and digits
// must stay bare, since a backslash would give them a meaning, as in \d or \1. Spaces and # are
// escaped too, which keeps them literal under AllowCommentsAndWhitespace.
QString RegularExpression::escapedPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain
            = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u >= 0x80;
        if (!plain)
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

// Only the two characters that replacementForMatch treats specially need a backslash, so "$5"
// becomes "\$5" and expands back to "$5".
QString RegularExpression::escapedTemplate(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'$')
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

// --- case ----------------------------------------------------------------------------------------

namespace {

// Runs one of ICU's locale-aware mappings over the text; text ICU cannot hold comes back unchanged.
template <typename Mapping> QString mappedWithICU(const QString& text, Mapping mapping)
{
    if (text.isEmpty() || !fitsICU(text))
        return text;
    // This constructor copies the characters, unlike aliasOf, because the mapping rewrites the
    // string in place and may change its length.
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    mapping(s);
    return fromUnicodeString(s);
}

} // namespace

QString uppercased(const QString& text, const QString& localeIdentifier)
{
    return mappedWithICU(text, [&](icu::UnicodeString& s) { s.toUpper(localeFor(localeIdentifier)); });
}

QString lowercased(const QString& text, const QString& localeIdentifier)
{
    return mappedWithICU(text, [&](icu::UnicodeString& s) { s.toLower(localeFor(localeIdentifier)); });
}

QString capitalized(const QString& text, const QString& localeIdentifier)
{
    // With no iterator passed, ICU opens its own word iterator for the given locale.
    return mappedWithICU(
        text, [&](icu::UnicodeString& s) { s.toTitle(nullptr, localeFor(localeIdentifier)); });
}

// Text too long for ICU falls back to Qt's comparison, which may order some strings differently.
// The ICU result is reduced to -1, 0 or 1.
int compareCaseInsensitive(const QString& a, const QString& b)
{
    if (!fitsICU(a) || !fitsICU(b))
        return QString::compare(a, b, Qt::CaseInsensitive);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t r = u_strCaseCompare(reinterpret_cast<const UChar*>(a.utf16()),
        static_cast<int32_t>(a.size()), reinterpret_cast<const UChar*>(b.utf16()),
        static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &status);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// --- characters ----------------------------------------------------------------------------------

QString truncated(const QString& text, qsizetype maxLength)
{
    if (maxLength <= 0)
        return QString(QLatin1String(""));
    if (text.size() <= maxLength)
        return text;
    qsizetype cut = maxLength;
    // Reading the unit at `cut` is within bounds because the text is longer than maxLength here.
    // For "a" followed by an emoji (3 units) and maxLength = 2, the cut falls between the
    // surrogates and moves back to 1.
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut);
}

QString truncatedToComposedCharacters(const QString& text, qsizetype maxLength)
{
    if (maxLength <= 0)
        return QString(QLatin1String(""));
    if (text.size() <= maxLength)
        return text;
    // Without ICU the cut still respects surrogate pairs, but it may separate a letter from its
    // combining marks.
    if (!fitsICU(text))
        return truncated(text, maxLength);
    // The view must be a named local, since the iterator refers to it until the cut is known. If
    // the first sequence alone is longer than maxLength, its start is 0 and the result is empty.
    const icu::UnicodeString input = aliasOf(text);
    icu::BreakIterator* breaks = characterBreaks(input);
    if (!breaks)
        return truncated(text, maxLength);
    // Cut at the start of the sequence holding the first unit that does not fit.
    return text.left(
        clusterAt(*breaks, static_cast<int32_t>(maxLength), static_cast<int32_t>(text.size())).location);
}

Range rangeOfComposedCharacterSequence(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return Range::notFound();
    // For oversized text, or without an iterator, the single unit stands in for the sequence.
    if (!fitsICU(text))
        return Range(index, 1);
    const icu::UnicodeString input = aliasOf(text);
    icu::BreakIterator* breaks = characterBreaks(input);
    if (!breaks)
        return Range(index, 1);
    return clusterAt(*breaks, static_cast<int32_t>(index), static_cast<int32_t>(text.size()));
}

// Widens both ends to whole sequences and joins them. For "e", a combining acute and "x", the
// range {1, 2} touches the sequences {0, 2} and {2, 1} and gives {0, 3}.
Range rangeOfComposedCharacterSequences(const QString& text, Range range)
{
    if (!range.isWithin(text.size()))
        return Range::notFound();
    // The end of the text is a valid position but holds no unit, so the lookup below would report
    // not found.
    if (range.location == text.size())
        return Range(range.location, 0);
    const Range first = rangeOfComposedCharacterSequence(text, range.location);
    // An empty range stays empty but moves to the start of the sequence it falls in.
    if (range.isEmpty())
        return Range(first.location, 0);
    // max() is one past the range, so the last unit it covers is max() - 1; using max() would pull
    // in the following sequence.
    const Range last = rangeOfComposedCharacterSequence(text, range.max() - 1);
    return unionRange(first, last);
}

} // namespace platform

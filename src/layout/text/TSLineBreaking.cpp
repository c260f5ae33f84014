#include "layout/text/TSLineBreaking.h"

#include "foundation/StringLocalization.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLineLayoutCache.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

constexpr char16_t kSoftHyphen = 0x00AD;
const QString kEllipsis = QStringLiteral("\u2026");

bool isNewline(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028) || c == QChar(0x85);
}

// Neither white space, newline nor punctuation: what a truncated line may end with.
bool isWordCharacter(QChar c)
{
    return !c.isSpace() && !isNewline(c) && !c.isPunct();
}

float roundedGap(float gap)
{
    return platform::DeviceInfo::current()->screenScale() > 1.5f ? std::round(gap * 2) / 2 : std::round(gap);
}

std::shared_ptr<TSTextLine> lineOf(const TSTextStorage& storage)
{
    return TSTextLine::make(TSTypesetter::make(storage), 0, storage.length());
}

TSTextStorage withEllipsis(TSTextStorage storage)
{
    storage.replace({ storage.length(), 0 }, kEllipsis);
    return storage;
}

// The ellipsis alone, in the look of the first character it stands in for.
std::shared_ptr<TSTextLine> ellipsisAlone(const TSTextStorage& copy)
{
    TSTextStorage ellipsis(kEllipsis);
    if (copy.length() > 0) {
        TSTextRunAttributes attributes = copy.attributesAt(0);
        attributes.placeholder.reset();
        ellipsis.setAttributes({ 0, 1 }, attributes);
    }
    return lineOf(ellipsis);
}

// The width of an ellipsis set after the first `keep` characters (in the look of the last of them),
// measured once per face and kern.
float ellipsisWidth(const TSTextStorage& copy, int keep)
{
    TSTextRunAttributes attributes;
    if (copy.length() > 0)
        attributes = copy.attributesAt(std::clamp(keep - 1, 0, copy.length() - 1));
    attributes.placeholder.reset();
    static std::mutex mutex;
    static std::map<std::tuple<QString, float, float>, float> widths;
    const auto key = std::make_tuple(attributes.font ? attributes.font->fontName() : QString(),
        attributes.font ? attributes.font->pointSize() : 0.0f, attributes.kern.value_or(0));
    {
        std::lock_guard lock(mutex);
        if (const auto it = widths.find(key); it != widths.end())
            return it->second;
    }
    TSTextStorage ellipsis(kEllipsis);
    ellipsis.setAttributes({ 0, 1 }, attributes);
    const float width = lineOf(ellipsis)->width();
    std::lock_guard lock(mutex);
    widths[key] = width;
    return width;
}

// The longest start of the text that fits with the ellipsis after it, cut between characters;
// the ellipsis alone when nothing fits.
std::shared_ptr<TSTextLine> truncatedAtEnd(const TSTextStorage& copy, float width)
{
    const auto full = lineOf(withEllipsis(copy));
    const float ellipsisWidth = full->width() - full->offsetForIndex(copy.length());
    const QString& text = copy.text();
    int keep = copy.length();
    while (keep > 0 && full->offsetForIndex(keep) + ellipsisWidth > width) {
        --keep;
        if (keep > 0 && text[keep].isLowSurrogate() && text[keep - 1].isHighSurrogate())
            --keep;
    }
    if (keep == 0)
        return ellipsisAlone(copy);
    return lineOf(withEllipsis(copy.substorage({ 0, keep })));
}

} // namespace

platform::Rect TSLineRectAvoidingFlowAroundPath(
    const platform::Path* path, float offset, const platform::Path* flowAroundPath)
{
    platform::Rect r = path ? path->boundingBox() : platform::Rect();
    r = r.offsetBy(0, offset);
    const platform::Rect avoid = flowAroundPath ? flowAroundPath->boundingBox() : platform::Rect::null();
    if (avoid.isNull() || avoid.isEmpty() || !r.intersects(avoid))
        return r;
    // Only the top edge of the line is probed, just inside it, so that the path's own edges count as
    // inside.
    constexpr float kInside = 0.001f;
    const auto usable = [&](float x) {
        const platform::Point p(x, r.origin.y + kInside);
        return path && path->contains(p) && !flowAroundPath->contains(p);
    };
    while (r.size.width > 0 && !usable(r.origin.x + r.size.width - kInside))
        r.size.width -= 5;
    while (r.size.width > 0 && !usable(r.origin.x + kInside)) {
        r.origin.x += 5;
        r.size.width -= 5;
    }
    return r;
}

std::shared_ptr<TSTextLine> TSCreateTruncatedLastLine(const TSTextLine& lastLine,
    platform::TextRange originalRange, int sourceLength, float width, platform::LineBreakMode lineBreakMode)
{
    if (originalRange.length <= 0 || originalRange.end() >= sourceLength)
        return nullptr;
    TSTextStorage copy = lastLine.typesetter()->storage().substorage(lastLine.stringRange());
    const QString& text = copy.text();
    int end = copy.length();
    while (end > 0 && !isWordCharacter(text[end - 1]))
        --end;
    if (end == 0)
        end = copy.length();

    // Where the line may end is decided on the widths the last line already has (its characters
    // are the copy's, set the same way), so that only the line finally shown is laid out.
    const int base = lastLine.stringRange().location;
    const float origin = lastLine.naturalOffsetForIndex(base);
    const auto widthWithEllipsis = [&](int keep) {
        return lastLine.naturalOffsetForIndex(base + keep) - origin + ellipsisWidth(copy, keep);
    };
    int keep = end;
    if (widthWithEllipsis(keep) > width && lineBreakMode != platform::LineBreakMode::CharWrap
        && !(ts_characterSetAnalysis(text.first(end)) & TSCharacterSetAnalysisMostlyCJK)) {
        // Rather than a word cut short, drop the whole word when enough of the line stays.
        int space = end - 1;
        while (space >= 0 && !text[space].isSpace())
            --space;
        if (space >= 0) {
            int last = space - 1;
            while (last >= 0 && !isWordCharacter(text[last]))
                --last;
            if (last >= 0 && last + 1 > end / 2)
                keep = last + 1;
        }
    }
    if (widthWithEllipsis(keep) > width) {
        // Cut where the ellipsis still fits, between characters.
        while (keep > 0 && widthWithEllipsis(keep) > width) {
            --keep;
            if (keep > 0 && text[keep].isLowSurrogate() && text[keep - 1].isHighSurrogate())
                --keep;
        }
    }
    auto line = keep > 0 ? lineOf(withEllipsis(copy.substorage({ 0, keep }))) : ellipsisAlone(copy);
    // Kerning against the ellipsis can make the line a little wider than its pieces: then cut
    // again on the line's own widths.
    if (line->width() > width && keep > 0)
        line = truncatedAtEnd(copy.substorage({ 0, keep }), width);
    return line;
}

namespace {

TSLineLayout layOutLines(const TSAttributedText* string, std::shared_ptr<const TSTypesetter> typesetter,
    const std::vector<platform::Path>& paths, const platform::Path* flowAroundPath,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    if (!typesetter)
        typesetter = TSTypesetter::make(string->storage());
    static const platform::RegularExpression lastWord(QStringLiteral("(\\s+)\\S+\\s*$"));
    static const platform::RegularExpression whiteSpace(QStringLiteral("\\s"));

    const QString& text = typesetter->text();
    const int n = typesetter->length();
    const std::uint32_t limit = maxNumberOfLines == 0 ? UINT32_MAX : maxNumberOfLines;
    const TSTextAlignment alignment = string->textAlignment();
    const float multiple = string->lineHeightMultiple();
    std::optional<bool> hasSoftHyphen;

    TSLineLayout layout;
    float usedHeight = 0;
    float lastWidth = 0;
    int s = 0;
    bool lastPathFull = false;
    for (size_t p = 0; p < paths.size() && s < n; ++p) {
        const platform::Path& path = paths[p];
        const platform::Rect pathBounds = path.boundingBox();
        float y = 0;
        std::uint32_t k = 0;
        bool pathFull = false;
        while (k < limit && s < n) {
            const platform::Rect rect = TSLineRectAvoidingFlowAroundPath(&path, y, flowAroundPath);
            const float w = rect.size.width;
            int c = typesetter->suggestLineBreak(s, std::max(0.0f, w));
            if (c <= 0)
                break;

            // A short last word of a paragraph takes the word before it along.
            if (k + 1 < limit && !isNewline(text[s + c - 1])) {
                int next = s + c;
                while (next < n && !isNewline(text[next]))
                    ++next;
                const int rest = next - (s + c);
                if (rest > 0 && rest <= 9
                    && !whiteSpace.firstMatch(text, platform::Range(s + c, rest)).has_value()) {
                    if (const auto match = lastWord.firstMatch(text, platform::Range(s, c))) {
                        const platform::Range space = match->rangeAt(1);
                        if (space.location - s >= qsizetype(0.4 * c))
                            c = int(space.max() - s);
                    }
                }
            }

            std::shared_ptr<TSTextLine> line;
            std::shared_ptr<const TSTypesetter> lineString = typesetter;
            if (text[s + c - 1] == QChar(kSoftHyphen)) {
                TSTextStorage copy = typesetter->storage().substorage({ s, c });
                copy.replace({ c - 1, 1 }, QStringLiteral("-"));
                lineString = TSTypesetter::make(copy);
                line = TSTextLine::make(lineString, 0, c);
            } else {
                line = TSTextLine::make(typesetter, s, c);
            }

            const float visibleWidth = line->width() - line->trailingWhitespaceWidth();
            bool justify = visibleWidth > w;
            if (!justify && alignment == TSTextAlignment::Justified && w > 0 && line->width() / w >= 0.67f
                && !isNewline(text[s + c - 1]) && s + c != n) {
                if (w >= 10 * string->maxSingleLineHeight()) {
                    justify = true;
                } else {
                    if (!hasSoftHyphen)
                        hasSoftHyphen = text.contains(QChar(kSoftHyphen));
                    justify = *hasSoftHyphen;
                }
            }
            if (justify)
                if (auto justified = line->justified(w))
                    line = std::move(justified);

            const float ascent = line->ascent() * multiple;
            const float descent = line->descent() * multiple;
            const float h = useConstantLineHeight ? string->calculatedLineHeight() : ascent + descent;
            if (y + h > pathBounds.height()) {
                pathFull = true;
                break;
            }
            float flush = 0;
            if (alignment == TSTextAlignment::Right)
                flush = 1;
            else if (alignment == TSTextAlignment::Center)
                flush = 0.5f;
            const float penX = rect.origin.x + line->penOffsetForFlush(flush, w);
            const float baseline
                = useConstantLineHeight ? y + ascent + roundedGap((h - (ascent + descent)) / 2) : y + ascent;

            TSLineMetrics metrics;
            metrics.ascent = ascent;
            metrics.descent = descent;
            metrics.leading = 0;
            metrics.attributedString = lineString;
            metrics.origin = platform::Point(penX, baseline + pathBounds.origin.y);
            metrics.originalStringRange = { s, c };
            metrics.bounds = platform::Rect(penX, y, line->width(), h);
            layout.lines.push_back(std::move(line));
            layout.metrics.push_back(std::move(metrics));
            // The last line is cut to its own room, not to that of a line that did not fit after it
            // (beside a flow-around path the two differ).
            lastWidth = w;
            usedHeight = std::max(usedHeight, rect.origin.y + h);

            ++k;
            y = useConstantLineHeight ? float(k) * h : baseline + descent;
            s += c;
        }
        // Reaching the limit ends the whole layout; a full path hands over to the next one.
        lastPathFull = pathFull;
        if (!pathFull)
            break;
    }
    layout.endedByHeight = lastPathFull && s < n;

    if (!layout.lines.empty()) {
        TSLineMetrics& last = layout.metrics.back();
        if (auto truncated = TSCreateTruncatedLastLine(
                *layout.lines.back(), last.originalStringRange, n, lastWidth, string->lineBreakMode())) {
            last.bounds.size.width = truncated->width();
            last.originalStringRange.length = truncated->stringRange().length - 1;
            layout.lines.back() = std::move(truncated);
        }
    }

    float width = 0;
    for (const TSLineMetrics& m : layout.metrics)
        width = std::max(width, m.origin.x + m.bounds.size.width);
    layout.size = layout.lines.empty() ? platform::Size() : platform::Size(width, usedHeight);
    layout.visibleLength = layout.metrics.empty() ? 0 : layout.metrics.back().originalStringRange.end();
    return layout;
}

// The lines for `storage`'s characters under `key` from the shared cache, or laid out by `layOut`
// and kept there: nothing is typeset when the lines are known.
template <typename LayOut>
std::optional<TSLineLayout> cachedLines(
    TSLineLayoutCache::Key key, const TSTextStorage& storage, LayOut&& layOut)
{
    TSLineLayoutCache& cache = TSLineLayoutCache::shared();
    if (auto found = cache.find(key, storage))
        return found;
    TSLineLayout layout = layOut();
    cache.insert(std::move(key), storage, layout);
    return layout;
}

// The same in `paths`, with the typesetter `typesetter` answers.
template <typename Typesetter>
std::optional<TSLineLayout> cachedLines(const TSAttributedText* string, const TSTextStorage& storage,
    Typesetter&& typesetter, const std::vector<platform::Path>& paths, const platform::Path* flowAroundPath,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    return cachedLines(TSLineLayoutCache::keyFor(
                           *string, storage, paths, flowAroundPath, maxNumberOfLines, useConstantLineHeight),
        storage, [&] {
            return layOutLines(
                string, typesetter(), paths, flowAroundPath, maxNumberOfLines, useConstantLineHeight);
        });
}

std::nullopt_t noLinesForNilString()
{
    TS_LOG_WARNING(QStringLiteral("Trying to calculate lines for a nil attributed string."));
    return std::nullopt;
}

} // namespace

std::optional<TSLineLayout> TSLinesForAttributedString(const TSAttributedText* string,
    std::shared_ptr<const TSTypesetter> typesetter, const std::vector<platform::Path>& paths,
    const platform::Path* flowAroundPath, std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    if (!string)
        return noLinesForNilString();
    // The lines come from the typesetter's characters when one is given, else from the string's.
    const TSTextStorage& storage = typesetter ? typesetter->storage() : string->storage();
    return cachedLines(
        string, storage, [&] { return typesetter; }, paths, flowAroundPath, maxNumberOfLines,
        useConstantLineHeight);
}

std::optional<TSLineLayout> TSLinesForAttributedStringTypesettingIfNeeded(const TSAttributedText* string,
    const std::function<std::shared_ptr<const TSTypesetter>()>& typesetterIfNeeded,
    const std::vector<platform::Path>& paths, const platform::Path* flowAroundPath,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    if (!string)
        return noLinesForNilString();
    return cachedLines(string, string->storage(), typesetterIfNeeded, paths, flowAroundPath, maxNumberOfLines,
        useConstantLineHeight);
}

std::optional<TSLineLayout> TSLinesForAttributedStringInColumnTypesettingIfNeeded(
    const TSAttributedText* string,
    const std::function<std::shared_ptr<const TSTypesetter>()>& typesetterIfNeeded, float width, float height,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    if (!string)
        return noLinesForNilString();
    const platform::Rect column(0, 0, width, height);
    // A column with a negative or undefined side is not the plain rectangle keyed by its sides.
    if (!(width >= 0 && height >= 0))
        return TSLinesForAttributedStringTypesettingIfNeeded(string, typesetterIfNeeded,
            { platform::Path::rect(column) }, nullptr, maxNumberOfLines, useConstantLineHeight);
    const TSTextStorage& storage = string->storage();
    return cachedLines(
        TSLineLayoutCache::keyForColumn(*string, storage, column, maxNumberOfLines, useConstantLineHeight),
        storage, [&] {
            return layOutLines(string, typesetterIfNeeded(), { platform::Path::rect(column) }, nullptr,
                maxNumberOfLines, useConstantLineHeight);
        });
}

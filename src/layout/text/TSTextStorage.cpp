/*
 * Holds text beside a list of attribute runs whose lengths add up to the text's length. Edits
 * follow one pattern: split cuts runs so that the range starts and ends on run boundaries, whole
 * runs are then changed or exchanged, and coalesce joins equal neighbours again. The typesetter
 * gets the result as runs with absolute ranges.
 */
#include "layout/text/TSTextStorage.h"

#include "platform/graphics/Typesetter.h"

#include <algorithm>

bool TSTextRunAttributes::operator==(const TSTextRunAttributes& other) const
{
    const auto samePlaceholder = [](const auto& a, const auto& b) {
        return a.has_value() == b.has_value()
            && (!a || (a->ascent == b->ascent && a->descent == b->descent && a->width == b->width));
    };
    // Fonts are compared as pointers, so equal fonts made separately keep neighbouring runs apart
    // in coalesce.
    return font == other.font && color == other.color && kern == other.kern
        && underlineStyle == other.underlineStyle && underlineColor == other.underlineColor
        && samePlaceholder(placeholder, other.placeholder);
}

platform::TextAttributes TSTextRunAttributes::textAttributes() const
{
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.color = color;
    // An unset kern becomes 0 here. The placeholder isn't carried over; attributedRuns passes it
    // beside these attributes.
    attributes.kern = kern.value_or(0);
    attributes.underlineStyle = underlineStyle;
    attributes.underlineColor = underlineColor;
    return attributes;
}

TSTextStorage::TSTextStorage(const QString& text)
    : text_(text)
{
    // Empty text gets no run at all, which keeps every run longer than zero.
    if (!text_.isEmpty())
        runs_.push_back({ int(text_.size()), {} });
}

// The reference points into the run list, so it holds only until the next edit. An index outside
// the text yields default attributes and an empty range at that index.
const TSTextRunAttributes& TSTextStorage::attributesAt(int index, platform::TextRange* effectiveRange) const
{
    static const TSTextRunAttributes none;
    int start = 0;
    for (const Run& run : runs_) {
        if (index >= start && index < start + run.length) {
            if (effectiveRange)
                *effectiveRange = { start, run.length };
            return run.attributes;
        }
        start += run.length;
    }
    if (effectiveRange)
        *effectiveRange = { index, 0 };
    return none;
}

// With runs of 5 and 4, split(7) leaves 5, 2 and 2 and returns 2, the run starting at 7. An offset
// already on a boundary changes nothing, and the end of the text gives the run count, which
// callers use as an end position.
size_t TSTextStorage::split(int offset)
{
    int start = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
        if (offset == start)
            return i;
        if (offset < start + runs_[i].length) {
            Run tail { start + runs_[i].length - offset, runs_[i].attributes };
            runs_[i].length = offset - start;
            runs_.insert(runs_.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
            return i + 1;
        }
        start += runs_[i].length;
    }
    return runs_.size();
}

void TSTextStorage::coalesce()
{
    std::vector<Run> merged;
    merged.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.length <= 0)
            continue;
        // Inline objects stay one run each, so that every one keeps its own box.
        if (!merged.empty() && !run.attributes.placeholder && merged.back().attributes == run.attributes)
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    runs_ = std::move(merged);
}

void TSTextStorage::setAttributes(platform::TextRange range, const TSTextRunAttributes& attributes)
{
    modify(range, [&](TSTextRunAttributes& a) { a = attributes; });
}

void TSTextStorage::replace(platform::TextRange range, const QString& text)
{
    TSTextRunAttributes attributes;
    if (length() > 0) {
        // An insertion at 5 takes the look of character 4; at 0 the index would be -1, which the
        // clamp turns into the first character.
        const int from = range.length > 0 ? range.location : range.location - 1;
        attributes = attributesAt(std::clamp(from, 0, length() - 1));
        // Without this, text typed over or after an inline object would itself be laid out as that
        // object's box.
        attributes.placeholder.reset();
    }
    TSTextStorage inserted(text);
    inserted.setAttributes({ 0, inserted.length() }, attributes);
    replace(range, inserted);
}

void TSTextStorage::replace(platform::TextRange range, const TSTextStorage& other)
{
    const int from = std::clamp(range.location, 0, length());
    const int to = std::clamp(range.end(), from, length());
    // The start is split first: the second cut falls at or after it, so first stays a valid index.
    // In the other order, a new run could shift last.
    const size_t first = split(from);
    const size_t last = split(to);
    runs_.erase(runs_.begin() + std::ptrdiff_t(first), runs_.begin() + std::ptrdiff_t(last));
    runs_.insert(runs_.begin() + std::ptrdiff_t(first), other.runs_.begin(), other.runs_.end());
    text_.replace(from, to - from, other.text_);
    coalesce();
}

TSTextStorage TSTextStorage::substorage(platform::TextRange range) const
{
    // Splitting alters the run list, so it is done on a copy and this storage stays as it is.
    TSTextStorage copy = *this;
    const int from = std::clamp(range.location, 0, length());
    const int to = std::clamp(range.end(), from, length());
    const size_t first = copy.split(from);
    const size_t last = copy.split(to);
    TSTextStorage out;
    out.text_ = text_.mid(from, to - from);
    out.runs_.assign(copy.runs_.begin() + std::ptrdiff_t(first), copy.runs_.begin() + std::ptrdiff_t(last));
    return out;
}

std::vector<platform::AttributedRun> TSTextStorage::attributedRuns() const
{
    std::vector<platform::AttributedRun> out;
    out.reserve(runs_.size());
    // Runs store lengths only; the running sum turns lengths 5 and 4 into the ranges {0, 5} and
    // {5, 4}.
    int start = 0;
    for (const Run& run : runs_) {
        out.push_back({ { start, run.length }, run.attributes.textAttributes(), run.attributes.placeholder });
        start += run.length;
    }
    return out;
}

std::shared_ptr<platform::Typesetter> TSTextStorage::makeTypesetter() const
{
    return std::make_shared<platform::Typesetter>(text_, attributedRuns());
}

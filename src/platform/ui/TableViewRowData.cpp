/*
 * Keeps the vertical geometry of a table as running sums and answers where a section or row lies
 * and which ones meet a range. It is built in order: reset, then for each section addSection, its
 * addRow calls and endSection. Row ends are measured from the bottom of the section's header, so
 * lookups add the section's top and header to them. Since the ends never decrease, the range
 * lookups can use binary search.
 */
#include "platform/ui/TableViewRowData.h"

#include <algorithm>

namespace platform {

void TableViewRowData::reset(float top)
{
    sections_.clear();
    top_ = top;
    bottom_ = top;
}

void TableViewRowData::addSection(float headerHeight)
{
    Section s;
    // bottom_ moves on only in endSection; without that call the next section would start at this
    // same top.
    s.top = bottom_;
    s.header = std::max(0.0f, headerHeight);
    sections_.push_back(std::move(s));
}

void TableViewRowData::addRow(float height)
{
    // Needs an addSection first, as back() on an empty vector is undefined.
    auto& rows = sections_.back().rowEnds;
    // Heights 44, 44 and 60 are stored as the ends 44, 88 and 148. Counting a negative height as 0
    // keeps the ends in the order the searches rely on.
    rows.push_back((rows.empty() ? 0 : rows.back()) + std::max(0.0f, height));
}

void TableViewRowData::endSection(float footerHeight)
{
    auto& s = sections_.back();
    s.footer = std::max(0.0f, footerHeight);
    bottom_ = s.top + s.height();
}

std::int32_t TableViewRowData::numberOfRows(std::int32_t section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return std::int32_t(sections_[std::size_t(section)].rowEnds.size());
}

bool TableViewRowData::contains(const IndexPath& path) const
{
    return !path.isNull() && path.section() < numberOfSections() && path.row() < numberOfRows(path.section());
}

Rect TableViewRowData::rectForSection(std::int32_t section, float width) const
{
    if (section < 0 || section >= numberOfSections())
        return Rect::null();
    const auto& s = sections_[std::size_t(section)];
    return Rect(0, s.top, width, s.height());
}

Rect TableViewRowData::rectForHeader(std::int32_t section, float width) const
{
    if (section < 0 || section >= numberOfSections())
        return Rect::null();
    const auto& s = sections_[std::size_t(section)];
    return Rect(0, s.top, width, s.header);
}

Rect TableViewRowData::rectForFooter(std::int32_t section, float width) const
{
    if (section < 0 || section >= numberOfSections())
        return Rect::null();
    const auto& s = sections_[std::size_t(section)];
    return Rect(0, s.top + s.header + s.rowsHeight(), width, s.footer);
}

Rect TableViewRowData::rectForRow(const IndexPath& path, float width) const
{
    if (!contains(path))
        return Rect::null();
    const auto& s = sections_[std::size_t(path.section())];
    const auto r = std::size_t(path.row());
    // A row starts where the one before it ends: with ends 44, 88 and 148, row 2 starts at 88 and
    // is 148 - 88 = 60 high.
    const float start = r == 0 ? 0 : s.rowEnds[r - 1];
    return Rect(0, s.top + s.header + start, width, s.rowEnds[r] - start);
}

std::int32_t TableViewRowData::sectionAtOrAfter(float y) const
{
    // Finds the first section whose end is strictly greater than y, so a y exactly on a section's
    // end falls to a later one. Past the last section the result equals numberOfSections(), which
    // ends the callers' loops at once.
    const auto it = std::upper_bound(sections_.begin(), sections_.end(), y,
        [](float value, const Section& s) { return value < s.top + s.height(); });
    return std::int32_t(it - sections_.begin());
}

std::vector<IndexPath> TableViewRowData::rowsBetween(float top, float bottom) const
{
    std::vector<IndexPath> rows;
    for (std::int32_t i = sectionAtOrAfter(top); i < numberOfSections(); ++i) {
        const auto& s = sections_[std::size_t(i)];
        // Sections are stacked downwards, so none after this one can reach into the range.
        if (s.top >= bottom)
            break;
        // For sections after the first one visited, rowsTop lies below `top`; the search value is
        // then negative and the scan starts at row 0.
        const float rowsTop = s.top + s.header;
        // The first row that ends after `top`.
        auto it = std::upper_bound(s.rowEnds.begin(), s.rowEnds.end(), top - rowsTop);
        // With rowsTop 100 and ends 44, 88 and 148, the range 150 to 190 searches for 50 and finds
        // row 1. Row 2 starts at 188 and is taken too.
        for (; it != s.rowEnds.end(); ++it) {
            const auto r = std::size_t(it - s.rowEnds.begin());
            const float start = rowsTop + (r == 0 ? 0 : s.rowEnds[r - 1]);
            if (start >= bottom)
                break;
            // Rows of no height show nothing.
            if (rowsTop + *it > start)
                rows.push_back(IndexPath::forRow(std::int32_t(r), i));
        }
    }
    return rows;
}

std::vector<std::int32_t> TableViewRowData::sectionsBetween(float top, float bottom) const
{
    std::vector<std::int32_t> result;
    for (std::int32_t i = sectionAtOrAfter(top); i < numberOfSections(); ++i) {
        if (sections_[std::size_t(i)].top >= bottom)
            break;
        // A section counts even when only its header or footer meets the range, or when it has no
        // rows, unlike in rowsBetween.
        result.push_back(i);
    }
    return result;
}

IndexPath TableViewRowData::rowAt(float y) const
{
    const auto rows = rowsBetween(y, y + 0.0001f);
    // A y inside a header or footer meets no row and gives a default IndexPath.
    return rows.empty() ? IndexPath() : rows.front();
}

} // namespace platform
